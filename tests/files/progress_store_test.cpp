/*
 * Checks how the game's 109-byte progress record is coded, read, written and guarded against being
 * lost. Most tests put raw bytes or some obstacle at a path in a fresh temporary folder, let the
 * code under test load and save there, then compare the bytes on disk, the log text and what else
 * lies in the folder. EncodeProgress and DecodeProgress turn a record into bytes and back, while
 * ReadProgressFile and WriteProgressFile work on one path and remember nothing. TFileProgressStore
 * adds memory to them: what HoldForThisGame and then Load found decides whether a later Save may
 * write. Tests that need forks, modes, pipes or links are built only outside Windows.
 */
#include "files/progress_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// Binary mode keeps Windows from widening newline bytes, which would change the exact sizes these
// tests depend on. Anything already in the file is replaced.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, just as an empty file does. Callers that
// index the result, say at 101, must know that a full record is there.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A valid record: floors 2 and 7 mapped, three missions done, byte 0 set to 9.
std::vector<uint8_t> ValidFile() {
  // The layout is 101 floor bytes at 0 to 100, then the mission number at 101 to 104 and the tag
  // at 105 to 108, both four bytes with the lowest first: 101 + 4 + 4 = 109. The tag must be 100
  // for the record to be accepted.
  std::vector<uint8_t> bytes(109, 0);
  bytes[0] = 9;
  bytes[2] = 1;
  bytes[7] = 1;
  bytes[101] = 3;
  bytes[105] = 100;
  return bytes;
}

// Counts line ends, so a message without its closing newline would count as 0 lines.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Starts at floor 1 because byte 0 is no floor: loading defaults leaves it as it is, and tests
// that care about it check it themselves.
void ExpectDefaults(const TProgressRecord& r) {
  for (std::size_t f = 1; f <= 100; ++f) EXPECT_EQ(r.FloorMarks[f], 0) << f;
  EXPECT_EQ(r.MissionNo, 0);
  EXPECT_EQ(r.ProgressTag, 100);
}

TEST(ProgressTest, ValidFileIsLoadedWhole) {
  testing::TTempDir dir;
  WriteBytes(dir.Path / "p.dat", ValidFile());
  TProgressRecord r;
  std::ostringstream log;
  ReadProgressFile(dir.Path / "p.dat", r, log);
  EXPECT_EQ(r.FloorMarks[0], 9);
  EXPECT_EQ(r.FloorMarks[2], 1);
  EXPECT_EQ(r.FloorMarks[7], 1);
  EXPECT_EQ(r.FloorMarks[3], 0);
  EXPECT_EQ(r.MissionNo, 3);
  EXPECT_EQ(r.ProgressTag, 100);
  EXPECT_EQ(log.str(), "");
  // The same bytes go through the loader that needs no file and back out again. Comparing all 109
  // shows that nothing is dropped on the way, byte 0 included.
  TProgressRecord fromBytes;
  LoadProgressBytes(ValidFile(), fromBytes);
  const TProgressBytes back = EncodeProgress(fromBytes);
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), ValidFile());
}

// In two's complement -2 is 0xFFFFFFFE, so its lowest byte FE comes first. The four bytes of the
// tag all differ, so any wrong order shows. The tag is not 100 and still comes back unchanged:
// DecodeProgress only translates, and refusing a wrong tag is left to the loaders.
TEST(ProgressTest, FieldsAreLittleEndian) {
  TProgressRecord r;
  r.MissionNo = -2;
  r.ProgressTag = 0x01020364;
  const TProgressBytes b = EncodeProgress(r);
  EXPECT_EQ((std::vector<uint8_t>(b.begin() + 101, b.end())),
            (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x64, 0x03, 0x02, 0x01}));
  const TProgressRecord back = DecodeProgress(b);
  EXPECT_EQ(back.MissionNo, -2);
  EXPECT_EQ(back.ProgressTag, 0x01020364);
}

