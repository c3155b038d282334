/*
 * Paints the status panel, three member boxes and a fourth for the walking menu and the
 * motivation, and works out which area a change of scene touches. DrawStatusPanel runs the two
 * painting halves, while StatusPanelTexts returns the same words as a list; both go through the
 * same small helpers, so a change to a label or to the number of rows reaches picture and list
 * together. The two band functions compare a scene with an earlier one and rely on the same row
 * positions as the painting. Nothing is remembered between calls: the scenes passed in decide
 * everything.
 */
#include "view/status_panel.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "view/font.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"
#include "view/translation.h"

namespace quorvanel {

namespace {

// Top to bottom, 20 pixels apart, beside the values of TMemberLines. The first row's label is
// the member's number.
constexpr std::array<std::string_view, MemberRowCount> MemberLabels = {
    "", "CLASS", "HP/MAX", "STATUS", "レベル", "経験値", "攻撃力", "守備力", "素早さ"};

constexpr std::string_view MotivationLabel = "やる気:";

constexpr int32_t RowPitch = 20;
// Texts stand this far inside their box, from its top and from either side.
constexpr int32_t TextInset = 4;
constexpr int32_t MenuLeft = MenuBoxLeft + TextInset;
// On the 20-pixel row grid in both layouts: 300 + 4 + 4 * 20 while walking, 200 + 4 + 9 * 20 in
// camp. The line therefore stays put when the panel grows.
constexpr int32_t MotivationTop = 384;
constexpr int32_t MotivationRight = ScreenWidth - TextInset;
// A hit highlight covers the inside of a member's walking-height column, even in camp.
constexpr int32_t HighlightTop = 302;
constexpr int32_t HighlightBottom = 398;
// For the first member the highlight runs from x 2 to 148, inside a box of 0 to 150.
constexpr int32_t HighlightInset = 2;

// Walking shows the first rows of the same list that camp shows in full, so the order of
// MemberLabels decides which ones remain visible.
std::size_t ShownRows(const TStatusScene& scene) {
  return scene.InCamp ? MemberRowCount : WalkingMemberRows;
}

// Row 0 has a blank entry in MemberLabels; its label is the index plus one, so member 0 shows "1".
std::string RowLabel(const TStatusScene& scene, int32_t member, std::size_t row) {
  return row == 0 ? std::to_string(member + 1) : Translate(scene.Language, MemberLabels[row]);
}

// Camp hides the menu even when ShowMenu is set.
bool MenuShown(const TStatusScene& scene) {
  return scene.ShowMenu && !scene.InCamp;
}

std::string MotivationValue(const TStatusScene& scene) {
  return std::to_string(scene.Motivation) + "%";
}

// 0 and below is red, 1 to 20 yellow, 21 and up white. The red test has to come first, since 0
// would also pass the yellow one.
TColor MotivationColor(int32_t motivation) {
  if (motivation <= 0) return Colors::Red;
  if (motivation <= 20) return Colors::Yellow;
  return Colors::White;
}

}  // namespace

// Boxes, texts and highlights are painted in that order, because each covers what lies beneath it.
void DrawStatusMembers(TCanvas& canvas, const TStatusScene& scene) {
  const bool inCamp = scene.InCamp;
  const int32_t top = inCamp ? CampStatusPanelTop : StatusPanelTop;
  for (int32_t box = 0; box < 3; ++box) {
    DrawFramedBox(canvas, StatusBoxWidth * box, top, StatusBoxWidth * (box + 1), ScreenHeight);
  }
  // DrawStatusMenu makes no such call; it sets only the font's colour.
  canvas.ResetFont();

  const std::size_t rowCount = ShownRows(scene);
  for (int32_t i = 0; i < 3; ++i) {
    const TMemberLines& member = scene.Members[static_cast<std::size_t>(i)];
    canvas.FillColor = Colors::Black;
    canvas.Font.Color = member.Color;
    const int32_t labelLeft = StatusBoxWidth * i + TextInset;
    const int32_t valueRight = StatusBoxWidth * (i + 1) - TextInset;
    for (std::size_t row = 0; row < rowCount; ++row) {
      const int32_t y = top + TextInset + RowPitch * static_cast<int32_t>(row);
      const std::string label = RowLabel(scene, i, row);
      const std::string& value = member.Values[row];
      canvas.TextOut(labelLeft, y, label);
      // Values end at the right inset: in the first box one 30 pixels wide starts at 146 - 30 =
      // 116.
      canvas.TextOut(valueRight - canvas.TextWidth(value), y, value);
    }
  }

  // Damage first, then shock, each in its own colour.
  for (const auto& [mark, color] :
       {std::pair{THitMark::Hit, Colors::Red}, std::pair{THitMark::Shocked, Colors::Yellow}}) {
    canvas.PenColor = color;
    canvas.FillColor = color;
    for (int32_t i = 0; i < 3; ++i) {
      if (scene.Members[static_cast<std::size_t>(i)].Mark != mark) continue;
      // Pen and fill share the colour, so the texts beneath disappear. While walking that is every
      // row; in camp the rows from index 5 on, the first of which starts at 204 + 5 * 20 = 304.
      canvas.Rectangle(StatusBoxWidth * i + HighlightInset, HighlightTop,
                       StatusBoxWidth * (i + 1) - HighlightInset, HighlightBottom);
    }
  }
}

void DrawStatusMenu(TCanvas& canvas, const TStatusScene& scene) {
  const bool inCamp = scene.InCamp;
  const int32_t top = inCamp ? CampStatusPanelTop : StatusPanelTop;
  DrawFramedBox(canvas, MenuBoxLeft, top, ScreenWidth, ScreenHeight);
  canvas.Font.Color = Colors::White;
  canvas.FillColor = Colors::Black;
  if (MenuShown(scene)) {
    for (std::size_t line = 0; line < WalkingMenuLines.size(); ++line) {
      canvas.TextOut(MenuLeft, top + TextInset + RowPitch * static_cast<int32_t>(line),
                     Translate(scene.Language, WalkingMenuLines[line]));
    }
  }

  // Set after the menu lines, which stay white; the motivation's label and value both take this
  // colour.
  canvas.Font.Color = MotivationColor(scene.Motivation);
  const std::string motivation = MotivationValue(scene);
  canvas.TextOut(MenuLeft, MotivationTop, Translate(scene.Language, MotivationLabel));
  canvas.TextOut(MotivationRight - canvas.TextWidth(motivation), MotivationTop, motivation);
}

// The order is member by member, each label directly before its value, then the menu lines if
// shown, then the motivation. Colours and hit marks leave no trace in the list.
std::vector<std::string> StatusPanelTexts(const TStatusScene& scene) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < 3; ++i) {
    for (std::size_t row = 0; row < ShownRows(scene); ++row) {
      texts.push_back(RowLabel(scene, i, row));
      texts.push_back(scene.Members[static_cast<std::size_t>(i)].Values[row]);
    }
  }
  if (MenuShown(scene)) {
    for (const std::string_view line : WalkingMenuLines)
      texts.push_back(Translate(scene.Language, line));
  }
  texts.push_back(Translate(scene.Language, MotivationLabel));
  texts.push_back(MotivationValue(scene));
  return texts;
}

