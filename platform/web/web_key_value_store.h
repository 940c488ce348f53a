// The key-value storage of the web game: the browser's local storage, written at every set.
#pragma once

#include <map>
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
  // A value the browser refuses (storage full or switched off) is kept for this page only,
  // with one log line, so the game goes on as it was played. std::invalid_argument for a key
  // or value that is not UTF-8 text, which the browser's strings could not give back byte for
  // byte.
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Every set is in the browser's storage already.
  void Flush() override {}

 private:
  Log& log_;
  std::map<std::string, std::string, std::less<>> unsaved_;
  bool warned_ = false;
};

}  // namespace torva
