/*
 * Saves canvases as PNG files in temporary folders and checks the name, the pixels and the one log
 * line that tells the player what happened. The time is passed in and fixed, so each name is known
 * beforehand and a second save in the same second can be forced. The other tests put something in
 * the way, such as a link, a file or a folder without write permission, and check that nothing
 * already there changes. Those that need links, mode bits or a user id are built on systems other
 * than Windows.
 */
#include "files/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "png_reader.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// The years of std::tm count from 1900 and its months from 0, so this is 7 January 2026, 09:05:03.
// The one-digit values show that the name pads with zeros: 20260107-090503.
std::tm Time() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 0;
  time.tm_mday = 7;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 3;
  return time;
}

TEST(ScreenshotTest, AScreenshotIsTheFrameNamedByItsTimeAndNeverOverwritesOne) {
  testing::TTempDir dir;
  TCanvas frame(600, 400);
  // Marks the first and the last byte of the image, the latter at 600 × 400 × 3 - 1 = 719999, so a
  // lost last row or a shifted start shows in the comparison.
  frame.Pixels()[0] = 200;
  frame.Pixels()[600 * 400 * 3 - 1] = 17;
  // Neither "data" nor "screenshots" exists yet, so the save has to make both.
  const std::filesystem::path folder = dir.Path / "data" / "screenshots";

  std::ostringstream log;
  const auto first = SaveScreenshot(frame, folder, Time(), log);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, folder / "quorvanel-20260107-090503.png");
  EXPECT_EQ(log.str(), "screenshot saved to " + first->string() + "\n");
  const auto read = ReadPng(*first);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Width(), 600);
  ASSERT_EQ(read->Height(), 400);
  EXPECT_TRUE(std::equal(frame.Pixels(), frame.Pixels() + 600 * 400 * 3, read->Pixels()));

  // The same time again, so the plain name is taken. Numbers start at 2, the first file counting
  // as number one.
  const auto second = SaveScreenshot(frame, folder, Time(), log);
  const auto third = SaveScreenshot(frame, folder, Time(), log);
  ASSERT_TRUE(second && third);
  EXPECT_EQ(*second, folder / "quorvanel-20260107-090503-2.png");
  EXPECT_EQ(*third, folder / "quorvanel-20260107-090503-3.png");
  EXPECT_TRUE(ReadPng(*first));
}

#ifndef _WIN32
// A name is taken only where nothing is: neither a file nor a link (to nothing, or to a file of
// the player's) is written over or through; the next free number is taken instead.
TEST(ScreenshotTest, WhatIsAlreadyAtANameIsNeverWrittenOverOrThrough) {
  testing::TTempDir dir;
  const std::filesystem::path folder = dir.Path / "screenshots";
  std::filesystem::create_directory(folder);
  const std::filesystem::path first = folder / "quorvanel-20260107-090503.png";
  const std::filesystem::path second = folder / "quorvanel-20260107-090503-2.png";
  const std::filesystem::path third = folder / "quorvanel-20260107-090503-3.png";
  // A link to nothing: a check that follows links would find no file and take the name as free,
  // and the write would then create nowhere.png.
  std::filesystem::create_symlink(dir.Path / "nowhere.png", first);
  std::ofstream(dir.Path / "mine.txt") << "mine";
  // A link to a real file: opening this name for writing would empty mine.txt.
  std::filesystem::create_symlink(dir.Path / "mine.txt", second);
  std::ofstream(third) << "old";

  std::ostringstream log;
  const auto saved = SaveScreenshot(TCanvas(600, 400), folder, Time(), log);
  ASSERT_TRUE(saved) << log.str();
  EXPECT_EQ(*saved, folder / "quorvanel-20260107-090503-4.png");
  EXPECT_TRUE(ReadPng(*saved));
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(dir.Path / "nowhere.png", error));
  std::stringstream mine, old;
  mine << std::ifstream(dir.Path / "mine.txt").rdbuf();
  old << std::ifstream(third).rdbuf();
  EXPECT_EQ(mine.str(), "mine");
  EXPECT_EQ(old.str(), "old");
}

TEST(ScreenshotTest, AFolderItCannotWriteIntoIsSaidWithTheReason) {
  // Root is not bound by mode bits, so the save would succeed and the test would fail for no fault
  // of the code.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  testing::TTempDir dir;
  const std::filesystem::path folder = dir.Path / "screenshots";
  std::filesystem::create_directory(folder);
  // Read and enter but not write, so the folder is found and making a file in it fails with
  // EACCES.
  std::filesystem::permissions(folder, std::filesystem::perms(0500));
  std::ostringstream log;
  EXPECT_FALSE(SaveScreenshot(TCanvas(600, 400), folder, Time(), log));
  // Given back before the log is checked, so that the temporary folder can be removed whatever the
  // outcome.
  std::filesystem::permissions(folder, std::filesystem::perms(0700));
  // The message names the plain file and no numbered one: a refusal is not a taken name, so trying
  // further numbers would not help.
  EXPECT_EQ(log.str(), "cannot write the screenshot " +
                           (folder / "quorvanel-20260107-090503.png").string() + ": " +
                           std::strerror(EACCES) + "\n");
}
#endif

TEST(ScreenshotTest, AFolderThatCannotBeMadeIsSaidInOneLine) {
  testing::TTempDir dir;
  // A plain file stands where a parent folder is needed, which stops the folder from being made
  // even for root.
  std::ofstream(dir.Path / "file") << "x";
  std::ostringstream log;
  EXPECT_FALSE(SaveScreenshot(TCanvas(600, 400), dir.Path / "file" / "shots", Time(), log));
  const std::string text = log.str();
  EXPECT_TRUE(
      text.starts_with("cannot save a screenshot in " + (dir.Path / "file" / "shots").string()))
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

// Windows has no mode bits: the folders take the access rules of %APPDATA%.
#ifndef _WIN32
TEST(ScreenshotTest, TheFoldersMadeForScreenshotsAreThePlayersAlone) {
  testing::TTempDir dir;
  const std::filesystem::path folder = dir.Path / "share" / "quorvanel" / "screenshots";
  std::ostringstream log;
  ASSERT_TRUE(SaveScreenshot(TCanvas(600, 400), folder, Time(), log)) << log.str();
  // Each level is checked, since a mode set on the last folder alone would leave the parents with
  // the default one.
  for (const std::filesystem::path& made :
       {dir.Path / "share", dir.Path / "share" / "quorvanel", folder}) {
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
    // st_mode also holds the file type; the mask leaves the nine permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  // A folder that is there already keeps its own mode.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  ASSERT_TRUE(SaveScreenshot(TCanvas(600, 400), folder, Time(), log));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}
#endif

}  // namespace
}  // namespace quorvanel
