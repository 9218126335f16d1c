/*
 * Takes a typed name through the check, the login and the registration, and leaves the popup open
 * on failure. OK disables its own button, which doubles as the mark of a running attempt; Fail or
 * a new Initialized enables it again. The name passes from OnNameOkButtonPressed to the
 * LoginThenRegister routine and on to Register, whose callbacks compare their session number with
 * the current one before they touch the popup.
 */
#include "menus/login/popup_login.h"

#include "app/backend/playfab_helper.h"
#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "engine/core/log.h"
#include "engine/tweening/transform_tweens.h"
#include "menus/game_popup.h"
#include "menus/login/player_name.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupLogin);

using screen_wiring::Rewire;

void PopupLogin::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "countryCode", countryCode);
  field(v, "waringName", waringName);
  field(v, "inputName", inputName);
  field(v, "countryName", countryName);
  field(v, "iconCountry", iconCountry);
  field(v, "btnBack", btnBack);
  field(v, "btnOk", btnOk);
  field(v, "btnFlag", btnFlag);
}

std::string PopupLogin::CurrentCountryCode() {
  if (auto* b = BridgeData::Instance()) return b->GetCountryCode();
  std::string saved = Data::UserCountryCode();
  return saved.empty() ? "US" : saved;
}

void PopupLogin::ShowCountry(const std::string& code) {
  // Loaded on first use and kept for later calls.
  if (!table_) table_ = CountryCode::Load(countryCode);
  std::string name;
  if (auto* b = BridgeData::Instance()) name = b->GetCountryName(code);
  if (auto* l = countryName.get()) l->setText(PlayerName::Display(name));
  if (auto* i = iconCountry.get()) {
    i->setSprite(table_->GetIcon(code));
    i->gameObject().setActive(true);
  }
}

void PopupLogin::Initialized(std::function<void()> actionBack, std::function<void()> actionOpenPopup) {
  _actionBack = std::move(actionBack);
  _openPopupAction = std::move(actionOpenPopup);
  // Two cuts are needed against an earlier opening: stopping the routines ends its waits, while
  // the raised number makes the answer to a request already sent fail the test in Current.
  ++session_;
  stopAllRoutines();
  if (auto* f = inputName.get()) {
    f->characterLimit = static_cast<int>(PlayerName::kMaxLength);
    // Without this removal, a second Initialized with no disable in between would leave two
    // listeners on the field.
    if (listening_) f->onValueChanged.removeListener(inputListener_);
    inputListener_ = f->onValueChanged.addListener(*this, [this](std::string t) { InputNameCallback(t); });
    listening_ = true;
  }
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  screen_wiring::SetActive(waringName, false);
  if (auto* f = inputName.get()) {
    // Set without notifying, so the listener added above does not run for this reset.
    f->setTextWithoutNotify({});
    f->gameObject().setActive(true);
    f->activate();
  }
  Rewire(btnOk, *this, [this] { OnNameOkButtonPressed(); });
  Rewire(btnFlag, *this, [this] { ShowFlagPopup(); });
  ShowCountry(CurrentCountryCode());
  if (auto* b = btnOk.get()) {
    b->gameObject().setActive(true);
    b->setInteractable(true);
  }
}

void PopupLogin::onDisable() {
  UniPopupBase::onDisable();
  if (auto* f = inputName.get(); f && listening_) f->onValueChanged.removeListener(inputListener_);
  // The popup listens again only after the next Initialized.
  listening_ = false;
}

void PopupLogin::ShowFlagPopup() {
  if (auto* p = GamePopup::Instance()) p->ShowFlagPopup();
}

void PopupLogin::InputNameCallback(const std::string& text) {
  // At 15 characters the warning is hidden; at 16, which is also the field's limit, it appears as
  // a notice, although Check still accepts a name of that length.
  if (PlayerName::Length(text) < PlayerName::kMaxLength) {
    screen_wiring::SetActive(waringName, false);
    return;
  }
  auto* w = waringName.get();
  // A visible warning is left alone, so further changes at the limit neither restart the punch nor
  // replace another message.
  if (!w || w->gameObject().activeSelf()) return;
  Warn(PlayerName::kTooLong);
}

void PopupLogin::Warn(std::string_view message) {
  if (auto* w = waringName.get()) {
    w->setText(std::string(message));
    w->gameObject().setActive(true);
  }
  PunchWarringName();
}

void PopupLogin::PunchWarringName() {
  if (auto* w = waringName.get()) engine::punchScale(w->transform(), {0.1f, 0.1f, 0}, 0.5f, 5, 0.5f);
}