TEST(ProgressTest, DamagedFilesLoadAsDefaultsAndAreLeftAlone) {
  std::vector<uint8_t> wrongTag = ValidFile();
  wrongTag[105] = 99;
  std::vector<uint8_t> bigEndianTag = ValidFile();
  // Moves the 100 to the last of the tag's four bytes. Read lowest byte first, that is 0x64000000,
  // or 1677721600, and so not a valid tag.
  bigEndianTag[105] = 0;
  bigEndianTag[108] = 100;
  std::vector<uint8_t> noise(109);
  // A fixed seed gives the same noise in every run, so a failure can be repeated. The arithmetic
  // is unsigned and wraps at 32 bits, and each byte is the top one of the state. The length is the
  // right 109, so only the tag can give the noise away.
  uint32_t x = 12345;
  for (uint8_t& b : noise) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 24);
  }
  std::vector<uint8_t> big = ValidFile();
  big.resize(4096, 0xAA);
  std::vector<uint8_t> longer = ValidFile();
  longer.push_back(0);
  std::vector<uint8_t> shorter = ValidFile();
  shorter.pop_back();
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    // A record of the right length has its byte 0 taken over even when the tag is refused, hence 9
    // for the two bad tags. With a wrong length nothing is taken, and the 0 of the fresh record
    // stays.
    uint8_t Byte0;  // what the unused byte holds afterwards
  };
  const std::vector<Case> cases = {
      {"empty", {}, 0},
      {"one byte", {1}, 0},
      {"108 bytes", shorter, 0},
      {"110 bytes", longer, 0},
      {"4096 bytes", big, 0},
      {"wrong tag", wrongTag, 9},
      {"big-endian tag", bigEndianTag, 9},
      {"random bytes", noise, noise[0]},
  };
  for (const Case& c : cases) {
    testing::TTempDir dir;
    const auto path = dir.Path / "p.dat";
    WriteBytes(path, c.Bytes);
    TProgressRecord r;
    std::ostringstream log;
    ReadProgressFile(path, r, log);
    SCOPED_TRACE(c.Name);
    ExpectDefaults(r);
    EXPECT_EQ(r.FloorMarks[0], c.Byte0);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(ReadBytes(path), c.Bytes);
    // The loader on the bytes alone decides alike.
    TProgressRecord fromBytes;
    LoadProgressBytes(c.Bytes, fromBytes);
    ExpectDefaults(fromBytes);
    EXPECT_EQ(fromBytes.FloorMarks[0], c.Byte0);
  }
}

TEST(ProgressTest, MissingFileGivesDefaultsSilently) {
  testing::TTempDir dir;
  TProgressRecord r;
  // Values other than the defaults are set first, so that the test sees the load reset them rather
  // than find them already right. The 4 in byte 0 must outlive the reset.
  r.FloorMarks[0] = 4;
  r.FloorMarks[5] = 1;
  r.MissionNo = 8;
  std::ostringstream log;
  ReadProgressFile(dir.Path / "none.dat", r, log);
  ExpectDefaults(r);
  EXPECT_EQ(r.FloorMarks[0], 4);
  EXPECT_EQ(log.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path / "none.dat"));
}

TEST(ProgressTest, UnreadableFileGivesDefaultsAndOneLine) {
  testing::TTempDir dir;
  std::filesystem::create_directory(dir.Path / "p.dat");  // exists, but is no file
  TProgressRecord r;
  std::ostringstream log;
  ReadProgressFile(dir.Path / "p.dat", r, log);
  ExpectDefaults(r);
  // Only the number of lines is checked here, because this test also runs on Windows, where the
  // system words the reason differently.
  EXPECT_EQ(LineCount(log.str()), 1);
}

#ifndef _WIN32
// Pipes, links and modes, and the C library's words for them: Linux's
// (progress_store_windows_test.cpp has Windows' own).
TEST(ProgressTest, WhatStandsInTheWayIsReportedWithItsReason) {
  // Each case puts something at the record's path that is not a readable file.
  struct Case {
    const char* Name;
    // Gets the folder, not the record's path, so that a case can also build something around the
    // record, as the one with the file "f" does.
    void (*Make)(const std::filesystem::path& dir);
    const char* Path;    // inside the folder
    const char* Reason;  // what the one line ends with
  };
  // The link named p.dat points to "p.dat", which is looked up in the link's own folder and so
  // leads back to itself until the system gives up. In the third case "f" is a valid record, but
  // it stands where the path needs a folder.
  const Case cases[] = {
      {"a folder", [](const auto& d) { std::filesystem::create_directory(d / "p.dat"); }, "p.dat",
       "Is a directory"},
      {"a link to itself",
       [](const auto& d) { std::filesystem::create_symlink("p.dat", d / "p.dat"); }, "p.dat",
       "Too many levels of symbolic links"},
      {"a file where a folder should be", [](const auto& d) { WriteBytes(d / "f", ValidFile()); },
       "f/p.dat", "Not a directory"},
      // A pipe nobody writes to: reading it would hang the start.
      {"a pipe", [](const auto& d) { ::mkfifo((d / "p.dat").c_str(), 0644); }, "p.dat",
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    testing::TTempDir dir;
    c.Make(dir.Path);
    const auto path = dir.Path / c.Path;
    TProgressRecord r;
    // A mission other than 0, so that ExpectDefaults passes only if the failed read really reset
    // the record.
    r.MissionNo = 7;
    std::ostringstream log;
    ReadProgressFile(path, r, log);
    ExpectDefaults(r);
    EXPECT_EQ(log.str(), "cannot read progress from " + path.string() + ": " + c.Reason + "\n");
  }
}

TEST(ProgressTest, FileThePlayerMayNotReadIsReportedWithItsReason) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  // Others may pass through the folder, so what stops the read is the mode of the file itself.
  std::filesystem::permissions(dir.Path, std::filesystem::perms(0755));
  std::filesystem::permissions(path, std::filesystem::perms::none);
  const std::string said = testing::AsPlayer([&] {
    TProgressRecord r;
    std::ostringstream log;
    ReadProgressFile(path, r, log);
    return std::to_string(r.MissionNo) + " " + log.str();
  });
  EXPECT_EQ(said, "0 cannot read progress from " + path.string() + ": Permission denied\n");
}

