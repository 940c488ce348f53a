// Strings by key in the browser's local storage, under the game's own prefix.
#include "platform/web/web_key_value_store.h"

#include <cstdlib>
#include <memory>

#include "platform/web/page_calls.h"

namespace torva {
namespace {

struct Free {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

std::optional<std::string> WebKeyValueStore::GetString(std::string_view key) const {
  const std::string k(key);
  if (auto it = unsaved_.find(k); it != unsaved_.end()) return it->second;
  const std::unique_ptr<char, Free> value(torva_web_store_get(k.c_str()));
  if (value == nullptr) return std::nullopt;
  return std::string(value.get());
}

void WebKeyValueStore::SetString(std::string_view key, std::string_view value) {
  const std::string k(key), v(value);
  if (torva_web_store_set(k.c_str(), v.c_str()) != 0) {
    unsaved_.erase(k);
    return;
  }
  unsaved_[k] = v;
  if (!warned_)
    log_.Error("The browser refused to store \"" + k +
               "\" (its storage is full or switched off): progress lasts only while this page "
               "is open");
  warned_ = true;
}

void WebKeyValueStore::DeleteKey(std::string_view key) {
  const std::string k(key);
  unsaved_.erase(k);
  torva_web_store_delete(k.c_str());
}

void WebKeyValueStore::DeleteAll() {
  unsaved_.clear();
  torva_web_store_clear();
}

}  // namespace torva
