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

}  // namespace quorvanel
