// Scene pieces the engine tests build with: a camera, sprites with hit areas, a canvas.
#pragma once

#include <string>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"

namespace torva::testing {

// Orthographic size 5 on the default 1080 x 1920 screen: 192 pixels per world unit, the
// world origin at the screen's centre (540, 960).
inline Camera& AddCamera(Engine& e) {
  GameObject& o = e.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  return o.AddComponent<Camera>();
}

inline GameObject& AddBlock(Engine& e, std::string name, Vector3 top_left, int order = 0,
                            int width_px = 100, int height_px = 100) {
  GameObject& o = e.CreateObject(name);
  o.transform().SetPosition(top_left);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.SetSprite(Sprite{"Car", width_px, height_px});
  r.SetSortingOrder(order);
  o.AddComponent<BoxHitArea2D>();
  return o;
}

inline GameObject& AddCanvas(Engine& e, std::string name = "Canvas") {
  GameObject& o = e.CreateObject(std::move(name));
  o.AddComponent<RectTransform>();
  o.AddComponent<Canvas>();
  return o;
}

// A widget anchored at its parent's top-left corner, pivot top-left: `at` is (x, -y) from there.
inline GameObject& AddWidget(Engine& e, GameObject& parent, std::string name, Vector2 at,
                             Vector2 size) {
  GameObject& o = e.CreateObject(std::move(name), parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetPivot({0, 1});
  rt.SetAnchoredPosition(at);
  rt.SetSizeDelta(size);
  return o;
}

}  // namespace torva::testing
