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
  if (stored == 0) {
    // The caller says what the refusal means for the game; this line says why.
    if (!refusing_)
      log_.Error("The browser refused to store \"" + std::string(key) +
                 "\" (its storage is full or switched off)");
    refusing_ = true;
    throw std::runtime_error("refused by the browser");
  }
  refusing_ = false;
}

void WebKeyValueStore::DeleteKey(std::string_view key) {
  torva_web_store_delete(key.data(), key.size());
}

void WebKeyValueStore::DeleteAll() {
  torva_web_store_clear();
}

}  // namespace torva
