// The help page's texts: every line in its column and on the page in every language, English
// throughout in English, and what it says of the classes taken from the rules' own tables.
#include "shell/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "core/numeric.h"
#include "core/utf8.h"
#include "dungeon/camp_abilities.h"
#include "party/battle_rules.h"
#include "party/player.h"
#include "rules/missions.h"
#include "view/canvas.h"
#include "view/help_page.h"
#include "view/translation.h"

namespace quorvanel {
namespace {

// The loop has no increment of its own: NextCodePoint moves pos past the character it reads. An
// empty text gives an empty list.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t pos = 0; pos < text.size();) codes.push_back(NextCodePoint(text, pos));
  return codes;
}

// Kana, kanji and the full-width forms: what only a reader of Japanese can read.
bool HasJapanese(std::string_view text) {
  // Both ranges include their ends. Signs outside them, such as × (U+00D7), don't count as
  // Japanese, so a text holding only digits, Latin letters and such signs gives false.
  const std::vector<char32_t> codes = CodePoints(text);
  return std::any_of(codes.begin(), codes.end(), [](char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
  });
}

TEST(HelpTextTest, EveryLineFitsItsColumnAndThePageInEveryLanguage) {
  // The canvas is only asked for text widths and nothing is painted on it, so one pixel is enough.
  const TCanvas canvas(1, 1);
  for (const TLanguageInfo& language : Languages) {
    // The goal's floor is the one number of the page that changes; the deepest is the widest.
    for (const int32_t floor : MissionTargetFloors) {
      SCOPED_TRACE(std::string(language.Code) + " floor " + std::to_string(floor));
      const std::vector<THelpLine> lines = HelpPage(language.Language, floor);
      // This has to stop the test, because lines.size() - 1 below would wrap round on an empty
      // page.
      ASSERT_FALSE(lines.empty());
      // Only the last line is held against the bottom edge: its top plus one glyph's height is
      // where the page ends.
      EXPECT_LE(HelpLineTop(lines, lines.size() - 1) + GlyphHeight, HelpBottom);
      for (const THelpLine& line : lines) {
        EXPECT_LE(canvas.TextWidth(line.Label), HelpLabelWidth) << line.Label;
        EXPECT_LE(canvas.TextWidth(line.Text), HelpTextWidth) << line.Text;
        for (const std::string& text : {line.Label, line.Text}) {
          for (const char32_t code : CodePoints(text)) {
            // A width can be right for a character the font can't draw, so each code point is
            // looked up on its own.
            EXPECT_NE(FindGlyph(code), nullptr)
                << "no glyph for U+" << std::hex << static_cast<uint32_t>(code) << " in " << text;
          }
        }
      }
    }
  }
}

TEST(HelpTextTest, TheEnglishPageHasEveryLineInEnglish) {
  for (const int32_t floor : MissionTargetFloors) {
    const std::vector<THelpLine> japanese = HelpLines(floor);
    const std::vector<THelpLine> english = HelpPage(TLanguage::English, floor);
    // The loop pairs the two pages by index, so a difference in length must end the test before it
    // reads past the shorter one.
    ASSERT_EQ(japanese.size(), english.size());
    for (std::size_t i = 0; i < japanese.size(); ++i) {
      for (const auto& [source, shown] : {std::pair{japanese[i].Label, english[i].Label},
                                          std::pair{japanese[i].Text, english[i].Text}}) {
        // An empty label or a text without Japanese needs no entry in the table, so asking for one
        // would fail for nothing.
        if (!HasJapanese(source)) continue;
        // The two checks catch different faults: a source with no entry at all, and a page line
        // that still shows Japanese although an entry exists.
        EXPECT_TRUE(HasTranslation(TLanguage::English, source)) << source;
        EXPECT_FALSE(HasJapanese(shown)) << source << " -> " << shown;
      }
    }
    // Japanese is the game's own: its page is the page as the game makes it.
    EXPECT_EQ(HelpPage(TLanguage::Japanese, floor), japanese);
  }
}

// The lines below a class's own line, up to the next class or heading.
std::vector<std::string> LinesUnder(const std::vector<THelpLine>& lines, std::string_view label) {
  // An unknown label and a label with nothing under it both give an empty list. Callers that
  // expect lines therefore compare the size or the whole list. The first line with the label is
  // the one used.
  std::vector<std::string> under;
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [&](const THelpLine& line) { return line.Label == label; });
  if (at == lines.end()) return under;
  for (auto it = at + 1; it != lines.end() && it->Label.empty() && !it->Heading; ++it) {
    under.push_back(it->Text);
  }
  return under;
}

