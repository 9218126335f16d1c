/*
 * Decides when the two event buttons are visible and connects each press to its popup. Visibility
 * is worked out on enable and not again while the component stays enabled, so an event that starts
 * meanwhile shows its button at the next enable.
 */
#include "menus/events/event_menu_buttons.h"

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(EventMenuButtons);

using screen_wiring::Rewire;
using screen_wiring::SetActive;

namespace {
// Captures nothing, so it can also be handed to the popup as its close action and still works
// after this component is gone. Without a menu controller it is silent.
void click() {
  if (auto* menu = MenuController::instance.get()) menu->SoundClickButton();
}
}  // namespace

void EventMenuButtons::visit(engine::FieldVisitor& v) {
  Component::visit(v);
  engine::field(v, "btnValentine", btnValentine);
  engine::field(v, "btnLunarNewYear", btnLunarNewYear);
}

bool EventMenuButtons::ValentineShown() { return Data::IsValentineStarted() || Config::IsDebug(); }
bool EventMenuButtons::LunarNewYearShown() { return Config::IsDebug(); }

void EventMenuButtons::onEnable() {
  SetActive(btnValentine, ValentineShown());
  SetActive(btnLunarNewYear, LunarNewYearShown());
  Rewire(btnValentine, *this, [this] { OnValentineButtonPressed(); });
  Rewire(btnLunarNewYear, *this, [this] { OnLunarNewYearButtonPressed(); });
}

void EventMenuButtons::OnValentineButtonPressed() {
  click();
  if (auto* popups = GamePopup::Instance()) popups->ShowPopupValentine(click);
}

void EventMenuButtons::OnLunarNewYearButtonPressed() {
  click();
  if (auto* popups = GamePopup::Instance()) popups->ShowPopupLunaNewYear(click);
}
