// The progress file on Windows: the replace in one step by MoveFileEx, the temporaries of saves
// whose process is gone, the lock, names in any script.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/system_text.h"
#include "files/progress_store.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// Both streams here open in binary mode, so Windows leaves CR and LF bytes as they are and offsets
// into the result are offsets into the file. A path that cannot be opened gives an empty vector
// rather than an error, which is why the tests check the size before they index.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Records from here differ in MissionNo alone, so one byte tells which save reached the disk. The
// mark in FloorMarks[3] is a non-default value that a round trip has to bring back.
TProgressRecord Record(int32_t missions) {
  TProgressRecord r;
  SetProgressDefaults(r);
  r.MissionNo = missions;
  r.FloorMarks[3] = 1;
  return r;
}

// A set, because directory_iterator gives entries in no fixed order. Comparing the whole set also
// catches a stray temporary that nobody thought to look for by name.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(Utf8OfPath(entry.path().filename()));
  }
  return names;
}

// An open handle on a file, sharing what `share` allows.
class THeldFile {
 public:
  // A failed open does not throw: Handle is then INVALID_HANDLE_VALUE, and the test must check it
  // before relying on the file being held.
  THeldFile(const std::filesystem::path& path, DWORD share)
      : Handle(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~THeldFile() {
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null, so a null check would
    // not do here.
    if (Handle != INVALID_HANDLE_VALUE) ::CloseHandle(Handle);
  }
  // Two copies would close the same handle twice, the second time perhaps closing a handle that
  // Windows has since given to something else.
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;
  HANDLE Handle;
};

TEST(WindowsProgressTest, SaveReplacesTheOldFileInOneStep) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, Record(3), log));
  const std::vector<uint8_t> old = ReadBytes(path);
  ASSERT_EQ(old.size(), 109u);
  // A second name of the old file still has all of it: the new record came under the name in
  // one step, not by rewriting the old file in place.
  const auto second = dir.Path / "second-name";
  // A hard link is a second name for the same data, not a copy. Had the save written into the old
  // file, the new bytes would show under this name too.
  ASSERT_NE(::CreateHardLinkW(second.c_str(), path.c_str(), nullptr), 0);
  ASSERT_TRUE(WriteProgressFile(path, Record(4), log)) << log.str();
  EXPECT_EQ(ReadBytes(second), old);
  const std::vector<uint8_t> now = ReadBytes(path);
  ASSERT_EQ(now.size(), 109u);
  // Byte 101 of the 109 carries MissionNo, so 4 here means the second record is in place.
  EXPECT_EQ(now[101], 4);
  // The save's own temporary must have been renamed or removed by now; a leftover would be a third
  // name.
  EXPECT_EQ(Names(dir.Path), (std::set<std::string>{"p.dat", "second-name"}));
  EXPECT_EQ(log.str(), "");
}

TEST(WindowsProgressTest, ASaveThatCannotReplaceSaysWhyAndLeavesTheOldFileWholeAndAlone) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, Record(3), log));
  const std::vector<uint8_t> old = ReadBytes(path);
  {
    // A program holding the file open (a backup, a virus scanner): Windows replaces no file
    // that is open.
    THeldFile holder(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    // The holder shares reading, writing and deleting, so it is as lenient as a holder can be.
    // Without a valid handle the save below would meet no obstacle and the test would show
    // nothing.
    ASSERT_NE(holder.Handle, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteProgressFile(path, Record(4), log));
  }
  const std::string said = log.str();
  // What follows the colon is the system's own wording, which can change with the language of
  // Windows, so the test compares the start alone.
  EXPECT_TRUE(said.starts_with("cannot save progress to " + Utf8OfPath(path) + ": ")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(ReadBytes(path), old);
  // Its temporary is gone with it.
  EXPECT_EQ(Names(dir.Path), std::set<std::string>{"p.dat"});
}

// A process of this test program's own, started suspended so that it runs no test: alive until
// it is ended.
class TChildProcess {
 public:
  TChildProcess() {
    std::wstring exe(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the length without the terminator; the resize cuts the unused
    // zeros, which would otherwise end up inside the command line.
    exe.resize(::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    // The quotes keep a path with spaces as one argument. CreateProcessW may write into its
    // command line, so this has to be a buffer of its own and not a literal.
    std::wstring command = L"\"" + exe + L"\" --gtest_list_tests";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    if (::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                         nullptr, nullptr, &start, &Info) == 0) {
      // Throwing from the constructor means the destructor does not run, so no handle that was
      // never opened gets closed.
      throw std::runtime_error("no child process");
    }
  }
  ~TChildProcess() {
    // A suspended process would otherwise outlive the test. Ending one that was already ended is
    // harmless: the terminate call fails and the wait returns at once.
    End();
    ::CloseHandle(Info.hThread);
    ::CloseHandle(Info.hProcess);
  }
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;
  int Id() const { return static_cast<int>(Info.dwProcessId); }
  // Ends it as a crash would, and waits until it is gone.
  void End() {
    ::TerminateProcess(Info.hProcess, 1);
    ::WaitForSingleObject(Info.hProcess, INFINITE);
  }

 private:
  PROCESS_INFORMATION Info{};
};

TEST(WindowsProgressTest, SaveClearsTheTemporariesOfEndedSavesOnly) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  TChildProcess running;
  // The handle of the ended one stays open, so that Windows cannot give its id to another.
  TChildProcess ended;
  ended.End();
  // A temporary's name is the file's name, ".tmp.", the id of the saving process and a number, as
  // in "p.dat.tmp.4321.0". The id is what lets a later save tell whether the owner still runs.
  const std::string runningTemp = "p.dat.tmp." + std::to_string(running.Id()) + ".0";
  const std::string endedTemp = "p.dat.tmp." + std::to_string(ended.Id()) + ".0";
  const std::string ownTemp = "p.dat.tmp." + std::to_string(testing::ThisProcessId()) + ".3";
  // Four names that must survive: one whose process is alive, two that lack the id and number
  // form, and one that has an ended id but belongs to q.dat.
  const std::vector<std::string> kept = {runningTemp, "p.dat.tmp.notes", "p.dat.tmp.12.x",
                                         "q.dat.tmp." + std::to_string(ended.Id()) + ".0"};
  for (const std::string& name : kept) WriteBytes(dir.Path / name, {1});
  WriteBytes(dir.Path / endedTemp, {1, 2});
  // This process is alive, yet a leftover under its own id is cleared as well: the name is missing
  // from the expected set below.
  WriteBytes(dir.Path / ownTemp, {3});

  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, Record(1), log));
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert("p.dat");
  EXPECT_EQ(Names(dir.Path), expected);
  EXPECT_EQ(log.str(), "");
}

