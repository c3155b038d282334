// The texts that list the game's keys name the same function keys as the help page the game
// draws, which is built from the keys' own table: a key added to the game or dropped from it
// shows up here until every text says so.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "platform/game_options.h"
#include "shell/help_text.h"

namespace quorvanel {
namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream file(std::string(QUORVANEL_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The part of `text` from the first line that starts with `from` up to the next line that
// starts with `to` (an empty `to`: up to the next empty line); "" without such a line.
std::string Section(const std::string& text, std::string_view from, std::string_view to) {
  std::size_t start = text.starts_with(from) ? 0 : text.find("\n" + std::string(from));
  if (start == std::string::npos) return "";
  if (start != 0) ++start;
  const std::size_t end = text.find("\n" + std::string(to.empty() ? "\n" : to), start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::set<std::string> FunctionKeys(const std::string& text) {
  const std::regex key(R"((^|[^A-Za-z0-9])(F[0-9]{1,2})(?![0-9]))");
  std::set<std::string> keys;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator();
       ++it) {
    keys.insert((*it)[2].str());
  }
  return keys;
}

TEST(KeyTextsTest, EveryListOfTheKeysNamesTheFunctionKeysOfTheHelpPageAndNoOther) {
  std::set<std::string> helpKeys;
  for (TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    for (const THelpLine& line : HelpPage(language, 2)) {
      if (line.Heading) continue;
      const std::set<std::string> keys = FunctionKeys(line.Label);
      helpKeys.insert(keys.begin(), keys.end());
    }
  }
  ASSERT_TRUE(helpKeys.contains("F1")) << "the help page does not name its own key";

  const std::string manual = ReadSource("packaging/quorvanel.6");
  const std::string readme = ReadSource("README.md");
  const std::string windows = ReadSource("packaging/windows/README.txt");
  // text's name, the part of it that lists the keys
  const std::pair<std::string_view, std::string> lists[] = {
      {"quorvanel --help", std::string(GameUsage) + GameHelp},
      {"the manual page's KEYS", Section(manual, ".SH KEYS", ".SH")},
      {"the README's table of keys", Section(readme, "| Key | What it does |", "")},
      {"the Windows README.txt", Section(windows, "Start quorvanel.exe", "")},
  };
  for (const auto& [name, list] : lists) {
    ASSERT_FALSE(list.empty()) << name << " is not where it was";
    EXPECT_EQ(FunctionKeys(list), helpKeys) << name << ":\n" << list;
  }
}

}  // namespace
}  // namespace quorvanel
