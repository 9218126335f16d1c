/*
 * Keeps a separate generator for each calling thread, so draws need no lock.
 */
#include "foundation/random_faster.h"

namespace Forgeline::Utility {

RandomFaster& RandomInstance::This() {
  thread_local RandomFaster local(foundation::detail::threadSeed());
  return local;
}

}  // namespace Forgeline::Utility
