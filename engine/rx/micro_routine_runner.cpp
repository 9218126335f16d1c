/*
 * Steps the routines in list order and compacts the list in the same pass, moving survivors down
 * over finished ones. Additions and clears made by a routine wait until the loop ends, so the list
 * never changes under it.
 */
#include "engine/rx/micro_routine_runner.h"

#include <exception>
#include <utility>

#include "engine/rx/unhandled_error.h"

namespace Flowlet {

void MicroRoutineRunner::add(MicroRoutine routine) {
  if (!routine) return;
  (running_ ? pending_ : routines_).push_back(std::move(routine));
}

void MicroRoutineRunner::run() {
  if (running_) return;  // a routine stepping its own runner would step itself again
  running_ = true;
  std::size_t kept = 0;
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    bool more = false;
    // After a clear request the remaining routines are released unstepped.
    if (!clearRequested_) {
      try {
        more = routines_[i].step();
      } catch (...) {
        reportUnhandledError(std::current_exception());
      }
    }
    if (more) {
      // If B of A, B, C ends, C moves from slot 2 to slot 1 and the resize keeps two.
      if (kept != i) routines_[kept] = std::move(routines_[i]);
      ++kept;
    } else {
      routines_[i] = MicroRoutine();  // its captures go now, not at the end of the run
    }
  }
  routines_.resize(kept);
  if (clearRequested_) {
    clearRequested_ = false;
    routines_.clear();
    pending_.clear();
  }
  for (auto& r : pending_) routines_.push_back(std::move(r));
  pending_.clear();
  running_ = false;
}

void MicroRoutineRunner::clear() {
  if (running_) {
    clearRequested_ = true;
    return;
  }
  // The old routines are destroyed on return, when the list is already empty for any destructor
  // that calls back.
  auto dropped = std::move(routines_);
  routines_.clear();
  pending_.clear();
}

}  // namespace Flowlet
