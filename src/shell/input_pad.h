#pragma once

#include <array>

#include "shell/game_state.h"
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
    {36, 0, 0},
    {39, 0, 0},
    {38, 0, 0},
    {37, 0, 0},
    {32, ScanCodes::Up, 0},
    {33, ScanCodes::Down, 0},
    {34, ScanCodes::Left, 0},
    {35, ScanCodes::Right, 0},
    {0, ScanCodes::Main0, ScanCodes::Pad0},
    {1, 0x02, ScanCodes::Pad1},
    {2, 0x03, ScanCodes::Pad2},
    {3, 0x04, ScanCodes::Pad3},
    {4, 0x05, ScanCodes::Pad4},
    {5, 0x06, ScanCodes::Pad5},
    {6, 0x07, ScanCodes::Pad6},
    {7, 0x08, ScanCodes::Pad7},
    {8, 0x09, ScanCodes::Pad8},
    {9, 0x0A, ScanCodes::Pad9},
}};

// Latches this sample's direction or digit into the pad values and applies the hold and repeat
// rules; called every frame and on every key event.
void SamplePadState(TGameState& state, TPadDevice& device);

// Records a drawn frame's input code in the history; a delivered input sets the hold to 3.
// Returns the code (-1 when nothing was delivered).
int32_t RecordFrameInput(TGameState& state);

// After the frame is presented: clears the latched values and counts the hold down.
void FinishFrameInput(TGameState& state);

}  // namespace quorvanel
