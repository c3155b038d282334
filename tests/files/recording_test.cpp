/*
 * Plays a scripted headless game while noting each outside event with its tick, then checks that
 * the notes alone bring back the same game. TRecordedGame drives the simulation and fills a
 * TRecording side by side, Written turns that into text, and the reader and ReplayRecording take
 * the text back into a fresh runner. Replays are compared by tick count, state dump and last
 * frame, both with the events in memory and streamed a line at a time. The later tests feed
 * damaged, oversized and endless text to the reader and check the exact reason it gives, or push
 * the writer past the tick limit.
 */
#include "files/recording.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <utility>

#include "sim_replay.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

constexpr int CodeW = 0x11;

// A headless game whose outside events are written down as the window writes them.
class TRecordedGame {
 public:
  // The recording's start and the running game must agree in seed, progress and keys, since a
  // replay has nothing else to begin from. The seed is read back from the game, so it is the one
  // really in use.
  explicit TRecordedGame(const std::filesystem::path& outDir) : Sim(Options(outDir)) {
    Recording.GameVersion = GameVersion();
    Recording.Seed = Sim.Game.Rng.Seed;
    Recording.Progress.MissionNo = 2;
    Recording.Progress.ProgressTag = 100;
    Recording.Progress.FloorMarks[3] = 1;
    Sim.Game.State.Progress = Recording.Progress;
    Recording.Keys = DefaultPadKeys();
    // Up gets a first code that differs from the default, so a replay that ignored the recorded
    // keys would not move. The change must come before AssignPadKeys, which hands the table to the
    // pad.
    Recording.Keys[PadEntries::Up] = {CodeW, ScanCodes::Up};
    AssignPadKeys(Recording.Keys, Sim.Pad);
  }

  // The pad changes first, so that KeyChanged finds the new state. The event is noted at the
  // current tick, which means it takes effect before the next tick runs.
  void Key(int code, bool down) {
    if (down) {
      Sim.Pad.KeyDown(code);
      Sim.Game.KeyChanged();
    } else {
      Sim.Pad.KeyUp(code);
      Sim.Game.KeyChanged();
    }
    Note(down ? TRecordedKind::KeyDown : TRecordedKind::KeyUp, code);
  }
  // Press and release bear the same tick, so their order in the event list is all that keeps the
  // press first. After three ticks, a tap of Main5 is written as "down 3 6" and "up 3 6".
  void Tap(int code) {
    Key(code, true);
    Key(code, false);
  }
  void Ticks(int count, bool drawable = true) {
    // Noted when the value changes and before the ticks run, so the event carries the first tick
    // it holds for. Ticks(4), Ticks(5, false) and Ticks(1) in a row give two events, not ten.
    if (drawable != Drawable) Note(TRecordedKind::Drawable, drawable ? 1 : 0);
    Drawable = drawable;
    for (int i = 0; i < count; ++i) Sim.Tick(drawable);
  }
  void Focus(bool focused) {
    // Losing the focus lets go of every held key, but no key-up is noted for them. The replay has
    // the Focus event alone and must release the keys itself.
    if (!focused) Sim.Pad.ReleaseKeys();
    Sim.Pad.SetFocused(focused);
    Note(TRecordedKind::Focus, focused ? 1 : 0);
  }
  // F2 in the window: the next language, noted as the window notes it.
  void SwitchLanguage() {
    Sim.Session.Language = NextLanguage(Sim.Session.Language);
    // The value is the index of the language arrived at and not a step forward, so the event does
    // not depend on which language came before.
    Note(TRecordedKind::Language, LanguageIndex(Sim.Session.Language));
  }
  void Controller(const TKeyPad::TController& state) {
    Sim.Pad.SetController(state);
    // Built by hand because Note leaves the controller state empty; here the state is the content
    // and the value stays 0.
    Recording.Events.push_back({Sim.Ticks, TRecordedKind::Controller, 0, state});
  }

  TSimRunner Sim;
  TRecording Recording;

 private:
  // Static, because it runs in the initializer of Sim, before the object is complete. The fixed
  // seed makes each recorded game the same.
  static TSimOptions Options(const std::filesystem::path& outDir) {
    TSimOptions options;
    options.Seed = 77;
    options.OutDir = outDir;
    return options;
  }
  void Note(TRecordedKind kind, int value) {
    Recording.Events.push_back({Sim.Ticks, kind, value, {}});
  }
  // Starts true, so a game that is drawable from its first tick notes nothing. A replay has to
  // begin with the same assumption.
  bool Drawable = true;
};

