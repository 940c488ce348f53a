// The in-memory key-value store.
#include "engine/headless/memory_key_value_store.h"

namespace torva {

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
  // The map's std::less<> compares a string_view directly, so a lookup builds no temporary
  // std::string.
  return values_.find(key) != values_.end();
}

std::optional<std::string> MemoryKeyValueStore::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::SetStringDurably(std::string_view key, std::string_view value) {
  SetString(key, value);  // virtual: a store built on this one refuses as it would
  // Reached only when SetString returns, so a set that throws is not listed as durable.
  durable_sets_.emplace_back(key);
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryKeyValueStore::DeleteAll() {
  // Only the values go: durable_sets() and flush_count() keep what they recorded before.
  values_.clear();
}

}  // namespace torva
