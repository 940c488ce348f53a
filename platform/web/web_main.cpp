// torva on a web page: the game made once, its frames on the browser's animation frames, and
// the functions the page calls with the player's input.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/display_list.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "platform/web/web_game.h"

namespace {

// The page's one game: it lives as long as the page, so the browser's callbacks can reach it.
torva::WebGame& Game() {
  static torva::WebGame game("/resources");
  return game;
}

void Frame() {
  Game().Frame(emscripten_get_now());
}

}  // namespace

extern "C" {

// kind: 0 moved, 1 pressed, 2 released; x and y in screen pixels from the bottom-left corner.
EMSCRIPTEN_KEEPALIVE void torva_web_pointer(int kind, float x, float y, int held, int touches) {
  using Kind = torva::PointerQueue::Kind;
  const Kind k = kind == 1 ? Kind::Down : kind == 2 ? Kind::Up : Kind::Move;
  Game().reports().Push({.kind = k, .at = {x, y}, .held = held != 0, .touches = touches});
}

EMSCRIPTEN_KEEPALIVE void torva_web_touches(int touches) {
  Game().reports().Push({.kind = torva::PointerQueue::Kind::Touches, .touches = touches});
}

// key: a number of engine/key.h (0 to 9 the digits, 10 End, 11 Back, 12 Tab, 13 Shift+Tab, ...).
EMSCRIPTEN_KEEPALIVE void torva_web_key(int key) {
  if (key < 0 || key >= torva::kKeyCount) return;
  Game().reports().Push(
      {.kind = torva::PointerQueue::Kind::Key, .key = static_cast<torva::Key>(key)});
}

// A wheel or touchpad over the canvas: screen pixels, positive on towards the end of a list.
EMSCRIPTEN_KEEPALIVE void torva_web_scroll(float pixels) {
  Game().reports().Push({.kind = torva::PointerQueue::Kind::Scroll, .scroll = pixels});
}

EMSCRIPTEN_KEEPALIVE void torva_web_paused(int paused) {
  Game().SetPaused(paused != 0);
}

// For the page's tests: the scene on the screen ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* torva_web_scene() {
  static std::string scene;
  scene = Game().booted() ? Game().engine().scenes().current_scene() : std::string();
  return scene.c_str();
}

// For the page's tests: the text the named object drew last frame, as the player read it; ""
// when it drew none.
EMSCRIPTEN_KEEPALIVE const char* torva_web_text(const char* object) {
  static std::string text;
  text.clear();
  if (!Game().booted()) return text.c_str();
  const torva::DisplayItem* item = Game().engine().display_list().FindByObject(object);
  if (item != nullptr && item->kind == torva::DisplayItem::Kind::Text) text = item->name;
  return text.c_str();
}

// For the page's tests: "x y width height" of what the named object drew last frame, in canvas
// units from the bottom-left corner (world items through the camera); "" when it drew nothing.
EMSCRIPTEN_KEEPALIVE const char* torva_web_drawn(const char* object) {
  static std::string box;
  box.clear();
  if (!Game().booted()) return box.c_str();
  const torva::DisplayList& list = Game().engine().display_list();
  const torva::DisplayItem* item = list.FindByObject(object);
  if (item == nullptr) return box.c_str();
  torva::Rect r = item->rect;
  if (item->space == torva::DisplayItem::Space::World) {
    const torva::Rect& view = list.camera_view();
    if (view.width <= 0 || view.height <= 0) return box.c_str();
    const float sx = 1080 / view.width, sy = 1920 / view.height;
    r = {(r.x - view.x) * sx, (r.y - view.y) * sy, r.width * sx, r.height * sy};
  }
  box = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
        std::to_string(r.height);
  return box.c_str();
}
}

int main() {
  Game();
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
