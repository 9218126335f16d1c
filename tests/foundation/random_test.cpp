#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/random.h"
#include "foundation/random_faster.h"
#include "foundation/util.h"

using Plimb::Common::Random;
using Forgeline::Utility::RandomFaster;
using Forgeline::Utility::RandomInstance;

namespace {

// Raw words of the generator seeded with 0, worked out by hand from the xorshift128 recurrence.
constexpr std::uint32_t kSeed0Words[] = {273327012u, 2660065245u, 3082852308u, 4072804168u};

TEST(RandomTest, SeedZeroSequenceAndReseed) {
  Random r(0);
  EXPECT_EQ(r.Next(), 273327012);
  EXPECT_EQ(r.Next(), 512581597);  // bit 31 of the second word cleared
  r.Reinitialise(0);
  for (std::uint32_t w : kSeed0Words) EXPECT_EQ(r.NextUInt(), w);
  Random a(12345), b(12345);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.NextUInt(), b.NextUInt());
}

// One call on a fresh generator seeded 0, or after one draw (second word, bit 31 set).
struct BoundRow {
  const char* name;
  int skip;  // draws taken before the call
  std::function<std::int32_t(Random&)> call;
  std::int32_t expected;
};

TEST(RandomTest, BoundsAndOverflowTable) {
  const std::vector<BoundRow> rows = {
      {"Next(10)", 0, [](Random& r) { return r.Next(10); }, 1},
      {"Next(0) is 0", 0, [](Random& r) { return r.Next(0); }, 0},
      {"Next(-5,5)", 0, [](Random& r) { return r.Next(-5, 5); }, -4},
      {"Next(5,5)", 0, [](Random& r) { return r.Next(5, 5); }, 5},
      {"full int span", 0, [](Random& r) { return r.Next(INT_MIN, INT_MAX); }, -1874156637},
      {"full int span, high word", 1, [](Random& r) { return r.Next(INT_MIN, INT_MAX); }, 512581596},
      {"span just past int", 0, [](Random& r) { return r.Next(-10, INT_MAX); }, 136663496},
      {"span just past int, high word", 1, [](Random& r) { return r.Next(-10, INT_MAX); }, 1330032618},
      {"lower half, high word", 1, [](Random& r) { return r.Next(INT_MIN, 0); }, -817451026},
  };
  for (const auto& row : rows) {
    Random r(0);
    for (int i = 0; i < row.skip; ++i) r.NextUInt();
    EXPECT_EQ(row.call(r), row.expected) << row.name;
    // Every row took exactly one draw, Next(0) included.
    EXPECT_EQ(r.NextUInt(), kSeed0Words[row.skip + 1]) << row.name;
  }
  // The overflow branch stays inside its bounds over many draws.
  Random r(7);
  for (int i = 0; i < 10000; ++i) {
    std::int32_t v = r.Next(-10, INT_MAX);
    ASSERT_GE(v, -10);
    ASSERT_LT(v, INT_MAX);
  }
}

// Both copies share the generator: the same seed gives the same draws.
TEST(RandomTest, BadBoundsThrowBeforeDrawing) {
  for (int copy = 0; copy < 2; ++copy) {
    Random plimb(0);
    RandomFaster forge(0);
    auto below = [&](std::int32_t u) { return copy ? forge.Next(u) : plimb.Next(u); };
    auto between = [&](std::int32_t l, std::int32_t u) { return copy ? forge.Next(l, u) : plimb.Next(l, u); };
    try {
      below(-1);
      FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
      EXPECT_STREQ(e.what(), "upperBound must be >=0");
      EXPECT_EQ(e.paramName(), "upperBound");
      EXPECT_EQ(e.actualValue(), "-1");
    }
    try {
      between(3, 2);
      FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
      EXPECT_STREQ(e.what(), "upperBound must be >=lowerBound");
      EXPECT_EQ(e.actualValue(), "2");
    }
    // No draw was spent: the next double still comes from the seed's first word.
    double first = copy ? forge.NextDouble() : plimb.NextDouble();
    EXPECT_DOUBLE_EQ(first, 273327012.0 / 2147483648.0);
  }
}

}  // namespace

