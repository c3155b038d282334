#include "platform/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace quorvanel {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsFileTest, TheLanguageIsReadAndABadLineIsNamed) {
  testing::TTempDir dir;
  const fs::path path = dir.Path / "settings.conf";
  std::ostringstream errors;
  EXPECT_EQ(LoadSettings(path, errors).Language, std::nullopt);
  EXPECT_EQ(errors.str(), "");

  Write(path, "language = en\ncolour = blue\n");
  EXPECT_EQ(LoadSettings(path, errors).Language, TLanguage::English);
  EXPECT_EQ(errors.str(),
            path.string() + ":2: unknown setting 'colour' in 'colour = blue'; line ignored\n");
}

TEST(SettingsFileTest, WhatIsNotARegularFileIsNamedAndGivesTheDefaults) {
  testing::TTempDir dir;
  const fs::path folder = dir.Path / "settings.conf";
  fs::create_directory(folder);
  std::ostringstream errors;
  EXPECT_EQ(LoadSettings(folder, errors).Language, std::nullopt);
  EXPECT_EQ(errors.str(), "cannot read the settings in " + folder.string() +
                              ": Is a directory; using the defaults\n");

#ifndef _WIN32
  // A pipe with no writer would block a plain open: it is named at once. (Windows has none.)
  const fs::path pipe = dir.Path / "pipe.conf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::ostringstream pipeErrors;
  EXPECT_EQ(LoadSettings(pipe, pipeErrors).Language, std::nullopt);
  EXPECT_EQ(pipeErrors.str(), "cannot read the settings in " + pipe.string() +
                                  ": not a regular file; using the defaults\n");
  EXPECT_NE(SaveLanguage(pipe, TLanguage::English), std::nullopt);
#endif
}

TEST(SettingsFileTest, SavingKeepsTheOtherLinesAndLeavesNothingBeside) {
  testing::TTempDir dir;
  const fs::path folder = dir.Path / "config" / "quorvanel";
  const fs::path path = folder / "settings.conf";
  // The folder is made as the game's other folders are, open to the player alone.
  ASSERT_EQ(SaveLanguage(path, TLanguage::English), std::nullopt);
  EXPECT_EQ(Read(path), "language = en\n");
#ifndef _WIN32
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
#endif

  Write(path, "# mine\nlanguage = en\nspeech = on\ncaptions = on\nfuture = 1\n");
  ASSERT_EQ(SaveLanguage(path, TLanguage::Japanese), std::nullopt);
  EXPECT_EQ(Read(path), "# mine\nlanguage = ja\nspeech = on\ncaptions = on\nfuture = 1\n");
  // The speech key's save goes through the same rewrite.
  ASSERT_EQ(SaveSpeech(path, false), std::nullopt);
  EXPECT_EQ(Read(path), "# mine\nlanguage = ja\nspeech = off\ncaptions = on\nfuture = 1\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);
}

// However long the file, every line is kept: a file of 111 KB of comments and settings of a
// later version, with the language line in the middle, or a CR LF file. A file past the bound is
// refused whole, by the start and by F2, and left as it is.
TEST(SettingsFileTest, SavingRewritesTheWholeFileOrRefusesIt) {
  testing::TTempDir dir;
  const fs::path path = dir.Path / "settings.conf";
  std::string before, after;
  for (int i = 0; before.size() < 111'000; ++i) {
    const std::string line = "# note " + std::to_string(i) + std::string(40, 'x') + "\n";
    before += line;
    after += line;
    if (i == 1000) {
      before += "language = ja\n";
      after += "language = en\n";
    }
  }
  Write(path, before + "future = 1");
  ASSERT_EQ(SaveLanguage(path, TLanguage::English), std::nullopt);
  EXPECT_EQ(Read(path), after + "future = 1\n");

  Write(path, "# mine\r\nlanguage = ja\r\nfuture = 1\r\n");
  ASSERT_EQ(SaveLanguage(path, TLanguage::English), std::nullopt);
  EXPECT_EQ(Read(path), "# mine\r\nlanguage = en\r\nfuture = 1\r\n");

  const std::string huge = "language = ja\n" + std::string(MaxSettingsFileBytes - 13, '#');
  Write(path, huge);
  const std::string tooLarge = "larger than " + std::to_string(MaxSettingsFileBytes) + " bytes";
  EXPECT_EQ(SaveLanguage(path, TLanguage::English), tooLarge);
  EXPECT_EQ(Read(path), huge);
  std::ostringstream errors;
  EXPECT_EQ(LoadSettings(path, errors).Language, std::nullopt);
  EXPECT_EQ(errors.str(), "cannot read the settings in " + path.string() + ": " + tooLarge +
                              "; using the defaults\n");
  // One byte less is a file like any other.
  ASSERT_EQ(huge.size(), MaxSettingsFileBytes + 1);
  Write(path, huge.substr(0, MaxSettingsFileBytes));
  EXPECT_EQ(SaveLanguage(path, TLanguage::English), std::nullopt);
}

#ifndef _WIN32
// The rewritten file has the mode the player gave the old one; a new one is the player's alone.
TEST(SettingsFileTest, SavingKeepsTheFilesMode) {
  testing::TTempDir dir;
  const fs::path path = dir.Path / "settings.conf";
  for (const fs::perms mode :
       {fs::perms(0644), fs::perms(0640), fs::perms(0600), fs::perms(0444)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Write(path, "language = ja\n");
    fs::permissions(path, mode);
    ASSERT_EQ(SaveLanguage(path, TLanguage::English), std::nullopt);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
    EXPECT_EQ(Read(path), "language = en\n");
    fs::remove(path);
  }
  ASSERT_EQ(SaveLanguage(path, TLanguage::English), std::nullopt);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));
}
#endif

// Links on Windows need a right most accounts lack.
#ifndef _WIN32
TEST(SettingsFileTest, ALinkIsSavedThroughAndStays) {
  testing::TTempDir dir;
  const fs::path target = dir.Path / "dotfiles" / "quorvanel.conf";
  fs::create_directories(target.parent_path());
  Write(target, "language = ja\n");
  const fs::path link = dir.Path / "settings.conf";
  fs::create_symlink(target, link);
  ASSERT_EQ(SaveLanguage(link, TLanguage::English), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "language = en\n");
}
#endif

}  // namespace
}  // namespace quorvanel
