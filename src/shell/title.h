#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace quorvanel
