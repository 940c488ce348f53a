// Test support: an engine on an in-memory store that refuses chosen reads and writes, as a
// locked or damaged database does, so tests can see what loading and saving do then.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/headless/folder_resources.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/headless/memory_log.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"

namespace torva::testing {

class RefusingStore : public MemoryKeyValueStore {
 public:
  using KeyTest = std::function<bool(std::string_view key)>;
  KeyTest refuse_read = [](std::string_view) { return false; };
  KeyTest refuse_write = [](std::string_view) { return false; };

  std::optional<std::string> GetString(std::string_view key) const override {
    if (refuse_read(key)) throw std::runtime_error("reading \"" + std::string(key) + "\" refused");
    return MemoryKeyValueStore::GetString(key);
  }
  void SetString(std::string_view key, std::string_view value) override {
    if (refuse_write(key)) throw std::runtime_error("writing \"" + std::string(key) + "\" refused");
    MemoryKeyValueStore::SetString(key, value);
  }
};

// One run of the game on a RefusingStore; the store outlives nothing but the engine.
struct RefusingStoreRun {
  RefusingStore store;
  FolderResources resources{""};
  RecordingAudioDevice audio;
  MemoryLog log;
  RecordingPlatform platform;
  Engine engine{Services{store, resources, audio, log, platform}};
};

}  // namespace torva::testing
