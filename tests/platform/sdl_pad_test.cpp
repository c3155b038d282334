/*
 * Plugs virtual SDL controllers in and out and checks the buttons, axes and connection state that
 * TSdlPad reports. What a test sets on a controller reaches the pad at the pad's next update, so
 * each check follows a Sample or a session tick. The fixture tests start SDL with its controller
 * part alone; the last test opens a window and drives a whole session. In both, the controllers
 * must be gone before SDL_Quit, because unplugging calls into SDL.
 */
#include "platform/sdl_pad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "files/progress_store.h"
#include "platform/game_window.h"
#include "platform/window_surface.h"
#include "session/session.h"
#include "shell/game.h"
#include "sim_devices.h"
#include "test_support.h"

namespace quorvanel {
namespace {

constexpr int ButtonA = SDL_CONTROLLER_BUTTON_A;
constexpr int ButtonX = SDL_CONTROLLER_BUTTON_X;

// A game controller made up by SDL, plugged in and out at will.
class TVirtualPad {
 public:
  // A failed attach or open leaves Joystick null, which the tests catch through Plugged(). The
  // instance id is kept because device indices shift: with two controllers at 0 and 1, detaching
  // the first moves the second to 0.
  TVirtualPad() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return;
    Joystick = SDL_JoystickOpen(index);
    if (Joystick != nullptr) Id = SDL_JoystickInstanceID(Joystick);
  }
  ~TVirtualPad() { Unplug(); }
  TVirtualPad(const TVirtualPad&) = delete;
  TVirtualPad& operator=(const TVirtualPad&) = delete;

  bool Plugged() const { return Joystick != nullptr; }
  // Needs a plugged controller, as Stick does: Joystick goes to SDL unchecked. SDL holds the new
  // value back until its next joystick update.
  void Press(int button, bool down) {
    SDL_JoystickSetVirtualButton(Joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Stick(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(Joystick, axis, value); }
  // Can be called twice: the null check makes the destructor's call do nothing after a test has
  // unplugged by hand.
  void Unplug() {
    if (Joystick == nullptr) return;
    SDL_JoystickClose(Joystick);
    Joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == Id) SDL_JoystickDetachVirtual(index);
    }
  }