// Into the dungeon with a party, a few steps with the rebound key and the controller, some
// undrawable frames and a focus loss while a key is held.
void PlayAGame(TRecordedGame& game) {
  game.Ticks(2);
  game.Tap(ScanCodes::Main5);
  game.Ticks(3);
  // Three ticks after each digit keep the choices on separate ticks, so the game can act on one
  // before the next arrives.
  for (int digit :
       {ScanCodes::Main1, ScanCodes::Main1, ScanCodes::Main2, ScanCodes::Main3, ScanCodes::Main1}) {
    game.Tap(digit);
    game.Ticks(3);
  }
  // The language switched back and forth and once more: the game ends in English, its dump too.
  game.SwitchLanguage();
  game.Ticks(1);
  // Two switches on one tick, so the replay must keep the order of events within a tick too. Three
  // switches in all is an odd number, which leaves the game in a language other than its first.
  game.SwitchLanguage();
  game.SwitchLanguage();
  game.Key(CodeW, true);
  game.Ticks(7);
  game.Key(CodeW, false);
  game.Ticks(2);
  // Right held over drawn and lost frames: only the drawn ones turn.
  game.Key(ScanCodes::Right, true);
  game.Ticks(4);
  game.Ticks(5, false);
  game.Ticks(1);
  game.Key(ScanCodes::Right, false);
  game.Ticks(2);
  // Left held as the window loses the focus: its release never comes, the focus loss lets go.
  game.Key(ScanCodes::Left, true);
  game.Ticks(1);
  game.Focus(false);
  game.Ticks(4);
  game.Focus(true);
  game.Ticks(2);
  // The controller's stick turns too, until it is unplugged.
  game.Controller({true, -AxisFull, 0, 0});
  game.Ticks(4);
  // The stick is back at the centre and bit 2 of the buttons, value 4, is down, so this stretch
  // tests the buttons and not the axes.
  game.Controller({true, 0, 0, 1u << 2});
  game.Ticks(3);
  game.Controller({});
  game.Ticks(5);
  // The end lies five ticks after the last event, the unplugging. Those ticks belong to the game
  // but leave no event, so without EndTick a replay could not know of them.
  game.Recording.EndTick = game.Sim.Ticks;
}

// The writer gets a start with no events and then each event by itself, as it would during play.
// Without an EndTick no end line is written, which is how the tests make a recording that was cut
// off.
std::string Written(const TRecording& recording) {
  std::ostringstream out;
  TRecording start = recording;
  start.Events.clear();
  TRecordingWriter writer(out, start);
  for (const TRecordedEvent& event : recording.Events) writer.Write(event);
  if (recording.EndTick) writer.End(*recording.EndTick);
  return out.str();
}

TEST(RecordingTest, AWrittenRecordingReadsBackAsItWas) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path);
  PlayAGame(game);
  std::istringstream in(Written(game.Recording));
  TRecording read;
  // The reader returns the reason for a refusal, so nullopt is the success value.
  ASSERT_EQ(ReadRecording(in, read), std::nullopt);
  EXPECT_EQ(read.GameVersion, game.Recording.GameVersion);
  EXPECT_EQ(read.Seed, game.Recording.Seed);
  EXPECT_EQ(read.Progress.FloorMarks, game.Recording.Progress.FloorMarks);
  EXPECT_EQ(read.Progress.MissionNo, 2);
  EXPECT_EQ(read.Keys, game.Recording.Keys);
  EXPECT_EQ(read.Events, game.Recording.Events);
  EXPECT_EQ(read.EndTick, game.Recording.EndTick);
}

