#include "platform/error_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "core/system_text.h"
#include "test_support.h"

namespace quorvanel {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// std::cerr written to a string for as long as it lives, standing for the console.
class TCapturedConsole {
 public:
  TCapturedConsole() : Saved(std::cerr.rdbuf(Text.rdbuf())) {}
  ~TCapturedConsole() { std::cerr.rdbuf(Saved); }
  TCapturedConsole(const TCapturedConsole&) = delete;
  TCapturedConsole& operator=(const TCapturedConsole&) = delete;
  std::ostringstream Text;

 private:
  std::streambuf* Saved;
};

// Stamps that count the lines stamped, so that a test sees which line got which.
std::function<std::string()> Counting(int& count) {
  return [&count] { return "[" + std::to_string(++count) + "] "; };
}

TEST(ErrorLogTest, LinesGoStampedToTheLogInTheDataFolderMadeAtTheFirstOneAndToTheConsole) {
  testing::TTempDir dir;
  const std::filesystem::path folder = dir.Path / PathOfUtf8("データ") / "quorvanel";
  const std::filesystem::path log = folder / "quorvanel.log";
  TCapturedConsole console;
  int stamps = 0;
  {
    TErrorLog errors(folder, Counting(stamps));
    // Nothing said, nothing made.
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Said in pieces, as the game says its lines: one stamp per line, not per piece.
    const std::string why = "no device";
    std::cerr << "sound is off: " << why << "\n";
    EXPECT_EQ(ReadText(log), "[1] sound is off: no device\n");
    std::cerr << "cannot read progress from 進捗.dat: Is a directory\n";
    EXPECT_EQ(errors.FilePath(), log);
    // Two lines in one piece, and a line's start flushed before its end.
    std::cerr << "one\ntwo\nthree, ";
    std::cerr.flush();
    std::cerr << "ended\n";
  }
  // The console, if there is one, still hears every line, as it was said.
  EXPECT_EQ(console.Text.str(),
            "sound is off: no device\ncannot read progress from 進捗.dat: Is a directory\n"
            "one\ntwo\nthree, ended\n");
  {
    // A later start adds to it; the stream is handed back at the end.
    TErrorLog errors(folder, Counting(stamps));
    std::cerr << "sound is off: again\n";
  }
  std::cerr << "after\n";
  EXPECT_EQ(ReadText(log),
            "[1] sound is off: no device\n[2] cannot read progress from 進捗.dat: Is a directory\n"
            "[3] one\n[4] two\n[5] three, ended\n[6] sound is off: again\n");
  EXPECT_TRUE(console.Text.str().ends_with("sound is off: again\nafter\n"));
}

TEST(ErrorLogTest, TheStampIsTheLocalDateAndTime) {
  const std::regex stamp(R"(20[0-9]{2}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] )");
  EXPECT_TRUE(std::regex_match(LogStamp(), stamp)) << LogStamp();
}

TEST(ErrorLogTest, ALogGrownTooLongKeepsOnlyItsLastWholeLines) {
  testing::TTempDir dir;
  const std::filesystem::path log = dir.Path / "quorvanel.log";
  TCapturedConsole console;
  int stamps = 0;
  // Numbered lines of 20 bytes, a little over the limit.
  std::string lines;
  for (int i = 0; lines.size() <= static_cast<std::size_t>(TErrorLog::Longest); ++i) {
    char line[21];
    std::snprintf(line, sizeof line, "line %014d\n", i);
    lines += line;
  }
  std::ofstream(log, std::ios::binary) << lines;
  {
    TErrorLog errors(dir.Path, Counting(stamps));
    std::cerr << "after the trim\n";
  }
  const std::string trimmed = ReadText(log);
  const std::size_t kept = trimmed.size() - std::string("[1] after the trim\n").size();
  // The last Kept bytes, from the first line that begins among them.
  EXPECT_LE(kept, static_cast<std::size_t>(TErrorLog::Kept));
  EXPECT_GT(kept + 20, static_cast<std::size_t>(TErrorLog::Kept));
  EXPECT_EQ(trimmed.substr(0, kept), lines.substr(lines.size() - kept));
  EXPECT_TRUE(trimmed.starts_with("line ")) << trimmed.substr(0, 40);
  EXPECT_TRUE(trimmed.ends_with(lines.substr(lines.size() - 20) + "[1] after the trim\n"));

  // One at the limit is kept whole.
  std::ofstream(log, std::ios::binary) << std::string(TErrorLog::Longest - 1, 'y') << "\n";
  {
    TErrorLog errors(dir.Path, Counting(stamps));
    std::cerr << "kept\n";
  }
  EXPECT_EQ(ReadText(log), std::string(TErrorLog::Longest - 1, 'y') + "\n[2] kept\n");
}

TEST(ErrorLogTest, WithoutADataFolderOrWhereNoneCanBeMadeTheConsoleStillHearsIt) {
  testing::TTempDir dir;
  std::ofstream(dir.Path / "file") << "x";
  for (const std::optional<std::filesystem::path>& folder :
       {std::optional<std::filesystem::path>(), std::optional(dir.Path / "file" / "quorvanel")}) {
    TCapturedConsole console;
    {
      TErrorLog errors(folder);
      std::cerr << "cannot open a window: no display\n";
      EXPECT_EQ(errors.FilePath(), std::filesystem::path());
    }
    EXPECT_EQ(console.Text.str(), "cannot open a window: no display\n");
  }
}

}  // namespace
}  // namespace quorvanel