namespace {

TEST(RandomTest, BytesAndBitsSpendDrawsSparingly) {
  Random bytes(0);
  std::uint8_t buf[6];
  bytes.NextBytes(buf);
  const std::uint8_t expected[6] = {0xA4, 0xA3, 0x4A, 0x10, 0xDD, 0x5F};  // words 1 and 2, low byte first
  for (int i = 0; i < 6; ++i) EXPECT_EQ(buf[i], expected[i]) << i;
  EXPECT_EQ(bytes.NextUInt(), kSeed0Words[2]);

  Random bits(0);
  std::uint32_t word = 0;
  for (int i = 0; i < 32; ++i) word |= (bits.NextBool() ? 0u : 1u) << (31 - i);  // true for a 0 bit
  EXPECT_EQ(word, kSeed0Words[0]);
  bits.NextBool();  // the 33rd call takes the second word
  EXPECT_EQ(bits.NextUInt(), kSeed0Words[2]);
  // Reseeding keeps the bit buffer: the next answer comes from the second word's bit 30.
  bits.Reinitialise(0);
  EXPECT_EQ(bits.NextBool(), ((kSeed0Words[1] >> 30) & 1u) == 0);
}

TEST(RandomTest, OneGeneratorPerThread) {
  Random* mainPlimb = &Plimb::Common::Rand::ThreadSafe();
  RandomFaster* mainForge = &RandomInstance::This();
  EXPECT_EQ(mainPlimb, &Plimb::Common::Rand::ThreadSafe());
  EXPECT_EQ(mainForge, &RandomInstance::This());
  Random* otherPlimb = nullptr;
  RandomFaster* otherForge = nullptr;
  std::thread t([&] {
    otherPlimb = &Plimb::Common::Rand::ThreadSafe();
    otherForge = &RandomInstance::This();
  });
  t.join();
  EXPECT_NE(mainPlimb, otherPlimb);
  EXPECT_NE(mainForge, otherForge);
}

namespace FU = Forgeline::Utility::Util;

TEST(ForgelineUtilTest, ShuffleFollowsTheThreadGenerator) {
  std::vector<int> one = {7};
  RandomInstance::This().Reinitialise(0);
  FU::Shuffle(one);
  std::vector<int> none;
  FU::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{7});
  // Neither took a draw.
  EXPECT_DOUBLE_EQ(RandomInstance::This().NextDouble(), 273327012.0 / 2147483648.0);

  // A dictionary shuffles with the same swaps as its key list; pairs stay together and the source
  // keeps its order.
  std::vector<std::string> keys = {"a", "b", "c", "d", "e", "f"};
  std::vector<int> values = {1, 2, 3, 4, 5, 6};
  auto source = FU::MakeDictionary(&keys, &values);
  RandomInstance::This().Reinitialise(99);
  auto shuffled = FU::Shuffle(source);
  RandomInstance::This().Reinitialise(99);
  FU::Shuffle(keys);
  std::vector<std::string> order;
  for (const auto& [k, v] : shuffled) {
    order.push_back(k);
    EXPECT_EQ(v, k[0] - 'a' + 1);
  }
  EXPECT_EQ(order, keys);
  EXPECT_NE(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  std::string sourceOrder;
  for (const auto& [k, v] : source) sourceOrder += k;
  EXPECT_EQ(sourceOrder, "abcdef");
}

TEST(ForgelineUtilTest, MissingAndMismatchedArguments) {
  std::vector<int> two = {1, 2}, three = {1, 2, 3};
  try {
    FU::MakeDictionary(&two, &three);
    FAIL();
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Size keys and size values diffirent!");
  }
  try {
    FU::MakeDictionary<int, int>(nullptr, nullptr);
    FAIL();
  } catch (const engine::ArgumentNullError& e) {
    EXPECT_EQ(e.paramName(), "keys");
    EXPECT_STREQ(e.what(), "");
  }
  try {
    FU::MakeDictionary<int, int>(&two, nullptr);
    FAIL();
  } catch (const engine::ArgumentNullError& e) {
    EXPECT_EQ(e.paramName(), "values");
  }
  try {
    FU::Exists<int>(nullptr, 1);
    FAIL();
  } catch (const engine::ArgumentNullError& e) {
    EXPECT_EQ(e.paramName(), "collection");
  }
  EXPECT_TRUE(FU::Exists(&three, 3));
  EXPECT_FALSE(FU::Exists(&three, 4));
  EXPECT_TRUE(FU::IsNullOrEmpty<std::vector<int>>(nullptr));
  const std::vector<int> empty;
  EXPECT_TRUE(FU::IsNullOrEmpty(&empty));
  EXPECT_FALSE(FU::IsNullOrEmpty(&two));
  std::vector<int> dupKeys = {1, 1};
  EXPECT_THROW(FU::MakeDictionary(&dupKeys, &two), engine::ArgumentError);
}

}  // namespace
