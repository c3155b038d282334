#pragma once

#include <SDL.h>

#include "shell/key_pad.h"

namespace quorvanel {

// The key pad fed by the window's key events, with the first game controller read through SDL:
// the game-controller mapping where SDL knows the pad, the raw joystick otherwise.
//
// The controller is read, and looked for, whenever the pad is sampled; SDL posts no controller
// events at all. While any were enabled with a device attached, SDL could not sleep in its
// event wait and polled every millisecond instead, over ten times the whole game's idle CPU.
class TSdlPad : public TKeyPad {
 public:
  // The keyboard works at once; the controller only after StartController.
  TSdlPad() = default;
  ~TSdlPad() override;
  TSdlPad(const TSdlPad&) = delete;
  TSdlPad& operator=(const TSdlPad&) = delete;

  // Starts SDL's controller support and opens the first controller. The scan for devices
  // takes a while, so the window calls this only once its first frame is on screen.
  void StartController();

  // Refreshes the devices, follows plugging and unplugging, and reads the one in use.
  void PollController() override;

 private:
  bool InUseAttached() const;
  void OpenFirst();
  void Close();
  TController ReadGamePad() const;
  TController ReadJoystick() const;

  bool Available = false;
  SDL_GameController* GamePad = nullptr;
  SDL_Joystick* Joystick = nullptr;
};

}  // namespace quorvanel