TEST(RecordingTest, AReplayEndsInTheRecordedGamesStateAndFrame) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path / "recorded");
  PlayAGame(game);
  std::istringstream in(Written(game.Recording));
  TRecording read;
  ASSERT_EQ(ReadRecording(in, read), std::nullopt);

  TSimOptions options;
  // The options carry the seed and a folder of the replay's own. Progress and keys are not set
  // here, so the dumps can agree only if ReplayRecording applies them from the recording.
  options.Seed = read.Seed;
  options.OutDir = dir.Path / "replayed";
  TSimRunner replay(options);
  ReplayRecording(replay, read);

  EXPECT_EQ(replay.Ticks, game.Sim.Ticks);
  EXPECT_EQ(replay.Session.Language, TLanguage::English);
  EXPECT_EQ(replay.Dump(), game.Sim.Dump());
  EXPECT_EQ(replay.Surface.Presents, game.Sim.Surface.Presents);
  const TCanvas& want = game.Sim.Surface.LastFrame();
  const TCanvas& got = replay.Surface.LastFrame();
  // A canvas has three bytes a pixel, hence width times height times 3. The dump covers the state,
  // and this covers what the player would have seen.
  EXPECT_TRUE(
      std::equal(want.Pixels(), want.Pixels() + want.Width() * want.Height() * 3, got.Pixels()));
}

TEST(RecordingTest, AReplayDependsOnEveryKindOfEvent) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path / "recorded");
  PlayAGame(game);
  const std::string full = game.Sim.Dump();
  for (TRecordedKind kind : {TRecordedKind::KeyDown, TRecordedKind::Drawable, TRecordedKind::Focus,
                             TRecordedKind::Controller, TRecordedKind::Language}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TRecording without = game.Recording;
    // The rest of the events and the EndTick stay as they were, so the replay has the same length
    // and a different dump can come from the missing kind alone. PlayAGame must therefore use each
    // kind listed in a way that leaves a trace.
    std::erase_if(without.Events, [&](const TRecordedEvent& e) { return e.Kind == kind; });
    TSimOptions options;
    options.Seed = without.Seed;
    options.OutDir = dir.Path / ("without" + std::to_string(static_cast<int>(kind)));
    TSimRunner replay(options);
    ReplayRecording(replay, without);
    // Not EXPECT_NE: a dump is far too long to print.
    EXPECT_TRUE(replay.Dump() != full);
  }
}

TEST(RecordingTest, AReplayWithoutItsEndStopsAtTheLastEvent) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path / "recorded");
  PlayAGame(game);
  TRecording cut = game.Recording;
  cut.EndTick.reset();
  TSimOptions options;
  options.Seed = cut.Seed;
  options.OutDir = dir.Path / "cut";
  TSimRunner replay(options);
  ReplayRecording(replay, cut);
  // The last event is the unplugging of the controller, so this replay stops five ticks short of
  // the recorded game.
  EXPECT_EQ(replay.Ticks, cut.Events.back().Tick);
}

// The window and the runner check a recording whole, keeping none of its events, and then play
// it from the file a line at a time: the same game as from the events in memory, with its end
// or without.
TEST(RecordingTest, AStreamedReplayIsTheReplayOfTheEventsInMemory) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path / "recorded");
  PlayAGame(game);
  for (const bool ended : {true, false}) {
    SCOPED_TRACE(ended ? "with its end" : "without its end");
    TRecording recording = game.Recording;
    if (!ended) recording.EndTick.reset();
    std::stringstream file(Written(recording));
    TRecording start;
    // The check goes through the whole text, which is how it knows the EndTick, but hands back no
    // events, so a long recording need not fit in memory.
    ASSERT_EQ(CheckRecording(file, start), std::nullopt);
    EXPECT_TRUE(start.Events.empty());
    EXPECT_EQ(start.EndTick, recording.EndTick);
    EXPECT_EQ(start.Seed, recording.Seed);
    // Reads from the same stream that the check has just run through, so this works only if the
    // check put the stream back at its beginning. ReadStart must come first: it moves the reader
    // past the start lines to the first event.
    TRecordingReader events(file);
    TRecording again;
    ASSERT_EQ(events.ReadStart(again), std::nullopt) << "the file was not put back";

    TSimOptions options;
    options.Seed = start.Seed;
    options.OutDir = dir.Path / (ended ? "streamed" : "streamed-cut");
    TSimRunner streamed(options);
    // A streamed replay can still fail on a line midway, so unlike a replay from memory its result
    // has to be looked at.
    EXPECT_EQ(ReplayRecording(streamed, start, events), std::nullopt);
    options.OutDir = dir.Path / (ended ? "in-memory" : "in-memory-cut");
    TSimRunner inMemory(options);
    ReplayRecording(inMemory, recording);
    EXPECT_EQ(streamed.Ticks, inMemory.Ticks);
    EXPECT_EQ(streamed.Dump(), inMemory.Dump());
  }
}

