/*
 * Exercises the process-wide Prefs front end over an installed store, and the choice of the
 * default profile directory. Values go in through the static calls, and are read back through them
 * or through a second store opened on the same directory. Both the installed store and the
 * environment outlive a single test, so the fixture uninstalls the one and ScopedEnv restores the
 * other.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/prefs/prefs_fixture.h"

namespace {

using engine::PreferenceStore;
using engine::Prefs;

class PrefsTest : public velgard_test::PrefsFixture {
 protected:
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so no store stays installed on a directory
    // that is about to go away.
    Prefs::install(nullptr);
    PrefsFixture::TearDown();
  }
};

TEST_F(PrefsTest, WithoutAnInstalledStoreValuesLiveInMemoryOnly) {
  Prefs::install(nullptr);
  EXPECT_EQ(Prefs::getInt("sound_state", 1), 1);
  EXPECT_TRUE(Prefs::setInt("sound_state", 0));
  EXPECT_EQ(Prefs::getInt("sound_state", 1), 0);
  EXPECT_FALSE(Prefs::store().persistent());
  // Dropping the store drops what it held.
  Prefs::install(nullptr);
  EXPECT_EQ(Prefs::getInt("sound_state", 1), 1);
}

TEST_F(PrefsTest, InstalledStoreReceivesEveryTypeAndKeepsIt) {
  Prefs::install(PreferenceStore::open(dir_));
  EXPECT_TRUE(Prefs::store().persistent());
  Prefs::setInt("current_level_play", 41);
  Prefs::setFloat("win_progress", 0.6f);
  Prefs::setString("user_name", "小明");
  EXPECT_EQ(Prefs::getString("user_name", ""), "小明");
  // Uninstalls the first store before the directory is reopened, so the values below have to come
  // from disk.
  Prefs::install(nullptr);

  auto reopened = PreferenceStore::open(dir_);
  EXPECT_EQ(reopened->getInt("current_level_play", 0), 41);
  EXPECT_EQ(reopened->getFloat("win_progress", 0.0f), 0.6f);
  EXPECT_EQ(reopened->getString("user_name", ""), "小明");
}

// Sets (or unsets, for nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied at once, because the setenv or unsetenv that follows may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Held as a bare pointer for the destructor, so the name must outlive the object; the callers
  // pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsDirectory, FollowsOverrideOrder) {
  struct Case {
    std::optional<std::string> profile, xdg, home;
    std::string expected;
  };
  // An empty variable counts as unset, and a relative XDG path is passed over: "relative/data"
  // falls through to the home directory.
  const std::vector<Case> cases = {
      {"/p/prof", "/x/data", "/h/me", "/p/prof"},
      {"", "/x/data", "/h/me", "/x/data/velgard"},
      {std::nullopt, "/x/data", "/h/me", "/x/data/velgard"},
      {std::nullopt, "", "/h/me", "/h/me/.local/share/velgard"},
      {std::nullopt, "relative/data", "/h/me", "/h/me/.local/share/velgard"},
      {std::nullopt, std::nullopt, "/h/me", "/h/me/.local/share/velgard"},
  };
  for (const auto& c : cases) {
    ScopedEnv profile("VELGARD_PROFILE_DIR", c.profile);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Prefs::defaultDirectory(), std::filesystem::path(c.expected))
        << c.profile.value_or("<unset>") << " " << c.xdg.value_or("<unset>") << " " << c.home.value_or("<unset>");
  }
  // No $HOME: the account's home directory from the password database.
  ScopedEnv profile("VELGARD_PROFILE_DIR", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const auto dir = Prefs::defaultDirectory();
  EXPECT_TRUE(dir.string().ends_with(".local/share/velgard")) << dir;
}

}  // namespace
