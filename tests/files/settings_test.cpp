#include "files/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvanel {
namespace {

TEST(SettingsTest, LinesGiveTheLanguageAndABadLineIsNamedAndIgnored) {
  struct TCase {
    std::string Text;
    std::optional<TLanguage> Language;
    std::vector<std::string> Problems;
  };
  const std::string longLine = "language = en #" + std::string(300, 'x');
  const TCase cases[] = {
      {"", std::nullopt, {}},
      {"# nothing set\n\n   \n", std::nullopt, {}},
      {"language = en\n", TLanguage::English, {}},
      {"language=ja", TLanguage::Japanese, {}},
      {"\xEF\xBB\xBFLanguage = EN  # mine\r\n", TLanguage::English, {}},
      {"\tlanguage\t=\ten\t\n", TLanguage::English, {}},
      // A later good line wins; a bad one keeps what came before.
      {"language = en\nlanguage = ja\n", TLanguage::Japanese, {}},
      {"language = en\nlanguage = fr\n",
       TLanguage::English,
       {"s.conf:2: unknown language 'fr' in 'language = fr'; line ignored"}},
      {"language =\n",
       std::nullopt,
       {"s.conf:1: unknown language '' in 'language ='; line ignored"}},
      {"lang = en\n",
       std::nullopt,
       {"s.conf:1: unknown setting 'lang' in 'lang = en'; line ignored"}},
      {"language en\n", std::nullopt, {"s.conf:1: no '=' in 'language en'; line ignored"}},
      {"language = \x1b[2J\n",
       std::nullopt,
       {"s.conf:1: unknown language '\\x1b[2J' in 'language = \\x1b[2J'; line ignored"}},
      {longLine + "\nlanguage = ja\n",
       TLanguage::Japanese,
       {"s.conf:1: longer than 256 bytes, starting 'language = en #" + std::string(45, 'x') +
        "…'; line ignored"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<std::string> problems;
    EXPECT_EQ(ReadSettings(c.Text, "s.conf", problems).Language, c.Language);
    EXPECT_EQ(problems, c.Problems);
  }
}

TEST(SettingsTest, AFileOfGarbageIsNamedOnlySoFar) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "nonsense\n";
  std::vector<std::string> problems;
  ReadSettings(text, "s.conf", problems);
  ASSERT_EQ(problems.size(), MaxSettingsProblems + 1);
  EXPECT_EQ(problems.back(), "s.conf: more lines cannot be used; not naming them");
}

TEST(SettingsTest, TheLanguageLineIsWrittenInPlaceKeepingTheOthers) {
  struct TCase {
    std::string Text;
    TLanguage Language;
    std::string Want;
  };
  const TCase cases[] = {
      {"", TLanguage::English, "language = en\n"},
      {"# mine\nfuture = 1", TLanguage::English, "# mine\nfuture = 1\nlanguage = en\n"},
      {"a = 1\nlanguage = ja\nb = 2\n", TLanguage::English, "a = 1\nlanguage = en\nb = 2\n"},
      // The line that counts is the last good one; a bad one stays for the player to see.
      {"language = en\nlanguage = xx\nlanguage = en\n", TLanguage::Japanese,
       "language = en\nlanguage = xx\nlanguage = ja\n"},
      // CR LF lines keep their CR, a line added ends as the first one does.
      {"\xEF\xBB\xBFlanguage = ja\r\n", TLanguage::English, "\xEF\xBB\xBFlanguage = en\r\n"},
      {"# mine\r\nfuture = 1\r\n", TLanguage::English, "# mine\r\nfuture = 1\r\nlanguage = en\r\n"},
      {"a = 1\nlanguage = ja\r\nb = 2", TLanguage::English, "a = 1\nlanguage = en\r\nb = 2\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string written = WithLanguage(c.Text, c.Language);
    EXPECT_EQ(written, c.Want);
    std::vector<std::string> problems;
    EXPECT_EQ(ReadSettings(written, "s.conf", problems).Language, c.Language);
  }
}

}  // namespace
}  // namespace quorvanel
