#pragma once
// What the SDK simulator shows while an ad plays. The simulator keeps the time; a presenter only
// puts the ad on screen, takes it down and reports what the player did. The headless presenter
// ends every ad at once; the on-screen one draws an overlay with a countdown and a skip button.
#include <string>

namespace engine {

enum class AdKind { RewardedVideo, Interstitial };

struct AdView {
  AdKind kind = AdKind::RewardedVideo;
  std::string placement;
  float secondsLeft = 0;  // until the ad ends by itself (and a rewarded video earns its reward)
};

enum class AdAction { None, Skip, Click };

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void show(const AdView& view) = 0;
  // Once per frame while the ad is up; returns what the player did since the last call.
  virtual AdAction update(const AdView& view) = 0;
  virtual void hide() = 0;
  // True when ads end at the first frame after they were shown, without waiting for their time.
  virtual bool instant() const = 0;
};

}  // namespace engine
