// Scenes by name: each is a builder that creates the scene's objects.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace torva {

class Engine;
class Log;

using SceneBuilder = std::function<void(Engine& engine)>;

class SceneManager {
 public:
  explicit SceneManager(Log& log) : log_(log) {}

  // Throws std::invalid_argument for an empty name, a name used twice or an empty builder.
  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  // The load happens at the end of the frame: every object not marked to persist is destroyed,
  // the builder runs, and every live component hears OnSceneLoaded. The last request of a frame
  // wins. An unregistered name logs one error line and the current scene stays.
  void LoadScene(std::string_view name);
  const std::string& current_scene() const { return current_; }
  const std::optional<std::string>& pending_scene() const { return pending_; }
  // Scene loads completed since the engine started.
  int load_count() const { return load_count_; }

 private:
  friend class Engine;
  const SceneBuilder* Builder(std::string_view name) const;

  Log& log_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::string current_;
  std::optional<std::string> pending_;
  int load_count_ = 0;
};

}  // namespace torva
