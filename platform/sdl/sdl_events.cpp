// Making SDL events of each kind the game reads and queueing them.
#include "platform/sdl/sdl_events.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace torva {
namespace {

// Builds the events a mouse, finger, key or window would give and puts them on SDL's queue, where
// a later poll finds them. The plain functions fill a zeroed event and hand it to Push, which
// throws on a negative result; 0, an event dropped by a filter, passes quietly. VirtualController
// takes another way: it attaches a virtual joystick and changes its state, leaving the events to
// SDL.
void Push(SDL_Event e) {
  if (SDL_PushEvent(&e) < 0)
    throw std::runtime_error(std::string("SDL refused an event: ") + SDL_GetError());
}

Sint32 Whole(float v) {
  return static_cast<Sint32>(std::lround(v));
}

}  // namespace

// The zeroed which field is not SDL_TOUCH_MOUSEID, so SdlGame takes the motion for a real mouse's.
void PushMouseMotion(Vector2 window) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = Whole(window.x);
  e.motion.y = Whole(window.y);
  Push(e);
}

void PushMouseButton(Vector2 window, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = Whole(window.x);
  e.button.y = Whole(window.y);
  Push(e);
}

// The fractions go through unchanged; SdlGame multiplies them by the window's size.
void PushFinger(FingerPhase phase, std::int64_t finger, Vector2 normalized) {
  SDL_Event e{};
  e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN
           : phase == FingerPhase::Up ? SDL_FINGERUP
                                      : SDL_FINGERMOTION;
  e.tfinger.fingerId = finger;
  e.tfinger.x = normalized.x;
  e.tfinger.y = normalized.y;
  e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
  Push(e);
}

// Queues the press and the release together, reusing one event. Shift is set just as a modifier on
// it, with no Shift key press queued, and repeat stays 0, since SdlGame skips repeats.
void PushKeyPress(std::string_view name, bool shift) {
  const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
  if (code == SDLK_UNKNOWN)
    throw std::invalid_argument("PushKeyPress: SDL knows no key named '" + std::string(name) + "'");
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = code;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
  Push(e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  Push(e);
}

void PushMouseWheel(float notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.preciseY = notches;
  // The whole count loses fractions that preciseY keeps: 0.25 notches gives y 0, and SdlGame reads
  // preciseY.
  e.wheel.y = Whole(notches);
  Push(e);
}

struct VirtualController::Impl {
  struct JoystickCloser {
    void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
  };
  int index = -1;
  std::unique_ptr<SDL_Joystick, JoystickCloser> joystick;
};

VirtualController::VirtualController() : impl_(std::make_unique<Impl>()) {
  impl_->index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (impl_->index < 0)
    throw std::runtime_error(std::string("SDL attached no virtual controller: ") + SDL_GetError());
  impl_->joystick.reset(SDL_JoystickOpen(impl_->index));
  if (impl_->joystick == nullptr) {
    // The reason is copied before detaching, which may replace SDL's error. Detaching is done here
    // because the destructor does not run when a constructor throws.
    const std::string why = SDL_GetError();
    SDL_JoystickDetachVirtual(impl_->index);
    throw std::runtime_error("SDL cannot open its virtual controller: " + why);
  }
}

VirtualController::~VirtualController() {
  // The joystick is closed before its device is taken away.
  impl_->joystick.reset();
  SDL_JoystickDetachVirtual(impl_->index);
}

// Changes the joystick's state and queues nothing itself; SDL makes the button event when it next
// updates its joysticks, as polling does.
void VirtualController::SetButton(std::string_view name, bool down) {
  const SDL_GameControllerButton button =
      SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID)
    throw std::invalid_argument("VirtualController: SDL knows no button named '" +
                                std::string(name) + "'");
  // The virtual controller's buttons are numbered as SDL's controller buttons (its own mapping).
  if (SDL_JoystickSetVirtualButton(impl_->joystick.get(), button, down ? 1 : 0) != 0)
    throw std::runtime_error(std::string("SDL refused a button: ") + SDL_GetError());
}

// SdlGame answers a loss by pausing the engine and a gain by resuming it.
void PushWindowFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
}

void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
}

}  // namespace torva
