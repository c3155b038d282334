/*
 * Checks how a command line is turned into game options, or into the text that says why it cannot
 * be used. Each test hands its words to Parse, which calls ParseGameOptions with a TGameOptions to
 * fill. An empty result means the line was accepted, and the test then reads the fields; otherwise
 * the result is the message, compared word for word.
 */
#include "platform/game_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvanel {
namespace {

// Takes the list by value, so the program name put in front, where argv has it, stays out of the
// caller's list and the cases below can be const.
std::optional<std::string> Parse(std::vector<const char*> arguments, TGameOptions& options) {
  arguments.insert(arguments.begin(), "quorvanel");
  return ParseGameOptions(static_cast<int>(arguments.size()), arguments.data(), options);
}

TEST(GameOptionsTest, NoOptionsIsTheDocumentedGame) {
  TGameOptions options;
  EXPECT_EQ(Parse({}, options), std::nullopt);
  EXPECT_FALSE(options.Scale || options.Record || options.Replay || options.Dump || options.Help ||
               options.Version || options.Speech || options.Captions);
}

TEST(GameOptionsTest, OptionsAreTakenWithTheirValues) {
  TGameOptions options;
  EXPECT_EQ(Parse({"--scale", "3", "--record", "a game.rec", "--dump", "end.json"}, options),
            std::nullopt);
  EXPECT_EQ(options.Scale, 3);
  EXPECT_EQ(options.Record, std::filesystem::path("a game.rec"));
  EXPECT_EQ(options.Dump, std::filesystem::path("end.json"));
  EXPECT_FALSE(options.Replay);
  EXPECT_FALSE(options.Language);

  TGameOptions english;
  EXPECT_EQ(Parse({"--lang", "en"}, english), std::nullopt);
  EXPECT_EQ(english.Language, TLanguage::English);
  TGameOptions japanese;
  EXPECT_EQ(Parse({"--lang", "ja", "--record", "r"}, japanese), std::nullopt);
  EXPECT_EQ(japanese.Language, TLanguage::Japanese);

  TGameOptions narrated;
  EXPECT_EQ(Parse({"--captions", "--replay", "x.rec", "--speech"}, narrated), std::nullopt);
  EXPECT_TRUE(narrated.Speech);
  EXPECT_TRUE(narrated.Captions);
  TGameOptions spoken;
  EXPECT_EQ(Parse({"--speech"}, spoken), std::nullopt);
  EXPECT_TRUE(spoken.Speech);
  EXPECT_FALSE(spoken.Captions);

  TGameOptions help;
  // Neither -h nor what stands before it ends the parsing: --version after it is still taken, and
  // the replay's path is kept.
  EXPECT_EQ(Parse({"--replay", "x.rec", "-h", "--version"}, help), std::nullopt);
  EXPECT_TRUE(help.Help);
  EXPECT_TRUE(help.Version);
  EXPECT_EQ(help.Replay, std::filesystem::path("x.rec"));
}

TEST(GameOptionsTest, ACommandLineThatCannotBeUsedIsNamed) {
  struct TCase {
    std::vector<const char*> Arguments;
    const char* Problem;
  };
  // A word starting with two dashes is not taken as a value, so "--record --scale 2" lacks one,
  // while "-1" is taken and then refused as a number. Giving an option twice is refused even with
  // the same value. The last byte of the "fr" case is a control character, which the message must
  // show as the four characters \x1b.
  const TCase cases[] = {
      {{"--full"}, "unknown option '--full'"},
      {{"-x"}, "unknown option '-x'"},
      {{"game.rec"}, "unexpected argument 'game.rec'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", ""}, "--scale needs a value"},
      {{"--record", "--scale", "2"}, "--record needs a value"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
      {{"--scale", "17"}, "--scale needs a whole number from 1 to 16, not '17'"},
      {{"--scale", "2x"}, "--scale needs a whole number from 1 to 16, not '2x'"},
      {{"--scale", "-1"}, "--scale needs a whole number from 1 to 16, not '-1'"},
      {{"--scale", "2", "--scale", "2"}, "--scale given twice"},
      {{"--dump", "a", "--dump", "b"}, "--dump given twice"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay exclude each other"},
      {{"--lang", "en", "--replay", "b"}, "--lang and --replay exclude each other"},
      {{"--lang", "EN"}, "--lang needs ja or en, not 'EN'"},
      {{"--lang", "fr\x1b"}, "--lang needs ja or en, not 'fr\\x1b'"},
      {{"--lang"}, "--lang needs a value"},
      {{"--lang", "en", "--lang", "ja"}, "--lang given twice"},
      {{"--speech", "--speech"}, "--speech given twice"},
      {{"--captions", "--lang", "en", "--captions"}, "--captions given twice"},
      {{"--speech", "on"}, "unexpected argument 'on'"},
  };
  for (const TCase& c : cases) {
    // Made anew for each case, so that nothing set by one line is left for the next.
    TGameOptions options;
    // An accepted line gives an empty optional, which equals no text, so it fails here too.
    EXPECT_EQ(Parse(c.Arguments, options), c.Problem) << c.Problem;
  }
}

}  // namespace
}  // namespace quorvanel
