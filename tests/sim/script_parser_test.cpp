/*
 * Checks the way from script text to commands. ReadScriptLine takes one line of bounded length
 * from a stream, ParseScriptLine fills a TScriptCommand from such a line or returns the error
 * text, and QuoteScriptText makes the offending text fit to print in that error. Most cases are
 * tables with one row per input, and the limits on counts, lines, names and quotes are tried both
 * at the last accepted size and just past it.
 */
#include "script_parser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/key_pad.h"

namespace quorvanel {
namespace {

// Each row gives a value for every field, so a verb that also filled a field it has no use for
// would fail. "seed 4294967295", for instance, must leave Count at 0.
TEST(ScriptParserTest, LinesBecomeCommands) {
  struct Case {
    std::string_view Line;
    TScriptVerb Verb;
    int64_t Count;
    uint32_t Seed;
    TScriptKey Key;
    const char* Name;
  };
  using enum TScriptKeySource;
  // Line, verb, count, seed, key, name.
  for (const Case& c : {
           // Only a missing count becomes 1; a written 0 stays 0. Tabs separate words as spaces
           // do, a trailing carriage return is dropped, and a # after a command starts a comment.
           Case{"", TScriptVerb::None, 0, 0, {}, ""},
           Case{"  # tick 5", TScriptVerb::None, 0, 0, {}, ""},
           Case{"tick", TScriptVerb::Tick, 1, 0, {}, ""},
           Case{"tick 0", TScriptVerb::Tick, 0, 0, {}, ""},
           Case{"\ttick\t100000\r", TScriptVerb::Tick, MaxScriptTicks, 0, {}, ""},
           Case{"lost 7 # dark", TScriptVerb::Lost, 7, 0, {}, ""},
           Case{"seed 4294967295", TScriptVerb::Seed, 0, 4294967295u, {}, ""},
           Case{"down 0", TScriptVerb::Down, 0, 0, {Keyboard, ScanCodes::Main0, 0, 0}, ""},
           Case{"up 1", TScriptVerb::Up, 0, 0, {Keyboard, ScanCodes::Main1, 0, 0}, ""},
           Case{"tap kp7", TScriptVerb::Tap, 0, 0, {Keyboard, ScanCodes::Pad7, 0, 0}, ""},
           Case{"tap left", TScriptVerb::Tap, 0, 0, {Keyboard, ScanCodes::Left, 0, 0}, ""},
           Case{"down pad9", TScriptVerb::Down, 0, 0, {Button, 9, 0, 0}, ""},
           Case{"down stick-up", TScriptVerb::Down, 0, 0, {Stick, 0, 0, -AxisFull}, ""},
           Case{"up stick-right", TScriptVerb::Up, 0, 0, {Stick, 0, AxisFull, 0}, ""},
           Case{"tap stick-center", TScriptVerb::Tap, 0, 0, {Stick, 0, 0, 0}, ""},
           Case{"tap f2", TScriptVerb::Tap, 0, 0, {Window, WindowKeyF2, 0, 0}, ""},
           Case{"down f2", TScriptVerb::Down, 0, 0, {Window, WindowKeyF2, 0, 0}, ""},
           Case{"shot a-b_c.1", TScriptVerb::Shot, 0, 0, {}, "a-b_c.1"},
           Case{"dump end", TScriptVerb::Dump, 0, 0, {}, "end"},
       }) {
    // A new command for each row, so that no field can pass on a value left by the row before.
    TScriptCommand command;
    ASSERT_EQ(ParseScriptLine(c.Line, command), std::nullopt) << c.Line;
    EXPECT_EQ(command.Verb, c.Verb) << c.Line;
    EXPECT_EQ(command.Count, c.Count) << c.Line;
    EXPECT_EQ(command.Seed, c.Seed) << c.Line;
    EXPECT_EQ(command.Key.Source, c.Key.Source) << c.Line;
    EXPECT_EQ(command.Key.Code, c.Key.Code) << c.Line;
    // Up is negative: stick-up gives Y = -AxisFull, and stick-right gives X = AxisFull.
    EXPECT_EQ(command.Key.X, c.Key.X) << c.Line;
    EXPECT_EQ(command.Key.Y, c.Key.Y) << c.Line;
    EXPECT_EQ(command.Name, c.Name) << c.Line;
  }
}

// 100000 is still accepted in the table above, so 100001 is the first count refused. Plain digits
// are always answered with the limit, however many there are, while a sign or a hex prefix makes
// the count malformed.
TEST(ScriptParserTest, CountsHaveACeiling) {
  struct Case {
    std::string_view Line;
    const char* Message;
  };
  for (const Case& c : {
           Case{"tick 100001", "tick count '100001' is over the limit of 100000"},
           Case{"lost 99999999999", "tick count '99999999999' is over the limit of 100000"},
           // Beyond 64 bits is still a count, only too large.
           Case{"tick 99999999999999999999999",
                "tick count '99999999999999999999999' is over the limit of 100000"},
           Case{"tick +5", "bad tick count '+5'"},
           Case{"tick 0x10", "bad tick count '0x10'"},
       }) {
    TScriptCommand command;
    // The optional is compared with the text itself, so a line that parsed without error fails
    // here too.
    EXPECT_EQ(ParseScriptLine(c.Line, command), c.Message) << c.Line;
  }
}

TEST(ScriptParserTest, ALineOverTheLimitStopsBeingReadAtTheLimit) {
  // Exactly at the limit, so it is still a good line, whether a newline or the end of the stream
  // follows. One more byte, the "y" below, makes it too long.
  const std::string full(MaxScriptLineBytes, 'x');
  struct TCase {
    std::string Text;
    std::vector<std::string> Lines;  // "!" for a line refused as too long
  };
  // A newline ends a line and opens no further one: "tick\n\n" is two lines, not three, and an
  // empty stream has none. A zero byte is kept as part of its line.
  const TCase cases[] = {
      {"tick\ndump a", {"tick", "dump a"}},
      {"tick\n\n", {"tick", ""}},
      {"", {}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {full + "\ntick\n", {full, "tick"}},
      {full, {full}},
      {"tick\n" + full + "y\ntick\n", {"tick", "!"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 20));
    std::istringstream script(c.Text);
    std::vector<std::string> got;
    std::string line;
    for (;;) {
      const TScriptLineRead read = ReadScriptLine(script, line);
      if (read == TScriptLineRead::End) break;
      got.push_back(read == TScriptLineRead::TooLong ? "!" : line);
      // The rest of a refused line is still in the stream, so another read would begin in its
      // middle. That is why the "tick" after the long line is not expected.
      if (read == TScriptLineRead::TooLong) break;
    }
    EXPECT_EQ(got, c.Lines);
  }
  // Of a line of ten million bytes no more than the limit is taken from the stream.
  std::istringstream huge(std::string(10'000'000, 'z') + "\ntick\n");
  std::string line;
  ASSERT_EQ(ReadScriptLine(huge, line), TScriptLineRead::TooLong);
  EXPECT_EQ(line, std::string(MaxScriptLineBytes, 'z'));
  // tellg gives -1 while the stream is in a failed state, so the state is cleared before the
  // position is read.
  huge.clear();
  EXPECT_EQ(huge.tellg(), static_cast<std::streamoff>(MaxScriptLineBytes));
}

TEST(ScriptParserTest, NamesHaveACeiling) {
  const std::string longest(MaxScriptNameBytes, 'n');
  TScriptCommand command;
  EXPECT_EQ(ParseScriptLine("shot " + longest, command), std::nullopt);
  EXPECT_EQ(command.Name, longest);
  // Two limits meet here: the name is one byte over its own limit, and the message quotes only its
  // first MaxQuotedBytes bytes.
  EXPECT_EQ(ParseScriptLine("dump " + longest + "n", command),
            "file name '" + std::string(MaxQuotedBytes, 'n') + "…' is longer than 200 bytes");
}

// The cut counts bytes of the source, not characters of the result: sixty newlines are quoted
// whole as 240 characters. The quote mark and the backslash are escaped as well, so neither can be
// mistaken for the message's own, and UTF-8 text is escaped byte by byte.
TEST(ScriptParserTest, MessagesQuoteAShortEscapedPrefix) {
  struct Case {
    std::string Text;
    std::string Quoted;
  };
  const std::string sixty(60, 'x');
  std::string sixtyNewlines;
  for (int i = 0; i < 60; ++i) sixtyNewlines += "\\x0a";
  for (const Case& c : {
           Case{"fly", "'fly'"},
           Case{"", "''"},
           Case{std::string("a\0b", 3), "'a\\x00b'"},
           Case{"it's\\", "'it\\x27s\\x5c'"},
           Case{"\x7f\x1b[2J\xff", "'\\x7f\\x1b[2J\\xff'"},
           Case{"\xe3\x81\x82", "'\\xe3\\x81\\x82'"},
           Case{sixty, "'" + sixty + "'"},
           Case{sixty + "yz", "'" + sixty + "…'"},
           Case{std::string(1 << 20, '\n'), "'" + sixtyNewlines + "…'"},
       }) {
    EXPECT_EQ(QuoteScriptText(c.Text), c.Quoted);
  }
  // Whatever the command line holds, the message is one short printable line.
  TScriptCommand command;
  // Sixty bytes at four characters each make 240, which leaves room below 300 for the message's
  // own words.
  const auto error = ParseScriptLine("tap " + std::string(1 << 20, '\x01'), command);
  ASSERT_TRUE(error.has_value());
  EXPECT_LT(error->size(), 300u);
  EXPECT_EQ(error->find('\x01'), std::string::npos);
}

}  // namespace
}  // namespace quorvanel
