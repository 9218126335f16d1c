// Kills the game at random moments inside a won level's save, then reopens the profile: the coins
// and the level counters are all as before the win or all as after it, and the store opens as it
// was. The game is the real executable playing level 1 to its end panel (--play-end); its marks
// (VELGARD_SAVE_MARKS) say when the save began and when it was on disk. VELGARD_KILL_ROUNDS runs
// more rounds on demand (the suite's few keep it quick).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/profile/data.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "support/engine_fixture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 1;
constexpr int kMarkFd = 9;  // the child's end of the marks pipe
constexpr int kStartTimeoutMs = 120'000;

int roundCount() {
  const char* env = std::getenv("VELGARD_KILL_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 6;
}

// What a win changes in the profile.
struct Progress {
  int coins = 0;
  int level = 0;  // the zero-based level to play next
  int maxLevel = 0;
  int played = 0;
  bool operator==(const Progress&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Progress& p) {
  return os << "{coins " << p.coins << ", level " << p.level << ", max " << p.maxLevel << ", played " << p.played
            << "}";
}

// The profile as the next start reads it; nullopt (with the reason) when it did not open as it was.
std::optional<Progress> readProgress(const std::filesystem::path& dir, std::string* problem) {
  auto store = engine::PreferenceStore::open(dir);
  if (!store->persistent() || !store->recoveryNotice().empty()) {
    *problem = store->persistent() ? store->recoveryNotice() : "the store did not open";
    return std::nullopt;
  }
  engine::Prefs::install(std::move(store));
  Progress p{engine::Prefs::getInt(DataParam::TOTALCOIN, -1), Utils::CurrentLevel(), Utils::MaxLevel(),
             Data::CountPlayLevel()};
  engine::Prefs::install(nullptr);
  return p;
}

// The profile before level 1 is played (the level runner sets the level to play) and after its win.
Progress notWon(Progress p) {
  p.level = kLevel - 1;
  return p;
}
Progress won(const Progress& before, int reward) {
  return {before.coins + reward, kLevel, std::max(before.maxLevel, kLevel), before.played + 1};
}

// One run of the game on the profile in `dir`, its save marks read through a pipe.
class GameRun {
 public:
  GameRun(const std::filesystem::path& dir, const std::filesystem::path& errFile) {
    const std::string script = std::filesystem::path(VELGARD_ASSET_DIR) / ".." / "tests" / "levels" / "level1_win.json";
    args_ = {VELGARD_EXECUTABLE, "--headless", "--level", std::to_string(kLevel), "--play-end", "--script", script,
             "--profile-dir", dir.string()};
    env_.push_back("VELGARD_SAVE_MARKS=" + std::to_string(kMarkFd));
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("VELGARD_SAVE_MARKS=")) env_.push_back(*e);
    // Everything the child needs is made before the fork: after it only async-signal-safe calls.
    std::vector<char*> argv, envp;
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      if (fds[1] == kMarkFd) fcntl(kMarkFd, F_SETFD, 0);
      dup2(fds[1], kMarkFd);
      dup2(null, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(fds[1]);
    close(err);
    close(null);
    marks_ = fds[0];
  }
  ~GameRun() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      finish();
    }
    if (marks_ >= 0) close(marks_);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool started() const { return pid_ > 0 && marks_ >= 0; }

  // Reads marks until `mark` arrives or the time is up; false on time-out or the end of the pipe.
  bool waitFor(char mark, std::chrono::nanoseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!seen(mark)) {
      const auto left = std::max(std::chrono::nanoseconds(0), deadline - Clock::now());
      const timespec ts{static_cast<time_t>(left.count() / 1'000'000'000), static_cast<long>(left.count() % 1'000'000'000)};
      pollfd p{marks_, POLLIN, 0};
      if (ppoll(&p, 1, &ts, nullptr) <= 0) return false;
      char c;
      if (read(marks_, &c, 1) != 1) return false;
      seen_.push_back(c);
      if (c == 'B') beganAt_ = Clock::now();
      if (c == 'E') endedAt_ = Clock::now();
    }
    return true;
  }
  bool seen(char mark) const { return seen_.find(mark) != std::string::npos; }
  std::chrono::nanoseconds saveTook() const { return endedAt_ - beganAt_; }

  // Waits for the process; its wait status.
  int finish() {
    int status = 0;
    if (!reaped_ && waitpid(pid_, &status, 0) == pid_) status_ = status;
    reaped_ = true;
    // Marks written before the end are still in the pipe.
    waitFor('\0', std::chrono::nanoseconds(0));
    return status_;
  }
  void killNow() { kill(pid_, SIGKILL); }

 private:
  std::vector<std::string> args_, env_;
  pid_t pid_ = -1;
  int marks_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string seen_;
  Clock::time_point beganAt_, endedAt_;
};

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WinSaveKill, CoinsAndLevelAreSavedWholeOrNotAtAll) {
  testing_support::TempDir temp;
  const auto dir = temp.path() / "profile";
  const auto errFile = temp.path() / "stderr.txt";
  std::string problem;

  // A run left to finish on a new profile: how long the win's save takes here.
  std::chrono::nanoseconds window{};
  {
    GameRun run(dir, errFile);
    ASSERT_TRUE(run.started());
    // Read as they come, so their times are the save's.
    run.waitFor('B', std::chrono::milliseconds(kStartTimeoutMs));
    run.waitFor('E', std::chrono::milliseconds(kStartTimeoutMs));
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << readText(errFile);
    ASSERT_TRUE(run.seen('B') && run.seen('E')) << "the win's save gave no marks\n" << readText(errFile);
    window = run.saveTook();
  }
  std::optional<Progress> before = readProgress(dir, &problem);
  ASSERT_TRUE(before) << problem;
  const int reward = Utils::CoinReward();
  ASSERT_GT(reward, 0);
  ASSERT_EQ(before->level, kLevel);
  ASSERT_EQ(before->played, 1);
  ASSERT_GE(before->coins, reward) << "a won level pays coins";

  // Kills from the save's first mark to half its length again past its end.
  std::mt19937 rng(20261228);
  std::uniform_int_distribution<long long> delayNs(0, std::max<long long>(window.count() * 3 / 2, 1'000'000));
  int kills = 0, inside = 0, acknowledged = 0, savedWhole = 0, notSaved = 0, losses = 0;
  const int rounds = roundCount();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameRun run(dir, errFile);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitFor('B', std::chrono::milliseconds(kStartTimeoutMs))) << readText(errFile);
    run.waitFor('E', std::chrono::nanoseconds(delayNs(rng)));
    run.killNow();
    const int status = run.finish();
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << readText(errFile);
    }
    kills += killed;
    inside += killed && !run.seen('E');
    acknowledged += run.seen('E');

    const std::optional<Progress> after = readProgress(dir, &problem);
    ASSERT_TRUE(after) << "the profile did not open as it was: " << problem;
    const Progress was = notWon(*before), is = won(*before, reward);
    if (*after == is) {
      ++savedWhole;
    } else if (*after == was && !run.seen('E')) {
      ++notSaved;
    } else {
      ++losses;
      ADD_FAILURE() << "after the kill " << *after << ", before the win " << was << ", after it " << is
                    << (run.seen('E') ? " (the save was on disk)" : "");
    }
    before = after;
  }
  std::cout << "[win save kills] rounds=" << rounds << " kills=" << kills << " inside the save=" << inside
            << " acknowledged saves=" << acknowledged << " saved whole=" << savedWhole << " not saved=" << notSaved
            << " losses=" << losses << " save window=" << window.count() / 1000 << " us" << std::endl;
  EXPECT_EQ(losses, 0);
  RecordProperty("kills", kills);
  RecordProperty("kills_inside_save", inside);
  RecordProperty("acknowledged_saves", acknowledged);
}

}  // namespace
