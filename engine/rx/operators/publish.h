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
    return create<T>([state = state_](const ObserverPtr<T>& o) { return state->subject.subscribe(o); });
  }

  Disposable connect() const { return State::connect(state_); }

  Observable<T> refCount() const {
    return create<T>([state = state_](const ObserverPtr<T>& o) {
      auto ticket = std::make_shared<RefTicket>();
      ticket->state = state;
      ticket->subscription = state->subject.subscribe(o);
      if (++state->refs == 1) {
        State::connect(state);
        state->refGeneration = state->generation;
      }
      return Disposable(ticket);
    });
  }

 private:
  // Held by the connection's observer while connected (so a running source keeps it), by the
  // handles of this stream, and weakly by every connection and ticket: nothing here can keep itself
  // alive in a cycle through the subject's observers.
  struct State {
    Observable<T> source;
    Subject<T> subject;
    Disposable sourceSubscription;
    std::uint64_t generation = 0;
    bool connected = false;
    int refs = 0;
    std::uint64_t refGeneration = 0;  // the connection that refCount made

    static Disposable connect(const std::shared_ptr<State>& s) {
      if (!s->connected) {
        s->connected = true;
        const auto gen = ++s->generation;
        try {
          Disposable d = s->source.subscribe(std::make_shared<Forward>(s));
          if (s->connected && s->generation == gen)
            s->sourceSubscription = std::move(d);
          else
            d.dispose();  // disconnected while connecting
        } catch (...) {
          s->connected = false;
          throw;
        }
      }
      auto c = std::make_shared<Connection>();
      c->state = s;
      c->generation = s->generation;
      return Disposable(c);
    }
    void disconnect(std::uint64_t gen) {
      if (!connected || generation != gen) return;
      connected = false;
      std::exchange(sourceSubscription, Disposable()).dispose();
    }
  };
  struct Forward final : IObserver<T> {
    explicit Forward(std::shared_ptr<State> s) : state(std::move(s)) {}
    void onNext(const T& v) override { state->subject.onNext(v); }
    void onError(std::exception_ptr e) override { state->subject.onError(e); }
    void onCompleted() override { state->subject.onCompleted(); }
    std::shared_ptr<State> state;
  };
  struct Connection final : IDisposable {
    std::weak_ptr<State> state;
    std::uint64_t generation = 0;
    bool disposed = false;
    void dispose() override {
      if (disposed) return;
      disposed = true;
      if (auto s = state.lock()) s->disconnect(generation);
    }
    bool isDisposed() const override { return disposed; }
  };
  struct RefTicket final : IDisposable {
    std::weak_ptr<State> state;
    Disposable subscription;
    bool disposed = false;
    void dispose() override {
      if (disposed) return;
      disposed = true;
      subscription.dispose();
      auto s = state.lock();
      if (s && --s->refs == 0) s->disconnect(s->refGeneration);
    }
    bool isDisposed() const override { return disposed; }
  };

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
