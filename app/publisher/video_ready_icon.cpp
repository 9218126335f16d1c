/*
 * Polls the ad manager to switch a screen's icon.
 */
#include "app/publisher/video_ready_icon.h"

#include "app/publisher/quorvel_manager.h"
#include "app/profile/utils.h"
#include "engine/core/game_object.h"

namespace VideoReadyIcon {

void Update(engine::GameObject* icon) {
  if (!icon || Utils::pauseUpdateFetchIcon) return;
  auto* ads = QuorvelManager::Instance();
  // A missing manager counts as no video, so the icon is shown.
  const bool show = !(ads && ads->IsRewardReady());
  if (icon->activeSelf() != show) icon->setActive(show);
}

}  // namespace VideoReadyIcon