// A file changed between the check and the play stops the replay at the line that can no longer
// be read, and says which.
TEST(RecordingTest, AStreamedReplayStopsAtALineThatCanNoLongerBeRead) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path / "recorded");
  PlayAGame(game);
  std::istringstream checked(Written(game.Recording));
  TRecording start;
  ASSERT_EQ(CheckRecording(checked, start), std::nullopt);
  std::string text = Written(game.Recording);
  const std::size_t seventh = [&] {
    std::size_t at = 0;
    for (int line = 1; line < 7; ++line) at = text.find('\n', at) + 1;
    return at;
  }();
  // The word and the field count are right and the tick "x" is no number, so the tick is what gets
  // named.
  text.insert(seventh, "down x 1\n");
  std::istringstream changed(text);
  TRecordingReader events(changed);
  TRecording again;
  ASSERT_EQ(events.ReadStart(again), std::nullopt);
  TSimOptions options;
  options.Seed = start.Seed;
  options.OutDir = dir.Path / "changed";
  TSimRunner replay(options);
  EXPECT_EQ(ReplayRecording(replay, start, events), "line 7: bad tick");
  EXPECT_LT(replay.Ticks, game.Sim.Ticks);
}

TEST(RecordingTest, RecordingsThatCannotBeReplayedAreRefusedWithTheReason) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path);
  game.Ticks(3);
  game.Tap(ScanCodes::Main5);
  game.Recording.EndTick = game.Sim.Ticks;
  const std::string good = Written(game.Recording);
  // Changes the first match only. The check catches a pattern that no longer occurs in the text,
  // where a case would otherwise not test what it claims to.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::string version = std::string("version ") + GameVersion() + "\n";
  struct TCase {
    std::string Text;
    std::string Reason;
  };
  // The tick limit is a week at 20 ticks a second: 604800 × 20 = 12096000, so 12096001 is the
  // first tick refused. Quoted text is escaped and cut after 60 source bytes: "jump", four odd
  // bytes and 52 of the 70 x's make 60, then comes the ellipsis. Eight characters and 1024 spaces
  // make a line of 1032 bytes, over the limit of 1024. An overlong first line is still called no
  // recording, because nothing has shown it to be one.
  const TCase cases[] = {
      {"", "not a Quorvanel recording"},
      {"PNG\n", "not a Quorvanel recording"},
      {replaced("quorvanel-recording 1", "quorvanel-recording 2"),
       "recording format 2 is not this game's format 1"},
      {replaced(version, "version 9.9\n"),
       std::string("recorded by Quorvanel 9.9; this is Quorvanel ") + GameVersion() +
           ", whose game may differ: it cannot be replayed"},
      {replaced("seed ", "seed x"), "line 3: expected the seed"},
      {replaced("progress 00", "progress 0"), "line 4: expected the progress record"},
      {replaced("keys 11 ", "keys 11 256 "), "line 5: expected the key bindings"},
      {replaced("keys 11 82", "keys 11 256"), "line 5: bad key code"},
      {replaced("down 3 6", "down 3 six"), "line 6: bad value"},
      {replaced("down 3 6", "down 3 300"), "line 6: bad key code"},
      {replaced("down 3 6", "jump 3 6"), "line 6: unknown line 'jump'"},
      {replaced("up 3 6", "up 2 6"), "line 7: events out of order"},
      {replaced("up 3 6\n", "up 3 6\nfocus 3 2\n"), "line 8: bad value"},
      {replaced("up 3 6\n", "up 3 6\npad 3 1 0\n"), "line 8: wrong number of fields"},
      {replaced("up 3 6\n", "up 3 6\nlang 3 2\n"), "line 8: bad language"},
      {replaced("up 3 6\n", "up 3 6\nlang 3 -1\n"), "line 8: bad language"},
      {good + "down 3 6\n", "line 9: nothing may follow the end"},
      {replaced("end 3", "end 2"), "line 8: bad end"},
      {replaced("end 3", "end 9223372036854775807"),
       "line 8: tick '9223372036854775807' is over the limit of 12096000 (a week of play)"},
      {replaced("up 3 6\nend 3", "up 12096001 6\nend 12096001"),
       "line 7: tick '12096001' is over the limit of 12096000 (a week of play)"},
      {replaced("down 3 6", "down 9223372036854775807 6"),
       "line 6: tick '9223372036854775807' is over the limit of 12096000 (a week of play)"},
      {replaced("down 3 6", "jump\xff\x01'\\" + std::string(70, 'x') + " 3 6"),
       "line 6: unknown line 'jump\\xff\\x01\\x27\\x5c" + std::string(52, 'x') + "…'"},
      {replaced("quorvanel-recording 1", "quorvanel-recording 2\x1b[2J"),
       "recording format 2\\x1b[2J is not this game's format 1"},
      {replaced(version, "version 9.9\x07\n"),
       std::string("recorded by Quorvanel 9.9\\x07; this is Quorvanel ") + GameVersion() +
           ", whose game may differ: it cannot be replayed"},
      {replaced("down 3 6", "down 3 6" + std::string(MaxRecordingLineBytes, ' ')),
       "line 6: longer than 1024 bytes"},
      {replaced("quorvanel-recording 1", std::string(2000, 'q')), "not a Quorvanel recording"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    std::istringstream in(c.Text);
    TRecording read;
    EXPECT_EQ(ReadRecording(in, read), c.Reason);
  }
}

