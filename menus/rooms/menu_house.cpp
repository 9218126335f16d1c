/*
 * Chooses at menu start between the story intro and the plain room view.
 */
#include "menus/rooms/menu_house.h"

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "engine/core/template.h"
#include "menus/game_popup.h"

VG_REGISTER_COMPONENT(MenuHouse);

void MenuHouse::start() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  auto* bridge = BridgeData::Instance();
  // Without a bridge or an intro template the room is shown normally, even if the intro has not
  // been seen.
  if (!Data::StoryIntro() && bridge && bridge->introPrefab) {
    popups->ShowRoom(true, false);
    engine::instantiate(*bridge->introPrefab);
    return;
  }
  popups->ShowRoom(false, false);
}