#endif

TEST(ProgressTest, SaveWritesExactly109BytesAndLoadsBack) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  TProgressRecord r;
  SetProgressDefaults(r);
  // Floor 100 is the last mark and lies right before the mission number at 101, so an offset wrong
  // by one would show in either of them.
  r.FloorMarks[100] = 1;
  r.MissionNo = 6;
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, r, log));
  const std::vector<uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 109u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[100], 1);
  EXPECT_EQ(bytes[101], 6);
  EXPECT_EQ(bytes[105], 100);
  TProgressRecord back;
  ReadProgressFile(path, back, log);
  EXPECT_EQ(back.FloorMarks, r.FloorMarks);
  EXPECT_EQ(back.MissionNo, 6);
  EXPECT_EQ(log.str(), "");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path),
                          std::filesystem::directory_iterator()),
            1);
}

#ifndef _WIN32
// On Windows a reader that does not share deletion holds the old file in place (see
// progress_store_windows_test.cpp).
TEST(ProgressTest, SaveReplacesTheOldFileInOneStep) {
  // A reader holding the old file still sees all of it: the new record arrives by rename,
  // never by truncating and rewriting the old file in place.
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  // Opened before the save but read only after it. Outside Windows an open file stays whole after
  // another is renamed over its name, so this stream must still give mission 3 while the path
  // already gives 4.
  std::ifstream old(path, std::ios::binary);
  TProgressRecord r;
  SetProgressDefaults(r);
  r.MissionNo = 4;
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, r, log));
  const std::vector<uint8_t> oldBytes{std::istreambuf_iterator<char>(old),
                                      std::istreambuf_iterator<char>()};
  EXPECT_EQ(oldBytes, ValidFile());
  EXPECT_EQ(ReadBytes(path)[101], 4);
}

#endif

// The leftover carries the id of this very process, as can happen when the system hands out a dead
// game's id again. It must neither be read as the record, which still says mission 3, nor shorten
// the new one, which must have all 109 bytes.
TEST(ProgressTest, LeftoverFromAnInterruptedSaveDoesNotDisturb) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  // What a save cut short would leave: a short temporary file beside the record.
  WriteBytes(dir.Path / ("p.dat.tmp." + std::to_string(testing::ThisProcessId()) + ".0"),
             {1, 2, 3});
  TProgressRecord r;
  std::ostringstream log;
  ReadProgressFile(path, r, log);
  EXPECT_EQ(r.MissionNo, 3);
  r.MissionNo = 5;
  ASSERT_TRUE(WriteProgressFile(path, r, log));
  EXPECT_EQ(ReadBytes(path).size(), 109u);
  EXPECT_EQ(ReadBytes(path)[101], 5);
}

