// What a run of the engine is set up with when it starts.
#pragma once

#include <cstdint>

namespace torva {

struct EngineOptions {
  std::uint64_t random_seed = 1;
  // The developer keys act only in developer mode: End wipes all progress and the digit keys
  // switch the language. Off in normal play, where those keys do nothing.
  bool developer_mode = false;
};

}  // namespace torva
