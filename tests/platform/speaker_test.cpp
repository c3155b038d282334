#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvanel {
namespace {

// What a voice was asked, one entry a call: "cut" before a line that cuts in, the language's
// code, the text.
class TRecordingSpeaker : public TSpeaker {
 public:
  std::vector<std::string> Calls;

 protected:
  void Speak(const std::string& text, TLanguage language, bool cutIn) override {
    Calls.push_back(std::string(cutIn ? "cut " : "") + std::string(LanguageCode(language)) + " " +
                    text);
  }
  void Silence() override { Calls.push_back("silence"); }
};

using K = TNarratedKind;

TEST(SpeakerTest, ABatchWithAMenuAStepOrAnAnswerCutsInOnceAndTheRestQueues) {
  struct TCase {
    const char* Name;
    std::vector<TNarratedLine> Lines;
    std::vector<std::string> Calls;
  };
  const TCase cases[] = {
      {"nothing", {}, {}},
      {"battle pages queue",
       {{K::Message, "page 1"}, {K::Message, "page 2"}},
       {"en page 1", "en page 2"}},
      {"an outcome queues", {{K::Outcome, "HP 45 of 50."}}, {"en HP 45 of 50."}},
      // However late the line that cuts in comes, the batch's first line cuts and the others
      // follow it: a tick's lines are one utterance.
      {"a step after an outcome",
       {{K::Outcome, "healed"}, {K::Place, "Floor 1"}, {K::Menu, "Walking"}},
       {"cut en healed", "en Floor 1", "en Walking"}},
      {"an answer", {{K::Answer, "Speech on."}}, {"cut en Speech on."}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingSpeaker speaker;
    speaker.Say(c.Lines, TLanguage::English);
    EXPECT_EQ(speaker.Calls, c.Calls);
  }
}

// "Speech on." cuts in, and what it brings (the screen told whole) follows it, once.
TEST(SpeakerTest, TheBatchAfterAnAnnouncementFollowsItAndTheVoiceSpeaksTheLanguageGiven) {
  for (const bool tick : {false, true}) {
    SCOPED_TRACE(tick);
    TRecordingSpeaker speaker;
    speaker.Announce("読み上げオン。", TLanguage::Japanese);
    const std::vector<TNarratedLine> briefing = {{K::Menu, "ブリーフィング"},
                                                 {K::Place, "地下1階"}};
    if (tick) {
      speaker.SayTick(briefing, TLanguage::Japanese, 10);
    } else {
      speaker.Say(briefing, TLanguage::Japanese);
    }
    speaker.SayTick({{K::Menu, "Camp"}}, TLanguage::English, 20);
    speaker.Stop();
    EXPECT_EQ(speaker.Calls, (std::vector<std::string>{"cut ja 読み上げオン。", "ja ブリーフィング",
                                                       "ja 地下1階", "cut en Camp", "silence"}));
  }
}

// A tick's batch that comes the tick after the last one said tells the same moment: the walking
// choices after the step, not over it. A gap of a tick, or a key's answer, cuts in again.
TEST(SpeakerTest, TheBatchOfTheNextTickFollowsTheOneBeforeIt) {
  TRecordingSpeaker speaker;
  speaker.SayTick({{K::Outcome, "HP 50 of 50."}, {K::Place, "Floor 1"}}, TLanguage::English, 44);
  speaker.SayTick({{K::Menu, "Walking"}}, TLanguage::English, 45);
  speaker.SayTick({}, TLanguage::English, 46);
  speaker.SayTick({{K::Place, "Floor 1, Y 1"}}, TLanguage::English, 49);
  speaker.SayTick({{K::Message, "Rough part of town"}}, TLanguage::English, 50);
  speaker.Say({{K::Answer, "Status"}}, TLanguage::English);
  speaker.SayTick({{K::Menu, "1 Fight"}}, TLanguage::English, 51);
  speaker.SayTick({{K::Menu, "Camp"}}, TLanguage::English, 53);
  EXPECT_EQ(speaker.Calls,
            (std::vector<std::string>{"cut en HP 50 of 50.", "en Floor 1", "en Walking",
                                      "cut en Floor 1, Y 1", "en Rough part of town",
                                      "cut en Status", "en 1 Fight", "cut en Camp"}));
}

TEST(SpeakerTest, ACaptionShowsTheBatchsOutcomesOnly) {
  struct TCase {
    std::vector<TNarratedLine> Lines;
    std::optional<std::string> Caption;
  };
  const TCase cases[] = {
      {{}, std::nullopt},
      // What the frame shows in words is never captioned.
      {{{K::Message, "Rough part of town, huh..."}, {K::Menu, "1 Fight"}, {K::Place, "Floor 1"}},
       std::nullopt},
      {{{K::Answer, "Speech on."}}, std::nullopt},
      {{{K::Outcome, "A battle begins!"},
        {K::Message, "Rough part of town, huh..."},
        {K::Outcome, "Press a digit to start the fight."}},
       "A battle begins! Press a digit to start the fight."},
      {{{K::Outcome, "ダイスケのHP 50/50。"},
        {K::Outcome, "なつみのHP 50/50。"},
        {K::Place, "地下1階"}},
       "ダイスケのHP 50/50。 なつみのHP 50/50。"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lines.size());
    EXPECT_EQ(CaptionOf(c.Lines), c.Caption);
  }
}

}  // namespace
}  // namespace quorvanel