TEST(HelpTextTest, EachClassSaysWhatItsCommandAndCampAbilityAreByTheRules) {
  const std::vector<THelpLine> lines = HelpLines(MissionTargetFloor(0));
  std::vector<std::string> classesShown;
  // Every match is recorded, in page order, so a class that is missing, repeated or out of place
  // makes the list differ from the table's.
  for (const THelpLine& line : lines) {
    for (int32_t classNo = ToInt(TClass::Swordsman); classNo <= ClassCount; ++classNo) {
      if (line.Label == ClassTable[static_cast<std::size_t>(classNo)].Name) {
        classesShown.push_back(line.Label);
      }
    }
  }
  std::vector<std::string> classes;
  for (int32_t classNo = ToInt(TClass::Swordsman); classNo <= ClassCount; ++classNo) {
    classes.push_back(ClassTable[static_cast<std::size_t>(classNo)].Name);
  }
  // Each class once, in the formation menu's order.
  EXPECT_EQ(classesShown, classes);

  for (int32_t classNo = ToInt(TClass::Swordsman); classNo <= ClassCount; ++classNo) {
    const TClassInfo& info = ClassTable[static_cast<std::size_t>(classNo)];
    SCOPED_TRACE(info.Name);
    const std::vector<std::string> under = LinesUnder(lines, info.Name);
    // The expected order is the special command first, then the camp offers in the order of
    // CampOffers. A class with no special command and no offer must have no lines under it.
    std::vector<std::string> wanted;
    if (const auto command = SpecialCommandOf(classNo)) {
      wanted.push_back("(3) " + CommandName(ToInt(*command)) + "：");
    }
    for (const TCampOffer& offer : CampOffers) {
      if (ToInt(offer.OfferedBy) == classNo)
        wanted.push_back("キャンプの" + std::string(offer.Text) + "：");
    }
    // Stops here on a missing or extra line, since the loop below indexes both lists.
    ASSERT_EQ(under.size(), wanted.size());
    // Only the opening up to the full-width colon is fixed by the tables; the description after it
    // is free.
    for (std::size_t i = 0; i < wanted.size(); ++i)
      EXPECT_TRUE(under[i].starts_with(wanted[i])) << under[i];
  }
}

TEST(HelpTextTest, TheNumbersAreTheRulesOwn) {
  const struct {
    TExtended Factor;
    std::string Text;
  } factors[] = {{K1_4, "1.4"},
                 {TExtended(2), "2.0"},
                 {TExtended::Decimal("0.5"), "0.5"},
                 {K0_6, "0.6"},
                 {K0_8, "0.8"},
                 {K1_2, "1.2"},
                 {TExtended(1), "1.0"},
                 {DynamiteStrength, "0.9"}};
  // One decimal is always written in these cases, even for whole factors: 2 gives "2.0", not "2".
  for (const auto& f : factors) EXPECT_EQ(FactorText(f.Factor), f.Text);

  // The blaster's block, word for word in both languages: stats, the throw and the camp's blast.
  const std::string blaster = ClassTable[IndexOf(TClass::Blaster)].Name;
  EXPECT_EQ(LinesUnder(HelpLines(5), blaster),
            (std::vector<std::string>{
                "(3) ダイナマイト：敵全員に攻撃力×0.9、味方に最大HPの1/10、壁も壊す",
                "キャンプのダイナマイト：周りの壁を壊す。全員に最大HPの1/10（死なない）"}));
  const std::vector<THelpLine> english = HelpPage(TLanguage::English, 5);
  EXPECT_EQ(LinesUnder(english, "Blaster"),
            (std::vector<std::string>{
                "(3) Dynamite: foes take attack x0.9, you all 1/10 max HP; walls open",
                "Dynamite in camp: breaks the walls around; 1/10 max HP each, not fatal"}));
  const auto row = std::find_if(english.begin(), english.end(),
                                [](const THelpLine& line) { return line.Label == "Gunner"; });
  // The row is dereferenced next, so a missing label has to end the test here.
  ASSERT_NE(row, english.end());
  EXPECT_EQ(row->Text, "attack x2.0  defence x0.5  speed x0.5");

  // The goal names the mission's floor, up to the deepest.
  for (const int32_t floor : {2, 100}) {
    const std::vector<THelpLine> ja = HelpLines(floor);
    const std::vector<THelpLine> en = HelpPage(TLanguage::English, floor);
    // A missing label gives an empty string, so the comparison fails with a readable message
    // instead of reading past the end.
    const auto goal = [](const std::vector<THelpLine>& page, std::string_view label) {
      const auto it = std::find_if(page.begin(), page.end(),
                                   [&](const THelpLine& line) { return line.Label == label; });
      return it == page.end() ? std::string() : it->Text;
    };
    EXPECT_EQ(goal(ja, "目標"), "地下" + std::to_string(floor) + "階のゴールに着けば任務は完了");
    EXPECT_EQ(goal(en, "Goal"),
              "reach the goal on floor " + std::to_string(floor) + " to end the mission");
  }
}

}  // namespace
}  // namespace quorvanel
