// Storage kept in memory for one run: the fallback when the progress database cannot be written.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/key_value_store.h"

namespace torva {

// Starts from the values read from the database (none when they could not be read); sets and
// deletes change only the memory, and flush keeps nothing, so what is saved on disk stays as
// it was.
class RunOnlyKeyValueStore : public KeyValueStore {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  explicit RunOnlyKeyValueStore(Values values = {}) : values_(std::move(values)) {}

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  std::optional<std::string> GetString(std::string_view key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  void SetString(std::string_view key, std::string_view value) override {
    values_.insert_or_assign(std::string(key), std::string(value));
  }
  void DeleteKey(std::string_view key) override {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  }
  void DeleteAll() override { values_.clear(); }
  void Flush() override {}

  const Values& values() const { return values_; }

 private:
  Values values_;
};

}  // namespace torva
