/*
 * Pins down a growable list whose buffer can hold more than its count admits. The cases run from
 * growth through removal and refused calls to snapshots and the reuse of leftover objects. The
 * rule that links them is that the indexer is checked against the capacity, while Contains,
 * ToArray and the views stop at the count. That is why tests read slots past the count to see
 * whether an operation wiped an item or merely shortened the list. The two helpers supply a full
 * three-item list and a copy of its counted items for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/faster_list.h"

using Plimb::Common::FasterList;
using Plimb::Common::FasterReadOnlyList;
using Plimb::Common::LocalFasterReadOnlyList;
using Strings = FasterList<std::string>;

namespace {

// Stops at Count(), so leftovers in the buffer do not show up here; tests that care about them
// index the list directly.
std::vector<std::string> items(const Strings& l) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < l.Count(); ++i) out.push_back(l[i]);
  return out;
}
// The buffer is exactly full with three items: slot 2 can be read after any removal, and index 3
// is already past the capacity.
Strings abc() { return Strings(std::vector<std::string>{"a", "b", "c"}); }

TEST(FasterListTest, GrowthRules) {
  FasterList<int> added, pushed;
  EXPECT_EQ(added.Capacity(), 0u);
  // Each entry is the needed count times 1.5, rounded down: the first item needs 1 and gets 1, the
  // second needs 2 and gets 3, the fourth needs 4 and gets 6, the seventh needs 7 and gets 10.
  const std::vector<std::uint32_t> singleItem = {1, 3, 6, 10, 16, 25, 39, 60, 91, 138, 208, 313};
  std::vector<std::uint32_t> addCaps, pushCaps;
  for (std::uint32_t i = 0; addCaps.size() < singleItem.size(); ++i) {
    // One reading serves both lists, because they are expected to grow in step; a list that grew
    // at another moment would record a different sequence.
    std::uint32_t before = added.Capacity();
    added.Add(static_cast<int>(i));
    ASSERT_EQ(pushed.Push(static_cast<int>(i)), i);
    if (added.Capacity() != before) addCaps.push_back(added.Capacity());
    if (pushed.Capacity() != before) pushCaps.push_back(pushed.Capacity());
  }
  EXPECT_EQ(addCaps, singleItem);
  EXPECT_EQ(pushCaps, singleItem);  // Push asks for count + 1 exactly when full
  // The values must survive all twelve buffer changes, not only the last one.
  for (std::uint32_t i = 0; i < added.Count(); ++i) ASSERT_EQ(added[i], static_cast<int>(i));

  struct Row {
    const char* name;
    std::function<void(FasterList<int>&)> op;
    std::uint32_t capacity, count;
  };
  const int ten[10] = {};
  // A bulk request grows once, from the final count: 5 gives 7 and 10 gives 15. PreInit(4) starts
  // with four counted items in four slots, so the Add needs 5 and also ends at 7. Adding nothing
  // allocates nothing.
  const std::vector<Row> needed = {
      {"ExpandTo(1)", [](auto& l) { l.ExpandTo(1); }, 1, 1},
      {"ExpandTo(2)", [](auto& l) { l.ExpandTo(2); }, 3, 2},
      {"ExpandTo(5)", [](auto& l) { l.ExpandTo(5); }, 7, 5},
      {"ExpandBy(10)", [](auto& l) { l.ExpandBy(10); }, 15, 10},
      {"AddAt(4)", [](auto& l) { l.AddAt(4, 9); }, 7, 5},
      {"CreateOrGetAt(4)", [](auto& l) { l.CreateOrGetAt(4) = 9; }, 7, 5},
      {"AddRange of 10", [&](auto& l) { l.AddRange(std::span<const int>(ten)); }, 15, 10},
      {"AddRange of 0", [&](auto& l) { l.AddRange(std::span<const int>(ten), 0); }, 0, 0},
      {"PreInit(4) then Add", [](auto& l) { l = FasterList<int>::PreInit(4); l.Add(1); }, 7, 5},
      {"Resize(8), Trim", [](auto& l) { l.Add(1); l.Resize(8); l.Trim(); }, 1, 1},
  };
  for (const Row& r : needed) {
    FasterList<int> l;
    r.op(l);
    EXPECT_EQ(l.Capacity(), r.capacity) << r.name;
    EXPECT_EQ(l.Count(), r.count) << r.name;
  }
  // Writing past the count extends the list to index 4 and leaves default values in the gap below
  // it.
  FasterList<int> at;
  at.AddAt(4, 9);
  EXPECT_EQ(at[4], 9);
  EXPECT_EQ(at[0], 0);
}

TEST(FasterListTest, RemovalTable) {
  struct Row {
    const char* name;
    std::function<std::string(Strings&)> op;  // returns what the operation answered, if anything
    std::vector<std::string> after;
    std::string answer;
    std::string slot2;  // what the slot past the new count holds
  };
  // Removing from the middle shifts or swaps items and resets the vacated last slot. Removing the
  // last item, Pop, FastClear and TrimCount only lower the count, so "c" stays in slot 2.
  // UnorderedRemoveAt answers true when it moved the last item into the hole, and false when the
  // removed item was itself the last.
  const std::vector<Row> rows = {
      {"RemoveAt(1)", [](Strings& l) { l.RemoveAt(1); return std::string(); }, {"a", "c"}, "", ""},
      {"RemoveAt(2) keeps the item", [](Strings& l) { l.RemoveAt(2); return std::string(); }, {"a", "b"}, "", "c"},
      {"UnorderedRemoveAt(0)", [](Strings& l) { return std::string(l.UnorderedRemoveAt(0) ? "true" : "false"); },
       {"c", "b"}, "true", ""},
      {"UnorderedRemoveAt(2)", [](Strings& l) { return std::string(l.UnorderedRemoveAt(2) ? "true" : "false"); },
       {"a", "b"}, "false", ""},
      {"Pop keeps the item", [](Strings& l) { return l.Pop(); }, {"a", "b"}, "c", "c"},
      {"Peek", [](Strings& l) { return l.Peek(); }, {"a", "b", "c"}, "c", "c"},
      {"FastClear", [](Strings& l) { l.FastClear(); return std::string(); }, {}, "", "c"},
      {"Clear", [](Strings& l) { l.Clear(); return l[0]; }, {}, "", ""},
      {"TrimCount(1)", [](Strings& l) { l.TrimCount(1); return std::string(); }, {"a"}, "", "c"},
  };
  // A fresh list per row keeps the leftovers of one operation out of the next row's slot 2.
  for (const Row& r : rows) {
    Strings l = abc();
    EXPECT_EQ(r.op(l), r.answer) << r.name;
    EXPECT_EQ(items(l), r.after) << r.name;
    EXPECT_EQ(l[2], r.slot2) << r.name;
  }
  Strings ins = abc();
  ins.Insert(1, "x");
  EXPECT_EQ(items(ins), (std::vector<std::string>{"a", "x", "b", "c"}));
  // An index equal to the count is accepted and appends. The argument refers to slot 0 of the same
  // list, so its value has to survive whatever the insertion does to the buffer.
  ins.Insert(4, ins[0]);  // an item of the list itself, while the buffer grows
  EXPECT_EQ(items(ins), (std::vector<std::string>{"a", "x", "b", "c", "a"}));
}

// Operations that would wrap the unsigned count or reach past the list are refused and leave it
// as it was.
TEST(FasterListTest, RejectsWhatWouldCorruptTheList) {
  EXPECT_THROW(FasterList<int>(-1), engine::ArgumentOutOfRangeError);
  Strings empty;
  EXPECT_THROW(empty.RemoveAt(0), engine::IndexOutOfRangeError);
  EXPECT_THROW(empty.UnorderedRemoveAt(0), engine::IndexOutOfRangeError);
  EXPECT_THROW(empty.Pop(), engine::InvalidOperationError);
  EXPECT_THROW(empty.Peek(), engine::IndexOutOfRangeError);
  EXPECT_EQ(empty.Count(), 0u);
  // The list must still work after the refused calls; a count that had wrapped below zero would
  // put "z" in the wrong place.
  empty.Add("z");
  EXPECT_EQ(items(empty), std::vector<std::string>{"z"});

  // The bounds differ by operation: Resize may not go below the three items held, TrimCount may
  // not go above them, and CopyTo needs three free places from its start index, so three places
  // starting at 1 are one short.
  const std::vector<std::pair<const char*, std::function<void(Strings&)>>> bad = {
      {"RemoveAt(3)", [](Strings& l) { l.RemoveAt(3); }},
      {"RemoveAt(-1)", [](Strings& l) { l.RemoveAt(-1); }},
      {"UnorderedRemoveAt(3)", [](Strings& l) { l.UnorderedRemoveAt(3); }},
      {"Insert(-1)", [](Strings& l) { l.Insert(-1, "x"); }},
      {"Insert(5)", [](Strings& l) { l.Insert(5, "x"); }},
      {"Resize(2)", [](Strings& l) { l.Resize(2); }},
      {"TrimCount(4)", [](Strings& l) { l.TrimCount(4); }},
      {"indexer at capacity", [](Strings& l) { (void)l[3]; }},
      {"indexer at -1", [](Strings& l) { (void)l[-1]; }},
      {"CopyTo too short", [](Strings& l) { std::string two[2]; l.CopyTo(two, 0); }},
      {"CopyTo past the end", [](Strings& l) { std::string three[3]; l.CopyTo(three, 1); }},
  };
  // The rows raise different error types, so the common base is expected, and the contents are
  // compared afterwards to show that nothing was half done.
  for (const auto& [name, op] : bad) {
    Strings l = abc();
    EXPECT_THROW(op(l), engine::Error) << name;
    EXPECT_EQ(items(l), (std::vector<std::string>{"a", "b", "c"})) << name;
  }
}

TEST(FasterListTest, BufferAndSnapshots) {
  FasterList<int> l;
  l.Add(1).Add(2).Add(3).Add(4);  // capacity 6
  l.RemoveAt(3);                  // the last item stays in slot 3
  std::uint32_t count = 0;
  // The pointer is the live buffer, not a copy, and the count comes back separately because the
  // buffer has six slots here. It stops being the list's buffer once the list regrows.
  int* raw = l.ToArrayFast(count);
  EXPECT_EQ(count, 3u);
  raw[1] = 20;  // the buffer itself
  EXPECT_EQ(l[1], 20);
  EXPECT_EQ(l.ToArray(), (std::vector<int>{1, 20, 3}));
  EXPECT_EQ(FasterList<int>::NoVirt::ToArrayFast(l), raw);
  EXPECT_EQ(l[3], 4);  // past the count, inside the buffer
  EXPECT_EQ(l[5], 0);
  EXPECT_FALSE(l.Contains(4));

  // The enumerator captures the buffer and the count of 3 at this point. The first three Adds
  // below fill slots 3 to 5, past that count, and the fourth needs 7 slots and moves the list to a
  // new buffer.
  auto e = l.GetEnumerator();
  l[0] = 10;            // seen: same buffer
  for (int i = 0; i < 4; ++i) l.Add(9);  // regrows: the snapshot keeps the old buffer and count
  std::vector<int> seen;
  while (e.MoveNext()) seen.push_back(e.Current());
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 3}));
  l.RemoveAt(0);
  EXPECT_TRUE(l.Contains(9));
  // The list is 20, 3, 9, 9, 9, 9 before this call, and only the count drops to 2.
  l.TrimCount(2);
  EXPECT_EQ(l[2], 9);
  EXPECT_FALSE(l.Contains(9));  // left in slot 2, outside the list

  FasterReadOnlyList<int> view = l;
  LocalFasterReadOnlyList<int> local = view;
  EXPECT_EQ(view.Count(), 2u);
  EXPECT_EQ(local.count(), 2u);
  EXPECT_EQ(local.capacity(), l.Capacity());
  std::vector<int> fromView;
  for (int v : view) fromView.push_back(v);
  EXPECT_EQ(fromView, (std::vector<int>{20, 3}));
  // Copying from a view allocates just the counted items, so the capacity is 2 and not that of the
  // source.
  FasterList<int> copy(view);
  EXPECT_EQ(copy.Capacity(), 2u);
  // Needs 4 slots and has 2, so the source moves while it is being read, and its length must be
  // taken before the count changes.
  copy.AddRange(copy);  // a list appended to itself
  EXPECT_EQ(copy.ToArray(), (std::vector<int>{20, 3, 20, 3}));
  EXPECT_EQ(FasterReadOnlyList<int>::defaultEmptyList().Capacity(), 0u);

  std::list<int> linked = {4, 5};
  // The second argument is room beyond the two copied items: 2 + 3 = 5.
  FasterList<int> fromLinked(linked, 3);
  EXPECT_EQ(fromLinked.Capacity(), 5u);
  EXPECT_EQ(fromLinked.ToArray(), (std::vector<int>{4, 5}));
}

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

// ReuseOneSlot hands out the object left in the slot at the current count and raises the count by
// one. FastClear leaves such objects in place, whereas Clear drops them, after which the call
// answers false, nulls its output and leaves the count alone.
TEST(FasterListTest, ReuseOneSlotTakesBackLeftItems) {
  auto a = std::make_shared<Derived>(), b = std::make_shared<Derived>();
  FasterList<std::shared_ptr<Base>> l;
  l.Add(a).Add(b);
  l.FastClear();
  std::shared_ptr<Derived> got;
  EXPECT_TRUE(l.ReuseOneSlot(got));
  EXPECT_EQ(got, a);
  EXPECT_EQ(l.Count(), 1u);
  l.Clear();
  EXPECT_FALSE(l.ReuseOneSlot(got));
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(l.Count(), 0u);

  auto filled = FasterList<std::shared_ptr<Base>>::PreFill<Other>(2);
  EXPECT_EQ(filled.Count(), 0u);
  // The slot holds an Other, so asking for a Derived throws. The count must not move, or the two
  // successful reuses that follow would not both fit.
  EXPECT_THROW(filled.ReuseOneSlot(got), engine::InvalidCastError);
  std::shared_ptr<Other> other;
  EXPECT_TRUE(filled.ReuseOneSlot(other));
  EXPECT_TRUE(filled.ReuseOneSlot<Other>());
  EXPECT_FALSE(filled.ReuseOneSlot(other));  // full
  EXPECT_EQ(other, nullptr);
  // Fill counts the objects it creates, unlike PreFill, which only parks them in the buffer for
  // reuse.
  EXPECT_EQ(FasterList<std::shared_ptr<Base>>::Fill<Derived>(3).Count(), 3u);
}

}  // namespace
