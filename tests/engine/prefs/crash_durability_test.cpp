// Kills a writer process at random moments and checks that every set it saw acknowledged is on
// disk afterwards: the store's promise that a set is durable once it returns.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_fixture.h"

namespace {

using engine::PreferenceStore;

// VELGARD_CRASH_ROUNDS runs more rounds on demand (the suite's 100 keep it quick).
int roundCount() {
  const char* env = std::getenv("VELGARD_CRASH_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 100;
}
constexpr int kMaxDelayMs = 20;

std::string keyOf(int round, int index) { return "r" + std::to_string(round) + "/k" + std::to_string(index); }
std::int32_t valueOf(int round, int index) { return round * 1'000'003 + index * 7 + 1; }

// Child side: writes until killed, reporting each acknowledged index through the pipe.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int round, int ackFd) {
  try {
    auto store = PreferenceStore::open(dir);
    if (!store->persistent()) _exit(2);
    for (std::int32_t i = 0; i < 1'000'000; ++i) {
      // Alternate types so both the integer and the string path are exercised.
      const bool ok = i % 3 == 2 ? store->setString(keyOf(round, i), std::to_string(valueOf(round, i)))
                                 : store->setInt(keyOf(round, i), valueOf(round, i));
      if (!ok || !store->setInt("last", i)) _exit(3);
      if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
  } catch (...) {
    _exit(5);
  }
  _exit(0);
}

class CrashDurabilityTest : public velgard_test::PrefsFixture {};

TEST_F(CrashDurabilityTest, AcknowledgedWritesSurviveSigkill) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMs(0, kMaxDelayMs);
  long long verified = 0;
  int unacknowledgedButStored = 0;

  const int kRounds = roundCount();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeUntilKilled(dir_, round, fds[1]);
    }
    close(fds[1]);

    // Read acknowledgements until the chosen moment after the first one, then kill mid-write.
    std::int32_t lastAck = -1;
    auto readAck = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      std::int32_t i;
      if (read(fds[0], &i, sizeof i) != sizeof i) return false;
      EXPECT_EQ(i, lastAck + 1);
      lastAck = i;
      return true;
    };
    ASSERT_TRUE(readAck(10'000)) << "writer never acknowledged a set";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      readAck(static_cast<int>(left) + 1);
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own with status " << status;
    while (readAck(0)) {
    }
    close(fds[0]);

    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    for (int i = 0; i <= lastAck; ++i) {
      if (i % 3 == 2) {
        ASSERT_EQ(store->getString(keyOf(round, i), ""), std::to_string(valueOf(round, i))) << keyOf(round, i);
      } else {
        ASSERT_EQ(store->getInt(keyOf(round, i), -1), valueOf(round, i)) << keyOf(round, i);
      }
      ++verified;
    }
    // The set in flight at the kill may or may not have landed, but never half or wrong.
    const int next = lastAck + 1;
    const std::string inFlight = store->getString(keyOf(round, next), "");
    const std::int32_t inFlightInt = store->getInt(keyOf(round, next), -1);
    if (!inFlight.empty() || inFlightInt != -1) {
      ++unacknowledgedButStored;
      EXPECT_TRUE(inFlight == std::to_string(valueOf(round, next)) || inFlightInt == valueOf(round, next));
    }
    EXPECT_GE(store->getInt("last", -1), lastAck);
    EXPECT_LE(store->getInt("last", -1), lastAck + 1);
  }

  // Earlier rounds' values are still there after all the later kills and recoveries.
  auto store = PreferenceStore::open(dir_);
  EXPECT_EQ(store->getInt(keyOf(0, 0), -1), valueOf(0, 0));
  EXPECT_TRUE(filesStartingWith("prefs.sqlite3.corrupt").empty());
  std::cout << "[crash durability] rounds=" << kRounds << " acknowledged writes verified=" << verified
            << " in-flight writes found stored=" << unacknowledgedButStored << std::endl;
  RecordProperty("rounds", kRounds);
  RecordProperty("acknowledged_writes_verified", static_cast<int>(verified));
}

}  // namespace
