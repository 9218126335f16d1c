#pragma once
// A plain subject: an observer and a stream at once. It passes each value synchronously, in
// subscription order, to the observers subscribed when the value arrives; handlers may subscribe,
// unsubscribe or dispose meanwhile (a new observer waits for the next value, a removed one gets
// nothing more). After an error or the completion it delivers nothing, and a late subscriber gets
// that terminal event at once. Disposing the subject drops every observer silently.
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/errors.h"
#include "engine/rx/observable.h"

namespace Flowlet {

namespace detail {

template <class T>
class SubjectCore final : public IObserver<T>,
                          public ObservableSource<T>,
                          public std::enable_shared_from_this<SubjectCore<T>> {
 public:
  void onNext(const T& value) override {
    if (state_ != State::Open) return;
    Delivery d(*this);
    // Indexing (not iterators): observers subscribed meanwhile are appended past `n`.
    for (std::size_t i = 0, n = nodes_.size(); i < n && state_ == State::Open; ++i) {
      Node& node = *nodes_[i];
      if (node.active) node.observer->onNext(value);
    }
  }
  void onError(std::exception_ptr error) override {
    if (state_ != State::Open) return;
    state_ = State::Errored;
    error_ = error;
    terminate([&](IObserver<T>& o) { o.onError(error); });
  }
  void onCompleted() override {
    if (state_ != State::Open) return;
    state_ = State::Completed;
    terminate([](IObserver<T>& o) { o.onCompleted(); });
  }

  Disposable subscribe(const ObserverPtr<T>& observer) override {
    if (!observer) throw engine::ArgumentNullError("Value cannot be null.", "observer");
    switch (state_) {
      case State::Completed: observer->onCompleted(); return {};
      case State::Errored: observer->onError(error_); return {};
      case State::Disposed: return {};
      case State::Open: break;
    }
    auto node = std::make_shared<Node>();
    node->observer = observer;
    node->owner = this->weak_from_this();
    nodes_.push_back(node);
    return Disposable::weak(node);
  }

  void dispose() {
    if (state_ == State::Disposed) return;
    state_ = State::Disposed;
    if (depth_ == 0) clearNodes();
  }
  bool hasObservers() const {
    if (state_ != State::Open) return false;
    for (auto& n : nodes_)
      if (n->active) return true;
    return false;
  }
  bool isDisposed() const { return state_ == State::Disposed; }

 private:
  enum class State { Open, Completed, Errored, Disposed };

  struct Node final : IDisposable {
    ObserverPtr<T> observer;
    std::weak_ptr<SubjectCore> owner;
    bool active = true;
    void dispose() override {
      if (!active) return;
      active = false;
      if (auto s = owner.lock()) s->release(*this);
    }
    bool isDisposed() const override { return !active; }
  };

  // Nodes and their observers stay in place while any delivery runs, so the loops above can keep
  // indexing; removals are settled when the outermost delivery ends.
  struct Delivery {
    explicit Delivery(SubjectCore& s) : s(s), keepAlive(s.shared_from_this()) { ++s.depth_; }
    ~Delivery() { s.endDelivery(); }
    SubjectCore& s;
    std::shared_ptr<SubjectCore> keepAlive;  // a handler may drop the last handle to the subject
  };

  template <class F>
  void terminate(F&& notify) {
    Delivery d(*this);
    for (std::size_t i = 0, n = nodes_.size(); i < n; ++i) {
      Node& node = *nodes_[i];
      if (!node.active) continue;
      node.active = false;
      notify(*node.observer);
    }
  }

  void release(Node& node) {
    ++dead_;
    if (depth_ > 0) {
      releaseLater_ = true;
      return;
    }
    node.observer.reset();
    compactIfSparse();
  }
  void endDelivery() {
    if (--depth_ > 0) return;
    if (state_ != State::Open) {
      clearNodes();
      return;
    }
    if (releaseLater_) {
      releaseLater_ = false;
      for (auto& n : nodes_)
        if (!n->active) n->observer.reset();
      compactIfSparse();
    }
  }
  // Lazy removal keeps unsubscribing O(1) on average even with many observers.
  void compactIfSparse() {
    if (dead_ * 2 < nodes_.size()) return;
    std::erase_if(nodes_, [](const std::shared_ptr<Node>& n) { return !n->active; });
    dead_ = 0;
  }
  void clearNodes() {
    auto old = std::move(nodes_);
    nodes_.clear();
    dead_ = 0;
    releaseLater_ = false;
  }

  std::vector<std::shared_ptr<Node>> nodes_;
  std::size_t dead_ = 0;
  int depth_ = 0;
  bool releaseLater_ = false;
  State state_ = State::Open;
  std::exception_ptr error_;
};

}  // namespace detail

// A handle: copies are the same subject.
template <class T>
class Subject : public Subscribable<T, Subject<T>> {
 public:
  using value_type = T;
  using Subscribable<T, Subject<T>>::subscribe;

  Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}

  void onNext(const T& value) const { core_->onNext(value); }
  void onError(std::exception_ptr error) const { core_->onError(error); }
  void onCompleted() const { core_->onCompleted(); }
  Disposable subscribe(const ObserverPtr<T>& observer) const { return core_->subscribe(observer); }
  void dispose() const { core_->dispose(); }
  bool isDisposed() const { return core_->isDisposed(); }
  bool hasObservers() const { return core_->hasObservers(); }

  Observable<T> asObservable() const { return Observable<T>(core_); }
  ObserverPtr<T> asObserver() const { return core_; }
  operator Observable<T>() const { return asObservable(); }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace Flowlet
