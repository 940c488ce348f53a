// The game on the web page: the engine on the browser's services, one frame per animation frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/frame_driver.h"
#include "platform/web/pointer_queue.h"

namespace torva {

class WebGame {
 public:
  // resources_root: where the page's packed data is in the file system ("/resources").
  explicit WebGame(std::string resources_root);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One frame of the page: nothing until the sprites and the font are loaded, then the
  // "Startup" scene and the game's frames, each drawn that shows something new.
  void Frame(double now_ms);

  PointerQueue& reports() { return reports_; }
  void SetPaused(bool paused);
  // Whether the first scene is built: the page is the game from here on.
  bool booted() const { return booted_; }
  Engine& engine();

 private:
  // A board code in the page's address ("#b=CODE") plays that board once the menu is up; a bad
  // one is said on the menu.
  void OpenLinkedBoard();

  struct Services;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrameDriver> driver_;
  PointerQueue reports_;
  bool booted_ = false;
  bool paused_ = false;
  bool page_clips_asked_ = false;  // the page fetches its sound files once the menu is up
  double last_ms_ = -1;
};

}  // namespace torva
