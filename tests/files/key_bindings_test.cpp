/*
 * Checks how the text of a key binding file becomes the pad's key table, from the table of key
 * names to a pad driven by the result. Most tests start from DefaultPadKeys, apply a text and
 * compare the whole table, so a change to an entry the text does not name fails too. Lines that
 * cannot be used are expected as messages in the problems list, in the order of the lines.
 * ApplyKeyBindings takes a text at once; TKeyBindingsReader takes it in pieces through Feed and
 * needs Finish at the end.
 */
#include "files/key_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "files/key_names.h"
#include "shell/input_pad.h"

namespace quorvanel {
namespace {

// The pad codes that the names w and space must give.
constexpr int CodeW = 0x11;
constexpr int CodeSpace = 0x39;

TEST(KeyNamesTest, NamesUsagesAndPadCodesAreEachUsedOnce) {
  std::set<std::string_view> names;
  std::set<int> usages;
  std::set<int> codes;
  for (const TKeyName& key : KeyNames) {
    EXPECT_TRUE(names.insert(key.Name).second) << key.Name;
    EXPECT_TRUE(usages.insert(key.Usage).second) << key.Name;
    EXPECT_TRUE(codes.insert(key.PadCode).second) << key.Name;
    // 0 marks an empty slot in the key table, so no key may have it as its code.
    EXPECT_GT(key.PadCode, 0) << key.Name;
    EXPECT_LT(key.PadCode, 256) << key.Name;
  }
}

TEST(KeyNamesTest, EveryDefaultKeyHasAName) {
  for (const TPadKeyAssignment& assignment : PadKeyTable) {
    for (int code : {assignment.Slot0Key, assignment.Slot1Key}) {
      if (code != 0) {
        EXPECT_NE(FindKeyByPadCode(code), nullptr) << code;
      }
    }
  }
}

TEST(KeyBindingsTest, DefaultsAreTheStartAssignment) {
  const TPadKeys keys = DefaultPadKeys();
  int assigned = 0;
  for (int entry = 0; entry < PadEntryCount; ++entry) {
    const auto& slots = keys[static_cast<std::size_t>(entry)];
    // An entry with both slots filled counts once: digit 0, on the main row and the keypad, adds
    // one.
    if (slots[0] != 0 || slots[1] != 0) ++assigned;
  }
  // The digits and the four arrows; the diagonals and buttons 10-31 have no key.
  EXPECT_EQ(assigned, 14);
  EXPECT_EQ(keys[0], (std::array<int, 2>{ScanCodes::Main0, ScanCodes::Pad0}));
  EXPECT_EQ(keys[8], (std::array<int, 2>{ScanCodes::Main8, ScanCodes::Pad8}));
  EXPECT_EQ(keys[PadEntries::Up], (std::array<int, 2>{ScanCodes::Up, 0}));
  EXPECT_EQ(keys[PadEntries::Right], (std::array<int, 2>{ScanCodes::Right, 0}));
  EXPECT_EQ(keys[PadEntries::UpLeft], (std::array<int, 2>{0, 0}));
}

TEST(KeyBindingsTest, EveryEntryNameLeadsBackToItsEntry) {
  std::set<std::string> names;
  for (int entry = 0; entry < PadEntryCount; ++entry) {
    const std::string name = PadEntryName(entry);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(FindPadEntry(name), entry) << name;
  }
  // Entries 0 to 9 are digits and 10 to 31 buttons, each named with its own number; the directions
  // have names without one.
  EXPECT_EQ(PadEntryName(5), "digit5");
  EXPECT_EQ(PadEntryName(10), "button10");
  EXPECT_EQ(PadEntryName(37), "up-right");
  // A binding file's direction names are the entries the pad reads as those directions.
  const std::pair<const char*, int> directions[] = {{"up", PadEntries::Up},
                                                    {"down", PadEntries::Down},
                                                    {"left", PadEntries::Left},
                                                    {"right", PadEntries::Right},
                                                    {"up-left", PadEntries::UpLeft},
                                                    {"up-right", PadEntries::UpRight},
                                                    {"down-left", PadEntries::DownLeft},
                                                    {"down-right", PadEntries::DownRight}};
  for (const auto& [name, entry] : directions) EXPECT_EQ(FindPadEntry(name), entry) << name;
  // Near misses: a leading zero, numbers just outside the range of their kind, trailing text, a
  // missing hyphen. "Up" fails because this lookup wants lower case, though a binding file may
  // write it in any case.
  for (const char* wrong :
       {"", "digit", "digit10", "digit05", "button9", "button32", "Up", "button1x", "upleft"}) {
    EXPECT_EQ(FindPadEntry(wrong), std::nullopt) << wrong;
  }
}

TEST(KeyBindingsTest, AFileRebindsOnlyTheEntriesItNames) {
  TPadKeys keys = DefaultPadKeys();
  std::vector<std::string> problems;
  ApplyKeyBindings(
      "# comment line\n"
      "\n"
      "up = w up   # the arrow stays in slot 1\n"
      "  digit1=space\r\n"
      "down-left = none z\n"
      "button31 = f10 kpenter",
      "keys.conf", keys, problems);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  TPadKeys want = DefaultPadKeys();
  want[PadEntries::Up] = {CodeW, ScanCodes::Up};
  // One key fills slot 0 and empties slot 1, so digit1 loses its keypad key. The word none empties
  // the slot it stands in, which lets down-left have a key in slot 1 alone.
  want[1] = {CodeSpace, 0};
  want[PadEntries::DownLeft] = {0, 0x2C};
  want[31] = {0x44, 0x9C};
  EXPECT_EQ(keys, want);
}

TEST(KeyBindingsTest, ABadLineKeepsItsEntryAndIsNamedOnce) {
  struct TCase {
    std::string Line;
    std::string Message;
  };
  // A message ends in "keeping" with the entry's present keys when the entry is known, and in
  // "line ignored" when it is not. Bytes that cannot be printed are shown as \x escapes, and the
  // length 13 is given because the text holds a null byte. The long line has 305 bytes; its
  // message quotes the first 60, "up = " and 55 letters.
  const TCase cases[] = {
      {"up = w leftt", "keys.conf:2: unknown key 'leftt' in 'up = w leftt'; keeping up = up none"},
      {"up w", "keys.conf:2: expected ENTRY = KEY [KEY] in 'up w'; line ignored"},
      {"jump = space",
       "keys.conf:2: no pad entry is called 'jump' in 'jump = space'; line ignored"},
      {"digit3 =", "keys.conf:2: expected one or two keys in 'digit3 ='; keeping digit3 = 3 kp3"},
      {"digit3 = 1 2 3",
       "keys.conf:2: expected one or two keys in 'digit3 = 1 2 3'; keeping digit3 = 3 kp3"},
      {"digit3 = f11", "keys.conf:2: unknown key 'f11' in 'digit3 = f11'; keeping digit3 = 3 kp3"},
      {"up = W Leftt", "keys.conf:2: unknown key 'Leftt' in 'up = W Leftt'; keeping up = up none"},
      {std::string("up = w \xff\0\x1b[2J", 13),
       "keys.conf:2: unknown key '\\xff\\x00\\x1b[2J' in 'up = w \\xff\\x00\\x1b[2J'; keeping up = "
       "up "
       "none"},
      {"\xef\xbb\xbfup = w",
       "keys.conf:2: no pad entry is called '\\xef\\xbb\\xbfup' in '\\xef\\xbb\\xbfup = w'; line "
       "ignored"},
      {"up = " + std::string(300, 'a'), "keys.conf:2: longer than 256 bytes, starting 'up = " +
                                            std::string(55, 'a') + "…'; line ignored"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line.substr(0, 40));
    TPadKeys keys = DefaultPadKeys();
    std::vector<std::string> problems;
    ApplyKeyBindings("digit9 = 9\n" + c.Line + "\n", "keys.conf", keys, problems);
    // Stops here on any other count, since the next check reads the first message.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], c.Message);
    TPadKeys want = DefaultPadKeys();
    want[9] = {ScanCodes::Main9, 0};
    EXPECT_EQ(keys, want);
  }
}

TEST(KeyBindingsTest, NamesAreReadInAnyCaseAfterAByteOrderMark) {
  TPadKeys keys = DefaultPadKeys();
  std::vector<std::string> problems;
  ApplyKeyBindings(
      "\xef\xbb\xbfUp = W F5\n"
      "DIGIT1 = Space NONE\n"
      "Down-Right = KP3 KPEnter\n",
      "keys.conf", keys, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  TPadKeys want = DefaultPadKeys();
  want[PadEntries::Up] = {CodeW, 0x3F};
  want[1] = {CodeSpace, 0};
  want[PadEntries::DownRight] = {ScanCodes::Pad3, 0x9C};
  EXPECT_EQ(keys, want);
}

TEST(KeyBindingsTest, ALineAsLongAsTheLimitIsRead) {
  std::string line = "up = w   #";
  // Fills the line up to the limit inside its comment, so the binding stays "w" alone. The
  // comment's bytes count towards the limit; the newline added below does not.
  line.resize(MaxKeyLineBytes, 'c');
  TPadKeys keys = DefaultPadKeys();
  std::vector<std::string> problems;
  ApplyKeyBindings(line + "\n", "keys.conf", keys, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(keys[PadEntries::Up], (std::array<int, 2>{CodeW, 0}));
}

// The file is read in pieces of whatever size the reads give: a mark, a line or a long line cut
// anywhere reads as the whole text does.
TEST(KeyBindingsTest, PiecesOfAnySizeReadAsTheWholeText) {
  const std::string text =
      "\xef\xbb\xbf"
      "down = S\nup = w  # x\nleft = q leftt\n" +
      std::string(5000, '#') +
      "\nright = \xff\n\xef\xbb"
      "digit2 = 1";
  TPadKeys wholeKeys = DefaultPadKeys();
  std::vector<std::string> wholeProblems;
  ApplyKeyBindings(text, "k", wholeKeys, wholeProblems);
  ASSERT_EQ(wholeProblems.size(), 4u);
  EXPECT_EQ(wholeProblems[1],
            "k:4: longer than 256 bytes, starting '" + std::string(60, '#') + "…'; line ignored");
  // Pieces of 1 and 2 cut the three-byte mark, 255 to 257 lie around the line limit, and even 4096
  // cuts the line of 5000.
  for (const std::size_t piece : {1u, 2u, 3u, 7u, 255u, 256u, 257u, 4096u}) {
    SCOPED_TRACE(piece);
    TPadKeys keys = DefaultPadKeys();
    std::vector<std::string> problems;
    TKeyBindingsReader reader("k", keys, problems);
    for (std::size_t at = 0; at < text.size(); at += piece) {
      reader.Feed(std::string_view(text).substr(at, piece));
    }
    // The last line has no newline, so only this call tells the reader that it is complete.
    reader.Finish();
    EXPECT_EQ(keys, wholeKeys);
    EXPECT_EQ(problems, wholeProblems);
  }
}

TEST(KeyBindingsTest, AFileOfGarbageIsNamedOnlySoFar) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "garbage\n";
  for (const std::size_t lines : {MaxKeyProblems, MaxKeyProblems + 1, std::size_t{1000}}) {
    SCOPED_TRACE(lines);
    TPadKeys keys = DefaultPadKeys();
    std::vector<std::string> problems;
    // "garbage" and its newline are 8 bytes, so the cut falls between lines.
    ApplyKeyBindings(std::string_view(text).substr(0, lines * 8), "k", keys, problems);
    // One message for each bad line up to the limit of 20, then a single closing one: 20 lines
    // give 20 messages, while 21 and 1000 lines both give 21.
    ASSERT_EQ(problems.size(), std::min(lines, MaxKeyProblems + 1));
    EXPECT_EQ(problems[MaxKeyProblems - 1],
              "k:20: expected ENTRY = KEY [KEY] in 'garbage'; line ignored");
    if (lines > MaxKeyProblems) {
      EXPECT_EQ(problems.back(), "k: more lines cannot be used; not naming them");
    }
  }
}

TEST(KeyBindingsTest, AssignedKeysDriveThePad) {
  TPadKeys keys = DefaultPadKeys();
  std::vector<std::string> problems;
  ApplyKeyBindings("up = w\ndigit4 = space kp4\n", "keys.conf", keys, problems);
  TKeyPad pad;
  AssignPadKeys(keys, pad);

  pad.KeyDown(CodeW);
  // The pad is read only after Update, which follows each change of keys here.
  pad.Update();
  EXPECT_EQ(pad.AxisY(), -1);
  // Released before the next key goes down, or the held w would still move the axis.
  pad.KeyUp(CodeW);
  // The arrow no longer walks: "up = w" left slot 1 empty.
  pad.KeyDown(ScanCodes::Up);
  pad.Update();
  EXPECT_EQ(pad.AxisY(), 0);
  pad.KeyUp(ScanCodes::Up);

  pad.KeyDown(CodeSpace);
  pad.Update();
  EXPECT_TRUE(pad.Button(4));
  // The main-row 4 lost its place to the space bar.
  pad.KeyUp(CodeSpace);
  pad.KeyDown(ScanCodes::Main4);
  // The space bar is up by now, so only the main-row 4 could press the button.
  pad.Update();
  EXPECT_FALSE(pad.Button(4));
}

}  // namespace
}  // namespace quorvanel
