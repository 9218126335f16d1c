/*
 * Routes event names to three operations through one table shared by all instances, and passes
 * unknown names on to the component base. The operations reach the level through the current rules
 * and the controller, and skip that step when there is none.
 */
#include "level/controller/event_popup_done.h"

#include "engine/core/engine.h"
#include "engine/core/operations.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "level/controller/game_manager.h"
#include "level/rules/level_rules.h"
#include "app/profile/utils.h"

VG_REGISTER_COMPONENT(EventPopupDone);

void EventPopupDone::EventLoadScene() { engine::Engine::current().scenes().loadSceneAsync("MainGame"); }

void EventPopupDone::EventDisableLoading() {
  gameObject().setActive(false);
  if (auto* rules = LevelRules::Current()) rules->Play();
}

void EventPopupDone::EventCoinFly() {
  auto* gm = GameManager::instance.get();
  if (!gm) return;
  // Integer division drops the remainder: a reward of 52 adds 10 per step. Only the displayed
  // count grows here; the stored coin total is untouched.
  gm->CoinTemp += Utils::CoinReward() / 5;
  if (gm->txtCoinWin) gm->txtCoinWin->setText(engine::format("{}", gm->CoinTemp));
  gm->SoftButton();
}

bool EventPopupDone::invokeOperation(std::string_view name) {
  static const engine::OperationTable<EventPopupDone> ops{{"EventLoadScene", &EventPopupDone::EventLoadScene},
                                                         {"EventDisableLoading", &EventPopupDone::EventDisableLoading},
                                                         {"EventCoinFly", &EventPopupDone::EventCoinFly}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}
