// The keys the game reads: digits, End and the device's Back key, and the keys of play without
// a pointer (focus, arrows, press, page and scroll).
#pragma once

#include <cstdint>

namespace torva {

// The numbers are what the web page passes for each key (platform/web/torva_web.js), so new
// keys go at the end.
enum class Key : std::uint8_t {
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  End,
  Back,  // the phone's back key; Escape on a desktop
  Tab,
  // Shift+Tab as one key: input reports what went down in a frame, not what is held, and a
  // game controller's shoulder button gives it without any Shift.
  ShiftTab,
  Left,
  Right,
  Up,
  Down,
  Enter,
  Space,
  PageUp,
  PageDown,
  Home,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Home) + 1;

}  // namespace torva
