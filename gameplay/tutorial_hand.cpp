// The tutorial hand's loop over the hint's slide.
#include "gameplay/tutorial_hand.h"

#include <cmath>

#include "core/fewest_slides.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "gameplay/game_controller.h"

namespace torva {
namespace {

// The middle of a block in world units, with the board's top-left corner and cell size.
Vector2 Middle(const Block& b, Vector2 top_left, float cell) {
  // Rows count downwards while world y grows upwards, hence the subtraction. A horizontal block of
  // length 3 at column 1, row 2, with cell size 1 and the corner at (0, 0), has its middle at
  // (2.5, -2.5).
  const float length = static_cast<float>(b.Length);
  const float across = b.IsHorizontal() ? length : 1, down = b.IsHorizontal() ? 1 : length;
  return {top_left.x + cell * (static_cast<float>(b.Column) + across / 2),
          top_left.y - cell * (static_cast<float>(b.Row) + down / 2)};
}

}  // namespace

Vector2 TutorialHand::PointAt(float seconds, Vector2 from, Vector2 to) {
  // One period lasts 2.6 seconds: rest until 0.4, glide until 1.3, rest until 1.7, glide back
  // until 2.6. At 0.85 the glide is half done, so the point lies midway.
  float t = std::fmod(seconds, kPeriod);
  // fmod keeps the sign of its input, so a negative time is lifted into the period: -0.1 becomes
  // 2.5.
  if (t < 0) t += kPeriod;
  float progress = 0;
  if (t < kHold)
    progress = 0;
  else if (t < kHold + kGlide)
    progress = Evaluate(Ease::InOutSine, (t - kHold) / kGlide);
  else if (t < 2 * kHold + kGlide)
    progress = 1;
  else
    progress = 1 - Evaluate(Ease::InOutSine, (t - 2 * kHold - kGlide) / kGlide);
  return {from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress};
}

bool TutorialHand::FollowTheBoard(const GameController& c) {
  const LevelPlay& level = c.Level();
  // Both the start board and the slides are compared, so a new level, a move or an undo each bring
  // a new search. known_ forces the first search, when there is nothing yet to compare with.
  if (known_ && level.Start() == start_ && level.Slides() == slides_) return false;
  known_ = true;
  start_ = level.Start();
  slides_ = level.Slides();
  // The plan without LevelPlay::Hint's log line: it is the hint button's to say there is no way.
  hint_.reset();
  if (!level.IsSolved()) {
    FewestSlides search(FewestSlides::kHintRoom);
    const BoardSolution plan = search.Solve(level.Current());
    // Entry 1 is the board after the plan's first slide, and SlideTo turns it into the slide that
    // leads there. A plan with fewer than two entries holds no slide, so hint_ stays empty.
    if (plan.Moves && plan.Moves->size() >= 2) hint_ = level.SlideTo((*plan.Moves)[1]);
  }
  return true;
}

void TutorialHand::Update() {
  const GameController* c = controller.get();
  auto* renderer = GetComponent<SpriteRenderer>();
  if (c == nullptr || renderer == nullptr) return;
  if (!c->Level().Current().Blocks) {  // no level loaded: nothing to point at
    // Forgetting the board makes the next loaded one count as changed even if it equals the last,
    // which brings back the loop and the sprite switched off here.
    known_ = false;
    loop_.Stop();
    renderer->SetEnabled(false);
    return;
  }
  // An unchanged board keeps its running loop; restarting it each frame would hold the hand at its
  // first point.
  if (!FollowTheBoard(*c)) return;
  // The old loop ends before a new one starts, or two routines would both be placing the hand.
  loop_.Stop();
  renderer->SetEnabled(hint_.has_value());
  if (!hint_) return;
  const float cell = c->boxSize / 100;
  const Block car = c->Level().Current().BlockAt(hint_->Index);
  // The target is a copy of the car with only its sliding axis changed: To is a column for a
  // horizontal car and a row for a vertical one.
  Block there = car;
  (car.IsHorizontal() ? there.Column : there.Row) = hint_->To;
  loop_ =
      StartRoutine(Loop(Middle(car, c->LeftTopPos(), cell), Middle(there, c->LeftTopPos(), cell)));
}

Routine TutorialHand::Loop(Vector2 from, Vector2 to) {
  const float start = engine().time().time();
  while (true) {
    const float t = std::fmod(engine().time().time() - start, kPeriod);
    // Placed before waiting, so one placement serves a whole rest. Waking at 0.1 sleeps the
    // remaining 0.3 seconds, while a glide places the hand again every frame.
    Place(PointAt(t, from, to));
    if (t < kHold)
      co_await WaitSeconds{kHold - t};
    else if (t >= kHold + kGlide && t < 2 * kHold + kGlide)
      co_await WaitSeconds{2 * kHold + kGlide - t};
    else
      co_await NextFrame{};
  }
}

void TutorialHand::Place(Vector2 point) {
  const Vector3 scale = transform().local_scale();
  // Moves the sprite's origin so that the fingertip, not the corner, lands on the point. At scale
  // 2, the default offset puts the origin at (0.72, -1.68) for the point (2, -2).
  transform().SetPosition({point.x - fingertip.x * scale.x, point.y - fingertip.y * scale.y, 0});
}

}  // namespace torva
