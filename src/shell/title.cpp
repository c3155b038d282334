/*
 * Runs the title screen from a single tick counter. TitleStep starts a game on a digit, or else
 * plays the sound due and advances the counter; TitleSceneAt derives the visible letters and
 * prompt from a tick, and DrawTitleScreen paints them. Sounds and letters use the same tick
 * constants, which keeps them in step.
 */
#include "shell/title.h"

#include <array>
#include <string>
#include <string_view>

#include "core/asset_ids.h"
#include "rules/missions.h"
#include "shell/game.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {

// The title, spelt out one character at a time.
constexpr std::array<std::string_view, TitleLength> TitleLetters = {"Q", "u", "o", "r", "v",
                                                                    "a", "n", "e", "l"};
constexpr std::size_t WideGapAfter = 4;

struct TTitlePicture {
  TPicture Picture;
  int32_t X;
};
// The third stands at 295, not 305: the row is not evenly spaced.
constexpr std::array<TTitlePicture, 4> TitlePictures = {{
    {TPicture::Enemy1, 25},
    {TPicture::Enemy2, 165},
    {TPicture::Enemy3, 295},
    {TPicture::Enemy4, 435},
}};
constexpr int32_t TitlePictureY = 110;

// The ninth letter comes at 11 + 8 * 10 = 91, ten ticks before the prompt.
constexpr int32_t FirstLetterTick = 11;
constexpr int32_t TicksPerLetter = 10;
constexpr int32_t PromptTick = 101;
constexpr int32_t LastTick = 120;

void DrawCentred(TCanvas& canvas, int32_t y, std::string_view text) {
  if (text.empty()) return;
  canvas.TextOut(ScreenWidth / 2 - canvas.TextWidth(text) / 2, y, text);
}

}  // namespace

std::string TitleHeadline(std::size_t letters) {
  std::string text;
  for (std::size_t i = 0; i < letters && i < TitleLetters.size(); ++i) {
    if (i > 0) text += i == WideGapAfter ? "\u3000" : " ";
    text += TitleLetters[i];
  }
  return text;
}

TTitleScene TitleSceneAt(int32_t titleTick) {
  TTitleScene scene;
  // Ticks 11 to 20 give one letter, 21 gives two, and from 91 on it stays at nine. Without this
  // test tick 5 would already show a letter, because -6 / 10 truncates to 0.
  if (titleTick >= FirstLetterTick) {
    scene.Letters = std::min<std::size_t>(
        static_cast<std::size_t>((titleTick - FirstLetterTick) / TicksPerLetter + 1),
        TitleLetters.size());
  }
  scene.Prompt = titleTick >= PromptTick;
  return scene;
}

void DrawTitleScreen(TCanvas& canvas, const TPictureList& pictures, const TTitleScene& scene) {
  DrawFramedBox(canvas, TitleUpperRect);
  canvas.Font.Color = Colors::White;
  DrawCentred(canvas, 60, TitleHeadline(scene.Letters));
  DrawCentred(canvas, 80, scene.Prompt ? TitleSubtitle : std::string_view{});
  DrawCentred(canvas, 300, scene.Prompt ? TitleStartPrompt : std::string_view{});

  DrawFramedBox(canvas, TitleLowerRect);
  DrawCentred(canvas, 350, TitleCredit);
  DrawCentred(canvas, 370, TitleWebAddress);

  for (const TTitlePicture& picture : TitlePictures) {
    // A picture missing from the list is skipped and the rest are still drawn.
    if (const TCanvas* image = pictures.Find(picture.Picture)) {
      canvas.Draw(picture.X, TitlePictureY, *image);
    }
  }
}

bool TGame::TitleStep() {
  TGameState& s = State;
  if (s.PadDigit >= 0) {
    Workers.ClearParty();
    s.TargetFloor = MissionTargetFloor(s.Progress.MissionNo);
    // Ends the wave that the prompt tick may have started.
    StopWave(TWave::Sentou);
    s.CampMenu = 0;
    s.BattlePhase = 0;
    s.FormationStage = 0;
    s.InGame = true;
    s.PartyReady = false;
    CommandCue();
    // The frame that starts a game draws nothing.
    return false;
  }

  // Sounds at 11, 21 and so on up to 91, once per letter. Tick 101 would also fit the step of ten,
  // so the upper bound leaves it to the prompt's wave.
  if (s.TitleTick >= FirstLetterTick && s.TitleTick < PromptTick &&
      (s.TitleTick - FirstLetterTick) % TicksPerLetter == 0) {
    PlayWave(TWave::Step);
  }
  if (s.TitleTick == PromptTick) PlayWave(TWave::Sentou);
  // Stopping at 120, beyond the prompt tick, keeps its wave from sounding again while the title
  // waits.
  s.TitleTick = std::min(LastTick, s.TitleTick + 1);
  return true;
}

}  // namespace quorvanel