#ifndef _WIN32
// Other processes by fork (progress_store_windows_test.cpp starts them as Windows does).
TEST(ProgressTest, SaveClearsTheTemporariesOfKilledSavesOnly) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  // A process that has ended: its temporaries can only be litter.
  const pid_t gone = ::fork();
  // The child leaves by _exit, so that it runs none of the test program's exit handlers and does
  // not flush output buffers copied from the parent.
  if (gone == 0) ::_exit(0);
  // Checked before the wait, because waitpid with -1 would wait for any child. The wait itself
  // matters too: until it is collected, an ended child still occupies its process id and could
  // pass for a running game.
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // A temporary is named after the record, then ".tmp.", the id of the saving process, a dot and a
  // number.
  const std::string goneTemp = "p.dat.tmp." + std::to_string(gone) + ".0";
  // This process is alive, yet its temporary is expected to go: the id is its own, so it can tell
  // that no other save of its is under way.
  const std::string ownTemp = "p.dat.tmp." + std::to_string(::getpid()) + ".3";
  // Init runs as long as the machine does: its save may still be under way.
  const std::string liveTemp = "p.dat.tmp.1.0";
  // Names that only look alike are someone else's files.
  const std::vector<std::string> kept = {liveTemp,
                                         "p.dat.tmp.notes",
                                         "p.dat.tmp.12",
                                         "p.dat.tmp..0",
                                         "q.dat.tmp." + std::to_string(gone) + ".0",
                                         "p.dat.tmp.12.x"};
  // The lookalikes lack the last number, the process id or digits in the last place. The q.dat one
  // is well formed and its process has ended, but it belongs to another record, so saving p.dat
  // must leave it.
  for (const std::string& name : kept) WriteBytes(dir.Path / name, {1});
  WriteBytes(dir.Path / goneTemp, {1, 2});
  WriteBytes(dir.Path / ownTemp, {3});

  TProgressRecord r;
  SetProgressDefaults(r);
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, r, log));
  // A set, because a folder is listed in no fixed order.
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) {
    left.insert(entry.path().filename().string());
  }
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert("p.dat");
  EXPECT_EQ(left, expected);
  EXPECT_EQ(log.str(), "");
}

#endif

TEST(ProgressTest, FailedSaveReportsOneLineAndKeepsTheOldFile) {
  testing::TTempDir dir;
  // A folder in place of the file: the rename cannot replace it.
  std::filesystem::create_directory(dir.Path / "p.dat");
  TProgressRecord r;
  SetProgressDefaults(r);
  std::ostringstream log;
  EXPECT_FALSE(WriteProgressFile(dir.Path / "p.dat", r, log));
  EXPECT_EQ(LineCount(log.str()), 1);
  EXPECT_NE(log.str().find("cannot save progress"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path / "p.dat"));
  // The one entry is the folder p.dat, so the failed save left no temporary beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path),
                          std::filesystem::directory_iterator()),
            1);
  // And into a folder that does not exist.
  std::ostringstream log2;
  // Saving does not create missing folders. MakeProgressFolder is there for that and has to be
  // called beforehand.
  EXPECT_FALSE(WriteProgressFile(dir.Path / "gone" / "p.dat", r, log2));
  EXPECT_EQ(LineCount(log2.str()), 1);
}

#ifndef _WIN32
// Modes, pipes and links again.
TEST(ProgressTest, SaveIntoAFolderThePlayerMayNotWriteSaysWhyAndKeepsTheOldFile) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  // The player may list and enter this folder but not create names in it, so the save fails before
  // the old record can be replaced.
  std::filesystem::permissions(dir.Path, std::filesystem::perms(0555));
  const std::string said = testing::AsPlayer([&] {
    TProgressRecord r;
    SetProgressDefaults(r);
    std::ostringstream log;
    const bool saved = WriteProgressFile(path, r, log);
    return std::string(saved ? "saved " : "failed ") + log.str();
  });
  // Write permission comes back before the temporary folder goes away, since deleting the entries
  // of a folder needs write access to it.
  std::filesystem::permissions(dir.Path, std::filesystem::perms(0700));
  EXPECT_EQ(said, "failed cannot save progress to " + path.string() + ": Permission denied\n");
  EXPECT_EQ(ReadBytes(path), ValidFile());
}

// What stands in the record's place and is not a file the game can read.
struct TUnreadableCase {
  const char* Name;
  // Gets the path of the record itself, unlike the case type further up, whose function gets the
  // folder.
  void (*Make)(const std::filesystem::path& path);
  const char* Reason;
};

const std::vector<TUnreadableCase>& UnreadableCases() {
  // The link to nothing is the subtle case. Opening it fails just as for a missing file, yet a
  // missing record may be saved over and this one may not, so the two have to be told apart.
  static const std::vector<TUnreadableCase> cases = {
      {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "Is a directory"},
      {"a pipe", [](const auto& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
      {"a link to itself", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); },
       "Too many levels of symbolic links"},
      {"a link to nothing",
       [](const auto& p) { std::filesystem::create_symlink(p.parent_path() / "gone.dat", p); },
       "a link to a file that is not there"},
  };
  return cases;
}

// The kind of thing at a path, and the bytes if it is a file: what a save must not change.
std::string WhatIsAt(const std::filesystem::path& path) {
  // lstat describes a link itself instead of what it points to. Links, folders and pipes return
  // before ReadBytes is reached, which matters for a pipe: opening one that has no writer would
  // hang the test.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
  if (S_ISDIR(info.st_mode)) return "folder";
  if (S_ISFIFO(info.st_mode)) return "pipe";
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // Gives -1 as the mission when the file is too short to have a byte 101, so a truncated record
  // cannot pass for one with mission 0.
  return "file of " + std::to_string(bytes.size()) + " bytes, mission " +
         std::to_string(bytes.size() > 101 ? bytes[101] : -1);
}

