// A list of callbacks that can be added, removed by id, and invoked, also from inside one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace torva {

using ListenerId = std::uint64_t;

template <class... Args>
class Listeners {
 public:
  ListenerId Add(std::function<void(Args...)> callback) {
    const ListenerId id = next_id_++;
    entries_.push_back({id, std::move(callback)});
    return id;
  }
  // Removing an unknown id does nothing.
  void Remove(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id) e.callback = nullptr;
    Compact();
  }
  void RemoveAll() {
    for (auto& e : entries_) e.callback = nullptr;
    Compact();
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.callback ? 1 : 0;
    return n;
  }
  // Listeners added during the call wait for the next one; removed ones are skipped.
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    try {
      for (std::size_t i = 0; i < n; ++i)
        if (entries_[i].callback) entries_[i].callback(args...);
    } catch (...) {
      --depth_;
      Compact();
      throw;
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> callback;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
  }
  std::vector<Entry> entries_;
  ListenerId next_id_ = 1;
  int depth_ = 0;
};

}  // namespace torva
