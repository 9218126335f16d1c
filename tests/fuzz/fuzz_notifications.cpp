// The notifications file in the profile folder: any content loads or is moved aside, and the
// schedule keeps working after.
#include "engine/notify/desktop_notification_backend.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const auto& dir = fuzz::scratchDir();
  fuzz::writeFile(dir / "notifications.json", fuzz::text(data, size));
  engine::DesktopNotificationBackend backend(dir);
  engine::GameNotification n;
  n.title = "t";
  n.body = "b";
  n.group = "g";
  int id = backend.schedule(n);
  backend.cancel(id);
  return 0;
}
