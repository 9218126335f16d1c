// The login popup and the country chooser against the loopback backend over real HTTP: what a
// press of OK does in each state of the login (offline, an attempt under way, logged in, failed
// at start, failed then retried, a name the backend refuses, a name refused before sending), and
// the chooser's tick, its OK and its close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/backend/playfab_helper.h"
#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "menus/game_popup.h"
#include "menus/login/flag_scroll_view.h"
#include "menus/login/player_name.h"
#include "menus/login/popup_flag.h"
#include "menus/login/popup_login.h"
#include "tests/app/backend_fixture.h"

using velgard::backend::Fault;

namespace {

// scene() is a separate step and not part of SetUp because the helper starts a login by itself
// once it exists. A test that needs a fault, other settings or an existing account has to arrange
// it before calling scene().
class LoginPopupTest : public app_test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // This country gives the "_VN" ending of the display names expected below. Both values are
    // static, so they are set again for each test.
    Data::UserCountryCode("VN");
    Utils::tempCountryCode.clear();
  }
  // The boot's services and the menu's popup canvas, as the game has them.
  void scene() {
    spawn(R"({"name": "Services", "children": [
      {"name": "Bridge", "components": [{"type": "BridgeData", "dontDestroy": true}]},
      {"name": "Backend", "components": [{"type": "PlayfabHelper", "dontDestroy": true}]}]})");
    auto root = spawn(R"({"name": "PopupCanvas", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]}, {"type": "Canvas"},
        {"type": "GamePopup", "popupLoginPrefab": "PopupLogin", "popupFlagPrefab": "PopupFlag"}]})");
    popups_ = root->getComponent<GamePopup>();
    popups_->canvas = root->getComponent<engine::Canvas>();
  }
  PlayfabHelper& helper() { return *PlayfabHelper::Instance(); }
  PopupLogin& openLogin() {
    // The callback counts how often the popup reports a finished registration: once after success,
    // not at all after a refusal.
    popups_->ShowPopupLogin([this] { ++followUps_; });
    auto* login = dynamic_cast<PopupLogin*>(popups_->popupLoginHandler.get());
    // Not a fatal assertion, because those need a function that returns void.
    EXPECT_NE(login, nullptr);
    return *login;
  }
  void type(PopupLogin& p, const std::string& name) { p.inputName->setText(name); }
  void pressOk(PopupLogin& p) { p.btnOk->onClick.invoke(); }
  bool shown(const PopupLogin& p) const { return p.gameObject().activeSelf(); }
  std::string warning(const PopupLogin& p) const {
    // A hidden label reads as an empty string, so comparing with "" checks that no warning is
    // visible.
    return p.waringName->gameObject().activeSelf() ? p.waringName->text() : std::string();
  }
  // Until the press has ended on the popup: it closed, or OK is usable again.
  bool settled(PopupLogin& p) {
    // Success ends by closing the popup and refusal by enabling OK again. This relies on the press
    // itself disabling OK: if that happened a frame later, the wait would end at once, before the
    // attempt had run. A name refused on the popup leaves OK usable, so no waiting is needed
    // there.
    return pumpUntil([&] { return !shown(p) || p.btnOk->interactable(); });
  }
  std::string displayName() {
    auto a = server_.accountByCustomId(Data::CustomId());
    // No account and an account without a display name both give an empty string.
    return a ? a->displayName : std::string();
  }
  void expectRegistered(PopupLogin& p, const std::string& name) {
    EXPECT_FALSE(shown(p));
    EXPECT_EQ(followUps_, 1);
    EXPECT_EQ(Data::UserName(), name);
    EXPECT_EQ(displayName(), name + "_VN");
    // The ranking entry may arrive after the popup has closed, so it is waited for. The wait is
    // fatal because the next line dereferences the account and looks up the statistic.
    ASSERT_TRUE(pumpUntil([&] {
      auto a = server_.accountByCustomId(Data::CustomId());
      return a && a->statistics.count("VELGARD_LB");
    }));
    // The statistic is one above CurrentLevel: a value of 4 is sent as 5.
    EXPECT_EQ(server_.accountByCustomId(Data::CustomId())->statistics.at("VELGARD_LB"), Utils::CurrentLevel() + 1);
  }
  void expectRefused(PopupLogin& p, std::string_view message) {
    EXPECT_TRUE(shown(p));
    EXPECT_EQ(warning(p), message);
    EXPECT_TRUE(p.btnOk->interactable());
    EXPECT_EQ(followUps_, 0);
    // Holds only while no registration has succeeded earlier in the same test, as a stored name
    // would stay.
    EXPECT_EQ(Data::UserName(), "");
  }

  GamePopup* popups_ = nullptr;
  int followUps_ = 0;
};

