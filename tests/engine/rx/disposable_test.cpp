// Disposal rules of the disposable kinds and the cancellation source.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/rx/cancellation.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/serial_disposable.h"
#include "engine/rx/single_assignment_disposable.h"

using namespace Flowlet;

namespace {

// The action holds log by reference, so the vector must outlive every handle made here; the tests
// declare it first for that reason. The name is copied into the action.
Disposable counting(std::vector<std::string>& log, std::string name) {
  return Disposable::create([&log, name] { log.push_back(name); });
}

// Copies of a handle share one state: disposing d marks copy as disposed too, and the second
// dispose does not run the action again.
TEST(Disposables, ActionRunsOnceAndEmptyDoesNothing) {
  std::vector<std::string> log;
  Disposable d = counting(log, "a");
  Disposable copy = d;
  EXPECT_FALSE(d.isDisposed());
  d.dispose();
  copy.dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(copy.isDisposed());
  Disposable().dispose();
}

// Counts through a pointer to the test's own int, so the count stays readable after the probe is
// gone. Unlike the action handles it does not guard against a second dispose, which would show as
// 2.
struct Probe final : IDisposable {
  int* disposals;
  explicit Probe(int* d) : disposals(d) {}
  void dispose() override { ++*disposals; }
  bool isDisposed() const override { return *disposals > 0; }
};

TEST(Disposables, WeakHandleReachesALiveTargetAndIsHarmlessAfterIt) {
  int disposals = 0;
  auto target = std::make_shared<Probe>(&disposals);
  Disposable weak = Disposable::weak(target);
  weak.dispose();
  EXPECT_EQ(disposals, 1);
  std::weak_ptr<Probe> watch = target;
  target.reset();
  EXPECT_TRUE(watch.expired());  // the handle did not keep it
  // With the target gone there is nothing to forward to: the call does nothing, and the handle
  // counts as disposed.
  weak.dispose();
  EXPECT_TRUE(weak.isDisposed());
}

TEST(Disposables, CompositeDisposesInOrderAndDisposesLateAdditionsAtOnce) {
  std::vector<std::string> log;
  CompositeDisposable group;
  group.add(counting(log, "1"));
  group.add(counting(log, "2"));
  EXPECT_EQ(group.count(), 2u);
  // The converted handle shares the group's state, so disposing it disposes the members, and the
  // group's own dispose after it adds nothing to the log.
  Disposable asOne = group;
  asOne.dispose();
  group.dispose();
  group.add(counting(log, "late"));
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "late"}));
  EXPECT_TRUE(group.isDisposed());
  EXPECT_EQ(group.count(), 0u);
}

TEST(Disposables, CompositeClearDisposesButStaysOpen) {
  std::vector<std::string> log;
  CompositeDisposable group;
  group.add(counting(log, "1"));
  // Clearing disposes the current members but leaves the group usable, so "2" is held and not
  // disposed at once as it would be after dispose.
  group.clear();
  group.add(counting(log, "2"));
  EXPECT_EQ(log, (std::vector<std::string>{"1"}));
  EXPECT_FALSE(group.isDisposed());
}

TEST(Disposables, SerialDisposesThePreviousAndAnythingSetAfterDisposal) {
  std::vector<std::string> log;
  SerialDisposable slot;
  slot.set(counting(log, "1"));
  slot.set(counting(log, "2"));
  EXPECT_EQ(log, (std::vector<std::string>{"1"}));
  // Disposes the current "2" and closes the slot; the "3" set afterwards is disposed on arrival.
  slot.dispose();
  slot.set(counting(log, "3"));
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Disposables, SingleAssignmentTakesOneAndDisposesItWhenAlreadyDisposed) {
  std::vector<std::string> log;
  SingleAssignmentDisposable once;
  once.set(counting(log, "1"));
  // A try block instead of EXPECT_THROW, since the message is checked as well as the type. The
  // refused "2" is not disposed either: the log below holds only "1".
  try {
    once.set(counting(log, "2"));
    FAIL() << "second assignment accepted";
  } catch (const engine::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Disposable is already assigned.");
  }
  once.dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"1"}));

  SingleAssignmentDisposable early;
  // Disposal before assignment is remembered, and the one disposable that arrives later is
  // disposed at once.
  early.dispose();
  early.set(counting(log, "early"));
  EXPECT_EQ(log, (std::vector<std::string>{"1", "early"}));
}

TEST(Disposables, CancellationSourceCancelsItsTokensAlsoWhenDisposed) {
  CancellationSource source;
  CancellationToken token = source.token();
  EXPECT_FALSE(token.isCancellationRequested());
  // The temporary handle shares the source's state, so disposing it cancels both the source and
  // the token taken earlier. A default token belongs to no source and reports no cancellation.
  Disposable(source).dispose();
  EXPECT_TRUE(token.isCancellationRequested());
  EXPECT_TRUE(source.isCancellationRequested());
  EXPECT_FALSE(CancellationToken().isCancellationRequested());
}

}  // namespace
