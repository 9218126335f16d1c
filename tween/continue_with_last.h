#pragma once
// A stream's values, then, once it completes, the stream that `next` makes of its last value
// (completion at once when it sent none). The source is subscribed once and its values pass on as
// they come; a source that completes inside the subscribe call still gets its continuation.
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/observable.h"

namespace Forgeline::UniTween {

template <class T, class Next>
Flowlet::Observable<T> ContinueWithLast(Flowlet::Observable<T> self, Next next) {
  return Flowlet::create<T>([self = std::move(self), next = std::move(next)](const Flowlet::ObserverPtr<T>& o) {
    struct State {
      std::optional<T> last;
      Flowlet::Disposable continuation;
      bool disposed = false;
    };
    auto state = std::make_shared<State>();
    Flowlet::Disposable source = self.subscribe(Flowlet::makeObserver<T>(
        [o, state](const T& v) {
          state->last = v;
          o->onNext(v);
        },
        [o](std::exception_ptr e) { o->onError(e); },
        [o, state, next] {
          if (state->disposed) return;
          if (!state->last) {
            o->onCompleted();
            return;
          }
          Flowlet::Observable<T> then;
          try {
            then = next(*state->last);
          } catch (...) {
            o->onError(std::current_exception());
            return;
          }
          state->continuation = then.subscribe(o);
        }));
    return Flowlet::Disposable::create([state, source] {
      state->disposed = true;
      source.dispose();
      std::exchange(state->continuation, Flowlet::Disposable()).dispose();
    });
  });
}

}  // namespace Forgeline::UniTween
