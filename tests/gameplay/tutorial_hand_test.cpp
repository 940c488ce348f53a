// The tutorial hand of the first practice levels points the hint out: its fingertip rests on the
// car the hint names, glides to the cells that car should go to and comes back, and moves on to
// the next hint once the player has made the slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/tutorial_hand.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// Block 1 down two rows, then the car out.
constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

class TutorialHandTest : public GameSceneTest {
 protected:
  // The world point under the hand's fingertip as the frame draws it; none when it is not drawn.
  std::optional<Vector2> Fingertip() const {
    const DisplayItem* item = game->display_list().FindByObject("TutorialHand");
    if (item == nullptr) return std::nullopt;
    GameObject& hand = *game->engine().Find("TutorialHand");
    const Vector2 tip = hand.GetComponent<TutorialHand>()->fingertip;
    const Vector3 scale = hand.transform().local_scale();
    return Vector2{item->rect.x + tip.x * scale.x, item->rect.Top() + tip.y * scale.y};
  }
  // The cells a block covers, in world units.
  Rect Cells(const Block& b) const {
    const Vector3 p = controller().GetBlockPosition(b);
    const float across = b.IsHorizontal() ? static_cast<float>(b.Length) : 1;
    const float down = b.IsHorizontal() ? 1 : static_cast<float>(b.Length);
    return Rect::FromEdges(p.x, p.y - down * kCell, p.x + across * kCell, p.y);
  }
  // Where the fingertip rests, frame by frame over a loop and a half: 'c' on the car, 't' on its
  // target, each stretch written once (the way between them is left out).
  std::string Loop(const Block& car, const Block& target) {
    std::string seen;
    for (int frame = 0; frame < static_cast<int>(TutorialHand::kPeriod * 90); ++frame) {
      game->RunFrames(1);
      const std::optional<Vector2> tip = Fingertip();
      if (!tip) throw std::runtime_error("the hand is not drawn");
      const char at = Cells(car).Contains(*tip) ? 'c' : Cells(target).Contains(*tip) ? 't' : '-';
      if (at != '-' && (seen.empty() || seen.back() != at)) seen += at;
    }
    return seen;
  }
};

TEST_F(TutorialHandTest, PointsFromTheHintedCarToItsCellsAndBackThenFollowsTheNextHint) {
  WriteLevel(2, kTwoMoves, 2);
  Play(Difficulty::PRACTICE, 2);
  Block blocker = BoardBlock(1), below = blocker;
  below.Row = 3;
  EXPECT_EQ(Loop(blocker, below), "ctct");

  Slide(1, 2);
  ASSERT_EQ(BoardBlock(1).Row, 3);
  // The next hint is the player's car, out through the exit.
  Block car = BoardBlock(0), out = car;
  out.Column = 4;
  EXPECT_EQ(Loop(car, out), "ctct");
}

TEST_F(TutorialHandTest, IsNotShownAfterTheSixthPracticeLevelNorInOtherDifficulties) {
  for (const auto& [difficulty, level] :
       {std::pair{Difficulty::PRACTICE, 6}, std::pair{Difficulty::EASY, 2}}) {
    WriteLevel(level, kTwoMoves, 2);
    Play(difficulty, level);
    game->RunSeconds(1);
    EXPECT_EQ(Fingertip(), std::nullopt) << DifficultyName(difficulty) << " " << level;
  }
}

}  // namespace
}  // namespace torva::testing
