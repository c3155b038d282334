#include "platform/error_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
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

TEST(ErrorLogTest, LinesGoToTheLogInTheDataFolderMadeAtTheFirstOneAndToTheConsole) {
  testing::TTempDir dir;
  const std::filesystem::path folder = dir.Path / PathOfUtf8("データ") / "quorvanel";
  const std::filesystem::path log = folder / "quorvanel.log";
  TCapturedConsole console;
  {
    TErrorLog errors(folder);
    // Nothing said, nothing made.
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Said in pieces, as the game says its lines.
    const std::string why = "no device";
    std::cerr << "sound is off: " << why << "\n";
    EXPECT_EQ(ReadText(log), "sound is off: no device\n");
    std::cerr << "cannot read progress from 進捗.dat: Is a directory\n";
    EXPECT_EQ(errors.FilePath(), log);
  }
  // The console, if there is one, still hears every line.
  EXPECT_EQ(console.Text.str(),
            "sound is off: no device\ncannot read progress from 進捗.dat: Is a directory\n");
  {
    // A later start adds to it; the stream is handed back at the end.
    TErrorLog errors(folder);
    std::cerr << "sound is off: again\n";
  }
  std::cerr << "after\n";
  EXPECT_EQ(ReadText(log),
            "sound is off: no device\ncannot read progress from 進捗.dat: Is a directory\n"
            "sound is off: again\n");
  EXPECT_TRUE(console.Text.str().ends_with("sound is off: again\nafter\n"));
}

TEST(ErrorLogTest, ALogGrownTooLongIsBegunAfresh) {
  testing::TTempDir dir;
  const std::filesystem::path log = dir.Path / "quorvanel.log";
  std::ofstream(log, std::ios::binary) << std::string(TErrorLog::Longest + 1, 'x');
  TCapturedConsole console;
  {
    TErrorLog errors(dir.Path);
    std::cerr << "fresh\n";
  }
  EXPECT_EQ(ReadText(log), "fresh\n");
  // One just short of the limit is kept.
  std::ofstream(log, std::ios::binary) << std::string(TErrorLog::Longest, 'y');
  {
    TErrorLog errors(dir.Path);
    std::cerr << "kept\n";
  }
  EXPECT_EQ(ReadText(log), std::string(TErrorLog::Longest, 'y') + "kept\n");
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
