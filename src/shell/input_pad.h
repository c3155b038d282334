#pragma once

#include <array>

#include "rules/game_state.h"
#include "shell/key_pad.h"
#include "shell/platform_io.h"

namespace quorvanel {

struct TPadKeyAssignment {
  int Entry;
  int Slot0Key;
  int Slot1Key;
};

// The keys given to the pad at start, in the order they are assigned: digits on the main row and
// on the keypad (whatever Num Lock says), directions on the arrows only, diagonals on nothing.
inline constexpr std::array<TPadKeyAssignment, 18> PadKeyTable = {{
    {PadEntries::UpLeft, 0, 0},
    {PadEntries::DownRight, 0, 0},
    {PadEntries::DownLeft, 0, 0},
    {PadEntries::UpRight, 0, 0},
    {PadEntries::Up, ScanCodes::Up, 0},
    {PadEntries::Down, ScanCodes::Down, 0},
    {PadEntries::Left, ScanCodes::Left, 0},
    {PadEntries::Right, ScanCodes::Right, 0},
    // Digit n is button n.
    {0, ScanCodes::Main0, ScanCodes::Pad0},
    {1, ScanCodes::Main1, ScanCodes::Pad1},
    {2, ScanCodes::Main2, ScanCodes::Pad2},
    {3, ScanCodes::Main3, ScanCodes::Pad3},
    {4, ScanCodes::Main4, ScanCodes::Pad4},
    {5, ScanCodes::Main5, ScanCodes::Pad5},
    {6, ScanCodes::Main6, ScanCodes::Pad6},
    {7, ScanCodes::Main7, ScanCodes::Pad7},
    {8, ScanCodes::Main8, ScanCodes::Pad8},
    {9, ScanCodes::Main9, ScanCodes::Pad9},
}};

// Latches this sample's direction or digit into the pad values and applies the hold and repeat
// rules; called every frame and on every key event.
void SamplePadState(TGameState& state, TPadDevice& device);

// Records a drawn frame's input code in the history; a delivered input sets the hold to
// HoldAfterInput. Returns the code (-1 when nothing was delivered).
int32_t RecordFrameInput(TGameState& state);

// After the frame is presented: clears the latched values and counts the hold down.
void FinishFrameInput(TGameState& state);

}  // namespace quorvanel
