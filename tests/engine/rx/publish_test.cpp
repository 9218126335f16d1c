// Sharing one source subscription: publish with connect, and with a reference count.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/operators/publish.h"
#include "engine/rx/subject.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// A hot source that counts how often it is subscribed and how many subscriptions are live.
struct CountedSource {
  Subject<int> feed;
  std::shared_ptr<int> subscribes = std::make_shared<int>(0);
  std::shared_ptr<int> live = std::make_shared<int>(0);
  Observable<int> stream() const {
    // Copies the feed and the shared counters instead of capturing this, so the stream does not
    // depend on the struct's lifetime. The copied subject still receives what a test sends through
    // feed.
    return create<int>([feed = feed, subscribes = subscribes, live = live](const ObserverPtr<int>& o) {
      ++*subscribes;
      ++*live;
      Disposable inner = feed.subscribe(o);
      return Disposable::create([inner, live] {
        inner.dispose();
        --*live;
      });
    });
  }
};

TEST(Publish, SubscribersShareOneConnectionThatStartsOnConnect) {
  CountedSource src;
  auto published = src.stream() | publish();
  auto first = rx_test::record<int>(), second = rx_test::record<int>();
  published.subscribe(first);
  published.subscribe(second);
  src.feed.onNext(1);  // not connected yet
  EXPECT_EQ(*src.subscribes, 0);

  Disposable connection = published.connect();
  // Connecting while connected joins the existing connection, so subscribes stays at 1.
  Disposable again = published.connect();
  src.feed.onNext(2);
  EXPECT_EQ(*src.subscribes, 1);

  again.dispose();  // the same connection: disconnects
  src.feed.onNext(3);
  EXPECT_EQ(*src.live, 0);
  connection.dispose();

  // Both observers are still attached after the disconnect; a new connection serves them again,
  // which is why 4 arrives and 3 is missing.
  published.connect();
  src.feed.onNext(4);
  EXPECT_EQ(*src.subscribes, 2);
  EXPECT_EQ(first->text(), "2 4");
  EXPECT_EQ(second->text(), "2 4");
}

TEST(Publish, RefCountConnectsForTheFirstAndDisconnectsAfterTheLast) {
  CountedSource src;
  // The first subscriber opens the connection and the second joins it, so one source subscription
  // feeds both.
  auto shared = (src.stream() | publish()).refCount();
  auto a = rx_test::record<int>(), b = rx_test::record<int>();
  Disposable da = shared.subscribe(a);
  Disposable db = shared.subscribe(b);
  src.feed.onNext(1);
  da.dispose();
  da.dispose();  // idempotent: the count drops once
  src.feed.onNext(2);
  // If the repeated dispose had counted, two subscribers minus two would disconnect b while it
  // still listens.
  EXPECT_EQ(*src.live, 1);
  db.dispose();
  EXPECT_EQ(*src.live, 0);
  EXPECT_EQ(*src.subscribes, 1);
  EXPECT_EQ(a->text(), "1");
  EXPECT_EQ(b->text(), "1 2");

  // The count had fallen to zero, so this is a first subscriber again and opens a second source
  // subscription.
  shared.subscribe(rx_test::record<int>());
  EXPECT_EQ(*src.subscribes, 2);
}

TEST(Publish, ACompletedSourceCompletesLaterSubscribersAtOnce) {
  auto published = just(5) | publish();
  auto early = rx_test::record<int>(), late = rx_test::record<int>();
  published.subscribe(early);
  // The source emits 5 and completes inside connect, before late subscribes.
  published.connect();
  published.subscribe(late);
  EXPECT_EQ(early->text(), "5 C");
  // Publish does not replay values: the 5 is lost to late, and the completion alone is passed on.
  EXPECT_EQ(late->text(), "C");
}

}  // namespace
