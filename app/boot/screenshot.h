#pragma once
// screenshot: a developer aid that saves a capture of the screen at twice its resolution as
// "shot_<seconds since start>.png" in the profile directory (else the working directory). Debug
// builds only: the Space key takes a shot; in release builds the component does nothing.
#include <filesystem>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class screenshot : public engine::Component {
  VG_COMPONENT(screenshot)
 public:
  bool TakeAShot = false;

  void visit(engine::FieldVisitor& v) override;
  void update() override;
  // Saves one capture now; the file written, or nothing when there is no screen to capture.
  std::optional<std::filesystem::path> Capture();

#ifdef NDEBUG
  static constexpr bool kEnabled = false;
#else
  static constexpr bool kEnabled = true;
#endif
};
