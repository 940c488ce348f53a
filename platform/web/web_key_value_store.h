// The key-value storage of the web game: the browser's local storage, written at every set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace torva {

class WebKeyValueStore : public KeyValueStore {
 public:
  // The log must outlive the store.
  explicit WebKeyValueStore(Log& log) : log_(log) {}

  bool HasKey(std::string_view key) const override { return GetString(key).has_value(); }
  // Every byte as it was set. std::bad_alloc when the page has no memory left for the value.
  std::optional<std::string> GetString(std::string_view key) const override;
  // std::runtime_error when the browser refuses the value (its storage full or switched off),
  // with one error line until a set is taken again; what was stored under the key stays.
  // std::invalid_argument for a key or value that is not UTF-8 text, which the browser's
  // strings could not give back byte for byte.
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Every set is in the browser's storage already.
  void Flush() override {}

 private:
  Log& log_;
  bool refusing_ = false;
};

}  // namespace torva
