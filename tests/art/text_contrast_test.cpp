// Every text the scenes draw reads on what lies under it: 4.5 : 1 or better against the images
// beneath its centre, laid over the black the screen is cleared to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display_list.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "scenes/game_scenes.h"

namespace torva::testing {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

double Linear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Contains(const Rect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

// What shows under a text's centre: the canvas images drawn before it, blended in turn over
// black. A sprite's face under a caption is white, so a tinted sprite shows its tint.
Rgb Beneath(const std::vector<DisplayItem>& items, std::size_t text) {
  const DisplayItem& t = items[text];
  const float cx = t.rect.x + t.rect.width / 2, cy = t.rect.y + t.rect.height / 2;
  Rgb c;
  for (std::size_t i = 0; i < text; ++i) {
    const DisplayItem& item = items[i];
    if (item.kind != DisplayItem::Kind::Image || item.space != DisplayItem::Space::Canvas ||
        item.order != t.order || !Contains(item.rect, cx, cy))
      continue;
    const double a = item.alpha;
    c = {c.r * (1 - a) + item.color.r * a, c.g * (1 - a) + item.color.g * a,
         c.b * (1 - a) + item.color.b * a};
  }
  return c;
}

// Texts under 4.5 : 1, one line each.
std::string Unreadable(const DisplayList& list) {
  const std::vector<DisplayItem> items(list.items().begin(), list.items().end());
  std::ostringstream out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DisplayItem& t = items[i];
    if (t.kind != DisplayItem::Kind::Text || t.name.empty() || t.alpha <= 0) continue;
    const Rgb fg{t.color.r, t.color.g, t.color.b};
    const Rgb bg = Beneath(items, i);
    const double ratio = Contrast(fg, bg);
    if (ratio < 4.5)
      out << t.object << " \"" << t.name << "\": " << ratio << " : 1 on (" << bg.r << ", " << bg.g
          << ", " << bg.b << ")\n";
  }
  return out.str();
}

struct Screen {
  const char* scene;
  std::vector<const char*> presses;  // buttons clicked in turn, each followed by a second of play
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.scene;
  for (const char* p : s.presses) *os << " > " << p;
}

class TextContrastTest : public ::testing::TestWithParam<Screen> {};

TEST_P(TextContrastTest, EveryTextReadsOnWhatLiesUnderIt) {
  HeadlessGame::Options options;
  options.resources_root = TORVA_RESOURCES_DIR;
  HeadlessGame game(options);
  RegisterGameScenes(game.engine().scenes());
  game.Boot(GetParam().scene);
  game.RunFrames(60);
  for (const char* press : GetParam().presses) {
    Button* found = nullptr;
    for (Button* b : game.engine().FindComponents<Button>(false))
      if (b->game_object().name() == press) found = b;
    ASSERT_NE(found, nullptr) << "no button " << press << " shown";
    found->Click();
    game.RunFrames(60);
  }
  std::size_t texts = 0;
  for (const DisplayItem& item : game.display_list().items())
    texts += item.kind == DisplayItem::Kind::Text && !item.name.empty() ? 1 : 0;
  ASSERT_GT(texts, 0u) << "the screen drew no text";
  EXPECT_EQ(Unreadable(game.display_list()), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrastTest,
                         ::testing::Values(Screen{"Menu", {}}, Screen{"Menu", {"ButtonLevels"}},
                                           Screen{"Menu", {"ButtonLevels", "ButtonEASY"}},
                                           Screen{"GameLevel", {}}, Screen{"RateUs", {}}));

}  // namespace
}  // namespace torva::testing
