#pragma once
// Something whose touch sets a bomb off.
class IBombTrigger {
 public:
  virtual ~IBombTrigger() = default;
  virtual bool IsBombTriggering() = 0;
};
