// The display list: what a frame draws, where, in which order.
#include <gtest/gtest.h>

#include "engine/headless/headless_game.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "tests/engine/scene_fixtures.h"

namespace torva {
namespace {

using namespace torva::testing;
using Kind = DisplayItem::Kind;

// The names of the drawn objects in drawing order, so that one comparison checks the order and
// also that nothing else was drawn.
std::vector<std::string> Objects(const DisplayList& list) {
  std::vector<std::string> out;
  for (const auto& i : list.items()) out.push_back(i.object);
  return out;
}

TEST(DisplayList, SpritesHangFromTheirTopLeftCornerAtOneHundredPixelsPerUnit) {
  HeadlessGame game;
  GameObject& o = AddBlock(game.engine(), "truck", {1, 2, 0}, 0, 200, 100);
  o.transform().SetLocalScale({2, 2, 1});
  auto* r = o.GetComponent<SpriteRenderer>();
  r->SetColor({0.7f, 0.7f, 0.7f, 0.5f});
  game.RunFrames(1);
  const DisplayItem* item = game.display_list().FindByObject("truck");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, Kind::Sprite);
  EXPECT_EQ(item->space, DisplayItem::Space::World);
  EXPECT_EQ(item->name, "Car");
  // 200 by 100 pixels are 2 by 1 units, doubled by the scale to 4 by 2. The position (1, 2) is the
  // top-left corner and the rect starts at the bottom, so its y is 2 - 2 = 0.
  EXPECT_EQ(item->rect, (Rect{1, 0, 4, 2}));
  EXPECT_EQ(item->color, (Color{0.7f, 0.7f, 0.7f, 0.5f}));
  EXPECT_EQ(item->alpha, 0.5f);
}

TEST(DisplayList, WorldByOrderThenCreationThenEachCanvasInHierarchyOrder) {
  HeadlessGame game;
  Engine& e = game.engine();
  // Made before everything else but given the higher sort order, so its popup can come last only
  // if the sort order outranks creation.
  GameObject& over = AddCanvas(e, "over");
  over.GetComponent<Canvas>()->SetSortOrder(1);
  AddWidget(e, over, "popup", {0, 0}, {10, 10}).AddComponent<Image>();
  AddBlock(e, "front", {0, 0, 0}, 2);
  AddBlock(e, "back-1", {0, 0, 0}, 0);
  // Shares order 0 with "back-1", so creation decides between the two. "front" was made earlier
  // than both and still follows them because of its order 2.
  AddBlock(e, "back-2", {0, 0, 0}, 0);
  GameObject& hud = AddCanvas(e, "hud");
  GameObject& label = AddWidget(e, hud, "label", {0, 0}, {300, 60});
  Text& text = label.AddComponent<Text>();
  text.SetText("EASY 5");
  text.SetFontSize(64);
  // A child of the label, so it is drawn after its parent and on top of it.
  AddWidget(e, label, "icon", {0, 0}, {10, 10}).AddComponent<Image>();
  // With order 9 it would follow "front" in the list if inactive objects were drawn.
  AddBlock(e, "hidden", {0, 0, 0}, 9).SetActive(false);
  game.RunFrames(1);
  EXPECT_EQ(Objects(game.display_list()),
            (std::vector<std::string>{"back-1", "back-2", "front", "label", "icon", "popup"}));
  const DisplayItem* t = game.display_list().FindText("EASY 5");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->font_size, 64);
  // The rect is measured from the bottom: 1860 + 60 = 1920, the top edge of the canvas.
  EXPECT_EQ(t->rect, (Rect{0, 1860, 300, 60}));
  EXPECT_EQ(game.display_list().Count(Kind::Image), 2u);
}

TEST(DisplayList, ACanvasOfNegativeOrderIsDrawnBehindTheWorld) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& hud = AddCanvas(e, "hud");
  AddWidget(e, hud, "button", {0, 0}, {10, 10}).AddComponent<Image>();
  AddBlock(e, "car", {0, 0, 0}, 0);
  // Both canvases are made after the car and the HUD, so only their negative orders can put them
  // first, the lowest one furthest back.
  for (const auto& [name, order] : {std::pair{"far", -20}, std::pair{"near", -1}}) {
    GameObject& back = AddCanvas(e, std::string(name) + "-canvas");
    back.GetComponent<Canvas>()->SetSortOrder(order);
    AddWidget(e, back, name, {0, 0}, {10, 10}).AddComponent<Image>();
  }
  game.RunFrames(1);
  EXPECT_EQ(Objects(game.display_list()),
            (std::vector<std::string>{"far", "near", "car", "button"}));
}

TEST(DisplayList, ContentOutsideAScrollViewportIsNotDrawn) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& canvas = AddCanvas(e);
  GameObject& view = AddWidget(e, canvas, "view", {0, 0}, {1080, 500});
  auto& scroll = view.AddComponent<ScrollView>();
  scroll.SetViewport(MakeRef(*view.GetComponent<RectTransform>()));
  GameObject& content = AddWidget(e, view, "content", {0, 0}, {1080, 2000});
  scroll.SetContent(MakeRef(*content.GetComponent<RectTransform>()));
  AddWidget(e, content, "row 1", {0, 0}, {1080, 200}).AddComponent<Image>();
  AddWidget(e, content, "row 5", {0, -1000}, {1080, 200}).AddComponent<Image>();
  game.RunFrames(1);
  EXPECT_EQ(Objects(game.display_list()), (std::vector<std::string>{"row 1"}));
  // The row lies wholly inside the viewport, from 0 to 200 of 500, and is still marked: the flag
  // tells that a viewport limits the item, not that part of it was cut off.
  EXPECT_TRUE(game.display_list().FindByObject("row 1")->clipped);
  // Content of 2000 in a view of 500 scrolls over 1500, so one half shows 750 to 1250. Row 5, from
  // 1000 to 1200, comes into view and row 1, from 0 to 200, leaves it.
  scroll.SetVerticalNormalizedPosition(0.5f);
  game.RunFrames(1);
  EXPECT_EQ(Objects(game.display_list()), (std::vector<std::string>{"row 5"}));
}

}  // namespace
}  // namespace torva
