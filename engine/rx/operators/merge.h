/*
 * Subscribes one small observer per source, all sharing a core that holds the downstream, the
 * count of unfinished sources and their subscriptions. Values pass straight through the core while
 * it is active. The first error, the last completion or a dispose ends it and releases every
 * source.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T>
class MergeCore final : public IDisposable, public std::enable_shared_from_this<MergeCore<T>> {
 public:
  MergeCore(ObserverPtr<T> down, std::size_t count) : down_(std::move(down)), running_(count) {}

  void start(const std::vector<Observable<T>>& sources) {
    auto self = this->shared_from_this();
    for (const auto& s : sources) {
      if (!active()) break;
      Disposable d = s.subscribe(std::make_shared<Inner>(self));
      // The source may have ended the merge inside its subscribe call, after dispose emptied the
      // list, so its subscription is released here.
      if (disposed_)
        d.dispose();
      else
        subs_.push_back(std::move(d));
    }
  }
  void dispose() override {
    if (disposed_) return;
    disposed_ = true;
    // Moved out first, so the loop walks a list that calls back into the core cannot change.
    auto subs = std::move(subs_);
    subs_.clear();
    for (auto& d : subs) d.dispose();
  }
  bool isDisposed() const override { return disposed_; }

 private:
  // Holds the core strongly, so a source that keeps its observer keeps the merge alive.
  struct Inner final : IObserver<T> {
    explicit Inner(std::shared_ptr<MergeCore> p) : parent(std::move(p)) {}
    void onNext(const T& v) override {
      if (parent->active()) parent->down_->onNext(v);
    }
    void onError(std::exception_ptr e) override {
      if (!parent->active()) return;
      parent->stopped_ = true;
      // Runs even if the downstream handler throws.
      ScopeExit d{[&] { parent->dispose(); }};
      parent->down_->onError(e);
    }
    void onCompleted() override {
      // The count starts at the full number of sources, so with three, one completing inside its
      // subscribe call leaves 2 and the merge goes on.
      if (!parent->active() || --parent->running_ > 0) return;
      parent->stopped_ = true;
      ScopeExit d{[&] { parent->dispose(); }};
      parent->down_->onCompleted();
    }
    std::shared_ptr<MergeCore> parent;
  };
  bool active() const { return !stopped_ && !disposed_; }

  ObserverPtr<T> down_;
  std::vector<Disposable> subs_;
  std::size_t running_;
  bool stopped_ = false;
  bool disposed_ = false;
};
}  // namespace detail

// The values of all sources as they come, all subscribed at once in list order; completes when
// every source has, fails with the first error.
template <class T>
Observable<T> merge(std::vector<Observable<T>> sources) {
  return create<T>([sources = std::move(sources)](const ObserverPtr<T>& o) {
    // With no sources, nothing would ever count down to a completion.
    if (sources.empty()) {
      o->onCompleted();
      return Disposable();
    }
    auto core = std::make_shared<detail::MergeCore<T>>(o, sources.size());
    Disposable handle = Disposable::weak(core);
    // Must come before start, so the downstream can stop sources that send while being subscribed.
    linkEarly(o, handle);
    core->start(sources);
    return handle;
  });
}

template <class T, class... More>
Observable<T> merge(const Observable<T>& first, const More&... more) {
  return merge(std::vector<Observable<T>>{first, Observable<T>(more)...});
}

}  // namespace Flowlet
