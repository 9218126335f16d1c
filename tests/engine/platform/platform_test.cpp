#include "engine/platform/platform.h"

#include <fstream>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/platform/sha256.h"
#include "engine/prefs/prefs_fixture.h"

namespace {

namespace platform = engine::platform;
using engine::LogLevel;
using velgard_test::readFile;
using velgard_test::writeFile;

class PlatformTest : public velgard_test::PrefsFixture {
 protected:
  void TearDown() override {
    platform::setMachineIdFile({});
    platform::setProfileDir({});
    platform::setReachable(true);
    engine::log::setFile({});
    PrefsFixture::TearDown();
  }
  std::optional<std::string> deviceIdFor(std::string_view machineId) {
    const auto file = dir_ / "machine-id";
    writeFile(file, machineId);
    platform::setMachineIdFile(file);
    return platform::deviceId();
  }
};

TEST_F(PlatformTest, DeviceIdIsAStableSaltedHashNotTheRawId) {
  const std::string raw = "3d1219c7c4c5404aaa1f6d2a48adfda4";
  const auto id = deviceIdFor(raw + "\n");
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(id->size(), 64u);
  EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
  EXPECT_EQ(id->find(raw), std::string::npos);
  // Not the bare hash of the id either: the salt keeps it from matching other apps' hashes.
  EXPECT_NE(*id, platform::Sha256::hex(platform::Sha256::of(raw)));
  EXPECT_EQ(platform::deviceId(), id);
  EXPECT_EQ(deviceIdFor(raw), id) << "the trailing newline is not part of the id";
  EXPECT_NE(deviceIdFor("0123456789abcdef0123456789abcdef"), id);
}

TEST_F(PlatformTest, DeviceIdFailsWithoutAMachineId) {
  EXPECT_EQ(deviceIdFor(""), std::nullopt);
  EXPECT_EQ(deviceIdFor("\n"), std::nullopt);
  EXPECT_EQ(deviceIdFor("uninitialized\n"), std::nullopt);
  platform::setMachineIdFile(dir_ / "missing");
  EXPECT_EQ(platform::deviceId(), std::nullopt);
}

TEST_F(PlatformTest, OpenUrlAcceptsOnlyWebAndStoreAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"https://example.com/page?id=1", true},
      {"http://example.com", true},
      {"market://details?id=com.ivra.velgard", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"", false},
      {"https://", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nfake log line", false},
      {std::string("https://example.com/\0x", 22), false},
  };
  unsetenv("VELGARD_OPEN_URLS");
  for (const auto& c : cases) {
    log_.clear();
    EXPECT_EQ(platform::openUrl(c.url), c.accepted) << c.url;
    EXPECT_EQ(logged(LogLevel::Info, "open url " + c.url), c.accepted ? 1 : 0) << c.url;
  }
}

// Starts the real opener path against a stand-in xdg-open that records its arguments: the
// address must arrive as one argument, untouched by any shell.
TEST_F(PlatformTest, OpenUrlHandsTheAddressToXdgOpenAsOneArgument) {
  const auto bin = dir_ / "bin";
  std::filesystem::create_directories(bin);
  const auto out = dir_ / "argv.txt";
  writeFile(bin / "xdg-open",
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + ".tmp\"\nmv \"" + out.string() +
                ".tmp\" \"" + out.string() + "\"\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
  setenv("VELGARD_OPEN_URLS", "1", 1);
  setenv("DISPLAY", ":99", 1);

  const std::string url = "https://example.com/?q=$(touch${IFS}pwned);x='1'&y=`id`";
  const bool opened = platform::openUrl(url);
  // A real child process: wait for it to write its file (bounded, not a timing assertion).
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  setenv("PATH", savedPath.c_str(), 1);
  unsetenv("VELGARD_OPEN_URLS");
  unsetenv("DISPLAY");

  EXPECT_TRUE(opened);
  EXPECT_EQ(readFile(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(PlatformTest, FileLogGoesToTheProfileDirectory) {
  EXPECT_FALSE(platform::startFileLog()) << "no profile directory set yet";
  platform::setProfileDir(dir_ / "profile");
  EXPECT_EQ(platform::profileDir(), dir_ / "profile");
  ASSERT_TRUE(platform::startFileLog());
  engine::log::warn("written to the profile log");
  engine::log::setFile({});
  EXPECT_NE(readFile(dir_ / "profile" / "velgard.log").find("written to the profile log"), std::string::npos);
}

TEST_F(PlatformTest, AProfileFolderThatCannotHoldFilesIsNamedAsSuch) {
  EXPECT_EQ(platform::profileDirProblem(dir_ / "new" / "profile"), std::nullopt) << "made when missing";
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "new" / "profile"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "new" / "profile")) << "the check leaves nothing behind";
  { std::ofstream(dir_ / "plain-file") << "x"; }
  EXPECT_NE(platform::profileDirProblem(dir_ / "plain-file"), std::nullopt);
  EXPECT_NE(platform::profileDirProblem(dir_ / "plain-file" / "profile"), std::nullopt);
  EXPECT_NE(platform::profileDirProblem({}), std::nullopt);
}

TEST_F(PlatformTest, AppFactsAndReachability) {
  EXPECT_EQ(platform::appIdentifier(), "com.ivra.velgard");
  EXPECT_EQ(platform::appVersion(), "0.1.0");
  EXPECT_TRUE(platform::reachable());
  platform::setReachable(false);
  EXPECT_FALSE(platform::reachable());
}

}  // namespace
