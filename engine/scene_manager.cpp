// Registering scenes and asking for loads.
#include "engine/scene_manager.h"

#include <stdexcept>

#include "engine/log.h"

namespace torva {

// Every check comes before the insertion, so a refused registration leaves the map as it was.
void SceneManager::Register(std::string name, SceneBuilder builder) {
  if (name.empty()) throw std::invalid_argument("SceneManager::Register: empty scene name");
  if (!builder)
    throw std::invalid_argument("SceneManager::Register: scene '" + name + "' has no builder");
  if (builders_.contains(name))
    throw std::invalid_argument("SceneManager::Register: scene '" + name +
                                "' is already registered");
  builders_.emplace(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  return builders_.find(name) != builders_.end();
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    log_.Error("LoadScene: no scene named '" + std::string(name) + "' is registered; staying in '" +
               current_ + "'");
    return;
  }
  // Only the request is recorded here. A later valid name overwrites it, while an unregistered one
  // returns earlier and leaves a pending request standing.
  pending_ = std::string(name);
}

const SceneBuilder* SceneManager::Builder(std::string_view name) const {
  const auto it = builders_.find(name);
  // Map elements do not move, so the pointer survives later registrations.
  return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace torva
