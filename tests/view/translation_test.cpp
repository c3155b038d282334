// The English table: how a text finds its entry, and that every entry, drawn with the widest
// terms and numbers its slots can hold, stays inside the box and the line it is drawn in.
#include "view/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "party/enemies.h"
#include "rules/missions.h"
#include "shell/help_text.h"
#include "view/canvas.h"
#include "view/font.h"
#include "view/message_window.h"
#include "view/screen_layout.h"
#include "view/status_panel.h"

namespace quorvanel {
namespace {

const std::span<const TTextPair> English = TextTable(TLanguage::English);

TEST(TranslationTest, JapaneseIsTheGamesOwnTexts) {
  EXPECT_TRUE(TextTable(TLanguage::Japanese).empty());
  for (const TTextPair& entry : English) {
    EXPECT_EQ(Translate(TLanguage::Japanese, entry.Source), entry.Source);
  }
}

TEST(TranslationTest, TextsFindTheirEntryWholeOrSlotBySlot) {
  struct Case {
    std::string_view Text;
    std::string_view Want;
  };
  for (const Case& c : {
           Case{"全滅した", "The party was wiped out."},
           Case{"タロウ", "Taro"},
           Case{"剣客", "Swordsman"},
           // A name that begins another name: the longer one when the rest needs it.
           Case{"暴漢Aに12ダメージ", "12 damage to Thug A."},
           Case{"暴漢に7ダメージ", "7 damage to Thug."},
           Case{"テロリストBの攻撃", "Terrorist B attacks!"},
           Case{"なおみ:回復>", "Naomi:Heal>"},
           Case{"(3) ショック", "(3) Shock"},
           Case{"(2) 外人", "(2) Stranger"},
           Case{"(7) シーフ", "(7) Thief"},
           Case{"(DEAD) ゆき", "(DEAD) Yuki"},
           Case{"2人目：転移術士@ケイスケ", "2: Keisuke the Warper"},
           Case{"3人目の選択", "Worker 3: choose a class"},
           Case{"地下 100階 X:9/Y:0", "Floor 100  X:9/Y:0"},
           Case{"地下 7階", "Floor 7"},
           // Fixed lines win over the patterns they would also match.
           Case{"(0) キャンセル", "(0) Cancel"},
           Case{"(1) 調べる", "(1) Search it"},
           // Texts the table does not know stay as they are.
           Case{"MISSION 3", "MISSION 3"},
           Case{"タロウの昼寝", "タロウの昼寝"},
           Case{"暴漢Cの攻撃", "暴漢Cの攻撃"},
           Case{"暴漢にダメージ", "暴漢にダメージ"},
           Case{"", ""},
       }) {
    EXPECT_EQ(Translate(TLanguage::English, c.Text), c.Want) << c.Text;
  }
  EXPECT_FALSE(HasTranslation(TLanguage::English, "タロウの昼寝"));
  EXPECT_TRUE(HasTranslation(TLanguage::English, "ヒデキは全快した"));
}

TEST(TranslationTest, EverySourceIsUniqueAndEveryTermFindsItself) {
  for (std::size_t i = 0; i < English.size(); ++i) {
    for (std::size_t k = i + 1; k < English.size(); ++k) {
      EXPECT_FALSE(English[i].Source == English[k].Source && English[i].Kind == English[k].Kind)
          << English[i].Source;
    }
    if (English[i].Source.find('{') == std::string_view::npos) {
      EXPECT_EQ(Translate(TLanguage::English, English[i].Source), English[i].Text)
          << English[i].Source;
    }
  }
}

// The lookup as a plain search from the top of the table: the first whole text, else the first
// pattern Line whose slots take terms in the table's order. The table's index must find what
// this finds, for every text.
bool SlowMatch(std::string_view source, std::string_view text) {
  if (source.empty()) return text.empty();
  if (source.front() != '{') {
    const std::string_view literal = source.substr(0, std::min(source.find('{'), source.size()));
    return text.starts_with(literal) &&
           SlowMatch(source.substr(literal.size()), text.substr(literal.size()));
  }
  const std::size_t close = source.find('}');
  const std::string_view slot = source.substr(0, close + 1);
  const std::string_view after = source.substr(close + 1);
  if (slot == "{n}") {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    for (std::size_t n = digits; n > 0; --n) {
      if (SlowMatch(after, text.substr(n))) return true;
    }
    return false;
  }
  const TTextKind kind = slot == "{name}"    ? TTextKind::Name
                         : slot == "{class}" ? TTextKind::Class
                                             : TTextKind::Command;
  for (const TTextPair& term : English) {
    if (term.Kind == kind && !term.Source.empty() && text.starts_with(term.Source) &&
        SlowMatch(after, text.substr(term.Source.size()))) {
      return true;
    }
  }
  return false;
}

const TTextPair* SlowEntry(std::string_view text) {
  for (const TTextPair& entry : English) {
    if (entry.Source == text && entry.Source.find('{') == std::string_view::npos) return &entry;
  }
  for (const TTextPair& entry : English) {
    if (entry.Kind == TTextKind::Line && entry.Source.find('{') != std::string_view::npos &&
        SlowMatch(entry.Source, text)) {
      return &entry;
    }
  }
  return nullptr;
}

// Every pattern with its slots filled by each term of their kind in turn (the others by the
// first), by numbers, and cut short or run on, so that terms beginning other terms and texts
// matching no pattern are among them.
std::vector<std::string> MadeTexts() {
  std::vector<std::string> texts;
  for (const TTextPair& entry : English) texts.emplace_back(entry.Source);
  for (const TTextPair& pattern : English) {
    const std::string_view source = pattern.Source;
    if (pattern.Kind != TTextKind::Line || source.find('{') == std::string_view::npos) continue;
    for (const TTextPair& term : English) {
      for (const std::string_view number : {"7", "100"}) {
        std::string text;
        for (std::size_t i = 0; i < source.size();) {
          const std::size_t close = source.find('}', i);
          if (source[i] != '{' || close == std::string_view::npos) {
            text += source[i++];
            continue;
          }
          const std::string_view slot = source.substr(i, close + 1 - i);
          const TTextKind kind = slot == "{name}"      ? TTextKind::Name
                                 : slot == "{class}"   ? TTextKind::Class
                                 : slot == "{command}" ? TTextKind::Command
                                                       : TTextKind::Line;
          if (kind == TTextKind::Line) {
            text += number;
          } else if (term.Kind == kind) {
            text += term.Source;
          } else {
            text += std::find_if(English.begin(), English.end(), [&](const TTextPair& e) {
                      return e.Kind == kind;
                    })->Source;
          }
          i = close + 1;
        }
        texts.push_back(text);
        texts.push_back(text + "A");
        texts.push_back(text.substr(0, text.size() - 1));
        texts.push_back(term.Source.empty() ? text : std::string(term.Source) + text);
      }
    }
  }
  return texts;
}

TEST(TranslationTest, TheIndexFindsWhatASearchFromTheTopFinds) {
  const std::vector<std::string> texts = MadeTexts();
  ASSERT_GT(texts.size(), English.size() * English.size());
  std::size_t patterned = 0;
  for (const std::string& text : texts) {
    const TTextPair* want = SlowEntry(text);
    ASSERT_EQ(TextEntry(TLanguage::English, text), want) << text;
    EXPECT_EQ(HasTranslation(TLanguage::English, text), want != nullptr) << text;
    patterned += want && want->Source.find('{') != std::string_view::npos;
  }
  // A good share of the made texts are a pattern's, so the slot matching is compared too.
  EXPECT_GT(patterned, texts.size() / 4);
}

// The widest text of each slot: the widest translated term of its kind, and for a number the
// largest the game can put there.
int32_t Width(std::string_view text) {
  TCanvas canvas(1, 1);
  return canvas.TextWidth(text);
}

std::string WidestTerm(TTextKind kind) {
  std::string widest;
  for (const TTextPair& entry : English) {
    if (entry.Kind == kind && Width(entry.Text) > Width(widest)) widest = entry.Text;
  }
  return widest;
}

// The largest number of a pattern's slots: menus number single digits, the places 0-9, the
// floors reach 100, the formation counts three workers, and a blow's damage is an int32.
std::string LargestNumber(std::string_view source) {
  if (source.starts_with("({n})")) return "9";
  if (source.starts_with("{n}人目")) return "3";
  if (source.starts_with("地下")) return "100";
  return "2147483647";
}

// The English text of an entry with its slots at their widest: that is what must fit.
std::string Widest(const TTextPair& entry) {
  std::vector<std::string> parts;
  for (std::size_t at = entry.Source.find('{'); at != std::string_view::npos;
       at = entry.Source.find('{', at + 1)) {
    const std::string_view slot = entry.Source.substr(at, entry.Source.find('}', at) - at + 1);
    if (slot == "{name}") parts.push_back(WidestTerm(TTextKind::Name));
    if (slot == "{class}") parts.push_back(WidestTerm(TTextKind::Class));
    if (slot == "{command}") parts.push_back(WidestTerm(TTextKind::Command));
    if (slot == "{n}") {
      // The position line's X and Y are single digits; its floor comes first.
      parts.push_back(parts.empty() ? LargestNumber(entry.Source) : std::string("9"));
    }
  }
  std::string text;
  for (std::size_t i = 0; i < entry.Text.size(); ++i) {
    if (entry.Text[i] == '{') {
      text += parts.at(static_cast<std::size_t>(entry.Text[i + 1] - '1'));
      i += 2;
    } else {
      text += entry.Text[i];
    }
  }
  return text;
}

// Where the panels draw their texts: the box's inside left to right, and what else shares the
// line (a value right-aligned beside a label). Every other text is a line of the message window.
struct TPlace {
  std::string_view Source;
  int32_t Left;
  int32_t Right;
  // The widest text drawn right-aligned at Right on the same line, if any.
  std::string_view Beside;
};
constexpr int32_t Inset = 4;
constexpr int32_t MemberLeft = Inset;
constexpr int32_t MemberRight = StatusBoxWidth - Inset;
constexpr int32_t MenuLeft = MenuBoxLeft + Inset;
constexpr int32_t MenuRight = ScreenWidth - Inset;
// The compass stands at x = 500 in the position box.
constexpr int32_t CompassLeft = 500;
constexpr int32_t PositionLeft = PositionTextRect.Left + Inset;
constexpr auto PanelPlaces = std::to_array<TPlace>({
    {"レベル", MemberLeft, MemberRight, "2147483647"},
    {"経験値", MemberLeft, MemberRight, "99/100"},
    {"攻撃力", MemberLeft, MemberRight, "2147483647"},
    {"守備力", MemberLeft, MemberRight, "2147483647"},
    {"素早さ", MemberLeft, MemberRight, "2147483647"},
    {"(0) キャンプ", MenuLeft, MenuRight, ""},
    {"(1) けやぶる", MenuLeft, MenuRight, ""},
    {"(2) 調べる", MenuLeft, MenuRight, ""},
    {"やる気:", MenuLeft, MenuRight, "-2147483648%"},
    {"現在位置", PositionLeft, CompassLeft, ""},
    {"目標地点", PositionLeft, CompassLeft, ""},
    {"地下 {n}階 X:{n}/Y:{n}", PositionLeft, CompassLeft, ""},
    {"地下 {n}階", PositionLeft, CompassLeft, ""},
});

bool IsEnemyName(std::string_view source) {
  for (const TGroupRow& row : GroupTable) {
    for (const TGroupChoice& choice : row.Choices) {
      for (const TGroupSlot* slot : {&choice.First, &choice.Second}) {
        if (slot->Name != nullptr && source == slot->Name) return true;
      }
    }
  }
  return false;
}

// The columns and rows a text lights when drawn at (x, y) on a black canvas wide enough for
// anything: [first, last] of each, or nothing lit.
struct TLit {
  int32_t Left = INT32_MAX;
  int32_t Right = INT32_MIN;
  int32_t Top = INT32_MAX;
  int32_t Bottom = INT32_MIN;
};
TLit Draw(const TCanvas& size, int32_t x, int32_t y, std::string_view text) {
  TCanvas canvas(size.Width(), size.Height());
  canvas.FillColor = Colors::Black;
  canvas.Font.Color = Colors::White;
  canvas.TextOut(x, y, text);
  TLit lit;
  for (int32_t py = 0; py < canvas.Height(); ++py) {
    for (int32_t px = 0; px < canvas.Width(); ++px) {
      if (canvas.Pixel(px, py) != Colors::White) continue;
      lit.Left = std::min(lit.Left, px);
      lit.Right = std::max(lit.Right, px);
      lit.Top = std::min(lit.Top, py);
      lit.Bottom = std::max(lit.Bottom, py);
    }
  }
  return lit;
}

// The whole lines the help page's lines come to, for every goal it can name.
std::vector<const TTextPair*> HelpEntries() {
  std::vector<const TTextPair*> entries;
  for (const int32_t floor : MissionTargetFloors) {
    for (const THelpLine& line : HelpLines(floor)) {
      for (const std::string& text : {line.Label, line.Text}) {
        // Its class and command names are the game's terms, drawn in the panels too.
        const TTextPair* entry = TextEntry(TLanguage::English, text);
        if (entry != nullptr && entry->Kind == TTextKind::Line) entries.push_back(entry);
      }
    }
  }
  return entries;
}

TEST(TranslationFitTest, EveryEnglishTextFitsItsBoxAndItsLine) {
  // Room on every side: a text that runs out of its box still shows where it went.
  constexpr int32_t Margin = 400;
  TCanvas canvas(ScreenWidth + 2 * Margin, 3 * GlyphHeight);
  constexpr int32_t Y = GlyphHeight;
  const std::vector<const TTextPair*> help = HelpEntries();
  for (const TTextPair& entry : English) {
    // The help page draws these in its own columns, with the numbers of the rules' tables, which
    // are all it can hold; its test (shell/help_text_test.cpp) draws every line of it.
    if (std::find(help.begin(), help.end(), &entry) != help.end()) continue;
    const std::string text = Widest(entry);
    SCOPED_TRACE(std::string(entry.Source) + " -> " + text);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Every character has its glyph: none is drawn as a hollow box.
    for (std::size_t at = 0; at < text.size();) {
      const char32_t code = NextCodePoint(text, at);
      EXPECT_NE(FindGlyph(code), nullptr) << static_cast<uint32_t>(code);
    }
    const auto place = std::find_if(PanelPlaces.begin(), PanelPlaces.end(),
                                    [&](const TPlace& p) { return p.Source == entry.Source; });
    if (place != PanelPlaces.end()) {
      int32_t right = place->Right;
      if (!place->Beside.empty()) {
        // The value beside the label, a half-width gap from it.
        right -= canvas.TextWidth(place->Beside) + HalfWidth;
      }
      const TLit lit = Draw(canvas, Margin + place->Left, Y, text);
      EXPECT_GE(lit.Left, Margin + place->Left);
      EXPECT_LT(lit.Right, Margin + right);
      EXPECT_GE(lit.Top, Y);
      EXPECT_LT(lit.Bottom, Y + GlyphHeight);
    } else if (entry.Kind == TTextKind::Line) {
      // A message window line, left-aligned or centred, inside the frame's inset.
      for (const bool centred : {false, true}) {
        const int32_t x = Margin + MessageLineLeft(canvas.TextWidth(text), centred);
        const TLit lit = Draw(canvas, x, Y, text);
        EXPECT_GE(lit.Left, Margin + Inset) << centred;
        EXPECT_LT(lit.Right, Margin + MessageImageWidth - Inset) << centred;
        EXPECT_GE(lit.Top, Y);
        // A line is 15 pixels apart from the next one.
        EXPECT_LT(lit.Bottom, Y + 15);
      }
    } else if (IsEnemyName(entry.Source)) {
      // An enemy's name in its strip, half the view wide when two stand there.
      const TLit lit = Draw(canvas, Margin + Inset, Y, text);
      EXPECT_LT(lit.Right, Margin + CorridorViewRect.Right / 2 - Inset);
    } else {
      // A worker's name or class right-aligned beside its label (the widest of "1" and "CLASS"),
      // or a command in a heading, which the patterns' fit covers.
      const int32_t left = MemberLeft + canvas.TextWidth("CLASS") + HalfWidth;
      const TLit lit = Draw(canvas, Margin + MemberRight - canvas.TextWidth(text), Y, text);
      EXPECT_GE(lit.Left, Margin + left);
      EXPECT_LT(lit.Right, Margin + MemberRight);
    }
  }
}

}  // namespace
}  // namespace quorvanel