TEST(ProgressTest, WhatCouldNotBeReadAtStartIsNeverSavedOver) {
  for (const TUnreadableCase& c : UnreadableCases()) {
    SCOPED_TRACE(c.Name);
    testing::TTempDir dir;
    const auto path = dir.Path / "p.dat";
    c.Make(path);
    const std::string before = WhatIsAt(path);
    std::ostringstream log;
    // Load and Save must go through the same store, because it is the store that remembers the
    // failed read. The log keeps everything it says, so the comparison below fixes both the text
    // and the number of messages.
    TFileProgressStore store(path, log);
    TProgressRecord r;
    store.Load(r);
    ExpectDefaults(r);
    r.MissionNo = 4;
    // Every game end that would save says so again.
    EXPECT_FALSE(store.Save(r));
    EXPECT_FALSE(store.Save(r));
    const std::string notSaved =
        "progress not saved: " + path.string() + " could not be read at start\n";
    EXPECT_EQ(log.str(), "cannot read progress from " + path.string() + ": " + c.Reason + "\n" +
                             notSaved + notSaved);
    EXPECT_EQ(WhatIsAt(path), before);
    // Nothing left beside it either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path),
                            std::filesystem::directory_iterator()),
              1);
  }
}

TEST(ProgressTest, RecordThePlayerMayNotReadIsNotSavedOver) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  // Everyone may write into the folder, so a temporary and a rename would succeed here. The save
  // must therefore be refused because of the failed read, not because of the folder's mode.
  std::filesystem::permissions(dir.Path, std::filesystem::perms(0777));
  std::filesystem::permissions(path, std::filesystem::perms::none);
  const std::string said = testing::AsPlayer([&] {
    std::ostringstream log;
    TFileProgressStore store(path, log);
    TProgressRecord r;
    store.Load(r);
    r.MissionNo = 4;
    const bool saved = store.Save(r);
    return std::string(saved ? "saved " : "kept ") + log.str();
  });
  // Makes the file readable again, so that ReadBytes can check its content.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(said, "kept cannot read progress from " + path.string() +
                      ": Permission denied\nprogress not saved: " + path.string() +
                      " could not be read at start\n");
  EXPECT_EQ(ReadBytes(path), ValidFile());
}

#endif

TEST(ProgressTest, MissingAndDamagedRecordsAreSavedOver) {
  std::vector<uint8_t> wrongTag = ValidFile();
  wrongTag[105] = 99;
  // No value means that no file is made at all, while an empty vector makes a file of 0 bytes.
  // Each of these could be looked at and found to hold no valid record, so nothing is lost by
  // saving over it, and nothing is logged.
  const std::vector<std::pair<const char*, std::optional<std::vector<uint8_t>>>> cases = {
      {"missing", std::nullopt},
      {"empty", std::vector<uint8_t>{}},
      {"too long", std::vector<uint8_t>(110, 1)},
      {"wrong tag", wrongTag},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    testing::TTempDir dir;
    const auto path = dir.Path / "p.dat";
    if (bytes) WriteBytes(path, *bytes);
    std::ostringstream log;
    TFileProgressStore store(path, log);
    TProgressRecord r;
    store.Load(r);
    r.MissionNo = 2;
    EXPECT_TRUE(store.Save(r));
    EXPECT_EQ(log.str(), "");
    const std::vector<uint8_t> saved = ReadBytes(path);
    ASSERT_EQ(saved.size(), 109u);
    EXPECT_EQ(saved[101], 2);
  }
}

#ifndef _WIN32
// Pipes, links, modes and other games by fork.
TEST(ProgressTest, GameOnAnUnreadableRecordPlaysAndLeavesItAlone) {
  testing::TTempDir dir;
  const auto path = dir.Path / "game.dat";
  ::mkfifo(path.c_str(), 0600);
  // The game loads its record while it is being built, so getting past this line already shows
  // that the pipe did not block the start.
  TSimRunner sim({1, dir.Path, path});
  sim.Tick();
  ASSERT_EQ(sim.RunLine("tap 1"), std::nullopt);
  sim.Tick();
  EXPECT_EQ(sim.Game.State.TargetFloor, 2);  // from scratch: mission 1
  sim.Game.RequestSave();
  sim.Tick();
  EXPECT_EQ(WhatIsAt(path), "pipe");
}

