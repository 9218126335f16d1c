#pragma once
// Steps a list of micro-routines, once each per `run`. A routine added while the runner runs is first
// stepped on the next run. An exception escaping a routine ends that routine and goes to the
// unhandled-error hook; the others are still stepped.
#include <cstddef>
#include <vector>

#include "engine/rx/micro_routine.h"

namespace Flowlet {

class MicroRoutineRunner {
 public:
  void add(MicroRoutine routine);
  void run();
  // Drops every routine (after the current step when called from a routine).
  void clear();
  std::size_t count() const { return routines_.size() + pending_.size(); }
  bool running() const { return running_; }

 private:
  std::vector<MicroRoutine> routines_;
  std::vector<MicroRoutine> pending_;  // added during a run
  bool running_ = false;
  bool clearRequested_ = false;
};

}  // namespace Flowlet
