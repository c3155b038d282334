#pragma once

#include <SDL.h>

#include "shell/key_pad.h"

namespace quorvanel {

// The key pad fed by the window's key events, with the first game controller read through SDL:
// the game-controller mapping where SDL knows the pad, the raw joystick otherwise.
class TSdlPad : public TKeyPad {
 public:
  TSdlPad();
  ~TSdlPad() override;
  TSdlPad(const TSdlPad&) = delete;
  TSdlPad& operator=(const TSdlPad&) = delete;

  // Hot-plug: a device came (opened if no controller is in use) or went (instance id).
  void DeviceAdded();
  void DeviceRemoved(SDL_JoystickID instance);

  void PollController() override;

 private:
  void OpenFirst();
  void Close();
  TController ReadGamePad() const;
  TController ReadJoystick() const;

  bool Available = false;
  SDL_GameController* GamePad = nullptr;
  SDL_Joystick* Joystick = nullptr;
  SDL_JoystickID Instance = -1;
};

}  // namespace quorvanel
