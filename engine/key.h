// The keys the game reads: digits, End and the device's Back key.
#pragma once

#include <cstdint>

namespace torva {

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
};

inline constexpr int kKeyCount = static_cast<int>(Key::Back) + 1;

}  // namespace torva
