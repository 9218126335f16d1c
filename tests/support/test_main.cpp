// Entry point of every test executable: headless SDL drivers and the project's asset folder unless
// the caller chose otherwise, so a test binary runs the same under ctest and by hand.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef VELGARD_ASSET_DIR
  setenv("VELGARD_ASSETS", VELGARD_ASSET_DIR, 0);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