TEST(ProgressTest, SaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  struct Case {
    const char* Name;
    // Makes the link at `link` to the record at `target`, maybe through another link.
    void (*Make)(const std::filesystem::path& link, const std::filesystem::path& target);
  };
  const Case cases[] = {
      {"absolute", [](const auto& l, const auto& t) { std::filesystem::create_symlink(t, l); }},
      {"relative",
       [](const auto& l, const auto& t) {
         // A relative link is resolved from the folder that holds it, not from the working folder,
         // so the text becomes ../there/real.dat.
         std::filesystem::create_symlink(std::filesystem::relative(t, l.parent_path()), l);
       }},
      {"a link to a link",
       [](const auto& l, const auto& t) {
         std::filesystem::create_symlink(t, l.parent_path() / "middle");
         // Makes the chain here/p.dat, here/middle, there/real.dat. Following only one link would
         // replace "middle" and leave the real record old.
         std::filesystem::create_symlink("middle", l);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    testing::TTempDir dir;
    std::filesystem::create_directory(dir.Path / "here");
    std::filesystem::create_directory(dir.Path / "there");
    const auto link = dir.Path / "here" / "p.dat";
    const auto target = dir.Path / "there" / "real.dat";
    WriteBytes(target, ValidFile());
    c.Make(link, target);
    const std::string linkBefore = std::filesystem::read_symlink(link).string();
    std::ostringstream log;
    TFileProgressStore store(link, log);
    TProgressRecord r;
    store.Load(r);
    EXPECT_EQ(r.MissionNo, 3);
    r.MissionNo = 5;
    ASSERT_TRUE(store.Save(r));
    EXPECT_EQ(log.str(), "");
    // A rename onto the link's own path would have put a plain file there, and read_symlink would
    // then throw.
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), linkBefore);
    EXPECT_EQ(ReadBytes(target)[101], 5);
    EXPECT_EQ(ReadBytes(link)[101], 5);
    // The temporary went to the target's folder and is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path / "there"),
                            std::filesystem::directory_iterator()),
              1);
  }
}