// Bytes without end: a reader that held a line whole before judging it would never return.
class TEndlessLine : public std::streambuf {
 public:
  // The read area points into the member, which must stay put while the stream is in use. An empty
  // start leaves an empty area, so the first read goes straight to underflow.
  explicit TEndlessLine(std::string start) : Start(std::move(start)) {
    setg(Start.data(), Start.data(), Start.data() + Start.size());
  }

  // The endless bytes handed out so far, a buffer at a time.
  std::size_t Served = 0;

 protected:
  // Refills without end: no newline and no end of file ever come. Served grows by 4096 a refill,
  // so the test's bound of 1024 + 4096 = 5120 has room for one refill but not for two.
  int_type underflow() override {
    Served += Filler.size();
    Filler.fill('k');
    setg(Filler.data(), Filler.data(), Filler.data() + Filler.size());
    return traits_type::to_int_type(Filler[0]);
  }

 private:
  std::string Start;
  std::array<char, 4096> Filler{};
};

TEST(RecordingTest, AnEndlessLineIsRefusedAtTheLimit) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path);
  const std::string header = Written(game.Recording);
  for (const std::string& start : {std::string(), header, header + "down 1 "}) {
    SCOPED_TRACE(start);
    TEndlessLine endless(start);
    std::istream in(&endless);
    TRecording read;
    const auto problem = ReadRecording(in, read);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, start.empty() ? std::string("not a Quorvanel recording")
                                      : "line 6: longer than 1024 bytes");
    // The reader stopped right past the limit rather than reading on.
    EXPECT_LE(endless.Served, MaxRecordingLineBytes + 4096);
  }
}

TEST(RecordingTest, TheWriterStopsWhereARecordingMayNotGo) {
  testing::TTempDir dir;
  TRecordedGame game(dir.Path);
  std::ostringstream out;
  TRecordingWriter writer(out, game.Recording);
  // The limit itself is still a valid tick; one more is the first that the writer drops.
  writer.Write({MaxRecordedTicks, TRecordedKind::KeyDown, 6, {}});
  EXPECT_FALSE(writer.Full());
  writer.Write({MaxRecordedTicks + 1, TRecordedKind::KeyUp, 6, {}});
  // The end is past the limit as well and is dropped like the event before it, which is why the
  // text reads back with no EndTick.
  writer.End(MaxRecordedTicks + 1);
  EXPECT_TRUE(writer.Full());
  // Being full is a state of its own and not a failed stream: what was written before still
  // stands.
  EXPECT_TRUE(writer.Good());
  // What was written is a recording that replays to its last event inside the limit.
  std::istringstream in(out.str());
  TRecording read;
  ASSERT_EQ(ReadRecording(in, read), std::nullopt);
  ASSERT_EQ(read.Events.size(), 1u);
  EXPECT_EQ(read.Events[0].Tick, MaxRecordedTicks);
  EXPECT_EQ(read.EndTick, std::nullopt);
}

}  // namespace
}  // namespace quorvanel