 private:
  SDL_Joystick* Joystick = nullptr;
  SDL_JoystickID Id = -1;
};

class SdlPadTest : public ::testing::Test {
 protected:
  // The hints are set before SDL_Init so that they already hold when SDL starts its joystick
  // drivers.
  void SetUp() override {
    // Only the made-up controllers: none of the machine's own devices.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint("SDL_JOYSTICK_DISABLE_UDEV", "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  // Runs after the test body's locals are destroyed, so their Unplug calls still find SDL running.
  void TearDown() override { SDL_Quit(); }

  static void Sample(TSdlPad& pad) { pad.Update(); }
};

TEST_F(SdlPadTest, AControllerPluggedInAfterStartIsReadAtOnce) {
  TSdlPad pad;
  pad.StartController();
  Sample(pad);
  EXPECT_FALSE(pad.ControllerState().Connected);

  TVirtualPad controller;
  ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
  controller.Press(ButtonA, true);
  controller.Stick(SDL_CONTROLLER_AXIS_LEFTX, -AxisFull);
  // This one update must take in both the new controller and what it already holds.
  Sample(pad);
  EXPECT_TRUE(pad.ControllerState().Connected);
  EXPECT_TRUE(pad.Button(0));
  EXPECT_EQ(pad.AxisX(), -1);
}

TEST_F(SdlPadTest, UnpluggingLetsGoOfEverythingHeldAndPluggingAgainIsReadAtOnce) {
  TSdlPad pad;
  pad.StartController();
  {
    TVirtualPad controller;
    ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
    controller.Press(ButtonX, true);
    controller.Stick(SDL_CONTROLLER_AXIS_LEFTY, AxisFull);
    Sample(pad);
    ASSERT_TRUE(pad.Button(2));
    ASSERT_EQ(pad.AxisY(), 1);
    // Button and stick are still held here, so the pad itself has to let go of them.
    controller.Unplug();
    Sample(pad);
    EXPECT_FALSE(pad.ControllerState().Connected);
    EXPECT_FALSE(pad.Button(2));
    EXPECT_EQ(pad.AxisY(), 0);
    EXPECT_EQ(pad.ControllerState().Buttons, 0u);
  }
  TVirtualPad again;
  ASSERT_TRUE(again.Plugged()) << SDL_GetError();
  again.Press(ButtonA, true);
  Sample(pad);
  EXPECT_TRUE(pad.ControllerState().Connected);
  EXPECT_TRUE(pad.Button(0));
}

TEST_F(SdlPadTest, TheFirstControllerConnectedIsReadUntilItGoes) {
  TSdlPad pad;
  pad.StartController();
  TVirtualPad first;
  ASSERT_TRUE(first.Plugged()) << SDL_GetError();
  // Lets the pad take the first controller before the second exists; without this update both
  // would turn up together.
  Sample(pad);
  TVirtualPad second;
  ASSERT_TRUE(second.Plugged()) << SDL_GetError();
  second.Press(ButtonX, true);
  Sample(pad);
  EXPECT_FALSE(pad.Button(2)) << "the second controller was read";
  first.Press(ButtonA, true);
  Sample(pad);
  EXPECT_TRUE(pad.Button(0));

  first.Unplug();
  // X on the second controller has been held all along, so one update must drop A and show button
  // 2.
  Sample(pad);
  EXPECT_FALSE(pad.Button(0));
  EXPECT_TRUE(pad.Button(2)) << "the remaining controller is not read";
}

TEST_F(SdlPadTest, TheKeyboardStillWorksBesideAController) {
  TSdlPad pad;
  pad.StartController();
  // Entry 5 keeps the key apart from the controller's A, which is button 0.
  pad.AssignKey(0, 5, ScanCodes::Main5);
  TVirtualPad controller;
  ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
  controller.Press(ButtonA, true);
  pad.KeyDown(ScanCodes::Main5);
  Sample(pad);
  EXPECT_TRUE(pad.Button(0));
  EXPECT_TRUE(pad.Button(5));
}

// The whole game in an SDL window (SDL's invisible driver) with a controller plugged in only
// once the title runs: its button starts a game, and unplugging it with the stick held stops
// the walking.
TEST(SdlPadGameTest, AControllerPluggedInDuringTheGameDrivesIt) {
  testing::TTempDir dir;
  testing::SetEnvironment("SDL_VIDEODRIVER", "dummy");
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  // The invisible driver never gives its window the focus, and SDL drops controller presses
  // while no window of the program has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  std::string whyNot;
  SDL_Window* window = OpenGameWindow(1, whyNot);
  // Unset before the assertion, so a failed open does not leave the variable to later tests.
  testing::UnsetEnvironment("SDL_VIDEODRIVER");
  ASSERT_NE(window, nullptr) << whyNot;
  {
    // This block ends before the window is destroyed and SDL quits, so the pad, surface and
    // controller go first.
    TSdlPad pad;
    pad.StartController();
    pad.StartController();
    TRecordingSoundPlayer sound;
    TWindowSurface surface(window);
    TFileProgressStore store(dir.Path / "quorvanel.dat", std::cerr);
    TSession session(pad, sound, surface, store, {5, TLanguage::Japanese});
    TGame& game = session.Game;
    for (int i = 0; i < 10; ++i) session.Tick();
    ASSERT_FALSE(game.State.InGame);

    TVirtualPad controller;
    ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
    controller.Press(SDL_CONTROLLER_BUTTON_B, true);
    session.Tick();
    // Released again so that the button is not still held once the game runs.
    controller.Press(SDL_CONTROLLER_BUTTON_B, false);
    session.Tick();
    EXPECT_TRUE(game.State.InGame) << "button 1 did not start a game";

    controller.Stick(SDL_CONTROLLER_AXIS_LEFTY, AxisFull);
    session.Tick();
    EXPECT_EQ(game.State.InputHistory[0], 11);
    controller.Unplug();
    // Every one of the eight ticks is checked, so a direction that came back later would fail too.
    for (int i = 0; i < 8; ++i) {
      session.Tick();
      EXPECT_EQ(game.State.InputHistory[0], -1) << "the unplugged stick is still held";
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace quorvanel
