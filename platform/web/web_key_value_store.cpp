// Strings by key in the browser's local storage, under the game's own prefix.
#include "platform/web/web_key_value_store.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/web/page_calls.h"

namespace torva {
namespace {

struct Free {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

std::optional<std::string> WebKeyValueStore::GetString(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  char* bytes = nullptr;
  std::size_t size = 0;
  const int found = torva_web_store_get(key.data(), key.size(), &bytes, &size);
  const std::unique_ptr<char, Free> value(bytes);
  if (found < 0) throw std::bad_alloc();
  if (found == 0) return std::nullopt;
  return std::string(value.get(), size);
}

void WebKeyValueStore::SetString(std::string_view key, std::string_view value) {
  const int stored = torva_web_store_set(key.data(), key.size(), value.data(), value.size());
  if (stored < 0)
    throw std::invalid_argument("\"" + std::string(key) +
                                "\" cannot be stored: the browser keeps only UTF-8 text");
  const std::string k(key);
  if (stored > 0) {
    unsaved_.erase(k);
    return;
  }
  unsaved_[k] = std::string(value);
  if (!warned_)
    log_.Error("The browser refused to store \"" + k +
               "\" (its storage is full or switched off): progress lasts only while this page "
               "is open");
  warned_ = true;
}

void WebKeyValueStore::DeleteKey(std::string_view key) {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  torva_web_store_delete(key.data(), key.size());
}

void WebKeyValueStore::DeleteAll() {
  unsaved_.clear();
  torva_web_store_clear();
}

}  // namespace torva
