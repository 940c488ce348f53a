// The reference scene of the engine's frame cost: a camera and 200 sprites with hit areas.
#pragma once

#include <string>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"

namespace torva::bench {

// A block that drifts a little each frame, as a gliding car would.
struct Drifter : Component {
  float phase = 0;
  void Update() override {
    phase += engine().time().delta_time();
    Vector3 p = transform().position();
    p.x += (phase < 1 ? 0.001f : -0.001f);
    if (phase > 2) phase = 0;
    transform().SetPosition(p);
  }
};

inline void BuildSpriteScene(Engine& e, bool moving) {
  GameObject& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  for (int i = 0; i < 200; ++i) {
    GameObject& o = e.CreateObject("block " + std::to_string(i));
    o.transform().SetPosition({static_cast<float>(i % 6), -static_cast<float>(i / 6), 0});
    o.AddComponent<SpriteRenderer>().SetSprite(Sprite{"Car", 200, 100});
    o.AddComponent<BoxHitArea2D>();
    if (moving) o.AddComponent<Drifter>();
  }
}

}  // namespace torva::bench
