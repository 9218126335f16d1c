/*
 * Lets the player pick which house room the menu shows. Setup locks all rooms after the first and
 * reopens those the current level has reached. A pick stores the room index, removes the old view,
 * waits for the new room's template and shows it, then runs the back action. Taps are blocked
 * while an old view is being replaced, and objects are looked up or checked again after the wait.
 */
#include "menus/rooms/popup_choose_level.h"

#include <algorithm>
#include <charconv>

#include "app/bridge/bridge_data.h"
#include "app/profile/utils.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"
#include "menus/rooms/base_room.h"

VG_REGISTER_COMPONENT(PopupChooseLevel);

void PopupChooseLevel::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "gridLayout", gridLayout);
  field(v, "lockeds", lockeds);
  field(v, "buttonSelects", buttonSelects);
  field(v, "spriteLock", spriteLock);
  field(v, "spriteNormal", spriteNormal);
}

// The room buttons name "UseRoom0" to "UseRoom11" in their click listeners.
bool PopupChooseLevel::invokeOperation(std::string_view name) {
  constexpr std::string_view kPrefix = "UseRoom";
  if (name.substr(0, kPrefix.size()) == kPrefix) {
    int index = -1;
    const auto digits = name.substr(kPrefix.size());
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest of the name must be a number from 0 to 11: "UseRoom7" picks room 7, while
    // "UseRoom12" and "UseRoom7x" go on to the base class.
    if (ec == std::errc() && end == digits.data() + digits.size() && index >= 0 && index < 12) {
      // The load outlives this call, so the task is detached and the name counts as handled at
      // once.
      UseRoom(index).detach();
      return true;
    }
  }
  return UniPopupBase::invokeOperation(name);
}

// Gives the highest open room index, not a count: levels from 0 up to kLevelsPerRoom - 1 give 0,
// and 11 is the cap.
int PopupChooseLevel::OpenRooms(int currentLevel) { return std::min(currentLevel / kLevelsPerRoom, 11); }

// The ratio is height over width: 2400 by 1080 is about 2.22 and gets {20, 25}, 1920 by 1080 is
// about 1.78 and gets {40, 50}, and 1024 by 768 falls through to {80, 50}.
engine::Vec2 PopupChooseLevel::Spacing(float ratio) {
  if (ratio >= 2.16f) return {20, 25};
  if (ratio >= 1.87f) return {20, 50};
  if (ratio >= 1.5f) return {40, 50};
  return {80, 50};
}

void PopupChooseLevel::Initialized(std::function<void()> actionBack) {
  _actionBack = std::move(actionBack);
  if (btnBack) {
    btnBack->onClick.removeAllListeners();
    btnBack->onClick.addListener(*this, [this] { OnbBackButtonPressed(); });
  }
  auto dress = [this](std::size_t k, bool open) {
    auto* button = buttonSelects[k].get();
    if (!button) return;
    if (auto* image = button->gameObject().getComponent<engine::Image>()) image->setSprite(open ? spriteNormal : spriteLock);
    button->setInteractable(open);
  };
  // Room 0 is skipped and keeps the look it came with. The others are locked first, so reopening
  // the popup starts from a known state.
  for (std::size_t k = 1; k < buttonSelects.size(); ++k) dress(k, false);
  const int open = OpenRooms(Utils::CurrentLevel());
  // If OpenRooms gives 3, buttons 1 to 3 open; a shorter button list ends the loop early.
  for (int k = 1; k <= open && k < static_cast<int>(buttonSelects.size()); ++k) {
    dress(static_cast<std::size_t>(k), true);
    if (static_cast<std::size_t>(k) < lockeds.size())
      if (auto* badge = lockeds[static_cast<std::size_t>(k)].get()) badge->setActive(false);
  }
  if (gridLayout) {
    gridLayout->spacing = {40, 50};
    gridLayout->spacing =
        Spacing(static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()));
  }
}

void PopupChooseLevel::OnbBackButtonPressed() {
  if (_actionBack) _actionBack();
}

engine::Task<void> PopupChooseLevel::UseRoom(int index) {
  Utils::CurrentMenuRoom(index);
  auto* popups = GamePopup::Instance();
  if (popups && popups->menuRoom) {
    engine::destroy(popups->menuRoom->gameObject());
    // The menu takes no taps until the new room is shown.
    if (auto* menu = MenuController::instance.get())
      if (auto* block = menu->Block()) block->setActive(true);
    // Cleared so that nothing uses the destroyed view while the next one loads.
    popups->menuRoom = nullptr;
  }
  auto* bridge = BridgeData::Instance();
  if (!bridge) co_return;
  // The popup may be gone by the time the template arrives, so its back action is reached through
  // a checked reference.
  engine::Ref<PopupChooseLevel> self(this);
  auto room = co_await bridge->GetRoom(index);
  // A failed load leaves the previous template in place, and the next line shows that one.
  if (room)
    if (auto* b = BridgeData::Instance()) b->menuRoomPrefab = room;
  if (auto* p = GamePopup::Instance()) p->ShowRoom(false, true);
  // The new room is there: the menu takes taps again.
  if (auto* menu = MenuController::instance.get())
    if (auto* block = menu->Block()) block->setActive(false);
  if (self && self->_actionBack) self->_actionBack();
}
