// Starting timed actions on an owner, fading graphics, and small list, string and vector helpers.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/graphic.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/vector2.h"
#include "engine/vector3.h"
#include "util/utilities.h"

namespace torva {

class StaticUtilities {
 public:
  // Timed actions started on obj; they stop with it. obj must be active (std::logic_error).
  static RoutineHandle TimedAction(Component& obj, float timeNeeded,
                                   Utilities::WithTime everyFrameActionWithTime,
                                   Utilities::Action everyFrameActionWithoutTime = nullptr,
                                   Utilities::Action onFinishAction = nullptr);
  static RoutineHandle TimedActionUnscaled(Component& obj, float timeNeeded,
                                           Utilities::WithTime everyFrameActionWithTime,
                                           Utilities::Action everyFrameActionWithoutTime = nullptr,
                                           Utilities::Action onFinishAction = nullptr);
  static RoutineHandle TimedPreciseAction(Component& obj, float timeNeeded,
                                          Utilities::WithTime everyFrameActionWithTime);
  static RoutineHandle TimedActionFrames(Component& obj, int frames,
                                         Utilities::Action onFinishAction);

  // Fades graphic's alpha from startAlpha to endAlpha over fadeTime; red, green and blue stay
  // those it had when the fade started. The per-frame work runs on the graphic itself, so
  // hiding the graphic's object stops the fade whoever started it.
  static Routine ImageFadeCoroutine(Graphic& graphic, float fadeTime, float startAlpha,
                                    float endAlpha);
  static void SetAlpha(Graphic& graphic, float alpha);
  static void MakeInvisible(Graphic& graphic) { SetAlpha(graphic, 0); }
  static void MakeVisible(Graphic& graphic) { SetAlpha(graphic, 1); }
  static void SetVisibility(Graphic& graphic, bool visible) { SetAlpha(graphic, visible ? 1 : 0); }

  // Lists. The random ones draw from the engine's generator, so runs repeat from a seed.
  template <class T>
  static T RandomElement(std::span<const T> list, Random& random) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static T RandomElement(const std::vector<T>& list, Random& random) {
    return RandomElement(std::span<const T>(list), random);
  }
  template <class T, std::size_t N>
  static T RandomElement(const std::array<T, N>& array, Random& random) {
    return RandomElement(std::span<const T>(array), random);
  }
  template <class T>
  static std::vector<T> CopyList(const std::vector<T>& list) {
    return list;
  }
  // A shuffled copy (Fisher-Yates from the back); the argument is left as it was.
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& list, Random& random) {
    std::vector<T> copy = CopyList(list);
    int n = static_cast<int>(copy.size());
    while (n > 0) {
      const int j = random.Range(0, n);
      --n;
      std::swap(copy[static_cast<std::size_t>(n)], copy[static_cast<std::size_t>(j)]);
    }
    return copy;
  }
  template <class TBase, class T>
  static void AddRange(std::vector<TBase>& listOriginal, const std::vector<T>& list) {
    listOriginal.reserve(listOriginal.size() + list.size());
    for (const T& item : list) listOriginal.push_back(static_cast<TBase>(item));
  }

  // Strings.
  // From the first occurrence of removeTo on (kept when include is true); str when absent.
  static std::string RemoveTo(std::string_view str, std::string_view removeTo, bool include);
  // Every occurrence deleted, left to right in one pass. Throws std::invalid_argument for an
  // empty remove, which names nothing to delete.
  static std::string Remove(std::string_view str, std::string_view remove);
  static std::string Remove(std::string_view str, std::span<const std::string> remove);

  // Vectors.
  static Vector3 ToVector3(Vector2 vector) { return {vector.x, vector.y, 0}; }
  static Vector2 ToVector2(Vector3 vector) { return {vector.x, vector.y}; }
  // z of a three-component result is 0, not a product.
  static Vector3 ScaleByVector(Vector3 vector, Vector3 otherVector) {
    return {vector.x * otherVector.x, vector.y * otherVector.y, 0};
  }
  static Vector3 ScaleByVector(Vector3 vector, Vector2 otherVector) {
    return {vector.x * otherVector.x, vector.y * otherVector.y, 0};
  }
  static Vector2 ScaleByVector(Vector2 vector, Vector3 otherVector) {
    return {vector.x * otherVector.x, vector.y * otherVector.y};
  }
  static Vector2 ScaleByVector(Vector2 vector, Vector2 otherVector) {
    return {vector.x * otherVector.x, vector.y * otherVector.y};
  }
  static Vector2 Multiplication(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Multiplication(Vector2 a, Vector3 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector3 Multiplication(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Multiplication(Vector3 a, Vector2 b) { return Multiplication(a, ToVector3(b)); }
  static Vector2 Division(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  static Vector2 Division(Vector2 a, Vector3 b) { return {a.x / b.x, a.y / b.y}; }
  static Vector3 Division(Vector3 a, Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
  // b is widened with z = 0, so the quotient's z follows floating point: ±inf, or NaN for 0/0.
  static Vector3 Division(Vector3 a, Vector2 b) { return Division(a, ToVector3(b)); }
};

}  // namespace torva
