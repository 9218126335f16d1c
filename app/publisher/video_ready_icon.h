#pragma once
// The rule every screen with a "no video yet" icon follows once per frame while it is shown:
// left alone while a video request is under way; shown while the ad manager has no rewarded video
// ready, hidden once it has one. Each switch happens only when the state differs.
namespace engine {
class GameObject;
}

namespace VideoReadyIcon {

void Update(engine::GameObject* icon);

}  // namespace VideoReadyIcon
