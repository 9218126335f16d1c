/*
 * Checks two generators of time-ordered ids, one packing a 64-bit number and one a GUID, along
 * with the text encodings and the enumerator built on the id interface. Both generators combine a
 * clock reading, an identity and a sequence that restarts when the clock moves on. They wait when
 * the sequence is used up and refuse a clock that runs backwards. A hand-set clock makes those
 * moments repeatable, so the tests depend on how many times a generator reads it per id. The
 * wrapper and enumerator tests use a scripted list of ids instead, whose order must match the
 * order of the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "foundation/encoder.h"
#include "foundation/id64_generator.h"
#include "foundation/id_guid_generator.h"
#include "foundation/id_string_generator_wrapper.h"

using namespace Plimb::Common::GUID;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using TimePoint = std::chrono::system_clock::time_point;

namespace {

// A UTC clock set by hand that moves on by one tick after a given number of readings, so a
// generator spinning for the next millisecond or microsecond gets there.
class StepClock : public engine::WallClock {
 public:
  explicit StepClock(TimePoint t) : now_(t) {}
  // Reading the clock can change it, which is why the state is mutable: a generator that spins
  // holds the thread, so nothing else could advance the time.
  TimePoint nowUtc() const override {
    // Zero means no tick is armed. The counter fires once, when it drops to zero, and then stays
    // there.
    if (readsBeforeTick_ > 0 && --readsBeforeTick_ == 0) now_ += tick_;
    return now_;
  }
  std::chrono::seconds utcOffset(TimePoint) const override { return {}; }
  void set(TimePoint t) { now_ = t; }
  // After `reads` more readings the clock moves on by `tick` (the reading that triggers it sees it).
  void tickAfter(int reads, std::chrono::system_clock::duration tick) {
    // The extra one makes the tick fall on the reading after the given number: with 2 the counter
    // starts at 3, two readings return the old time and the third returns the new one.
    readsBeforeTick_ = reads + 1;
    tick_ = tick;
  }

 private:
  mutable TimePoint now_;
  mutable int readsBeforeTick_ = 0;
  std::chrono::system_clock::duration tick_{};
};

TimePoint atMs(std::int64_t ms) { return TimePoint(milliseconds(ms)); }
// One second past the generator's epoch, so the time part of an expected id is simply 1000.
constexpr std::int64_t kT = Id64Generator::EPOCH + 1000;

struct IdParts {
  std::int64_t ms, datacenter, worker, sequence;
};
// Undoes the packing: 12 bits of sequence at the bottom, 5 of worker above them, 5 of datacenter,
// then milliseconds since the epoch. (1000 << 22) + 4096 splits into 1000 ms, datacenter 0, worker
// 1 and sequence 0.
IdParts split(std::int64_t id) {
  return {(id >> 22) + Id64Generator::EPOCH, (id >> 17) & 31, (id >> 12) & 31, id & 4095};
}

TEST(Id64GeneratorTest, IdsWithinAndAcrossMilliseconds) {
  auto clock = std::make_shared<StepClock>(atMs(kT) + std::chrono::microseconds(900));  // 1000.9 ms reads as 1000
  Id64Generator gen(1, 7, clock);
  EXPECT_EQ(gen.WorkerId(), 1);
  EXPECT_EQ(gen.DatacenterId(), 0);
  std::int64_t first = gen.GenerateId();
  // The start sequence 7 never shows: the first id always starts its millisecond at 0.
  EXPECT_EQ(first, (std::int64_t{1000} << 22) + 4096);
  std::int64_t second = gen.GenerateId();
  EXPECT_EQ(split(second).sequence, 1);
  // The sequence restarts at 0 in the new millisecond, yet the id is still larger, because the
  // time sits in the higher bits.
  clock->set(atMs(kT + 3));
  std::int64_t third = gen.GenerateId();
  IdParts p = split(third);
  EXPECT_EQ(p.ms, kT + 3);
  EXPECT_EQ(p.sequence, 0);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);

  Id64Generator both(1, 1, 0, clock);  // worker 1, datacenter 1, as generator id 33
  // 33 is 1 * 32 + 1: the low five bits give the worker and the next five the datacenter.
  Id64Generator same(33, 0, clock);
  EXPECT_EQ(split(both.GenerateId()).datacenter, 1);
  EXPECT_EQ(split(same.GenerateId()).datacenter, 1);
}

TEST(Id64GeneratorTest, The4097thIdWaitsForTheNextMillisecond) {
  auto clock = std::make_shared<StepClock>(atMs(kT));
  Id64Generator gen(5, 0, clock);
  // The first 4096 calls use sequences 0 to 4095. Call 4097 still reads the old time, finds the
  // sequence exhausted and spins; reading 4098 is the one that moves on. Without the armed tick
  // the loop would not end.
  clock->tickAfter(4097, milliseconds(1));  // one reading per id, then the spin's first
  std::set<std::int64_t> ids;
  std::int64_t last = 0;
  for (int i = 0; i < 4097; ++i) {
    last = gen.GenerateId();
    ids.insert(last);
  }
  EXPECT_EQ(ids.size(), 4097u);
  EXPECT_EQ(gen.NextMillisecondWait, 1);
  EXPECT_EQ(split(last).ms, kT + 1);
  EXPECT_EQ(split(last).sequence, 0);
  // The set is ordered, so the entry before the largest is the last id of the old millisecond.
  EXPECT_EQ(split(*std::prev(ids.end(), 2)).sequence, 4095);
}

TEST(Id64GeneratorTest, ClockBackwardsIsRefusedAndRecovers) {
  auto clock = std::make_shared<StepClock>(atMs(kT + 10));
  Id64Generator gen(1, 0, clock);
  std::int64_t before = gen.GenerateId();
  clock->set(atMs(kT + 5));
  try {
    gen.GenerateId();
    FAIL() << "no error";
  } catch (const engine::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Clock moved backwards. Refusing to generate id for 5 milliseconds");
  }
  clock->set(atMs(kT + 10));
  // The clock is back at the millisecond of the first id, so the sequence continues from 0 to 1;
  // restarting it would repeat that id.
  std::int64_t after = gen.GenerateId();
  EXPECT_GT(after, before);
  EXPECT_EQ(split(after).sequence, 1);  // the failed call changed nothing
}

TEST(Id64GeneratorTest, ConstructorChecks) {
  // 1023 is 31 * 32 + 31, the largest id that fits the two five-bit parts.
  Id64Generator max(1023, 0);
  EXPECT_EQ(max.WorkerId(), 31);
  EXPECT_EQ(max.DatacenterId(), 31);
  struct Row {
    int worker, datacenter, generator;  // generator < INT_MIN + 1: use worker/datacenter
    const char* message;
  };
  // The row with 32 and 40 breaks both limits and expects the worker message, which fixes the
  // order of the checks. INT_MIN selects the constructor because -1 is itself a generator id under
  // test.
  const Row rows[] = {
      {0, 0, 1024, "Generator Id can't be greater than 1023 or less than 0"},
      {0, 0, -1, "Generator Id can't be greater than 1023 or less than 0"},
      {32, 40, INT_MIN, "Worker Id can't be greater than 31 or less than 0"},
      {-1, 0, INT_MIN, "Worker Id can't be greater than 31 or less than 0"},
      {3, 32, INT_MIN, "Datacenter Id can't be greater than 31 or less than 0"},
  };
  for (const Row& r : rows) {
    try {
      if (r.generator != INT_MIN)
        Id64Generator(r.generator, 0);
      else
        Id64Generator(r.worker, r.datacenter, 0);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << r.message;
    } catch (const engine::InvalidOperationError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
}

TEST(Id64GeneratorTest, ThreadsSharingOneGeneratorGetDistinctIds) {
  Id64Generator gen(2, 0);
  constexpr int kThreads = 4, kEach = 5000;
  // Sized before the threads start and not resized afterwards, so each thread can append to its
  // own vector without a lock.
  std::vector<std::vector<std::int64_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) got[t].push_back(gen.GenerateId());
    });
  for (auto& t : threads) t.join();
  std::set<std::int64_t> all;
  for (auto& g : got) {
    // Each thread must see its own ids rise. Equal neighbours would pass here, but the size of the
    // combined set below catches them.
    EXPECT_TRUE(std::is_sorted(g.begin(), g.end()));
    all.insert(g.begin(), g.end());
  }
  EXPECT_EQ(all.size(), std::size_t{kThreads * kEach});
}

TEST(EncoderTest, Base32Table) {
  struct Row {
    std::int64_t number;
    bool pad;
    const char* text;
  };
  // Each digit carries five bits, so 64 bits need thirteen digits and the first holds only the top
  // four, filled up with the sign. INT64_MIN has top bits 1000, which extend to 11000, or 24, the
  // letter O; -1 extends to 31, the letter V.
  const Row rows[] = {
      {0, false, "0"},
      {0, true, "0000000000000"},
      {31, false, "V"},
      {32, false, "10"},
      {32, true, "0000000000010"},
      {-1, false, "VVVVVVVVVVVVV"},
      {INT64_MAX, false, "7VVVVVVVVVVVV"},
      {INT64_MIN, false, "O000000000000"},
  };
  for (const Row& r : rows) EXPECT_EQ(Encoder::Encode32(r.number, r.pad), r.text) << r.number;
}

// Returns ids from a list, failing once where the list holds 0.
class ListGenerator : public IIdGenerator<std::int64_t> {
 public:
  explicit ListGenerator(std::vector<std::int64_t> ids) : ids_(std::move(ids)) {}
  std::int64_t GenerateId() override {
    // The position advances before the check, so a failing entry is used up and a further call
    // would get the next one.
    std::int64_t v = ids_.at(next_++);
    if (v == 0) throw engine::InvalidOperationError("failed");
    return v;
  }

 private:
  std::vector<std::int64_t> ids_;
  std::size_t next_ = 0;
};

TEST(IdStringGeneratorWrapperTest, PrefixConvertersAndErrors) {
  // All the wrappers draw from this one generator, so the values are used strictly in the order of
  // the calls below; adding or moving a call shifts every later expectation.
  auto base = std::make_shared<ListGenerator>(std::vector<std::int64_t>{42, -1, 255, 32, 32, 7});
  IdStringGeneratorWrapper dec(base, "user-");
  EXPECT_EQ(dec.GenerateId(), "user-42");
  IdStringGeneratorWrapper upper(base, IdStringGeneratorWrapper::UpperHex, "");
  // A negative id is written as its 64-bit two's complement pattern, giving sixteen digits, while
  // 255 below is not padded.
  EXPECT_EQ(upper.GenerateId(), "FFFFFFFFFFFFFFFF");
  IdStringGeneratorWrapper lower(base, IdStringGeneratorWrapper::LowerHex, "x");
  EXPECT_EQ(lower.GenerateId(), "xff");
  EXPECT_EQ(IdStringGeneratorWrapper(base, IdStringGeneratorWrapper::Base32, "").GenerateId(), "10");
  EXPECT_EQ(IdStringGeneratorWrapper(base, IdStringGeneratorWrapper::Base32LeadingZero, "").GenerateId(),
            "0000000000010");
  EXPECT_EQ(IdStringGeneratorWrapper(base, "").GenerateId(), "7");
  try {
    // Both arguments are null, and the message shows that the generator is checked first.
    IdStringGeneratorWrapper(nullptr, nullptr, "p");
    FAIL();
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "base generator must be provided");
  }
  try {
    IdStringGeneratorWrapper(base, nullptr, "p");
    FAIL();
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "converter must be provided");
  }
}

TEST(IdEnumeratorTest, StopsForGoodAfterAFailure) {
  ListGenerator gen({1, 2, 0, 4});
  auto e = gen.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 1);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 2);
  // The exception passes through to the caller and ends the enumeration. Current keeps the last
  // good value, and the generator is not asked again.
  EXPECT_THROW(e.MoveNext(), engine::InvalidOperationError);
  EXPECT_FALSE(e.MoveNext());  // 4 is never taken
  EXPECT_EQ(e.Current(), 2);
  EXPECT_THROW(e.Reset(), engine::NotSupportedError);
}

std::string hex16(std::uint64_t v) {
  // Sixteen digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}
// The GUID text without hyphens.
std::string digits(const foundation::Guid& g) {
  std::string s = g.ToString();
  s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
  return s;
}

TEST(IdGuidGeneratorTest, LayoutSortsByTimeInText) {
  const std::int64_t us = 1700000000123456;
  auto clock = std::make_shared<StepClock>(TimePoint(microseconds(us)));
  // The top two bytes, 1122, are dropped. The text then reads as eight bytes of microseconds, six
  // of identifier and two of sequence, most significant first, so comparing texts compares times.
  IdGuidGenerator gen(std::int64_t{0x1122AABBCCDDEEFF}, clock);  // the low 6 bytes are kept
  foundation::Guid a = gen.GenerateId();
  EXPECT_EQ(digits(a), hex16(us) + "aabbccddeeff" + "0000");
  EXPECT_EQ(a.ToString().size(), 36u);
  EXPECT_EQ(a.ToString()[8], '-');
  foundation::Guid b = gen.GenerateId();  // same microsecond: only the last two bytes differ, by 1
  EXPECT_EQ(digits(b), hex16(us) + "aabbccddeeff" + "0001");
  clock->set(TimePoint(microseconds(us + 1)));
  foundation::Guid c = gen.GenerateId();
  EXPECT_EQ(digits(c), hex16(us + 1) + "aabbccddeeff" + "0000");
  EXPECT_LT(b.ToString(), c.ToString());

  // Four identifier bytes are padded with zeros in front; a custom epoch shifts the timestamp.
  IdGuidGenerator four(std::vector<std::uint8_t>{1, 2, 3, 4}, TimePoint(microseconds(us - 5)), clock);
  foundation::Guid f = four.GenerateId();
  EXPECT_EQ(f.d[0], 0);
  EXPECT_EQ(f.d[1], 0);
  // The clock stands at us + 1 and the epoch at us - 5, hence a timestamp of 6. The identifier
  // bytes 1, 2, 3, 4 come out in reverse order.
  EXPECT_EQ(digits(f), hex16(6) + "000004030201" + "0000");

  try {
    IdGuidGenerator(std::vector<std::uint8_t>(7, 0));
    FAIL();
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Identifier too long");
  }
  // One microsecond before the last reading this generator used, which is enough to be refused.
  clock->set(TimePoint(microseconds(us)));
  try {
    gen.GenerateId();
    FAIL();
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Clock is running backwards");
  }
}

// Only 16 bits of the sequence reach the GUID; the 65,537th id of one clock reading waits for the
// next microsecond instead of repeating the first.
TEST(IdGuidGeneratorTest, FullSequenceWaitsInsteadOfRepeating) {
  const std::int64_t us = 1700000000000000;
  auto clock = std::make_shared<StepClock>(TimePoint(microseconds(us)));
  IdGuidGenerator gen(std::int64_t{9}, clock);
  // Sequences 0 to 65535 use 65,536 readings, and the next call spends one more before it spins,
  // so the tick comes on the first reading of the spin.
  clock->tickAfter(65537, microseconds(1));
  std::set<foundation::Guid> ids;
  foundation::Guid last;
  for (int i = 0; i < 65537; ++i) ids.insert(last = gen.GenerateId());
  EXPECT_EQ(ids.size(), 65537u);
  EXPECT_EQ(gen.NextMicrosecondWait(), 1);
  EXPECT_EQ(digits(last), hex16(us + 1) + "000000000009" + "0000");
}

}  // namespace
