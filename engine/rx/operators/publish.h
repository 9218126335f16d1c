#pragma once
// Sharing one subscription to a source among many subscribers. `publish()` gives a connectable
// stream: subscribers attach to an inner subject, and `connect()` subscribes that subject to the
// source (once; further calls return the same connection until it is disposed). `refCount()`
// connects when the first subscriber arrives and disconnects when the last one leaves.
#include <cstdint>
#include <memory>

#include "engine/rx/subject.h"

namespace Flowlet {

template <class T>
class ConnectableObservable : public Subscribable<T, ConnectableObservable<T>> {
 public:
  using value_type = T;
  using Subscribable<T, ConnectableObservable<T>>::subscribe;

  explicit ConnectableObservable(Observable<T> source) : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
  }

  Disposable subscribe(const ObserverPtr<T>& observer) const { return state_->subject.subscribe(observer); }
  Observable<T> asObservable() const {
    return create<T>([subject = state_->subject](const ObserverPtr<T>& o) { return subject.subscribe(o); });
  }

  Disposable connect() const { return connect(*state_); }

  Observable<T> refCount() const {
    return create<T>([state = state_](const ObserverPtr<T>& o) {
      auto ticket = std::make_shared<RefTicket>();
      ticket->link = state->link;
      ticket->subscription = state->subject.subscribe(o);
      if (++state->link->refs == 1) {
        connect(*state);
        state->link->refGeneration = state->link->generation;
      }
      return Disposable(ticket);
    });
  }

 private:
  // The connection's bookkeeping. It holds no observer and no source, so the tickets and
  // connections that keep it cannot close a cycle through the subject's observers or a hot source.
  struct Link {
    Disposable sourceSubscription;
    std::uint64_t generation = 0;
    std::uint64_t refGeneration = 0;  // the connection that refCount made
    bool connected = false;
    int refs = 0;
    void disconnect(std::uint64_t gen) {
      if (!connected || generation != gen) return;
      connected = false;
      std::exchange(sourceSubscription, Disposable()).dispose();
    }
  };
  // Held only by this stream's handles; while connected the source keeps the subject alive.
  struct State {
    Observable<T> source;
    Subject<T> subject;
    std::shared_ptr<Link> link = std::make_shared<Link>();
  };
  struct Connection final : IDisposable {
    std::shared_ptr<Link> link;
    std::uint64_t generation = 0;
    bool disposed = false;
    void dispose() override {
      if (disposed) return;
      disposed = true;
      link->disconnect(generation);
    }
    bool isDisposed() const override { return disposed; }
  };
  struct RefTicket final : IDisposable {
    std::shared_ptr<Link> link;
    Disposable subscription;
    bool disposed = false;
    void dispose() override {
      if (disposed) return;
      disposed = true;
      subscription.dispose();
      if (--link->refs == 0) link->disconnect(link->refGeneration);
    }
    bool isDisposed() const override { return disposed; }
  };

  static Disposable connect(State& s) {
    Link& l = *s.link;
    if (!l.connected) {
      l.connected = true;
      const auto gen = ++l.generation;
      try {
        Disposable d = s.source.subscribe(s.subject.asObserver());
        if (l.connected && l.generation == gen)
          l.sourceSubscription = std::move(d);
        else
          d.dispose();  // disconnected while connecting
      } catch (...) {
        l.connected = false;
        throw;
      }
    }
    auto c = std::make_shared<Connection>();
    c->link = s.link;
    c->generation = l.generation;
    return Disposable(c);
  }

  std::shared_ptr<State> state_;
};

inline auto publish() {
  return []<class T>(const Observable<T>& source) { return ConnectableObservable<T>(source); };
}

// publish() then refCount(): one shared subscription while anyone listens.
inline auto share() {
  return []<class T>(const Observable<T>& source) { return ConnectableObservable<T>(source).refCount(); };
}

}  // namespace Flowlet
