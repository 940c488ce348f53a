// A key-value store in memory, for tests and headless runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

namespace torva {

class MemoryKeyValueStore : public KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetStringDurably(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Flush() override { ++flush_count_; }

  int flush_count() const { return flush_count_; }
  // The keys set durably, in order, for tests of what must survive a power cut.
  const std::vector<std::string>& durable_sets() const { return durable_sets_; }
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  int flush_count_ = 0;
  std::vector<std::string> durable_sets_;
};

}  // namespace torva
