/*
 * Checks the way from a line of a binding file to a key that moves the pad. Key names lead to pad
 * codes, entry names to indexes in the key table, and ApplyKeyBindings joins the two by changing a
 * TPadKeys in place and adding one message for each bad line. Each entry has two slots, and a zero
 * in a slot means no key. AssignPadKeys then hands the finished table to a TKeyPad, which shows
 * the result after its next Update.
 */
#include "shell/key_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "shell/input_pad.h"
#include "shell/key_names.h"

namespace quorvanel {
namespace {

// The pad codes that the key names "w" and "space" must lead to in the tests below.
constexpr int CodeW = 0x11;
constexpr int CodeSpace = 0x39;

TEST(KeyNamesTest, NamesUsagesAndPadCodesAreEachUsedOnce) {
  std::set<std::string_view> names;
  std::set<int> usages;
  std::set<int> codes;
  for (const TKeyName& key : KeyNames) {
    // insert reports false in second when the value is already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(names.insert(key.Name).second) << key.Name;
    EXPECT_TRUE(usages.insert(key.Usage).second) << key.Name;
    EXPECT_TRUE(codes.insert(key.PadCode).second) << key.Name;
    // Zero is taken: it marks an empty slot, so no named key may have it.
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
  // An entry counts once whether it has one key or two, so digit 0 with its main-row and keypad
  // keys adds one.
  int assigned = 0;
  for (int entry = 0; entry < PadEntryCount; ++entry) {
    const auto& slots = keys[static_cast<std::size_t>(entry)];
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
    // The round trip and the set together show that no two entries share a name.
    const std::string name = PadEntryName(entry);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(FindPadEntry(name), entry) << name;
  }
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
  // Names match exactly: case counts, leading zeros and trailing characters are refused, and the
  // digits end at 9 where the buttons run from 10 to 31.
  for (const char* wrong :
       {"", "digit", "digit10", "digit05", "button9", "button32", "Up", "button1x", "upleft"}) {
    EXPECT_EQ(FindPadEntry(wrong), std::nullopt) << wrong;
  }
}

TEST(KeyBindingsTest, AFileRebindsOnlyTheEntriesItNames) {
  TPadKeys keys = DefaultPadKeys();
  std::vector<std::string> problems;
  // The text also covers blank lines, a comment after a binding, spaces around or missing at the
  // equals sign, a CRLF ending and a last line without a newline.
  ApplyKeyBindings(
      "# comment line\n"
      "\n"
      "up = w up   # the arrow stays in slot 1\n"
      "  digit1=space\r\n"
      "down-left = none z\n"
      "button31 = f10 kpenter",
      "keys.conf", keys, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  TPadKeys want = DefaultPadKeys();
  want[PadEntries::Up] = {CodeW, ScanCodes::Up};
  // One key alone empties slot 1, so digit1 loses its keypad key as well as its main-row key.
  want[1] = {CodeSpace, 0};
  // "none" holds its place as a zero, which leaves z in slot 1 rather than moving it to slot 0.
  want[PadEntries::DownLeft] = {0, 0x2C};
  want[31] = {0x44, 0x9C};
  EXPECT_EQ(keys, want);
}

TEST(KeyBindingsTest, ABadLineKeepsItsEntryAndIsNamedOnce) {
  struct TCase {
    const char* Line;
    const char* Message;
  };
  // A line whose entry can't be told is ignored; a line with a known entry but bad keys names the
  // keys that entry keeps. One bad key drops the whole line, so "up = w leftt" doesn't bind w
  // either.
  const TCase cases[] = {
      {"up = w leftt", "keys.conf:2: unknown key 'leftt' in 'up = w leftt'; keeping up = up none"},
      {"up w", "keys.conf:2: expected ENTRY = KEY [KEY] in 'up w'; line ignored"},
      {"jump = space",
       "keys.conf:2: no pad entry is called 'jump' in 'jump = space'; line ignored"},
      {"digit3 =", "keys.conf:2: expected one or two keys in 'digit3 ='; keeping digit3 = 3 kp3"},
      {"digit3 = 1 2 3",
       "keys.conf:2: expected one or two keys in 'digit3 = 1 2 3'; keeping digit3 = 3 kp3"},
      {"digit3 = f11", "keys.conf:2: unknown key 'f11' in 'digit3 = f11'; keeping digit3 = 3 kp3"},
      {"up = W", "keys.conf:2: unknown key 'W' in 'up = W'; keeping up = up none"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TPadKeys keys = DefaultPadKeys();
    std::vector<std::string> problems;
    ApplyKeyBindings(std::string("digit9 = 9\n") + c.Line + "\n", "keys.conf", keys, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], c.Message);
    TPadKeys want = DefaultPadKeys();
    want[9] = {ScanCodes::Main9, 0};
    EXPECT_EQ(keys, want);
  }
}

TEST(KeyBindingsTest, AssignedKeysDriveThePad) {
  TPadKeys keys = DefaultPadKeys();
  std::vector<std::string> problems;
  ApplyKeyBindings("up = w\ndigit4 = space kp4\n", "keys.conf", keys, problems);
  TKeyPad pad;
  AssignPadKeys(keys, pad);

  pad.KeyDown(CodeW);
  // Key events show in the axes and buttons only as of the next Update, so each check follows one.
  pad.Update();
  EXPECT_EQ(pad.AxisY(), -1);
  // Each key is released before the next is tried, so that a reading can come from one key only.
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
  pad.Update();
  EXPECT_FALSE(pad.Button(4));
}

}  // namespace
}  // namespace quorvanel
