#pragma once
// Quorvel.Api.QuorvelSDK: initialises the publisher SDK once per run.
#include <memory>

namespace Quorvel::Api {

class QuorvelSDK {
 public:
  static inline std::shared_ptr<QuorvelSDK> Instance;
  static inline bool initialized = false;
  static inline bool isDebuggable = false;

  // A second call only warns.
  static void initSDK();
  // Stores the value and switches the SDK's logging.
  static void setLogDebug(bool value);
  // Forgets the initialisation (tests).
  static void ResetForTests();
};

}  // namespace Quorvel::Api
