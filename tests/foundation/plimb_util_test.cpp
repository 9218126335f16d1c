/*
 * Checks the numeric, vector, rectangle, box, random, collection and text helpers against results
 * worked out by hand. Most cases are plain calls with fixed input. The cases that count random
 * draws share the calling thread's generator, so they seed it with 0 and afterwards read one more
 * word, which shows how much a helper spent. The final fixture works on game objects and
 * transforms, and steps a frame to let a destruction take effect. Where a failure's message or
 * parameter name matters, it is compared as well as the error itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/plimb_util.h"
#include "foundation/type_cache.h"
#include "support/engine_fixture.h"

namespace U = Plimb::Common::Util;
using engine::Bounds;
using engine::BoundsInt;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec3Int;
using foundation::BigInteger;

namespace {

// Turns a thrown engine::Error into its message so that it can be compared in one line. A call
// that does not throw yields a marker text, which fails the comparison instead of passing
// unnoticed. Exceptions of other types go through to the test runner.
template <class Fn>
std::string errorText(Fn&& fn) {
  try {
    fn();
  } catch (const engine::Error& e) {
    return e.what();
  }
  return "(no error)";
}

// Repeat wraps into 0 to count - 1 for negative values too: -4 with 3 gives 2, because -4 + 6 = 2.
// A count of zero or less gives 0 instead of a division by zero.
TEST(PlimbUtilNumbersTest, WrapSnapAndRemap) {
  struct RepeatRow {
    int value, count, expected;
  };
  // INT_MIN would have taken hundreds of millions of additions in a loop.
  for (auto r : {RepeatRow{-1, 3, 2}, {7, 3, 1}, {5, 0, 0}, {5, -2, 0}, {-4, 3, 2}, {3, 3, 0}, {-3, 3, 0},
                 {INT_MIN, 3, 1}, {INT_MIN, 1, 0}, {INT_MAX, 2, 1}})
    EXPECT_EQ(U::Repeat(r.value, r.count), r.expected) << r.value << " " << r.count;

  // The value runs up to the length and back, so the period is twice the length: with length 1,
  // 1.5 is on the way down and 2.5 on the way up again, both at 0.5. A zero length has no period
  // and gives 0.
  for (float v : {0.5f, 1.5f, 2.5f}) EXPECT_FLOAT_EQ(U::PingPong(v, 1), 0.5f) << v;
  EXPECT_FLOAT_EQ(U::PingPong(3.f, 2), 1.f);
  EXPECT_EQ(U::PingPong(3.f, 0), 0.f);

  // The last argument counts the stops, both ends included, so 5 stops over 0 to 10 lie 10 / 4 =
  // 2.5 apart. 3.7 is 1.48 steps and snaps to the first. Exact halves go to the even step.
  EXPECT_FLOAT_EQ(U::StepSnap(0, 10, 3.7f, 5), 2.5f);
  EXPECT_FLOAT_EQ(U::StepSnap(0, 10, 6.25f, 5), 5.f);  // 2.5 steps rounds to 2
  EXPECT_FLOAT_EQ(U::StepSnap(0, 10, 8.75f, 5), 10.f);  // 3.5 steps rounds to 4

  // An empty span is divided through unguarded, so callers get 0/0 as NaN and otherwise an
  // infinity with the sign of the distance. NaN needs isnan because it compares unequal even to
  // itself.
  EXPECT_TRUE(std::isnan(U::InverseLerpUnclamped(2, 2, 2)));
  EXPECT_EQ(U::InverseLerpUnclamped(2, 2, 3), INFINITY);
  EXPECT_EQ(U::InverseLerpUnclamped(2, 2, 1), -INFINITY);
  EXPECT_FLOAT_EQ(U::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(U::ClampRemap(0.5f, 0, 1, 10, 20), 15);
  // An input outside the source range is an error here, not pulled to the nearest end. Both ranges
  // must also rise strictly: equal ends are refused for the source and for the target.
  EXPECT_EQ(errorText([] { U::ClampRemap(5, 0, 1, 0, 1); }), "value out of range [0..1]");
  EXPECT_EQ(errorText([] { U::ClampRemap(0.5f, 0, 1, 10, 0); }), "[10..0] range not correct!");
  EXPECT_EQ(errorText([] { U::ClampRemap(1, 1, 1, 0, 1); }), "[1..1] range not correct!");
  EXPECT_EQ(errorText([] { U::ClampRemap(0.25f, 0, 0.5f, 2, 2); }), "[2..2] range not correct!");

  EXPECT_FLOAT_EQ(U::GetNormalizedBellHeight(2, 0.5f), 2);
  EXPECT_FLOAT_EQ(U::GetNormalizedBellHeight(2, 1), 0);
  // A negative rate is pinned to 1, where the formula 1 - exp(-rate * time) would give the
  // negative 1 - e^5.
  EXPECT_EQ(U::DampenFactor(-1, 5), 1.f);
  EXPECT_FLOAT_EQ(U::DampenFactor(2, 0.5f), 1 - std::exp(-1.f));
}

TEST(PlimbUtilNumbersTest, IdealCount) {
  int count = -1;
  float size = -1;
  // The allowed counts follow from the space and the two size limits: 100 / 50 = 2 at the least
  // and 100 / 10 = 10 at the most. The wish for 4 fits, giving 100 / 4 = 25 each. The result is
  // false when the wish had to be moved, yet count and size are still filled in.
  EXPECT_TRUE(U::CalculateIdealCount(100, 10, 50, 4, count, size));
  EXPECT_EQ(count, 4);
  EXPECT_FLOAT_EQ(size, 25);
  EXPECT_FALSE(U::CalculateIdealCount(100, 10, 50, 1, count, size));  // raised to the lowest, 2
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(U::CalculateIdealCount(100, 10, 50, 20, count, size));  // lowered to the highest, 10
  EXPECT_EQ(count, 10);
  EXPECT_FLOAT_EQ(size, 10);

  // A zero size or a zero count is refused instead of dividing by zero; the outputs stay.
  count = 7;
  size = 7;
  EXPECT_THROW(U::CalculateIdealCount(100, 0, 50, 4, count, size), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(U::CalculateIdealCount(100, 10, 0, 4, count, size), engine::ArgumentOutOfRangeError);
  // No size is zero in these two calls, but the count is: a space of 5 cannot hold one piece of
  // 10, and with pieces of up to 200 a wish for 0 is not raised.
  EXPECT_THROW(U::CalculateIdealCount(5, 10, 50, 4, count, size), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(U::CalculateIdealCount(100, 10, 200, 0, count, size), engine::ArgumentOutOfRangeError);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(size, 7);
}

TEST(PlimbUtilVectorsTest, RoundingRotationAndMatrices) {
  // Halves round to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Floor and ceiling
  // differ from truncation on negatives: -0.5 floors to -1.
  EXPECT_EQ(U::Rounded(Vec3{2.5f, 3.5f, -2.5f}), (Vec3Int{2, 4, -2}));
  EXPECT_EQ(U::Floored(Vec2{-0.5f, 1.5f}), (engine::Vec2Int{-1, 1}));
  EXPECT_EQ(U::Ceiled(Vec2{-0.5f, 1.5f}), (engine::Vec2Int{0, 2}));
  EXPECT_EQ(U::Rounded(Vec2{1e20f, NAN}), (engine::Vec2Int{INT_MAX, 0}));  // saturated, not undefined
  EXPECT_EQ(U::Divide(Vec3{1, 4, 9}, Vec3{2, 4, 0}), (Vec3{0.5f, 1, INFINITY}));
  EXPECT_EQ(U::Clamp(Vec3{-5, 5, 0.5f}, Vec3{0, 0, 0}, Vec3{1, 1, 1}), (Vec3{0, 1, 0.5f}));
  EXPECT_EQ(U::Flat(Vec3{1, 2, 3}), (Vec3{1, 0, 3}));
  // An empty optional keeps the component, so 0 remains usable as a real new value.
  EXPECT_EQ(U::Change(engine::Vec4{1, 2, 3, 4}, std::nullopt, 9.f, std::nullopt, 8.f), (engine::Vec4{1, 9, 3, 8}));

  Vec2 r = U::RotateDeg({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // The angle is measured from the positive x axis and is signed; the vector's length does not
  // matter.
  EXPECT_NEAR(U::GetAngleDeg({0, -2}), -90, 1e-4);
  EXPECT_NEAR(U::CreateVector2AngleDeg(180).x, -1, 1e-6);

  // The first index is the column, so the translation sits in m[3]. Scale takes the length of a
  // whole column, fourth entry included: sqrt(9 + 16) = 5. The expected ones and the zero come
  // from entries the test leaves at their identity values.
  engine::Matrix4x4 m;
  m.m[0][0] = 3;
  m.m[0][3] = 4;  // column 0 = (3, 0, 0, 4): length 5
  m.m[3][0] = 7;
  m.m[3][1] = 8;
  EXPECT_EQ(U::Position(m), (Vec3{7, 8, 0}));
  EXPECT_EQ(U::Scale(m), (Vec3{5, 1, 1}));
  EXPECT_TRUE(U::IsZero(Vec3{1e-6f, 0, 0}));
  EXPECT_FALSE(U::IsZero(Vec3{1e-4f, 0, 0}));
  EXPECT_EQ(U::ChangeAlpha(engine::Color{0.2f, 0.4f, 0.6f, 1}, 0.3f), (engine::Color{0.2f, 0.4f, 0.6f, 0.3f}));
}

TEST(PlimbUtilRectsTest, GridAndEdges) {
  Rect rect{0, 0, 100, 50};
  auto cells = U::Split(rect, 2, 2);
  ASSERT_EQ(cells.size(), 4u);
  // Split lists cells row by row, so index 1 is the right neighbour and index 2 starts the next
  // row. Split2D is indexed by column first, then row.
  EXPECT_EQ(cells[1], (Rect{50, 0, 50, 25}));
  EXPECT_EQ(cells[2], (Rect{0, 25, 50, 25}));
  auto grid = U::Split2D(rect, 2, 2);
  EXPECT_EQ(grid[1][0], cells[1]);
  EXPECT_EQ(grid[0][1], cells[2]);
  EXPECT_EQ(U::Split(rect, 0, -3), std::vector<Rect>{rect});  // columns and rows below 1 count as 1

  EXPECT_FALSE(U::Contains(rect, rect));
  EXPECT_TRUE(U::Contains(rect, Rect{10, 10, 20, 20}));
  EXPECT_EQ(U::Grown(rect, 5), (Rect{-5, -5, 110, 60}));
  // Scaling is about the centre: halving 100 x 50 moves the corner in by 25 and 12.5.
  EXPECT_EQ(U::Scale(rect, 0.5f), (Rect{25, 12.5f, 50, 25}));
  EXPECT_EQ(U::Normalized(rect, 100, 50), (Rect{0, 0, 1, 1}));
  // Fractions are limited to 0 to 1, so 2 lands on the right edge. The four-number form takes the
  // fractions of the minimum corner, then those of the maximum corner.
  EXPECT_EQ(U::InnerLerp(rect, 2.f, 0.5f), (Vec2{100, 25}));
  EXPECT_EQ(U::InnerLerp(rect, 0.5f, 0, 1, 1), (Rect{50, 0, 50, 50}));
  EXPECT_EQ(U::Clamp(rect, Vec2{-1, 60}), (Vec2{0, 50}));
  auto corners = U::GetCorners(rect);
  EXPECT_EQ(corners[1], (Vec2{0, 50}));
  EXPECT_EQ(corners[3], (Vec2{100, 0}));
  EXPECT_EQ(U::AsRect(Bounds::fromMinMax({1, 2, 3}, {4, 6, 9})), (Rect{1, 2, 3, 4}));
  Plimb::Common::Rand::ThreadSafe().Reinitialise(0);
  Vec2 p = U::RandomPosition(rect);
  EXPECT_TRUE(rect.contains(p));
}

TEST(PlimbUtilBoxesTest, IntegerBoxesPlanesAndRays) {
  BoundsInt b{{0, 0, 0}, {2, 2, 2}};
  // The point itself becomes the new maximum, 5 and not 6. Expand then moves each face out by the
  // amount, so a side grows by twice as much.
  U::Encapsulate(b, {5, -1, 1});
  EXPECT_EQ(b.min(), (Vec3Int{0, -1, 0}));
  EXPECT_EQ(b.max(), (Vec3Int{5, 2, 2}));
  U::Expand(b, 1);
  EXPECT_EQ(b.min(), (Vec3Int{-1, -2, -1}));
  EXPECT_EQ(b.max(), (Vec3Int{6, 3, 3}));
  // The index works as three bits, x = 4, y = 2, z = 1, and a set bit picks the maximum. Thus 6 is
  // x and y at maximum with z at minimum.
  auto ic = U::GetCorners(BoundsInt{{0, 0, 0}, {1, 2, 3}});
  EXPECT_EQ(ic[1], (Vec3Int{0, 0, 3}));
  EXPECT_EQ(ic[6], (Vec3Int{1, 2, 0}));

  Bounds box = Bounds::fromMinMax({0, 0, 0}, {10, 4, 2});
  // With false the normals point out of the box, with true into it. A plane satisfies normal * p +
  // distance = 0, so the top face at y = 4 has distance -4.
  auto planes = U::GetPlanes(box, false);
  EXPECT_EQ(planes[0].normal, (Vec3{-1, 0, 0}));
  EXPECT_EQ(planes[1].normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(planes[5].normal, (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(planes[5].distance, -4);  // through the maximum corner
  EXPECT_EQ(U::GetPlanes(box, true)[0].normal, (Vec3{1, 0, 0}));

  float dist = -1;
  EXPECT_TRUE(U::IntersectRayFromInside(box, engine::Ray({2, 2, 1}, {1, 0, 0}), dist));
  EXPECT_FLOAT_EQ(dist, 8);
  // This ray would hit the box, but it starts outside, so the call fails and resets the distance
  // to 0.
  EXPECT_FALSE(U::IntersectRayFromInside(box, engine::Ray({20, 2, 1}, {-1, 0, 0}), dist));
  EXPECT_EQ(dist, 0);

  // An axis with no extent gives 0 instead of dividing by zero. The flag limits results to 0 to 1:
  // z is 8 / 4 = 2, reported as 1 here and as 2 below.
  EXPECT_EQ(U::InnerInverseLerp(Bounds::fromMinMax({0, 0, 0}, {10, 0, 4}), {5, 3, 8}, true), (Vec3{0.5f, 0, 1}));
  EXPECT_EQ(U::InnerInverseLerp(Bounds::fromMinMax({0, 0, 0}, {10, 1, 4}), {5, 3, 8}, false), (Vec3{0.5f, 3, 2}));
  EXPECT_EQ(U::InnerLerp(box, 0.5f, -1, 2), (Vec3{5, 0, 2}));
  EXPECT_TRUE(U::Contains(box, box));  // boxes, unlike rectangles, take their maximum faces in
  EXPECT_EQ(U::GetCorners(box)[3], (Vec3{0, 4, 2}));
}

TEST(PlimbUtilRandomTest, PicksSpendDrawsAsTabled) {
  auto& rng = Plimb::Common::Rand::ThreadSafe();
  auto nextWord = [&] { return rng.NextUInt(); };
  std::vector<int> empty;
  rng.Reinitialise(0);
  // The functions treat an empty list differently. This pick spends a draw and reports index -1,
  // while the pop below reports index 0 and draws nothing. Changing either would shift every later
  // number of a seeded sequence.
  auto picked = U::PickRandomWithIndex(&empty);
  EXPECT_EQ(picked, (std::pair<int, int>{0, -1}));
  EXPECT_EQ(nextWord(), 2660065245u);  // the first word was spent
  rng.Reinitialise(0);
  EXPECT_EQ(U::PopRandomWithIndex(&empty), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(U::PickRandom(&empty), 0);
  EXPECT_EQ(U::PopRandom(&empty), 0);
  EXPECT_EQ(nextWord(), 273327012u);  // none was spent

  std::vector<std::string> names = {"a", "b", "c", "d"};
  rng.Reinitialise(0);
  auto [name, index] = U::PopRandomWithIndex(&names);
  EXPECT_EQ(index, 0);  // 273327012 / 2^31 * 4 = 0.5
  EXPECT_EQ(name, "a");
  EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "d"}));
  // The element type is spelled out because a bare nullptr gives the compiler nothing to deduce it
  // from.
  EXPECT_EQ(errorText([] { U::PickRandom<int>(nullptr); }), "Value cannot be null.");
  try {
    U::PopRandom<int>(nullptr);
  } catch (const engine::ArgumentNullError& e) {
    EXPECT_EQ(e.paramName(), "collection");
  }

  // A separate generator is passed in, so the thread's own sequence plays no part. Each call uses
  // one word with bit 31 cleared, divided by 2^31: the first fraction is about 0.127, giving about
  // 11.27.
  Plimb::Common::Random fixed(0);
  EXPECT_DOUBLE_EQ(U::Next(fixed, 10.0, 20.0), 10 + 10 * (273327012.0 / 2147483648.0));
  EXPECT_FLOAT_EQ(U::Next(fixed, 1.f, 2.f), static_cast<float>(1 + 512581597.0 / 2147483648.0));
}

TEST(PlimbUtilCollectionsTest, Dictionaries) {
  foundation::Dictionary<std::string, int> d;
  EXPECT_TRUE(U::Add(&d, std::string("a"), 1));
  // A key already present is left alone: the lookup below still finds 1, not 2.
  EXPECT_FALSE(U::Add(&d, std::string("a"), 2));
  EXPECT_EQ(U::GetOrDefault(d, std::string("a"), 9), 1);
  EXPECT_EQ(U::GetOrDefault(d, std::string("z"), 9), 9);
  std::map<int, std::string> m = {{1, "one"}};
  EXPECT_EQ(U::GetOrDefault(m, 2, "none"), "none");
  try {
    U::Add<std::string, int>(nullptr, "a", 1);
    FAIL();
  } catch (const engine::ArgumentNullError& e) {
    EXPECT_EQ(e.paramName(), "dictionary");
  }
  std::vector<int> three = {1, 2, 3}, two = {1, 2};
  EXPECT_EQ(errorText([&] { U::MakeDictionary(&three, &two); }), "Size keys and size values diffirent!");
  try {
    // Both arguments are missing, which fixes the order of the checks: keys is reported first.
    U::MakeDictionary<int, int>(nullptr, nullptr);
    FAIL();
  } catch (const engine::ArgumentNullError& e) {
    EXPECT_EQ(e.paramName(), "keys");
  }
  // The arguments are start and count. Below, 2 + 2 runs past the three elements and throws
  // instead of returning a shorter list.
  EXPECT_EQ(U::Sub(std::vector<int>{1, 2, 3, 4}, 1, 2), (std::vector<int>{2, 3}));
  EXPECT_THROW(U::Sub(three, 2, 2), engine::IndexOutOfRangeError);
}

TEST(PlimbUtilAlphabetTest, ShortTextTable) {
  struct Row {
    BigInteger number;
    const char* text;
  };
  // Digits go in groups of three: K, M, B, T, then letter pairs from AA at 10^15. Decimals are
  // cut, not rounded (1999 is 1.99K), and trailing zeros are dropped. 10^90 is 25 groups past AA,
  // hence AZ, and the next group carries to BA.
  const Row ints[] = {
      {999, "999"},      {1000, "1K"},       {1234, "1.23K"},       {12345, "12.34K"},
      {123456, "123.45K"}, {1999, "1.99K"},  {1234567, "1.23M"},    {BigInteger::Pow(10, 15), "1AA"},
      {-999, "-999"},    {-1234, "-1.23K"},  {0, "0"},              {1200000000, "1.2B"},
      {BigInteger::Pow(10, 12), "1T"},       {BigInteger::Pow(10, 18) * 5, "5AB"},
      {BigInteger::Parse("-98765432109876543210"), "-98.76AB"},
      {BigInteger::Pow(10, 90), "1AZ"},      {BigInteger::Pow(10, 93), "1BA"},
  };
  for (const Row& r : ints) EXPECT_EQ(U::ToAlphabet(r.number), r.text) << r.number.ToString();

  struct TextRow {
    const char* value;
    const char* text;
  };
  // The text form drops any fraction first. It also differs from the number form for short
  // negatives: "-1234" stays whole here, while the number -1234 becomes -1.23K.
  const TextRow texts[] = {{"12.5", "12"}, {"-1234", "-1234"}, {"-12345", "-12.34K"}, {"1234.99", "1.23K"},
                           {"999", "999"}, {"7.", "7"}};
  for (const TextRow& r : texts) EXPECT_EQ(U::ToAlphabet(std::string_view(r.value)), r.text) << r.value;

  // Text that is not a plain decimal number is refused rather than shortened into garbage.
  for (const char* bad : {"", "-", "abc", "12a45", "1.2.3", ".5", "--12", "1e9"})
    EXPECT_THROW(U::ToAlphabet(std::string_view(bad)), engine::ArgumentError) << bad;
}

TEST(BigIntegerTest, ArithmeticAndText) {
  BigInteger a = BigInteger::Parse("123456789012345678901234567890");
  EXPECT_EQ((a * BigInteger(-1000)).ToString(), "-123456789012345678901234567890000");
  EXPECT_EQ((a - a).ToString(), "0");
  EXPECT_EQ((BigInteger(5) - BigInteger(12)).ToString(), "-7");
  // One below the smallest 64-bit integer, so the result has to grow beyond the built-in type it
  // was made from.
  EXPECT_EQ((BigInteger(INT64_MIN) + BigInteger(-1)).ToString(), "-9223372036854775809");
  EXPECT_EQ(BigInteger::Parse("-0").Sign(), 0);
  EXPECT_LT(BigInteger(-3), BigInteger(2));
  EXPECT_GT(BigInteger::Pow(2, 100), BigInteger(INT64_MAX));
  EXPECT_THROW(BigInteger::Parse("12x"), engine::ArgumentError);
}

TEST(TypeCacheTest, OnePerType) {
  EXPECT_EQ(Plimb::Common::TypeCache<int>::Type, std::type_index(typeid(int)));
  // The hash is the type's own, whichever of the two statics was made first.
  EXPECT_EQ(Plimb::Common::TypeHash<int>::Hash, std::type_index(typeid(int)).hash_code());
  EXPECT_NE(Plimb::Common::TypeHash<int>::Hash, Plimb::Common::TypeHash<float>::Hash);
}

class PlimbUtilSceneTest : public testing_support::EngineTest {};

TEST_F(PlimbUtilSceneTest, PlacementSetters) {
  auto parent = engine::GameObject::create("parent");
  parent->transform().setLocalScale({2, 2, 1});
  auto child = engine::GameObject::create("child", parent->transform());
  engine::Transform& t = child->transform();
  // The setter takes a world scale and divides out the parent's: 4 / 2 = 2 locally.
  U::SetLossyScale(t, 4.f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  EXPECT_FLOAT_EQ(t.lossyScale().y, 2);  // y was not given: its world scale stays
  // The setters return the transform, so calls can be nested; the inner one sets world x before
  // the outer one sets local y.
  U::SetLocalPosition(U::SetPosition(t, 10.f), std::nullopt, 3.f);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_FLOAT_EQ(t.localPosition().y, 3);
  U::SetLocalEulerAngles(t, 45.f, std::nullopt, 30.f);  // only z turns a 2D transform
  EXPECT_FLOAT_EQ(t.localRotation(), 30);

  auto copy = U::Instantiate(*child, &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), t.localPosition());
  // Destroy hands back an empty handle that the caller can assign over its own. Other handles,
  // such as copy, read as empty once the frame has run.
  engine::Ref<engine::GameObject> cleared = U::Destroy(copy);
  EXPECT_FALSE(cleared);
  frames(1);
  EXPECT_FALSE(copy);
}

}  // namespace
