/*
 * Feeds settings text to the reader and the rewriters, all as strings and without touching a disk.
 * ReadSettings turns lines into optional values and adds a message for each line it cannot use, up
 * to a limit, while WithLanguage and WithSpeech return the text with one setting changed. The two
 * sides must agree on which line counts, so rewritten text is read back and has to give the value
 * just written. A value that no good line sets stays empty, which keeps "not set" apart from
 * "off".
 */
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
  // 15 characters and 300 x's make 315 bytes, over the limit of 256. The line is refused although
  // the setting at its front would be valid, and the message quotes its first 60 bytes: the 15 and
  // 45 of the x's.
  const std::string longLine = "language = en #" + std::string(300, 'x');
  // A byte order mark, CR LF, tabs, a trailing comment and capitals are all accepted. Line numbers
  // in the messages count from 1, and control bytes are written as escapes so that a message
  // cannot steer a terminal.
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
    // Compared as a whole list, so a good line that drew a complaint would fail the test too.
    EXPECT_EQ(problems, c.Problems);
  }
}

TEST(SettingsTest, SpeechAndCaptionsAreOnOrOff) {
  struct TCase {
    std::string Text;
    std::optional<bool> Speech;
    std::optional<bool> Captions;
    std::vector<std::string> Problems;
  };
  // The two switches are independent: setting one leaves the other empty. The words are "on" and
  // "off" in any letter case, and "yes" is refused rather than taken as on.
  const TCase cases[] = {
      {"language = en\n", std::nullopt, std::nullopt, {}},
      {"speech = on\ncaptions = off\n", true, false, {}},
      {"SPEECH=OFF\r\n\tCaptions\t=\tOn # for the train\n", false, true, {}},
      // A later good line wins; a bad one keeps what came before and is named.
      {"speech = on\nspeech = off\n", false, std::nullopt, {}},
      {"captions = on\ncaptions = yes\n",
       std::nullopt,
       true,
       {"s.conf:2: captions takes on or off, not 'yes', in 'captions = yes'; line ignored"}},
      {"speech =\n",
       std::nullopt,
       std::nullopt,
       {"s.conf:1: speech takes on or off, not '', in 'speech ='; line ignored"}},
      {"speech = on\x07\n",
       std::nullopt,
       std::nullopt,
       {"s.conf:1: speech takes on or off, not 'on\\x07', in 'speech = on\\x07'; line ignored"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<std::string> problems;
    const TSettings settings = ReadSettings(c.Text, "s.conf", problems);
    EXPECT_EQ(settings.Speech, c.Speech);
    EXPECT_EQ(settings.Captions, c.Captions);
    EXPECT_EQ(problems, c.Problems);
  }
}

TEST(SettingsTest, AFileOfGarbageIsNamedOnlySoFar) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "nonsense\n";
  std::vector<std::string> problems;
  ReadSettings(text, "s.conf", problems);
  // All 100 lines are bad, yet the list stops at the limit plus one entry. The extra one is the
  // closing note, so a huge wrong file cannot flood the log.
  ASSERT_EQ(problems.size(), MaxSettingsProblems + 1);
  EXPECT_EQ(problems.back(), "s.conf: more lines cannot be used; not naming them");
}

TEST(SettingsTest, TheLanguageLineIsWrittenInPlaceKeepingTheOthers) {
  struct TCase {
    std::string Text;
    TLanguage Language;
    std::string Want;
  };
  // With no good language line, one is added at the end, after a newline is supplied if the last
  // line lacks it. That newline is also supplied when the changed line is further up, as in the
  // last case, where "b = 2" gains one.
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
    // The problems are not compared here, since a bad line that was kept, such as "language = xx",
    // is still reported.
    EXPECT_EQ(ReadSettings(written, "s.conf", problems).Language, c.Language);
  }
}

// Each rewrite changes its own line only: F2's keeps the speech and captions lines, F5's the
// language and the captions.
TEST(SettingsTest, EachRewriteKeepsTheOtherSettings) {
  const std::string text = "# mine\nspeech = on\ncaptions = on\nlanguage = ja\nspeech = maybe\n";
  const std::string english = WithLanguage(text, TLanguage::English);
  EXPECT_EQ(english, "# mine\nspeech = on\ncaptions = on\nlanguage = en\nspeech = maybe\n");
  // Works on the result of the first rewrite, as two key presses in a row would, so a change lost
  // in between would show.
  const std::string silent = WithSpeech(english, false);
  EXPECT_EQ(silent, "# mine\nspeech = off\ncaptions = on\nlanguage = en\nspeech = maybe\n");
  std::vector<std::string> problems;
  const TSettings settings = ReadSettings(silent, "s.conf", problems);
  EXPECT_EQ(settings.Language, TLanguage::English);
  // The value is an optional, so this passes for a setting that is off and fails for one that is
  // missing.
  EXPECT_EQ(settings.Speech, false);
  EXPECT_EQ(settings.Captions, true);
  // The added line takes CR LF from the first line, and the byte order mark stays in front.
  EXPECT_EQ(WithSpeech("\xEF\xBB\xBFlanguage = en\r\n", true),
            "\xEF\xBB\xBFlanguage = en\r\nspeech = on\r\n");
  EXPECT_EQ(WithSpeech("", true), "speech = on\n");
}

}  // namespace
}  // namespace quorvanel
