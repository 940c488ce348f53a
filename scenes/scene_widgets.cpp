// Small builders of scene data shared by every scene.
#include "scenes/scene_widgets.h"

#include <algorithm>
#include <utility>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "localisation/localized_text.h"
#include "screens/backdrop.h"
#include "sound/button_click_sound.h"

namespace torva {

// Assembles scene objects from engine components. Widget creates a child pinned to one anchor
// point, and labels, buttons and the backdrop add their own parts to it. Art supplies their
// sprites and falls back to a record with only a name and a size when the resource doesn't load.
// Localising comes after building, since it attaches to a Text that must already exist, and a
// button's caption is found by the name MakeButton gave it.
Sprite Art(Engine& e, const std::string& name, int width, int height) {
  if (auto loaded = e.resources().LoadSprite("Sprites/" + name)) return *loaded;
  return Sprite{name, width, height};
}

GameObject& Widget(Engine& e, GameObject& parent, std::string name, Vector2 anchor, Vector2 at,
                   Vector2 size, Vector2 pivot) {
  GameObject& o = e.CreateObject(std::move(name), parent);
  auto& rt = o.AddComponent<RectTransform>();
  // With both anchors on one point the size delta is the widget's whole size; Stretch sets them on
  // opposite corners, so there zero means the parent's size.
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(at);
  rt.SetSizeDelta(size);
  return o;
}

GameObject& Stretch(Engine& e, GameObject& parent, std::string name) {
  GameObject& o = e.CreateObject(std::move(name), parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  return o;
}

Text& Label(Engine& e, GameObject& parent, std::string name, Vector2 anchor, Vector2 at,
            Vector2 size, std::string text, int font_size) {
  Text& t = Widget(e, parent, std::move(name), anchor, at, size).AddComponent<Text>();
  t.SetText(std::move(text));
  t.SetFontSize(font_size);
  t.SetRaycastTarget(false);
  return t;
}

Button& MakeButton(Engine& e, GameObject& parent, std::string name, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& caption, Color color, float icon_height,
                   int font_size) {
  GameObject& o = Widget(e, parent, std::move(name), anchor, at, size);
  auto& image = o.AddComponent<Image>();
  // The name is read back from the object because `name` was moved into Widget above.
  image.SetSprite(Art(e, o.name(), static_cast<int>(size.x), static_cast<int>(size.y)));
  image.SetColor(color);
  Button& button = o.AddComponent<Button>();
  o.AddComponent<ButtonClickSound>();
  if (!caption.empty()) {
    // The box keeps the margin from the sides and the bottom, and starts under the icon (or
    // the margin where there is none): a caption that fits its box keeps clear of both.
    const float top = std::max(icon_height, kCaptionMargin);
    // A 300 x 200 button with an 80 pixel icon gets a 264 x 102 box, centred 31 below the middle:
    // 80 stay free above it and 18 below. Without an icon the offset is 0.
    const Vector2 box{size.x - 2 * kCaptionMargin, size.y - top - kCaptionMargin};
    Label(e, o, o.name() + "Text", {0.5f, 0.5f}, {0, (kCaptionMargin - top) / 2}, box, caption,
          font_size)
        .SetColor(Color::Black());
  }
  return button;
}

Image& MakeBackdrop(Engine& e, Color tint) {
  GameObject& canvas = e.CreateObject("BackdropCanvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>().SetSortOrder(-100);
  GameObject& o = Widget(e, canvas, "Backdrop", {0.5f, 0.5f}, {}, {540, 960});
  o.AddComponent<Backdrop>().art_size = {540, 960};
  auto& image = o.AddComponent<Image>();
  image.SetSprite(Art(e, "Backdrop", 540, 960));
  image.SetColor(tint);
  image.SetRaycastTarget(false);
  return image;
}

GameObject& WorldSprite(Engine& e, std::string name, const Sprite& sprite, Vector3 at, int order) {
  GameObject& o = e.CreateObject(std::move(name));
  o.transform().SetPosition(at);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.SetSprite(sprite);
  r.SetSortingOrder(order);
  return o;
}

Text& Localize(Text& label, std::string key) {
  label.game_object().AddComponent<LocalizedText>().key = std::move(key);
  return label;
}

void Localize(Button& button, std::string key) {
  // A button built with an empty caption has no such child, so the call leaves it as it is.
  if (Transform* caption = button.transform().Find(button.game_object().name() + "Text"))
    if (Text* text = caption->game_object().GetComponent<Text>()) Localize(*text, std::move(key));
}

}  // namespace torva
