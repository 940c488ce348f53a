// The services an engine runs on; the backend owns them and outlives the engine.
#pragma once

#include "engine/audio_device.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/resources.h"

namespace torva {

struct Services {
  KeyValueStore& store;
  Resources& resources;
  AudioDevice& audio;
  Log& log;
  Platform& platform;
};

}  // namespace torva
