/*
 * Feeds a single SDL controller into the key pad. Each poll refreshes the devices, lets go of one
 * that was unplugged, opens another if none is held, and hands a whole new reading to
 * SetController. At most one of GamePad and Joystick is set, and that one picks the reader.
 * Polling does nothing until StartController succeeds, and the destructor closes the device before
 * shutting its subsystem down.
 */
#include "platform/sdl_pad.h"

namespace quorvanel {

namespace {
constexpr int ReadButtons = 10;

// A pressed D-pad pair pushes its axis fully over; both or neither leave the stick's value.
int32_t Deflect(int32_t stick, bool negative, bool positive) {
  if (negative == positive) return stick;
  return negative ? -AxisFull : AxisFull;
}
}  // namespace

void TSdlPad::StartController() {
  // SDL counts subsystem starts, so a repeated call must not add one that the destructor's single
  // quit would leave over.
  if (Available) return;
  // Without a controller subsystem the keyboard alone drives the game.
  Available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!Available) return;
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
  OpenFirst();
}

TSdlPad::~TSdlPad() {
  Close();
  if (Available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool TSdlPad::InUseAttached() const {
  if (GamePad != nullptr) return SDL_GameControllerGetAttached(GamePad) == SDL_TRUE;
  if (Joystick != nullptr) return SDL_JoystickGetAttached(Joystick) == SDL_TRUE;
  return false;
}

void TSdlPad::OpenFirst() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (SDL_IsGameController(index)) {
      GamePad = SDL_GameControllerOpen(index);
      // A mapped pad that fails to open is tried again as a raw joystick at the same index before
      // the next device gets its turn.
      if (GamePad != nullptr) return;
    }
    Joystick = SDL_JoystickOpen(index);
    if (Joystick != nullptr) return;
  }
}

void TSdlPad::Close() {
  if (GamePad != nullptr) SDL_GameControllerClose(GamePad);
  if (Joystick != nullptr) SDL_JoystickClose(Joystick);
  GamePad = nullptr;
  Joystick = nullptr;
}

TKeyPad::TController TSdlPad::ReadGamePad() const {
  TController state;
  state.Connected = true;
  const auto pressed = [this](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(GamePad, button) != 0;
  };
  state.X =
      Deflect(SDL_GameControllerGetAxis(GamePad, SDL_CONTROLLER_AXIS_LEFTX),
              pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT), pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  state.Y =
      Deflect(SDL_GameControllerGetAxis(GamePad, SDL_CONTROLLER_AXIS_LEFTY),
              pressed(SDL_CONTROLLER_BUTTON_DPAD_UP), pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  for (int button = 0; button < ReadButtons; ++button) {
    // SDL's button number doubles as the bit number: A (0) sets bit 0, the left shoulder (9) sets
    // bit 9. The D-pad starts at 11, so it moves the axes only.
    if (pressed(static_cast<SDL_GameControllerButton>(button))) state.Buttons |= 1u << button;
  }
  return state;
}

TKeyPad::TController TSdlPad::ReadJoystick() const {
  TController state;
  state.Connected = true;
  const int axes = SDL_JoystickNumAxes(Joystick);
  // A device without this axis counts as centred.
  const int32_t stickX = axes > 0 ? SDL_JoystickGetAxis(Joystick, 0) : 0;
  const int32_t stickY = axes > 1 ? SDL_JoystickGetAxis(Joystick, 1) : 0;
  const Uint8 hat = SDL_JoystickNumHats(Joystick) > 0 ? SDL_JoystickGetHat(Joystick, 0) : 0;
  state.X = Deflect(stickX, (hat & SDL_HAT_LEFT) != 0, (hat & SDL_HAT_RIGHT) != 0);
  state.Y = Deflect(stickY, (hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_DOWN) != 0);
  const int buttons = SDL_JoystickNumButtons(Joystick);
  for (int button = 0; button < ReadButtons && button < buttons; ++button) {
    if (SDL_JoystickGetButton(Joystick, button) != 0) state.Buttons |= 1u << button;
  }
  return state;
}

void TSdlPad::PollController() {
  if (!Available) return;
  // Also notices devices that came or went since the last call.
  SDL_GameControllerUpdate();
  // Closing comes before the search below, so one poll can both drop an unplugged device and open
  // its replacement.
  if ((GamePad != nullptr || Joystick != nullptr) && !InUseAttached()) Close();
  if (GamePad == nullptr && Joystick == nullptr) OpenFirst();
  if (GamePad != nullptr) {
    SetController(ReadGamePad());
  } else if (Joystick != nullptr) {
    SetController(ReadJoystick());
  } else {
    // The default state is still handed over, so that the last reading before unplugging does not
    // stand.
    SetController({});
  }
}

}  // namespace quorvanel