TEST(ProgressTest, SaveKeepsTheRecordsMode) {
  // Mode 0400 belongs here although nobody may write to such a file: replacing it by a rename
  // needs write access to the folder, not to the file. The trace prints modes in decimal, so 0600
  // shows as 384.
  for (const mode_t mode : {0600, 0640, 0604, 0644, 0660, 0400}) {
    SCOPED_TRACE(mode);
    testing::TTempDir dir;
    const auto path = dir.Path / "p.dat";
    WriteBytes(path, ValidFile());
    // Set by chmod, which ignores the process's umask. A file merely created as 0660 under a umask
    // of 022 would end up as 0640, so a save has to carry the mode over explicitly.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    TProgressRecord r;
    std::ostringstream log;
    ReadProgressFile(path, r, log);
    r.MissionNo = 4;
    ASSERT_TRUE(WriteProgressFile(path, r, log));
    EXPECT_EQ(ReadBytes(path)[101], 4);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the bits for the kind of file: a regular file with mode 0640 has st_mode
    // 0100640.
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
}

// Another game in a process of its own: it holds the record, says when it does, and saves
// `missions` when told to, answering "saved" or "kept" and what its store said.
class TOtherGame {
 public:
  // Returns only once the child has tried for the lock, loaded the record and sent its "h", so a
  // store made afterwards in the test always comes second. The child never leaves this
  // constructor: it waits for the go-ahead, saves, answers and exits.
  TOtherGame(const std::filesystem::path& path, int32_t missions) {
    if (::pipe(ToChild) != 0 || ::pipe(FromChild) != 0) throw std::runtime_error("no pipe");
    Pid = ::fork();
    if (Pid == 0) {
      CloseEnd(ToChild[1]);
      CloseEnd(FromChild[0]);
      std::ostringstream log;
      TFileProgressStore store(path, log);
      store.HoldForThisGame();
      TProgressRecord r;
      store.Load(r);
      Send("h");
      char go = 0;
      // Blocks until the test sends its "g". If the test ends first, the read returns 0, because
      // the child has closed its own copy of the writing end, and the child exits without saving.
      if (::read(ToChild[0], &go, 1) != 1) ::_exit(1);
      r.MissionNo = missions;
      const bool saved = store.Save(r);
      // When the store said nothing, the whole answer is "saved " with its trailing space, which
      // is what the tests compare with.
      Send(std::string(saved ? "saved " : "kept ") + log.str());
      ::_exit(0);
    }
    // Each end is kept by one side only, so that a side that ends is seen to.
    CloseEnd(ToChild[0]);
    CloseEnd(FromChild[1]);
    char held = 0;
    if (::read(FromChild[0], &held, 1) != 1) throw std::runtime_error("the other game is gone");
  }
  // Ends a child that is still waiting, for example when a test stops early. The check on Pid is
  // vital: kill with -1 would signal every process this user may signal.
  ~TOtherGame() {
    if (Pid > 0) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, nullptr, 0);
    }
    CloseEnd(ToChild[1]);
    CloseEnd(FromChild[0]);
  }
  // Lets it save and end; what it said.
  std::string SaveAndEnd() {
    if (::write(ToChild[1], "g", 1) != 1) return "no pipe";
    std::string said;
    char buffer[256];
    // Reads until the child's exit closes the last writing end, since one read may return only
    // part of the answer.
    for (ssize_t n; (n = ::read(FromChild[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::waitpid(Pid, nullptr, 0);
    Pid = -1;
    return said;
  }
  // Ends it as a crash or a kill would, mid-game.
  void Kill() {
    ::kill(Pid, SIGKILL);
    ::waitpid(Pid, nullptr, 0);
    // The child has been waited for, so the system has already closed its files and released its
    // lock. The -1 keeps the destructor from signalling an id that may by now belong to another
    // process.
    Pid = -1;
  }

 private:
  void Send(const std::string& text) {
    // Runs only in the child. If the answer cannot be sent whole the child exits, and the parent
    // notices by the end of the pipe.
    if (::write(FromChild[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ::_exit(1);
    }
  }

  static void CloseEnd(int& fd) {
    // Takes the descriptor by reference and marks it closed, so a second call does nothing instead
    // of closing a number that has since been given to another file.
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // In each pair, index 0 is the end to read from and index 1 the end to write to; -1 means closed
  // or never opened.
  int ToChild[2] = {-1, -1};
  int FromChild[2] = {-1, -1};
  pid_t Pid = -1;
};

TEST(ProgressTest, SecondGameOnOneRecordSaysSoOnceAndNeverSaves) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  TOtherGame first(path, 7);

  std::ostringstream log;
  TFileProgressStore second(path, log);
  second.HoldForThisGame();
  TProgressRecord r;
  second.Load(r);
  EXPECT_EQ(r.MissionNo, 3);  // it plays from the record as it stands
  r.MissionNo = 4;
  EXPECT_FALSE(second.Save(r));
  EXPECT_EQ(ReadBytes(path), ValidFile());
  // The first game's save is its own, and the second one's later save does not undo it.
  EXPECT_EQ(first.SaveAndEnd(), "saved ");
  EXPECT_EQ(ReadBytes(path)[101], 7);
  // The first game has ended and its lock is free, but the second is still refused. It started
  // from mission 3, so its save would wipe out the 7 written since.
  EXPECT_FALSE(second.Save(r));
  EXPECT_EQ(ReadBytes(path)[101], 7);
  // One line for two refused saves: it is said when the lock is refused, and Save then stays
  // silent. A record that could not be read is reported again at each Save instead.
  EXPECT_EQ(log.str(),
            "progress will not be saved: another game is playing with " + path.string() + "\n");
}

TEST(ProgressTest, RecordIsFreeOnceTheGameHoldingItEndsHoweverItEnds) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    testing::TTempDir dir;
    const auto path = dir.Path / "p.dat";
    WriteBytes(path, ValidFile());
    {
      TOtherGame first(path, 6);
      if (killed) {
        // A killed game gets no chance to tidy up, so a lock that depended on a file being deleted
        // would shut out the next game for good.
        first.Kill();
      } else {
        EXPECT_EQ(first.SaveAndEnd(), "saved ");
      }
    }
    std::ostringstream log;
    TFileProgressStore next(path, log);
    next.HoldForThisGame();
    TProgressRecord r;
    next.Load(r);
    // The killed game never got to save its 6, so the record still has mission 3.
    EXPECT_EQ(r.MissionNo, killed ? 3 : 6);
    r.MissionNo = 5;
    EXPECT_TRUE(next.Save(r));
    EXPECT_EQ(ReadBytes(path)[101], 5);
    EXPECT_EQ(log.str(), "");
  }
}

TEST(ProgressTest, GamesReachingOneRecordByALinkMeetAtOneLock) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  std::filesystem::create_symlink(path, dir.Path / "link.dat");
  TOtherGame first(path, 7);
  std::ostringstream log;
  // The link must be resolved before the lock is named. Otherwise this store would lock
  // link.dat.lock while the first game holds p.dat.lock, and both would save.
  TFileProgressStore second(dir.Path / "link.dat", log);
  second.HoldForThisGame();
  TProgressRecord r;
  second.Load(r);
  EXPECT_FALSE(second.Save(r));
  EXPECT_EQ(LineCount(log.str()), 1);
  EXPECT_EQ(first.SaveAndEnd(), "saved ");
}

// A lock that cannot be taken is said once, and the game then saves nothing, as a second game
// does; a link in the lock's place is never followed, so its target is neither made nor opened.
TEST(ProgressTest, LockThatCannotBeTakenIsSaidAndNothingIsSaved) {
  struct TCase {
    const char* What;
    std::function<void(const std::filesystem::path& lock)> Make;
    std::string Reason;
    // Set for cases that rest on file modes, which do not hold root back.
    bool NeedsPlayer = false;
  };
  const std::vector<TCase> cases = {
      {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); },
       std::strerror(EISDIR)},
      {"a link to nothing",
       [](const auto& lock) { std::filesystem::create_symlink(lock.string() + ".target", lock); },
       "it is a link, which is not followed"},
      {"a link to a file",
       [](const auto& lock) {
         WriteBytes(lock.string() + ".target", {1, 2, 3});
         std::filesystem::create_symlink(lock.string() + ".target", lock);
       },
       "it is a link, which is not followed"},
      {"a pipe", [](const auto& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
       "not a regular file"},
      // Root opens any file: only a player is kept out by its mode.
      {"a file the player may not open",
       [](const auto& lock) {
         WriteBytes(lock, {});
         ::chmod(lock.c_str(), 0400);
       },
       std::strerror(EACCES), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Skips just this case when run as root, so the remaining ones are still checked.
    if (c.NeedsPlayer && ::geteuid() == 0) continue;
    testing::TTempDir dir;
    const auto path = dir.Path / "p.dat";
    const std::filesystem::path lock = path.string() + ".lock";
    WriteBytes(path, ValidFile());
    c.Make(lock);
    std::ostringstream log;
    TFileProgressStore store(path, log);
    store.HoldForThisGame();
    const std::string line =
        "progress will not be saved: cannot lock " + lock.string() + ": " + c.Reason;
    EXPECT_EQ(log.str(), line + "\n");
    // LockRefusal gives the logged line without its newline, for showing elsewhere than in the
    // log. It is empty when the lock was taken.
    EXPECT_EQ(store.LockRefusal(), line);
    TProgressRecord r;
    store.Load(r);
    EXPECT_EQ(r.MissionNo, 3);
    r.MissionNo = 4;
    EXPECT_FALSE(store.Save(r));
    EXPECT_EQ(ReadBytes(path), ValidFile());
    // Neither the load nor the refused save added anything to the line from HoldForThisGame.
    EXPECT_EQ(LineCount(log.str()), 1);
    const std::filesystem::path target = lock.string() + ".target";
    std::error_code error;
    if (std::string(c.What) == "a link to nothing") {
      // Opening the lock through the link with leave to create would have made this target.
      // symlink_status with an error code reports a missing file without throwing.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target, error)));
    } else if (std::string(c.What) == "a link to a file") {
      // The three bytes show that the target was neither emptied nor written to.
      EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 3}));
    }
  }
}

