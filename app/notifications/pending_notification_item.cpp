/*
 * Registers the component, whose methods are all inline in its header.
 */
#include "app/notifications/pending_notification_item.h"

namespace Extend {
VG_REGISTER_COMPONENT(PendingNotificationItem);
}
