#pragma once

#include <array>
#include <string_view>

namespace quorvanel {

// The prompts' windows, three left-aligned lines each: what is here, the digit that takes it and
// the digit that walks on.
inline constexpr std::array<std::string_view, 3> StairsPromptLines = {"下り階段がある", "(1) 下る",
                                                                      "(0) キャンセル"};
inline constexpr std::array<std::string_view, 3> SearchPromptLines = {
    "ここに何かある！", "(1) 調べる", "(0) キャンセル"};

// The goal's one line: the item taken, by MissionNo; any other number has come to the end.
inline constexpr std::array<std::string_view, 4> GoalItemTexts = {
    "”お弁当”を手に入れた", "”黒縁メガネ”を手に入れた", "”珍々堂の看板”を手に入れた",
    "”鉄の金庫”を手に入れた"};
inline constexpr std::string_view GameOverText = "ここでゲームは終わりです";

}  // namespace quorvanel
