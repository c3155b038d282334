#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/assets.h"
#include "shell/game_frame.h"
#include "view/canvas.h"

namespace quorvanel {

// The title's texts besides the headline.
inline constexpr std::string_view TitleSubtitle = "～Elmbrask～";
inline constexpr std::string_view TitleStartPrompt = "[0-9] TO START";
inline constexpr std::string_view TitleCredit = "Produced By Fenwold";
inline constexpr std::string_view TitleWebAddress = "https://fenwold.example/quorvanel/";

inline constexpr std::size_t TitleLength = 9;

// The first `letters` characters of "Quorvanel", letter-spaced: a full-width space after the
// fourth character, half-width spaces elsewhere.
std::string TitleHeadline(std::size_t letters);

// What the title shows at a TitleTick: a letter more every ten ticks from tick 11, and the
// subtitle and the prompt from tick 101.
TTitleScene TitleSceneAt(int32_t titleTick);

// Paints the whole title screen: its two boxes, the texts and the four figures.
void DrawTitleScreen(TCanvas& canvas, const TPictureList& pictures, const TTitleScene& scene);

}  // namespace quorvanel
