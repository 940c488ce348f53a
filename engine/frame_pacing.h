// When a real-time front end begins its next frame: never sooner than 1/60 s after the last one
// began (a present that blocks on vsync has taken that time already, so nothing is held then),
// and while the picture is at rest at the first event, or when the engine next needs a frame.
#pragma once

namespace torva {

struct FramePacing {
  static constexpr double kFrameSeconds = 1.0 / 60;
  // The longest wait at rest: shorter than the frame clamp, so game time keeps up with the
  // clock, and short enough that the daily countdown and a component's own timing stay close.
  static constexpr double kRestSeconds = 0.05;

  double hold = 0;  // seconds to sleep whatever comes
  double wait = 0;  // then seconds to wait for an event, which ends the wait at once

  // since_began: seconds since the frame just done began; unchanged: it painted nothing new;
  // idle: the engine's IdleSeconds after it.
  static FramePacing After(double since_began, bool unchanged, double idle);
};

}  // namespace torva
