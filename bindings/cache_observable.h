#pragma once
// Streams that remember what their source sent. The source is shared (published) and connected at
// the first subscription, for good: a cached stream never disconnects. Each subscriber gets the
// source's live values; the recorded value (`CacheObservable`) or values (`CacheAllObservable`),
// then the recorded error or completion, are replayed to subscribers that come later. Values the
// source sends during the connection itself, before the recorder is attached, are not recorded.
// The first subscriber is also completed by the recorder when the source completes.
#include <exception>
#include <memory>
#include <vector>

#include "engine/rx/operators/publish.h"

namespace Flowlet {

template <class T>
class ICachedObservable {
 public:
  virtual ~ICachedObservable() = default;
  virtual T Value() const = 0;
  virtual Disposable subscribe(const ObserverPtr<T>& observer) const = 0;
};

namespace detail {
// Passes values on; an error or completion is passed on once and ends it.
template <class T>
struct ForwardOnce final : IObserver<T> {
  explicit ForwardOnce(ObserverPtr<T> d) : down(std::move(d)) {}
  void onNext(const T& v) override {
    if (!stopped) down->onNext(v);
  }
  void onError(std::exception_ptr e) override {
    if (stopped) return;
    stopped = true;
    down->onError(e);
  }
  void onCompleted() override {
    if (stopped) return;
    stopped = true;
    down->onCompleted();
  }
  ObserverPtr<T> down;
  bool stopped = false;
};

// A subscriber's live attachment: values only.
template <class T>
struct ValuesOnly final : IObserver<T> {
  explicit ValuesOnly(ObserverPtr<T> d) : down(std::move(d)) {}
  void onNext(const T& v) override { down->onNext(v); }
  void onError(std::exception_ptr) override {}
  void onCompleted() override {}
  ObserverPtr<T> down;
};

// The recording shared by both cache kinds; `keepAll` selects the list or the last value.
template <class T, bool keepAll>
struct CacheState {
  explicit CacheState(Observable<T> source) : Source(std::move(source)) {}
  ConnectableObservable<T> Source;
  T _cachedValue{};
  std::vector<T> CachedValueList;
  bool HasSetCacheValue = false;
  std::exception_ptr ThrowException;
  bool HasCompleted = false;
  bool HasSubscribedForCache = false;

  struct Recorder final : IObserver<T> {
    Recorder(std::weak_ptr<CacheState> s, ObserverPtr<T> first) : state(std::move(s)), first(std::move(first)) {}
    void onNext(const T& v) override {
      if (auto s = state.lock()) {
        s->HasSetCacheValue = true;
        if constexpr (keepAll)
          s->CachedValueList.push_back(v);
        else
          s->_cachedValue = v;
      }
    }
    void onError(std::exception_ptr e) override {
      if (auto s = state.lock()) s->ThrowException = e;
    }
    void onCompleted() override {
      if (auto s = state.lock()) s->HasCompleted = true;
      first->onCompleted();
    }
    std::weak_ptr<CacheState> state;
    ObserverPtr<T> first;
  };

  static Disposable subscribe(const std::shared_ptr<CacheState>& s, const ObserverPtr<T>& observer) {
    auto wrapper = std::make_shared<ForwardOnce<T>>(observer);
    if (!s->HasSubscribedForCache) {
      s->Source.connect();
      s->Source.subscribe(std::make_shared<Recorder>(s, wrapper));
      s->HasSubscribedForCache = true;
    }
    Disposable live = s->Source.subscribe(std::make_shared<ValuesOnly<T>>(wrapper));
    if constexpr (keepAll) {
      for (const auto& v : std::vector<T>(s->CachedValueList)) wrapper->onNext(v);
    } else if (s->HasSetCacheValue) {
      T v = s->_cachedValue;
      wrapper->onNext(v);
    }
    if (s->ThrowException) wrapper->onError(s->ThrowException);
    if (s->HasCompleted) wrapper->onCompleted();
    return live;
  }
};
}  // namespace detail

namespace Operators {

template <class T>
class CacheObservable final : public ICachedObservable<T>, public Subscribable<T, CacheObservable<T>> {
  using State = detail::CacheState<T, false>;

 public:
  using value_type = T;
  using Subscribable<T, CacheObservable<T>>::subscribe;
  explicit CacheObservable(Observable<T> source) : state_(std::make_shared<State>(std::move(source))) {}

  Disposable subscribe(const ObserverPtr<T>& observer) const override { return State::subscribe(state_, observer); }
  Observable<T> asObservable() const {
    return create<T>([s = state_](const ObserverPtr<T>& o) { return State::subscribe(s, o); });
  }
  T Value() const override { return state_->_cachedValue; }
  T CachedValue() const { return state_->_cachedValue; }
  bool HasSetCacheValue() const { return state_->HasSetCacheValue; }
  bool HasCompleted() const { return state_->HasCompleted; }
  std::exception_ptr ThrowException() const { return state_->ThrowException; }

 private:
  std::shared_ptr<State> state_;
};

template <class T>
class CacheAllObservable final : public ICachedObservable<T>, public Subscribable<T, CacheAllObservable<T>> {
  using State = detail::CacheState<T, true>;

 public:
  using value_type = T;
  using Subscribable<T, CacheAllObservable<T>>::subscribe;
  explicit CacheAllObservable(Observable<T> source) : state_(std::make_shared<State>(std::move(source))) {}

  Disposable subscribe(const ObserverPtr<T>& observer) const override { return State::subscribe(state_, observer); }
  Observable<T> asObservable() const {
    return create<T>([s = state_](const ObserverPtr<T>& o) { return State::subscribe(s, o); });
  }
  // The last recorded value, or T's default before any.
  T Value() const override { return state_->CachedValueList.empty() ? T{} : state_->CachedValueList.back(); }
  const std::vector<T>& CachedValueList() const { return state_->CachedValueList; }
  bool HasCompleted() const { return state_->HasCompleted; }
  std::exception_ptr ThrowException() const { return state_->ThrowException; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Operators
}  // namespace Flowlet