TEST_F(LoginPopupTest, OfflineShowsTheNetworkMessageAndKeepsOkUsable) {
  useSettings("", "");
  scene();
  auto& p = openLogin();
  type(p, "Mia");
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRefused(p, PopupLogin::kNetwork);
}

TEST_F(LoginPopupTest, APressDuringTheStartLoginWaitsForItThenRegisters) {
  // The stall keeps the helper's own login pending for as long as the test needs, so the press is
  // sure to fall inside it.
  server_.setFault(Fault::Stall);
  scene();
  frames(2);  // the helper's own login is on its way
  ASSERT_TRUE(helper().LoginPending());
  auto& p = openLogin();
  type(p, "  Mia ");
  pressOk(p);
  frames(5);
  EXPECT_FALSE(p.btnOk->interactable()) << "the attempt is under way";
  server_.setFault(Fault::None);
  ASSERT_TRUE(settled(p));
  expectRegistered(p, "Mia");
  EXPECT_EQ(server_.calls("LoginWithCustomID"), 1) << "no second login while one was under way";
}

TEST_F(LoginPopupTest, ALoggedInPlayerIsRegisteredWithoutAnotherLogin) {
  scene();
  ASSERT_TRUE(pumpUntil([&] { return helper().StatusLogin; }));
  auto& p = openLogin();
  // Acceptance shows that the limit counts characters and not bytes. With "_VN" the display name
  // has 19 characters, under the maximum of 25.
  type(p, "勇者勇者勇者勇者勇者勇者勇者勇者");  // 16 characters, 48 bytes
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRegistered(p, "勇者勇者勇者勇者勇者勇者勇者勇者");
  EXPECT_EQ(server_.calls("LoginWithCustomID"), 1);
}

TEST_F(LoginPopupTest, AStartLoginThatFailedIsTriedAgainByOk) {
  server_.setFault(Fault::ServerError);
  scene();
  // CompletedRun with StatusLogin still false means the first login has ended in failure. Clearing
  // the fault before that point could let it succeed, and the count of 2 below would not hold.
  ASSERT_TRUE(pumpUntil([&] { return helper().CompletedRun; }));
  ASSERT_FALSE(helper().StatusLogin);
  server_.setFault(Fault::None);
  auto& p = openLogin();
  type(p, "Mia");
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRegistered(p, "Mia");
  EXPECT_EQ(server_.calls("LoginWithCustomID"), 2);
}

TEST_F(LoginPopupTest, AFailedPressCanSucceedOnTheNextOne) {
  server_.setFault(Fault::ServerError);
  scene();
  auto& p = openLogin();
  type(p, "Mia");
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRefused(p, PopupLogin::kNetwork);
  // Logged as a warning, without the account's secret.
  EXPECT_GE(logged(engine::LogLevel::Warning, "backend: login failed"), 1);
  for (const auto& l : lines_) EXPECT_EQ(l.text.find(Data::CustomId()), std::string::npos) << l.text;

  server_.setFault(Fault::None);
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRegistered(p, "Mia");
}

TEST_F(LoginPopupTest, ANameTheBackendRefusesIsReportedAndNotStored) {
  // "Mia" with country VN becomes "Mia_VN", which this other account already holds. "Mia2" becomes
  // "Mia2_VN", which is free.
  server_.addAccount("someone-else", "Mia_VN");
  scene();
  auto& p = openLogin();
  type(p, "Mia");
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRefused(p, PopupLogin::kNameTaken);
  // The login itself worked, so the account may exist, but the refused name must not be on it.
  EXPECT_EQ(displayName(), "");
  type(p, "Mia2");
  pressOk(p);
  ASSERT_TRUE(settled(p));
  expectRegistered(p, "Mia2");
}

TEST_F(LoginPopupTest, ANameRefusedOnThePopupNeverReachesTheBackend) {
  scene();
  // Being logged in first makes the zero count below meaningful: a name could be sent at once if
  // the popup let it through.
  ASSERT_TRUE(pumpUntil([&] { return helper().StatusLogin; }));
  auto& p = openLogin();
  struct Row {
    const char* typed;
    std::string_view message;
  };
  for (const Row& r : {Row{"", PlayerName::kEmpty}, Row{"   ", PlayerName::kEmpty}, Row{"a_b", PlayerName::kSeparator},
                       Row{"Mi\ta", PlayerName::kControl}}) {
    type(p, r.typed);
    pressOk(p);
    // Read without running a frame, so the name has to be checked within the press itself.
    EXPECT_EQ(warning(p), r.message) << r.typed;
    EXPECT_TRUE(p.btnOk->interactable()) << r.typed;
  }
  // Gives a request sent by mistake time to reach the server before its calls are counted.
  frames(10);
  EXPECT_EQ(server_.calls("UpdateUserTitleDisplayName"), 0);
  EXPECT_TRUE(shown(p));
}

