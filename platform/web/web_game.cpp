// The page's game: services made once, the first scene built when the art is in, then frames.
#include "platform/web/web_game.h"

#include <cstdlib>

#include "core/share_code.h"
#include "engine/scene_manager.h"
#include "navigation/level_navigation.h"
#include "platform/web/console_log.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_resources.h"
#include "platform/web/web_audio_device.h"
#include "platform/web/web_key_value_store.h"
#include "platform/web/web_painter.h"
#include "platform/web/web_platform.h"
#include "scenes/game_scenes.h"
#include "screens/menu_controller.h"

namespace torva {
namespace {

std::string PageLanguage() {
  char* tag = torva_web_language();
  std::string language = tag != nullptr ? tag : "";
  std::free(tag);
  return language;
}

}  // namespace

struct WebGame::Services {
  ConsoleLog log;
  WebKeyValueStore store{log};
  PageResources resources;
  WebAudioDevice audio;
  WebPlatform platform{log, PageLanguage()};
  WebPainter painter;
  explicit Services(std::string root)
      : resources(std::move(root), {{TORVA_PAGE_MUSIC_CLIP, TORVA_PAGE_MUSIC}}) {}
};

WebGame::WebGame(std::string resources_root)
    : services_(std::make_unique<Services>(std::move(resources_root))) {
  Services& s = *services_;
  engine_ = std::make_unique<Engine>(
      torva::Services{s.store, s.resources, s.audio, s.log, s.platform}, EngineOptions{});
  driver_ = std::make_unique<FrameDriver>(*engine_);
  RegisterGameScenes(engine_->scenes());
  torva_web_setup();
}

WebGame::~WebGame() {
  // The game's objects first: they hold players and read services to the end.
  driver_.reset();
  engine_.reset();
}

Engine& WebGame::engine() {
  return *engine_;
}

void WebGame::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (booted_) engine_->SetApplicationPaused(paused);
}

void WebGame::OpenLinkedBoard() {
  // Once the menu is up: the start-up scene has set the game up, and a bad code is said there.
  if (engine_->scenes().current_scene() != LevelNavigation::kMenuScene) return;
  char* taken = torva_web_take_board_code();
  if (taken == nullptr) return;
  const std::string code = taken;
  std::free(taken);
  try {
    LevelNavigation::LoadSharedBoard(code);
  } catch (const ShareCodeError& e) {
    services_->log.Warning(std::string("The address's board code does not open: ") + e.what());
    if (MenuController* menu = engine_->FindComponent<MenuController>())
      menu->ShowNotice("Bad board code");
  }
}

void WebGame::Frame(double now_ms) {
  if (!booted_) {
    if (torva_web_ready() == 0) return;
    services_->log.Info("Resources from the page's data");
    engine_->BootScene("Startup");
    booted_ = true;
  }
  const double seconds = last_ms_ < 0 ? 1.0 / 60 : (now_ms - last_ms_) / 1000;
  last_ms_ = now_ms;
  if (engine_->quit_requested()) return;
  reports_.Deliver(engine_->input());
  OpenLinkedBoard();
  // A canvas sized anew is cleared: it needs the picture again.
  if (torva_web_canvas_cleared() != 0) driver_->Invalidate();
  // A hidden tab or a slow frame is clamped by the driver; an unchanged frame is not painted.
  if (!driver_->Step(seconds)) return;
  services_->painter.Paint(engine_->display_list());
  // The page's own sound files are asked for once the menu is painted, never before it.
  if (!page_clips_asked_ && engine_->scenes().current_scene() == LevelNavigation::kMenuScene) {
    for (const PageResources::PageClip& clip : services_->resources.page_clips())
      torva_web_audio_fetch(clip.url.c_str());
    page_clips_asked_ = true;
  }
}

}  // namespace torva