TEST(WindowsProgressTest, ASecondGameOnOneRecordSaysSoAndTheRecordIsFreeWhenTheFirstEnds) {
  testing::TTempDir dir;
  const auto path = dir.Path / "p.dat";
  std::ostringstream log;
  ASSERT_TRUE(WriteProgressFile(path, Record(3), log));
  {
    // Each store gets its own log, declared before it so that it outlives the store, and the test
    // can tell which of the two spoke.
    std::ostringstream firstLog;
    TFileProgressStore first(path, firstLog);
    first.HoldForThisGame();
    std::ostringstream secondLog;
    TFileProgressStore second(path, secondLog);
    second.HoldForThisGame();
    TProgressRecord r;
    // The store that failed to get the hold can still load; what it loses is saving.
    second.Load(r);
    EXPECT_EQ(r.MissionNo, 3);
    // The refused save adds no line of its own: the log compared below holds the one message and
    // nothing after it.
    EXPECT_FALSE(second.Save(Record(9)));
    EXPECT_EQ(secondLog.str(), "progress will not be saved: another game is playing with " +
                                   Utf8OfPath(path) + "\n");
    EXPECT_TRUE(first.Save(Record(5)));
    EXPECT_EQ(firstLog.str(), "");
  }
  // The block's end destroyed both stores and with them the hold. The byte is 5, from the first
  // store, and not the 9 that the second was refused.
  EXPECT_EQ(ReadBytes(path)[101], 5);
  std::ostringstream nextLog;
  TFileProgressStore next(path, nextLog);
  next.HoldForThisGame();
  EXPECT_TRUE(next.Save(Record(6)));
  EXPECT_EQ(nextLog.str(), "");
  EXPECT_EQ(ReadBytes(path)[101], 6);
}

TEST(WindowsProgressTest, RecordsInFoldersOfAnyScriptAreReadAndSaved) {
  testing::TTempDir dir;
  for (const char* name : {"進捗", "Ünïcödé", "emoji 🎲", "Ελληνικά"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path folder = dir.Path / PathOfUtf8(name);
    std::filesystem::create_directory(folder);
    // The name is used for the folder and the file, so both go through the conversion. A path
    // built straight from a narrow string would be read in the Windows code page and not as UTF-8.
    const std::filesystem::path path = folder / PathOfUtf8(std::string(name) + ".dat");
    std::ostringstream log;
    ASSERT_TRUE(WriteProgressFile(path, Record(2), log)) << log.str();
    TProgressRecord back;
    EXPECT_TRUE(ReadProgressFile(path, back, log));
    EXPECT_EQ(back.MissionNo, 2);
    EXPECT_EQ(back.FloorMarks[3], 1);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(Names(folder), std::set<std::string>{std::string(name) + ".dat"});
  }
}

TEST(WindowsProgressTest, AFolderInTheRecordsPlaceIsSaidToBeOne) {
  testing::TTempDir dir;
  const std::filesystem::path path = dir.Path / PathOfUtf8("進捗.dat");
  std::filesystem::create_directory(path);
  TProgressRecord r;
  std::ostringstream log;
  EXPECT_FALSE(ReadProgressFile(path, r, log));
  // The reason is compared word for word here, unlike that of the failed replace, so this text
  // must not depend on the language of Windows.
  EXPECT_EQ(log.str(), "cannot read progress from " + Utf8OfPath(path) + ": Is a directory\n");
}

}  // namespace
}  // namespace quorvanel
#endif
