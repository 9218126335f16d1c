#pragma once
// A subject that remembers the last value set, readable at any time, without replaying it to new
// subscribers. Every write publishes, also an unchanged value.
#include <exception>
#include <memory>

#include "engine/rx/subject.h"

namespace Flowlet {

template <class T>
class ISubjectProperty {
 public:
  virtual ~ISubjectProperty() = default;
  virtual const T& Value() const = 0;
  virtual void Value(const T& value) = 0;
  virtual bool HasValue() const = 0;
};

template <class T>
class SubjectProperty : public ISubjectProperty<T> {
 public:
  SubjectProperty() : state_(std::make_shared<State>()) {}
  SubjectProperty(const SubjectProperty&) = delete;
  SubjectProperty& operator=(const SubjectProperty&) = delete;

  // The default value of T until the first write.
  const T& Value() const override { return state_->_internalValue; }
  void Value(const T& value) override { state_->onNext(value); }
  bool HasValue() const override { return state_->HasValue; }

  virtual void OnNext(const T& value) { state_->onNext(value); }
  // The stored value and HasValue stay.
  virtual void OnError(std::exception_ptr error) { state_->Subject.onError(error); }
  virtual void OnCompleted() { state_->Subject.onCompleted(); }
  virtual Disposable Subscribe(const ObserverPtr<T>& observer) { return state_->Subject.subscribe(observer); }

  const Flowlet::Subject<T>& Subject() const { return state_->Subject; }
  // The property as a stream of its later writes.
  Observable<T> AsObservable() const { return state_->Subject.asObservable(); }
  // An observer whose values are writes of Value; it keeps the property's state alive, not this object.
  ObserverPtr<T> AsObserver() const { return state_; }

 private:
  struct State final : IObserver<T> {
    T _internalValue{};
    bool HasValue = false;
    Flowlet::Subject<T> Subject;
    void onNext(const T& v) override {
      HasValue = true;
      _internalValue = v;
      Subject.onNext(v);
    }
    void onError(std::exception_ptr e) override { Subject.onError(e); }
    void onCompleted() override { Subject.onCompleted(); }
  };
  std::shared_ptr<State> state_;
};

}  // namespace Flowlet
