#include "platform/web/web_pad.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/web/web_input.h"

namespace quorvanel {

namespace {

EM_BOOL OnGamepad(int type, const EmscriptenGamepadEvent* event, void* data) {
  auto& attached = *static_cast<uint32_t*>(data);
  const uint32_t bit = 1u << (static_cast<uint32_t>(event->index) % 32);
  if (type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED) {
    attached |= bit;
  } else {
    attached &= ~bit;
  }
  return EM_FALSE;
}

}  // namespace

void TWebPad::Watch() {
  // A browser without the Gamepad API has no such events; its pads are never read.
  emscripten_set_gamepadconnected_callback(&Attached, EM_TRUE, &OnGamepad);
  emscripten_set_gamepaddisconnected_callback(&Attached, EM_TRUE, &OnGamepad);
}

void TWebPad::PollController() {
  // No pad, nothing to ask the browser, whose gamepad list is slow to read.
  if (Attached == 0) {
    SetController({});
    return;
  }
  // Browsers without the Gamepad API (or pages not allowed it) leave the keyboard alone.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    SetController({});
    return;
  }
  const int count = emscripten_get_num_gamepads();
  for (int index = 0; index < count; ++index) {
    EmscriptenGamepadEvent state;
    if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS) continue;
    if (!state.connected) continue;
    TGamepadSample sample;
    sample.StandardMapping = std::strcmp(state.mapping, "standard") == 0;
    sample.Axes = std::min(state.numAxes, TGamepadSample::MaxAxes);
    sample.Buttons = std::min(state.numButtons, TGamepadSample::MaxButtons);
    for (int axis = 0; axis < sample.Axes; ++axis) {
      sample.Axis[static_cast<std::size_t>(axis)] = state.axis[axis];
    }
    for (int button = 0; button < sample.Buttons; ++button) {
      sample.Pressed[static_cast<std::size_t>(button)] = state.digitalButton[button] != 0;
    }
    SetController(ControllerFromGamepad(sample));
    return;
  }
  SetController({});
}

}  // namespace quorvanel
