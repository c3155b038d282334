#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/extended.h"
#include "view/help_page.h"
#include "view/language.h"

namespace quorvanel {

// The help page as the game makes it, in Japanese: the keys, what each class brings to a battle
// and to the camp, and the goal of the mission that sends the party to `targetFloor`. The
// numbers and who can do what come from the rules' own tables.
std::vector<THelpLine> HelpLines(int32_t targetFloor);

// The same page in a language, every label and text through its table.
std::vector<THelpLine> HelpPage(TLanguage language, int32_t targetFloor);

// A factor as the help writes it, to one decimal: 1.4, 0.5, 2.0.
std::string FactorText(TExtended factor);

}  // namespace quorvanel
