// Small array and range operations on which the move generators rest.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/sequence.h"

namespace torva {

class Extensions {
 public:
  // Every element but the one at idx, in order.
  template <class T>
  static std::vector<T> ExceptElement(const std::vector<T>& arr, std::size_t idx) {
    CheckIndex(arr.size(), idx);
    std::vector<T> result;
    result.reserve(arr.size() - 1);
    for (std::size_t i = 0; i < arr.size(); ++i)
      if (i != idx) result.push_back(arr[i]);
    return result;
  }

  // A copy of arr whose element at idx is elem.
  template <class T>
  static std::vector<T> ReplaceElement(const std::vector<T>& arr, std::size_t idx, const T& elem) {
    CheckIndex(arr.size(), idx);
    std::vector<T> result = arr;
    result.at(idx) = elem;
    return result;
  }

  // start, start - 1, ..., start - count + 1; nothing when count <= 0.
  static Sequence<int> ReverseRange(int start, int count);

 private:
  static void CheckIndex(std::size_t size, std::size_t idx) {
    if (idx >= size)
      throw std::out_of_range("index " + std::to_string(idx) + " outside an array of " +
                              std::to_string(size));
  }
};

}  // namespace torva
