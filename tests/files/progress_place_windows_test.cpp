// Where the game keeps its things on Windows: beside the program where its folder takes files,
// else in %APPDATA%\quorvanel, for names in any script.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "core/system_text.h"
#include "files/player_folders.h"
#include "files/progress_place.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// Sets APPDATA for as long as it lives, then puts it back.
class TAppData {
 public:
  explicit TAppData(const std::optional<std::string>& value) : Saved(EnvironmentUtf8("APPDATA")) {
    Set(value);
  }
  ~TAppData() { Set(Saved); }
  TAppData(const TAppData&) = delete;
  TAppData& operator=(const TAppData&) = delete;

 private:
  static void Set(const std::optional<std::string>& value) {
    const std::wstring wide = value ? PathOfUtf8(*value).wstring() : L"";
    ::_wputenv_s(L"APPDATA", wide.c_str());
  }
  std::optional<std::string> Saved;
};

TEST(WindowsFoldersTest, AppDataHoldsTheGamesFolderWhenItIsAnAbsolutePath) {
  struct TCase {
    std::optional<std::string> AppData;
    std::optional<std::string> Folder;
  };
  const TCase cases[] = {
      {"C:\\Users\\p\\AppData\\Roaming", "C:\\Users\\p\\AppData\\Roaming\\quorvanel"},
      {"C:\\Users\\ユーザー\\AppData\\Roaming", "C:\\Users\\ユーザー\\AppData\\Roaming\\quorvanel"},
      // Relative, or on a drive but not from its root: it would follow the working folder.
      {"AppData\\Roaming", std::nullopt},
      {"C:AppData", std::nullopt},
      {"\\Users\\p", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.AppData.value_or("(unset)"));
    const std::optional<std::filesystem::path> folder = AppDataFolder(c.AppData);
    ASSERT_EQ(folder.has_value(), c.Folder.has_value());
    if (folder) {
      EXPECT_EQ(Utf8OfPath(*folder), *c.Folder);
    }
  }
}

TEST(WindowsFoldersTest, TheDataAndConfigFoldersAreTheOneInAppData) {
  {
    TAppData appData("D:\\Profiles\\プレイヤー");
    const std::string expected = "D:\\Profiles\\プレイヤー\\quorvanel";
    ASSERT_TRUE(PlayerDataFolder().has_value());
    EXPECT_EQ(Utf8OfPath(*PlayerDataFolder()), expected);
    ASSERT_TRUE(PlayerConfigFolder().has_value());
    EXPECT_EQ(Utf8OfPath(*PlayerConfigFolder()), expected);
  }
  TAppData none(std::nullopt);
  EXPECT_EQ(PlayerDataFolder(), std::nullopt);
  EXPECT_EQ(PlayerConfigFolder(), std::nullopt);
}

TEST(WindowsFoldersTest, OnlyAFolderThatTakesAFileCountsAsWritableAndTheTryLeavesNothing) {
  testing::TTempDir dir;
  const std::filesystem::path folder = dir.Path / PathOfUtf8("ゲーム");
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(CanWriteInto(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_FALSE(CanWriteInto(folder / "missing"));
  std::ofstream(folder / "file") << "x";
  EXPECT_FALSE(CanWriteInto(folder / "file"));
}

TEST(WindowsFoldersTest, ThisGameKeepsItsFileBesideItselfInAFolderItMayWrite) {
  // The tests run from the build, which they may write into; the data folder does not matter.
  TAppData appData("C:\\nowhere");
  std::wstring exe(MAX_PATH, L'\0');
  exe.resize(::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
  const std::filesystem::path program(exe);
  EXPECT_EQ(ProgressPathOfThisGame(), program.parent_path() / "quorvanel_tests.dat");
}

TEST(WindowsFoldersTest, TheDataFolderIsMadeWithEveryFolderAboveIt) {
  testing::TTempDir dir;
  TAppData appData(Utf8OfPath(dir.Path / PathOfUtf8("Roaming ローミング")));
  const std::optional<std::filesystem::path> folder = PlayerDataFolder();
  ASSERT_TRUE(folder.has_value());
  const std::filesystem::path path =
      ChooseProgressPath("C:\\Program Files\\Quorvanel\\quorvanel.exe", false, folder);
  EXPECT_EQ(path, *folder / "quorvanel.dat");
  EXPECT_TRUE(MakeProgressFolder(path));
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  // A file in the way of a folder.
  std::ofstream(dir.Path / "file") << "x";
  EXPECT_FALSE(MakeProgressFolder(dir.Path / "file" / "quorvanel" / "quorvanel.dat"));
}

}  // namespace
}  // namespace quorvanel
#endif
