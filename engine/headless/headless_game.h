// A test driver: an engine on the headless services, a manual clock and a scripted pointer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_driver.h"
#include "engine/headless/folder_resources.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/headless/memory_log.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"
#include "engine/key.h"
#include "engine/key_value_store.h"

namespace torva {

// Every failure to do what a script asks throws std::runtime_error with a message that names
// what was missing, so a test fails where the script went wrong.
class HeadlessGame {
 public:
  struct Options {
    std::filesystem::path resources_root;
    float frame_seconds = 1.0f / 60;
    std::uint64_t random_seed = 1;
    // A touch screen reports one touch while the pointer is held; a mouse reports none.
    bool touch_screen = true;
    // Throw when a frame writes an error line to the log (a hook threw, a scene was unknown).
    bool fail_on_error_log = true;
    // The engine's developer mode: the developer keys act (see EngineOptions).
    bool developer_mode = false;
    // Storage of the caller's own (an SQLite file, so a second run finds what the first kept);
    // none: an in-memory store of the game's own.
    std::shared_ptr<KeyValueStore> external_store = nullptr;
  };

  HeadlessGame();
  explicit HeadlessGame(Options options);
  ~HeadlessGame();

  Engine& engine() { return *engine_; }
  // The in-memory store; std::logic_error when the game runs on an external store.
  MemoryKeyValueStore& store();
  // The storage the engine runs on, whichever it is.
  KeyValueStore& key_value_store() { return engine_->store(); }
  FolderResources& resources() { return resources_; }
  RecordingAudioDevice& audio() { return audio_; }
  MemoryLog& log() { return log_; }
  RecordingPlatform& platform() { return platform_; }
  const DisplayList& display_list() const { return engine_->display_list(); }
  float frame_seconds() const { return options_.frame_seconds; }
  // The frames run through the front ends' shared driver: which of them a screen would paint.
  const FrameDriver& frames() const { return *driver_; }
  void SetFailOnErrorLog(bool fail) { options_.fail_on_error_log = fail; }

  void RegisterScene(std::string name, SceneBuilder builder);
  void Boot(std::string_view scene);

  // Frames of the fixed length.
  void RunFrames(int frames);
  // As many frames as cover the seconds (rounded up).
  void RunSeconds(float seconds);
  // Runs frames until the condition holds after a frame; throws after max_frames.
  void RunUntil(const std::function<bool()>& condition, int max_frames, std::string_view what);
  // Runs until a load of this scene completes (a load that finishes after this call).
  void RunUntilSceneLoaded(std::string_view scene, int max_frames = 600);

  // Pointer scripts, in screen pixels (origin bottom-left). Each call runs the frames it needs.
  void MovePointer(Vector2 screen);             // one frame, not pressed
  void Press(Vector2 screen);                   // one frame: the pointer goes down
  void DragTo(Vector2 screen, int frames = 1);  // held, in equal steps, one frame per step
  void Drag(const std::vector<Vector2>& path);  // press at the first point, one frame per point
  void Release();                               // one frame: the pointer goes up where it is
  void Tap(Vector2 screen);                     // press, then release in the next frame
  // Press, move to the end in the given frames, release in the frame after.
  void Flick(Vector2 from, Vector2 to, int frames);
  void PressKey(Key key);  // one frame in which the key went down
  // One frame with the pointer at `screen` in which a wheel or touchpad scrolled this far
  // (screen pixels, positive on towards the end of a list).
  void Scroll(Vector2 screen, float pixels);

  // Taps the centre of the active, interactable button of that object name; throws when there is
  // none, when it cannot be clicked, or when another widget covers its centre.
  void PressButton(std::string_view name);
  // Taps the centre of the world object's hit area (through the main camera).
  void TapObject(std::string_view name);
  Vector2 ScreenPointOfWorld(Vector3 world) const;
  Vector2 ScreenPointOfButton(std::string_view name) const;

 private:
  void Frame();
  void SetPointer(Vector2 screen, bool held);

  Options options_;
  MemoryKeyValueStore store_;
  std::shared_ptr<KeyValueStore> external_store_;
  FolderResources resources_;
  RecordingAudioDevice audio_;
  MemoryLog log_;
  RecordingPlatform platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrameDriver> driver_;
  Vector2 pointer_;
  bool held_ = false;
};

}  // namespace torva