TEST_F(LoginPopupTest, TheSixteenthCharacterWarnsOnceAndDeletingOneHidesIt) {
  scene();
  auto& p = openLogin();
  EXPECT_EQ(p.inputName->characterLimit, 16);
  type(p, "abcdefghijklmno");
  EXPECT_EQ(warning(p), "");
  // The warning appears when the field is full, not when the name is invalid: 16 characters are
  // still accepted by OK.
  type(p, "abcdefghijklmnop");
  EXPECT_EQ(warning(p), PlayerName::kTooLong);
  type(p, "abcdefghijklmnopq");  // the field keeps 16
  EXPECT_EQ(p.inputName->text(), "abcdefghijklmnop");
  type(p, "abcdefghijklmno");
  EXPECT_EQ(warning(p), "");
}

TEST_F(LoginPopupTest, TheChooserTicksTheStoredCountryAndStoresOnlyOnOk) {
  scene();
  auto& login = openLogin();
  EXPECT_EQ(login.CountryName()->text(), "Viet Nam");
  EXPECT_EQ(login.IconCountry()->getSprite().key, "flags/VN");
  login.btnFlag->onClick.invoke();
  auto* chooser = dynamic_cast<PopupFlag*>(popups_->popupFlagHander.get());
  ASSERT_NE(chooser, nullptr);
  frames(3);  // the list lays its cells out
  // The data has a row for every country, while the container has cells only for the part of the
  // list laid out so far.
  auto& rows = chooser->scroller->data;
  ASSERT_EQ(rows.Count(), 230u);
  EXPECT_EQ(rows[0].nameCountry, "Afghanistan");
  EXPECT_EQ(rows[0].iconCountry.key, "flags/AF");
  EXPECT_EQ(Utils::tempCountryCode, "VN");

  // Collected afresh on each call, so no cell pointer is kept while the list changes.
  auto cells = [&] {
    std::vector<FlagScrollView*> out;
    auto& c = *chooser->container;
    for (std::size_t i = 0; i < c.transform().childCount(); ++i)
      if (auto* v = c.transform().child(i).gameObject().getComponent<FlagScrollView>()) out.push_back(v);
    return out;
  };
  // Sees only the cells that exist now; an empty result does not mean that no country is chosen.
  auto ticked = [&] {
    std::vector<std::string> out;
    for (auto* v : cells())
      if (v->checkmark->gameObject().activeSelf()) out.push_back(v->CountryCodeShown());
    return out;
  };
  ASSERT_GE(cells().size(), 2u);
  EXPECT_TRUE(ticked().empty()) << "Viet Nam is far down the list";
  cells()[1]->OnClickButtonPressed();  // Aland Islands
  EXPECT_EQ(ticked(), std::vector<std::string>{"AX"});
  // The second pick must clear the first tick, so the list holds "AL" alone and not "AX" as well.
  cells()[2]->OnClickButtonPressed();
  EXPECT_EQ(ticked(), std::vector<std::string>{"AL"});
  EXPECT_EQ(Data::UserCountryCode(), "VN") << "nothing stored before OK";

  // Closing drops the pick of Albania: the stored code stays VN, and the next opening starts from
  // it.
  chooser->OnCloseButtonPressed();
  EXPECT_FALSE(chooser->gameObject().activeSelf());
  EXPECT_EQ(Data::UserCountryCode(), "VN");
  login.btnFlag->onClick.invoke();
  frames(3);
  EXPECT_EQ(Utils::tempCountryCode, "VN") << "reopening ticks the stored country again";
  EXPECT_TRUE(ticked().empty());

  // The same pick as before, now confirmed with OK, is stored, and the login popup still open
  // behind shows the new name and flag without being reopened.
  cells()[2]->OnClickButtonPressed();
  chooser->OnOkButtonPresed();
  EXPECT_FALSE(chooser->gameObject().activeSelf());
  EXPECT_TRUE(login.gameObject().activeSelf());
  EXPECT_EQ(Data::UserCountryCode(), "AL");
  EXPECT_EQ(login.CountryName()->text(), "Albania");
  EXPECT_EQ(login.IconCountry()->getSprite().key, "flags/AL");
}

}  // namespace
