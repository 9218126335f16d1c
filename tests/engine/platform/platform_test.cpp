/*
 * Checks the platform layer from outside: the device id, SHA-256 hashing, URL opening, the file
 * log, the profile folder check and the app facts. Most tests share a fixture whose temporary
 * directory holds the files they write, and they steer the engine through process-wide setters
 * that teardown puts back. Results are read from return values, from the captured log, or from
 * files, one of them written by a child process. The hashing table needs none of that state and
 * runs without the fixture.
 */
#include "engine/platform/platform.h"

#include <fstream>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/digest.h"
#include "engine/prefs/prefs_fixture.h"

namespace {

using engine::LogLevel;
using velgard_test::readFile;
using velgard_test::writeFile;

class PlatformTest : public velgard_test::PrefsFixture {
 protected:
  // The setters change state for the whole process, so without these resets a later test would
  // inherit this one's machine id file, profile directory, offline flag or log file.
  void TearDown() override {
    engine::setMachineIdFile({});
    engine::setProfileDir({});
    engine::setReachable(true);
    engine::log::setFile({});
    PrefsFixture::TearDown();
  }
  // Rewrites the same file on each call, so a changed id under an unchanged path must still be
  // noticed. The content is written as given, which lets callers choose whether a trailing newline
  // is there.
  std::optional<std::string> deviceIdFor(std::string_view machineId) {
    const auto file = dir_ / "machine-id";
    writeFile(file, machineId);
    engine::setMachineIdFile(file);
    return engine::deviceId();
  }
};

TEST_F(PlatformTest, DeviceIdIsAStableSaltedHashNotTheRawId) {
  const std::string raw = "3d1219c7c4c5404aaa1f6d2a48adfda4";
  const auto id = deviceIdFor(raw + "\n");
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(id->size(), 64u);
  // npos means no character falls outside lower-case hex; 64 such digits are the 32 bytes of a
  // SHA-256 digest.
  EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
  EXPECT_EQ(id->find(raw), std::string::npos);
  // Not the bare hash of the id either: the salt keeps it from matching other apps' hashes.
  EXPECT_NE(*id, engine::sha256Hex({raw}));
  // The value itself is part of the contract: ids already sent to the backend must not change.
  EXPECT_EQ(*id, "ac613fe2502db5b972cd17abdf41dc484a44cc38b2ab176ea60d8fd669d2f2d1");
  EXPECT_EQ(engine::deviceId(), id);
  EXPECT_EQ(deviceIdFor(raw), id) << "the trailing newline is not part of the id";
  EXPECT_NE(deviceIdFor("0123456789abcdef0123456789abcdef"), id);
}

// FIPS 180-2 appendix B examples, the 55/56/64-byte padding boundaries, and parts joined.
TEST(Sha256Hex, KnownVectors) {
  // The parts are hashed as one concatenated message: "a", "" and "bc" must give the digest of
  // "abc".
  struct Row {
    std::vector<std::string_view> parts;
    const char* digest;
  };
  // Padding adds one marker byte and an 8-byte length to 64-byte blocks: 55 + 1 + 8 = 64 just
  // fits, 56 spills into a second block, and 64 leaves all padding to the next. These are named
  // variables because the rows hold only views of them.
  const std::string a55(55, 'a'), a56(56, 'a'), a64(64, 'a'), million(1'000'000, 'a');
  const Row rows[] = {
      {{""}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {{"abc"}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {{"a", "", "bc"}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"},
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {{a55}, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {{a56}, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {{a64}, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {{million}, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Row& r : rows) EXPECT_EQ(engine::sha256Hex(r.parts), r.digest) << r.digest;
}

TEST_F(PlatformTest, DeviceIdFailsWithoutAMachineId) {
  EXPECT_EQ(deviceIdFor(""), std::nullopt);
  EXPECT_EQ(deviceIdFor("\n"), std::nullopt);
  // systemd writes this word to the machine-id file before a real id exists, so hashing it would
  // give many machines the same id.
  EXPECT_EQ(deviceIdFor("uninitialized\n"), std::nullopt);
  engine::setMachineIdFile(dir_ / "missing");
  EXPECT_EQ(engine::deviceId(), std::nullopt);
}

TEST_F(PlatformTest, OpenUrlAcceptsOnlyWebAndStoreAddresses) {
  struct Case {
    // A std::string, not a C string, so one case can carry an embedded NUL: its explicit length of
    // 22 counts the 20 visible characters, the NUL and the x after it.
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
    // Emptied for each case so that the count below belongs to this address alone: one line if
    // accepted, none if refused.
    log_.clear();
    EXPECT_EQ(engine::openUrl(c.url), c.accepted) << c.url;
    EXPECT_EQ(logged(LogLevel::Info, "open url " + c.url), c.accepted ? 1 : 0) << c.url;
  }
}

// Starts the real opener path against a stand-in xdg-open that records its arguments: the
// address must arrive as one argument, untouched by any shell.
TEST_F(PlatformTest, OpenUrlHandsTheAddressToXdgOpenAsOneArgument) {
  const auto bin = dir_ / "bin";
  std::filesystem::create_directories(bin);
  const auto out = dir_ / "argv.txt";
  // The script records its argument count, then the first argument. It writes to a .tmp name and
  // renames it, so the wait loop below can't find a half-written file.
  writeFile(bin / "xdg-open",
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + ".tmp\"\nmv \"" + out.string() +
                ".tmp\" \"" + out.string() + "\"\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
  setenv("VELGARD_OPEN_URLS", "1", 1);
  setenv("DISPLAY", ":99", 1);

  // If a shell expanded this, ${IFS} would become whitespace and the substitution would run "touch
  // pwned"; the last two checks look for that file.
  const std::string url = "https://example.com/?q=$(touch${IFS}pwned);x='1'&y=`id`";
  const bool opened = engine::openUrl(url);
  // A real child process: wait for it to write its file (bounded, not a timing assertion).
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    // At most 500 waits of 10 ms, about 5 seconds, before the checks run anyway.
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
  // Has to come before setProfileDir, and relies on earlier tests having cleared the directory in
  // teardown.
  EXPECT_FALSE(engine::startFileLog()) << "no profile directory set yet";
  engine::setProfileDir(dir_ / "profile");
  EXPECT_EQ(engine::profileDir(), dir_ / "profile");
  ASSERT_TRUE(engine::startFileLog());
  engine::log::warn("written to the profile log");
  // Detaches the log from the file before its content is read back.
  engine::log::setFile({});
  EXPECT_NE(readFile(dir_ / "profile" / "velgard.log").find("written to the profile log"), std::string::npos);
}

TEST_F(PlatformTest, AProfileFolderThatCannotHoldFilesIsNamedAsSuch) {
  EXPECT_EQ(engine::profileDirProblem(dir_ / "new" / "profile"), std::nullopt) << "made when missing";
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "new" / "profile"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "new" / "profile")) << "the check leaves nothing behind";
  { std::ofstream(dir_ / "plain-file") << "x"; }
  EXPECT_NE(engine::profileDirProblem(dir_ / "plain-file"), std::nullopt);
  // Here the parent is a plain file, so the folder can't be created at all.
  EXPECT_NE(engine::profileDirProblem(dir_ / "plain-file" / "profile"), std::nullopt);
  EXPECT_NE(engine::profileDirProblem({}), std::nullopt);
}

TEST_F(PlatformTest, AppFactsAndReachability) {
  EXPECT_EQ(engine::appIdentifier(), "com.ivra.velgard");
  EXPECT_EQ(engine::appVersion(), "0.1.0");
  // Reachable is the state expected before anything sets it, which is why teardown goes back to
  // true.
  EXPECT_TRUE(engine::reachable());
  engine::setReachable(false);
  EXPECT_FALSE(engine::reachable());
}

}  // namespace
