#pragma once

#include "rules/game_state.h"
#include "rules/sound_player.h"
#include "view/canvas.h"

namespace quorvanel {

// The pad's entries, each of which can hold two keys: the buttons first (0-9 are the digits),
// then the directions, then the diagonals, which press both of their directions.
namespace PadEntries {
inline constexpr int ButtonCount = 32;
inline constexpr int Up = 32;
inline constexpr int Down = 33;
inline constexpr int Left = 34;
inline constexpr int Right = 35;
inline constexpr int UpLeft = 36;
inline constexpr int UpRight = 37;
inline constexpr int DownLeft = 38;
inline constexpr int DownRight = 39;
}  // namespace PadEntries

inline constexpr int PadEntryCount = PadEntries::DownRight + 1;

// The four things the game needs of the machine it runs on. The SDL window implements them for
// play, the headless runner and the tests with scripted and recording stand-ins.

// The input device: keyboard keys assigned to pad entries, plus the first game controller.
class TPadDevice {
 public:
  virtual ~TPadDevice() = default;
  // Puts a keyboard scan code (the classic PC set 1 codes, 0 = none) into slot 0 or 1 of a
  // pad entry (PadEntries).
  virtual void AssignKey(int slot, int entry, int scanCode) = 0;
  // Reads the devices, the game controller first and then the keyboard.
  virtual void Update() = 0;
  // The sign of the X and Y axes as last read: -1, 0 or +1.
  virtual int AxisX() const = 0;
  virtual int AxisY() const = 0;
  // Whether button 0 to PadEntries::ButtonCount - 1 was pressed at the last read.
  virtual bool Button(int button) const = 0;
};

// The 600 x 400 drawing surface of the window.
class TSurface {
 public:
  virtual ~TSurface() = default;
  // False while the surface cannot be drawn on (not yet shown, minimised, lost).
  virtual bool CanDraw() = 0;
  virtual TCanvas& Canvas() = 0;
  // The game painted inside this rectangle of the canvas since the frame was last handed on;
  // told before each Present, once for every part painted. A frame told of nothing is the one
  // handed on last.
  virtual void NoteDrawn(const TRect& area) { (void)area; }
  // Hands the finished frame to the screen.
  virtual void Present() = 0;
};

// Where the progress record is kept between games.
class TProgressStore {
 public:
  virtual ~TProgressStore() = default;
  // Puts the kept record over `record`, or the defaults where none can be had.
  virtual void Load(TProgressRecord& record) = 0;
  // Keeps the record; false (and the reason told) if it could not.
  virtual bool Save(const TProgressRecord& record) = 0;
};

}  // namespace quorvanel
