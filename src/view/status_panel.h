#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds.h"
#include "view/canvas.h"
#include "view/language.h"
#include "view/screen_layout.h"

namespace quorvanel {

// A member's column: name, class, HP/MAX and status (walking), then level, experience,
// attack, defence and speed (camp only).
inline constexpr std::size_t MemberRowCount = 9;
inline constexpr std::size_t WalkingMemberRows = 4;

struct TMemberLines {
  std::array<std::string, MemberRowCount> Values;
  TColor Color = Colors::White;
  THitMark Mark = THitMark::None;

  bool operator==(const TMemberLines&) const = default;
};

// What the status panel shows: the three members, the walking choices unless a battle is on,
// and the party's motivation; in camp the panel stands taller.
struct TStatusScene {
  std::array<TMemberLines, 3> Members;
  bool InCamp = false;
  bool ShowMenu = false;
  int32_t Motivation = 0;
  // The labels' language; the members' values come translated.
  TLanguage Language = TLanguage::Japanese;

  bool operator==(const TStatusScene&) const = default;
};

// The walking choices: camp, kick a door, search.
inline constexpr std::array<std::string_view, 3> WalkingMenuLines = {"(0) キャンプ", "(1) けやぶる",
                                                                     "(2) 調べる"};

// The fourth box, beside the members': the walking choices and the motivation.
inline constexpr int32_t MenuBoxLeft = 3 * StatusBoxWidth;

// Paint the panel from its top edge (300, or 200 in camp) to the screen's bottom, whole: the
// members' three boxes left of MenuBoxLeft, the menu's box right of it, or both.
void DrawStatusMembers(TCanvas& canvas, const TStatusScene& scene);
void DrawStatusMenu(TCanvas& canvas, const TStatusScene& scene);
void DrawStatusPanel(TCanvas& canvas, const TStatusScene& scene);

// Every text the panel shows for the scene, in the scene's language: each member's labels and
// values, then the walking choices, the motivation's label and its value.
std::vector<std::string> StatusPanelTexts(const TStatusScene& scene);

// Where the menu's box differs between the two when only the motivation changed, or nothing
// when the box is laid out anew.
std::optional<TRect> StatusMenuBand(const TStatusScene& scene, const TStatusScene& before);
// Where the members' boxes differ between the two: the rows whose values changed, and the whole
// column of a member whose colour or highlight changed; nothing when the boxes are laid out anew.
std::optional<TRect> StatusMembersBand(const TStatusScene& scene, const TStatusScene& before);

}  // namespace quorvanel