// Empty when the box's height, menu or language differs, since one line cannot cover that.
// Otherwise the motivation's line is returned without comparing its value, even if the two scenes
// are equal.
std::optional<TRect> StatusMenuBand(const TStatusScene& scene, const TStatusScene& before) {
  if (scene.InCamp != before.InCamp || scene.ShowMenu != before.ShowMenu ||
      scene.Language != before.Language) {
    return std::nullopt;
  }
  // Only the motivation's line differs.
  return TRect{MenuBoxLeft, MotivationTop, ScreenWidth, MotivationTop + GlyphHeight};
}

// Returns one rectangle around all differences. While walking, a change in row 1 of the first
// member and row 2 of the third spans x 0 to 450 from y 324, taking in the second member's column
// as well. The result is empty both when the layout or language differs and when no shown row
// does.
std::optional<TRect> StatusMembersBand(const TStatusScene& scene, const TStatusScene& before) {
  if (scene.InCamp != before.InCamp || scene.Language != before.Language) return std::nullopt;
  const int32_t top = scene.InCamp ? CampStatusPanelTop : StatusPanelTop;
  const std::size_t rowCount = scene.InCamp ? MemberRowCount : WalkingMemberRows;
  std::optional<TRect> band;
  const auto add = [&band](const TRect& area) {
    // The first area is taken as it is; merging it with a zero rectangle would stretch the band to
    // the screen's corner.
    if (!band) {
      band = area;
      return;
    }
    band = TRect{std::min(band->Left, area.Left), std::min(band->Top, area.Top),
                 std::max(band->Right, area.Right), std::max(band->Bottom, area.Bottom)};
  };
  for (int32_t i = 0; i < 3; ++i) {
    const TMemberLines& now = scene.Members[static_cast<std::size_t>(i)];
    const TMemberLines& was = before.Members[static_cast<std::size_t>(i)];
    const int32_t left = StatusBoxWidth * i;
    const int32_t right = StatusBoxWidth * (i + 1);
    // The colour applies to each text of the column and the mark covers several rows, so the whole
    // box is added and its rows need no comparison.
    if (now.Color != was.Color || now.Mark != was.Mark) {
      add({left, top, right, ScreenHeight});
      continue;
    }
    // Only rows on display are compared: a value that changes in a camp-only row adds nothing
    // while walking.
    for (std::size_t row = 0; row < rowCount; ++row) {
      if (now.Values[row] == was.Values[row]) continue;
      const int32_t y = top + TextInset + RowPitch * static_cast<int32_t>(row);
      // The area takes the column's full width because values are right-aligned, so a longer or
      // shorter one starts elsewhere.
      add({left, y, right, y + GlyphHeight});
    }
  }
  return band;
}

void DrawStatusPanel(TCanvas& canvas, const TStatusScene& scene) {
  // The members' boxes and the menu's box do not overlap: either may be painted alone.
  DrawStatusMembers(canvas, scene);
  DrawStatusMenu(canvas, scene);
}

}  // namespace quorvanel
