// List, string and vector helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "util/static_utilities.h"

namespace torva {
namespace {

using S = StaticUtilities;

// Each case runs through the same loop, and the input text is printed with a failure, so a broken
// case can be told from its neighbours.
TEST(Strings, RemoveToAndRemove) {
  struct Case {
    const char* str;
    const char* separator;
    bool include;
    const char* expected;
  };
  // The first separator decides the cut: "a=b=c" gives "b=c", not "c". With include true the
  // separator itself stays, and text without it comes back whole.
  for (const Case& c :
       {Case{"key=value", "=", false, "value"}, Case{"key=value", "=", true, "=value"},
        Case{"abc", "x", true, "abc"}, Case{"a=b=c", "=", false, "b=c"}, Case{"", "=", false, ""}})
    EXPECT_EQ(S::RemoveTo(c.str, c.separator, c.include), c.expected) << c.str;

  EXPECT_EQ(S::Remove("a-b-c", "-"), "abc");
  EXPECT_EQ(S::Remove("aabb", "ab"), "ab");  // one pass, left to right
  const std::array<std::string, 2> order{"ab", "b"};
  // The separators are applied in array order: "ab" turns "aabb" into "ab", then "b" leaves "a".
  // The other order would give "aa".
  EXPECT_EQ(S::Remove("aabb", order), "a");
  EXPECT_THROW(S::Remove("abc", ""), std::invalid_argument);
}

TEST(Lists, RandomElementShuffleCopyAndAddRange) {
  Random random(7);
  // An empty list has nothing to draw, so the result is the element type's zero value: 0 for int,
  // null for a shared pointer.
  EXPECT_EQ(S::RandomElement(std::vector<int>{}, random), 0);
  EXPECT_EQ(S::RandomElement(std::vector<std::shared_ptr<int>>{}, random), nullptr);
  const std::array<int, 3> array{4, 5, 6};
  for (int i = 0; i < 50; ++i) {
    const int v = S::RandomElement(array, random);
    EXPECT_TRUE(v >= 4 && v <= 6);
  }

  const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> shuffled = S::Shuffle(list, random);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // the argument is untouched
  // An unchanged order is a legal shuffle, so this holds because seed 7 and the draws before it
  // are fixed. Adding a draw above can change the outcome.
  EXPECT_NE(shuffled, list);
  // Sorting gives back the list only if the shuffle neither lost nor repeated an element.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);
  EXPECT_TRUE(S::Shuffle(std::vector<int>{}, random).empty());
  EXPECT_EQ(S::Shuffle(std::vector<int>{9}, random), (std::vector<int>{9}));

  // The same seed shuffles alike.
  Random a(42), b(42);
  EXPECT_EQ(S::Shuffle(list, a), S::Shuffle(list, b));

  // Copies share the elements themselves.
  auto shared = std::make_shared<int>(1);
  EXPECT_EQ(S::CopyList(std::vector{shared})[0].get(), shared.get());

  std::vector<double> into{0.5};
  S::AddRange(into, std::vector<int>{1, 2});
  EXPECT_EQ(into, (std::vector<double>{0.5, 1, 2}));
}

TEST(Vectors, ConversionsProductsAndQuotients) {
  EXPECT_EQ(S::ToVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
  EXPECT_EQ(S::ToVector2(Vector3{1, 2, 3}), (Vector2{1, 2}));
  // ScaleByVector leaves z at 0 even for two Vector3 values, whereas Multiplication below gives 3
  // * 6 = 18.
  EXPECT_EQ(S::ScaleByVector(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{4, 10, 0}));
  EXPECT_EQ(S::ScaleByVector(Vector3{1, 2, 3}, Vector2{4, 5}), (Vector3{4, 10, 0}));
  EXPECT_EQ(S::ScaleByVector(Vector2{1, 2}, Vector3{4, 5, 6}), (Vector2{4, 10}));
  EXPECT_EQ(S::ScaleByVector(Vector2{1, 2}, Vector2{4, 5}), (Vector2{4, 10}));
  EXPECT_EQ(S::Multiplication(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{4, 10, 18}));
  EXPECT_EQ(S::Multiplication(Vector3{1, 2, 3}, Vector2{4, 5}), (Vector3{4, 10, 0}));
  EXPECT_EQ(S::Multiplication(Vector2{1, 2}, Vector3{4, 5, 6}), (Vector2{4, 10}));
  EXPECT_EQ(S::Division(Vector2{1, 2}, Vector2{4, 5}), (Vector2{0.25f, 0.4f}));
  EXPECT_EQ(S::Division(Vector3{4, 10, 18}, Vector3{4, 5, 6}), (Vector3{1, 2, 3}));

  // The missing z of a Vector2 divides as 0, so 3 / 0 is positive infinity and 0 / 0 is not a
  // number, which needs isnan because it equals nothing.
  const Vector3 q = S::Division(Vector3{1, 2, 3}, Vector2{1, 2});
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, 1);
  EXPECT_TRUE(std::isinf(q.z) && q.z > 0);
  EXPECT_TRUE(std::isnan(S::Division(Vector3{1, 2, 0}, Vector2{1, 2}).z));
}

}  // namespace
}  // namespace torva