TEST(ProgressTest, LockThatIsTakenIsNotSaid) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  WriteBytes(path, ValidFile());
  std::ostringstream log;
  TFileProgressStore store(path, log);
  store.HoldForThisGame();
  EXPECT_EQ(store.LockRefusal(), "");
  TProgressRecord r;
  store.Load(r);
  r.MissionNo = 4;
  EXPECT_TRUE(store.Save(r));
  EXPECT_EQ(log.str(), "");
}

#endif

TEST(ProgressTest, GameLoadsTheFileAtStartAndKeepsByteZeroOnSave) {
  testing::TTempDir dir;
  const auto path = dir.Path / "game.dat";
  WriteBytes(path, ValidFile());
  TSimRunner sim({1, dir.Path, path});
  EXPECT_EQ(sim.Game.State.Progress.MissionNo, 3);
  sim.Tick();
  ASSERT_EQ(sim.RunLine("tap 1"), std::nullopt);
  sim.Tick();
  EXPECT_EQ(sim.Game.State.TargetFloor, 20);  // three done: mission 4
  // A save the rules ask for is made once the tick is over.
  std::filesystem::remove(path);
  // Only notes the wish to save. The record was removed just before, so its return after the tick
  // proves that the tick wrote it.
  sim.Game.RequestSave();
  EXPECT_FALSE(std::filesystem::exists(path));
  sim.Tick();
  // All 109 bytes match, so the unused 9 in byte 0 went from the file through the running game and
  // back.
  EXPECT_EQ(ReadBytes(path), ValidFile());
}

}  // namespace
}  // namespace quorvanel
