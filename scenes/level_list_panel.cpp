// Scene data of the level list.
#include "scenes/level_list_panel.h"

#include <string>

#include "core/star_rating.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "localisation/difficulty_title.h"
#include "scenes/scene_widgets.h"
#include "screens/level_item.h"
#include "screens/levels_controller.h"
#include "screens/list_view_item_pool.h"

namespace torva {
namespace {

constexpr Color kButtonColour{0.337f, 0.706f, 0.914f, 1};  // sky blue; black numbers read on it
// Dark navy: the tick stands out from the sky blue and the yellow faces by lightness, not hue.
constexpr Color kMarkColour{0.078f, 0.129f, 0.239f, 1};
// A perfect solve's face; black numbers read on it too, and its crown tells it apart anyway.
constexpr Color kPerfectColour{0.941f, 0.894f, 0.259f, 1};  // yellow
constexpr float kListStar = 48;

// A rectangle along the top edge of its parent, as wide as the parent, growing downwards.
RectTransform& TopStrip(Engine& e, GameObject& parent, std::string name, float y) {
  GameObject& o = e.CreateObject(std::move(name), parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetAnchoredPosition({0, y});
  rt.SetSizeDelta({0, 0});
  return rt;
}

}  // namespace

LevelItem& BuildLevelRow(Engine& e, GameObject& parent) {
  const float size = LevelListLayout::kButtonSize;
  GameObject& row =
      Widget(e, parent, "LevelRow", {0.5f, 1}, {0, 0},
             {LevelListLayout::kViewportSize.x, LevelsController::kRowHeight}, {0.5f, 1});
  row.SetActive(false);
  auto& item = row.AddComponent<LevelItem>();
  item.StarFilled = Art(e, "StarFilled", 150, 150);
  item.StarEmpty = Art(e, "StarEmpty", 150, 150);
  item.ButtonColour = kButtonColour;
  item.PerfectColour = kPerfectColour;
  Ref<Button>* buttons[] = {&item.buttonLevel1, &item.buttonLevel2, &item.buttonLevel3,
                            &item.buttonLevel4};
  Ref<Text>* labels[] = {&item.textNumberLevel1, &item.textNumberLevel2, &item.textNumberLevel3,
                         &item.textNumberLevel4};
  Ref<GameObject>* marks[] = {&item.Confirm1, &item.Confirm2, &item.Confirm3, &item.Confirm4};
  for (int k = 0; k < LevelItem::kLevelsPerRow; ++k) {
    const std::string n = std::to_string(k + 1);
    Button& button = MakeButton(e, row, "buttonLevel" + n, {0.5f, 0.5f},
                                {LevelListLayout::kButtonX[k], 0}, {size, size}, "", kButtonColour);
    button.GetComponent<Image>()->SetSprite(Art(e, "LevelButton", 190, 190));
    *buttons[k] = MakeRef(button);
    Text& label = Label(e, button.game_object(), "LevelNumber" + n, {0.5f, 0.5f}, {0, 12},
                        {size, 110}, n, 72);
    label.SetColor(Color::Black());
    *labels[k] = MakeRef(label);
    // A tick in the button's lower right corner; it carries no text to translate.
    GameObject& mark =
        Widget(e, button.game_object(), "Confirm" + n, {1, 0}, {-8, 8}, {64, 64}, {1, 0});
    auto& tick = mark.AddComponent<Image>();
    tick.SetSprite(Art(e, "Confirm", 64, 64));
    tick.SetColor(kMarkColour);
    tick.SetRaycastTarget(false);
    mark.SetActive(false);
    *marks[k] = MakeRef(mark);
    // The best's stars in the gap under the button, and a crown on a perfect solve's corner.
    for (int s = 0; s < kMaxStars; ++s) {
      GameObject& o =
          Widget(e, row, "Stars" + n + "_" + std::to_string(s + 1), {0.5f, 0.5f},
                 {LevelListLayout::kButtonX[k] + 56.0f * static_cast<float>(s - 1), -size / 2 - 30},
                 {kListStar, kListStar});
      auto& star = o.AddComponent<Image>();
      star.SetSprite(item.StarEmpty);
      star.SetRaycastTarget(false);
      o.SetActive(false);
      item.Stars[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] = MakeRef(star);
    }
    GameObject& crown =
        Widget(e, button.game_object(), "Perfect" + n, {0, 1}, {4, -4}, {48, 48}, {0, 1});
    auto& crownImage = crown.AddComponent<Image>();
    crownImage.SetSprite(Art(e, "PerfectCrown", 64, 64));
    crownImage.SetRaycastTarget(false);
    crown.SetActive(false);
    item.PerfectMarks[static_cast<std::size_t>(k)] = MakeRef(crown);
  }
  return item;
}

void BuildLevelList(Engine& e, GameObject& panelLevels) {
  // The difficulty the list is of, between the back button and the first row.
  Label(e, panelLevels, "TextLevelListTitle", {0.5f, 1}, LevelListLayout::kTitleCentre,
        LevelListLayout::kTitleSize, "", 72)
      .game_object()
      .AddComponent<DifficultyTitle>();
  GameObject& view = Widget(e, panelLevels, "ScrollLevels", {0.5f, 0.5f},
                            LevelListLayout::kViewportCentre, LevelListLayout::kViewportSize);
  // Clear, but it takes the presses between the buttons, so the list drags from anywhere on it.
  view.AddComponent<Image>().SetColor(Color::Clear());
  auto& scroll = view.AddComponent<ScrollView>();
  GameObject& viewport = Stretch(e, view, "Viewport");
  auto& viewportRect = viewport.GetOrAddComponent<RectTransform>();
  RectTransform& dragDetection = TopStrip(e, viewport, "DragDetection", 0);
  RectTransform& content = TopStrip(e, viewport, "Content", LevelsController::kContentTop);
  scroll.SetViewport(MakeRef(viewportRect));
  scroll.SetContent(MakeRef(dragDetection));

  GameObject& poolObject = e.CreateObject("LevelRowPool", panelLevels);
  poolObject.AddComponent<RectTransform>();
  auto& pool = poolObject.AddComponent<ListViewItemPool>();
  pool.BuildRow = [](Engine& engine, GameObject& parent) -> LevelItem& {
    return BuildLevelRow(engine, parent);
  };
  const int rows = LevelsController::RowsNeeded(LevelListLayout::kViewportSize.y);
  for (int i = 0; i < rows; ++i) pool.levels.push_back(MakeRef(BuildLevelRow(e, poolObject)));

  auto& list = panelLevels.AddComponent<LevelsController>();
  list.Content = MakeRef(content);
  list.scroll = MakeRef(scroll);
  list.DragDetectionT = MakeRef(dragDetection);
  list.viewPortT = MakeRef(viewportRect);
  list.ItemPool = MakeRef(pool);
}

}  // namespace torva
