#pragma once
// A subject of tensed values: `TenseSubject<>` publishes bare tenses, `TenseSubject<T>` values of T
// paired with a tense. Everything is passed to an inner plain subject, so values reach the observers
// subscribed at that moment, synchronously, in subscription order; nothing is replayed.
#include <exception>

#include "engine/rx/subject.h"
#include "foundation/tense.h"

namespace ExtraFlowlet {

template <class T = void>
class ITenseObserver {
 public:
  using value_type = TenseValue<T>;
  virtual ~ITenseObserver() = default;
  virtual void OnNext(const value_type& value) = 0;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;
};

template <class T = void>
class ITenseObservable {
 public:
  using value_type = TenseValue<T>;
  virtual ~ITenseObservable() = default;
  virtual Flowlet::Disposable Subscribe(const Flowlet::ObserverPtr<value_type>& observer) = 0;
};

template <class T = void>
class ITenseSubject : public ITenseObserver<T>, public ITenseObservable<T> {};

template <class T = void>
class TenseSubject : public ITenseSubject<T> {
 public:
  using value_type = TenseValue<T>;

  TenseSubject() = default;
  TenseSubject(const TenseSubject&) = delete;
  TenseSubject& operator=(const TenseSubject&) = delete;

  const Flowlet::Subject<value_type>& Subject() const { return subject_; }

  void OnNext(const value_type& value) override { subject_.onNext(value); }
  void OnError(std::exception_ptr error) override { subject_.onError(error); }
  void OnCompleted() override { subject_.onCompleted(); }
  // A late subscriber receives only what is published after it subscribed.
  Flowlet::Disposable Subscribe(const Flowlet::ObserverPtr<value_type>& observer) override {
    return subject_.subscribe(observer);
  }
  virtual void Dispose() { subject_.dispose(); }
  // Subscribing to a subject never has to wait for the current-thread queue here.
  virtual bool IsRequiredSubscribeOnCurrentThread() const { return false; }

  // The subject as a stream; it keeps the inner subject alive, not this object.
  Flowlet::Observable<value_type> AsObservable() const { return subject_.asObservable(); }

 private:
  Flowlet::Subject<value_type> subject_;
};

}  // namespace ExtraFlowlet
