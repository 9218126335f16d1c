#pragma once
// A subject that remembers its last value but starts without one: a subscriber gets the last value
// at once when there is one, then every later value. Errors and completions are passed to the
// subscribers present and change nothing else: values still flow afterwards, and later subscribers
// are not told. Disposing the subject, or any one subscription handle, disposes it for good: every
// call is ignored from then on. A handle: copies are the same subject.
#include <exception>
#include <memory>
#include <vector>

#include "engine/rx/observable.h"

namespace Flowlet {

template <class T>
class EmptyBehaviorSubject : public Subscribable<T, EmptyBehaviorSubject<T>> {
 public:
  using value_type = T;
  using Subscribable<T, EmptyBehaviorSubject<T>>::subscribe;

  EmptyBehaviorSubject() : state_(std::make_shared<State>()) {}

  void OnNext(const T& value) const {
    if (state_->_isDisposed) return;
    state_->_value = value;
    state_->_isFirstEmitted = true;
    for (auto& o : std::vector<ObserverPtr<T>>(state_->_observerList)) o->onNext(value);
  }
  void OnError(std::exception_ptr error) const {
    if (state_->_isDisposed) return;
    for (auto& o : std::vector<ObserverPtr<T>>(state_->_observerList)) o->onError(error);
  }
  void OnCompleted() const {
    if (state_->_isDisposed) return;
    for (auto& o : std::vector<ObserverPtr<T>>(state_->_observerList)) o->onCompleted();
  }
  Disposable Subscribe(const ObserverPtr<T>& observer) const {
    if (!state_->_isDisposed) {
      state_->_observerList.push_back(observer);
      if (state_->_isFirstEmitted) {
        T v = state_->_value;
        observer->onNext(v);
      }
    }
    return Disposable::create([s = std::weak_ptr<State>(state_)] {
      if (auto p = s.lock()) p->dispose();
    });
  }
  Disposable subscribe(const ObserverPtr<T>& observer) const { return Subscribe(observer); }
  void Dispose() const { state_->dispose(); }
  bool IsDisposed() const { return state_->_isDisposed; }

  Observable<T> asObservable() const {
    return create<T>([self = *this](const ObserverPtr<T>& o) { return self.Subscribe(o); });
  }
  ObserverPtr<T> asObserver() const { return std::make_shared<Feed>(*this); }

 private:
  struct State {
    bool _isDisposed = false;
    bool _isFirstEmitted = false;
    T _value{};
    std::vector<ObserverPtr<T>> _observerList;
    void dispose() {
      _isDisposed = true;
      _observerList.clear();
    }
  };
  struct Feed final : IObserver<T> {
    explicit Feed(EmptyBehaviorSubject s) : subject(std::move(s)) {}
    void onNext(const T& v) override { subject.OnNext(v); }
    void onError(std::exception_ptr e) override { subject.OnError(e); }
    void onCompleted() override { subject.OnCompleted(); }
    EmptyBehaviorSubject subject;
  };
  std::shared_ptr<State> state_;
};

}  // namespace Flowlet
