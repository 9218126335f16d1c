#pragma once
// A rewarded video asked for by a screen: on a phone the publisher SDK plays it and `grant` runs
// only when the reward was earned (the video-ready icons stay as they are while it is asked for);
// off a phone the reward is granted at once. The SDK never reports a video that was not ready.
#include <functional>
#include <string_view>

class RewardedVideo {
 public:
  static void Ask(std::string_view placement, std::function<void()> grant);
};
