#pragma once
// The screen the game draws on: the logical content size in pixels (720 x 1280 portrait by
// default). The window scales this content to its own size and letterboxes it, so game logic
// and pointer positions always see the same size, headless or not.
namespace engine {

struct Screen {
  static int width();
  static int height();
  // Set once at start-up by the runner (tests may change it; it is process-wide).
  static void setSize(int width, int height);
};

inline constexpr int kDefaultScreenWidth = 720;
inline constexpr int kDefaultScreenHeight = 1280;

}  // namespace engine
