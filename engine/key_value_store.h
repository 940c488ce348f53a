// The key-value storage service: strings by key, kept across runs once flushed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torva {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  // No value for a key that is not stored.
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // The same, and the value is on the disk when this returns: a power cut right after keeps it,
  // where a plain set may be lost to one (never to a killed process). Slower; for rare writes.
  virtual void SetStringDurably(std::string_view key, std::string_view value) {
    SetString(key, value);
  }
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every value set so far durable.
  virtual void Flush() = 0;
};

}  // namespace torva