void PopupLogin::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

// True only for the opening that sent the request and while the popup is showing: session 3 no
// longer matches once a reopening has made it 4. It reads members, so the callbacks test their Ref
// first.
bool PopupLogin::Current(std::uint64_t session) const {
  return session == session_ && gameObject().activeInHierarchy();
}

void PopupLogin::Fail(std::string_view message) {
  if (auto* b = btnOk.get()) b->setInteractable(true);
  Warn(message);
}

void PopupLogin::OnNameOkButtonPressed() {
  if (auto* b = btnOk.get()) {
    if (!b->interactable()) return;  // an attempt is under way
    b->setInteractable(false);
  }
  screen_wiring::SetActive(waringName, false);
  const auto checked = PlayerName::Check(inputName ? inputName->text() : std::string(), CurrentCountryCode());
  if (!checked.ok()) {
    Fail(checked.problem);
    if (auto* f = inputName.get()) f->activate();
    return;
  }
  // Tested here because LoginThenRegister uses the helper on entry without a check.
  if (!PlayfabHelper::Instance()) {
    Fail(kNetwork);
    return;
  }
  startRoutine(LoginThenRegister(checked.name, session_));
}

// Logs in first unless logged in: waits for an attempt already under way, else starts one. A
// failed attempt leaves the helper's flags as they are, so the next OK tries again.
engine::Routine PopupLogin::LoginThenRegister(std::string name, std::uint64_t session) {
  auto* h = PlayfabHelper::Instance();
  if (!h->StatusLogin) {
    if (!h->LoginPending()) h->RequestLogin();
    // The predicate fetches the helper anew on each test and also ends the wait when it is gone.
    // For the same reason h is read again afterwards and not kept across the suspension.
    co_await engine::WaitUntil{[] {
      auto* p = PlayfabHelper::Instance();
      return !p || !p->LoginPending();
    }};
    h = PlayfabHelper::Instance();
    if (!h || !h->StatusLogin) {
      Fail(kNetwork);
      co_return;
    }
  }
  // The display name carries the country for good, so it waits for the detection to settle.
  co_await engine::WaitUntil{[] {
    // Without a bridge the wait ends at once, and CurrentCountryCode falls back to the stored code
    // or "US".
    auto* b = BridgeData::Instance();
    return !b || b->CountryKnown();
  }};
  Register(name, session);
}

std::string_view PopupLogin::RefusalMessage(const PlayFabError& e) {
  // A taken name is tested first, so it keeps its own message whatever the HTTP code. After that a
  // 503 counts as network trouble, while a 400 with an error name not listed here gives
  // kNameRefused.
  if (e.Error == "NameNotAvailable") return kNameTaken;
  if (e.HttpCode == 0 || e.HttpCode >= 500 || e.Error == "ConnectionError" || e.Error == "ServiceError" ||
      e.Error == "MalformedAnswer" || e.Error == "Offline" || e.Error == "NotLoggedIn")
    return kNetwork;
  return kNameRefused;
}

// The name is stored only once the backend holds it, so a refused name never counts as
// registered and the player hears why.
void PopupLogin::Register(const std::string& name, std::uint64_t session) {
  auto* h = PlayfabHelper::Instance();
  if (!h) {
    Fail(kNetwork);
    return;
  }
  // The answer may come after the popup is destroyed, so the callbacks hold a Ref and their own
  // copy of the name.
  engine::Ref<PopupLogin> self(this);
  h->UpdateUserDisplayName(
      name, CurrentCountryCode(),
      [self, session, name](const std::string&) {
        // Stored and scored before the session test: the backend already holds the name, so it
        // counts even when the popup has been closed. The level index starts at 0, so index 4 is
        // submitted as 5.
        Data::UserName(name);
        if (auto* p = PlayfabHelper::Instance())
          p->SubmitScore(Utils::CurrentLevel() + 1, PlayfabHelper::NameTableLeaderboard(), nullptr, nullptr);
        if (!self || !self->Current(session)) return;
        // Both actions are copied before either runs, because going back may change the popup and
        // its members.
        auto back = self->_actionBack;
        auto open = self->_openPopupAction;
        if (back) back();
        if (open) open();
      },
      [self, session](const PlayFabError& e) {
        engine::log::warn("backend: display name refused: {}", e.GenerateErrorReport());
        if (self && self->Current(session)) self->Fail(RefusalMessage(e));
      });
}
