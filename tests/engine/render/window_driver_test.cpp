// A window on a machine without a display: SDL falls back to a driver that shows nothing, so the
// window back-end refuses to open unless that driver was asked for.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/sdl/sdl_backend.h"

namespace {

// Sets or unsets environment variables for one test and puts them back after it.
class EnvTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  void set(const std::string& name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(EnvTest, WithoutADisplayTheWindowDoesNotOpenInvisibly) {
  set("DISPLAY", nullptr);
  set("WAYLAND_DISPLAY", nullptr);
  set("SDL_VIDEODRIVER", nullptr);
  engine::SdlBackendOptions o;
  std::string err;
  auto backend = engine::createSdlBackend(o, &err);
  EXPECT_FALSE(backend) << "a window no one can see";
  EXPECT_FALSE(err.empty());
}

// The dummy driver, not the off-screen one: that one loads EGL, whose leaks at exit are not ours.
TEST_F(EnvTest, AnInvisibleDriverOpensTheWindowWhenAskedFor) {
  set("SDL_VIDEODRIVER", "dummy");
  engine::SdlBackendOptions o;
  std::string err;
  auto backend = engine::createSdlBackend(o, &err);
  EXPECT_TRUE(backend) << err;
}

}  // namespace
