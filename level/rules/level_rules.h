#pragma once
// The level's rules: the one object that changes the level's state. Everything that wins, loses,
// kills the hero or kills the hostage asks it, and it applies each guard once:
// - a won level is never lost and a lost level never won (the state never goes back);
// - a dead hero never wins;
// - a hazard kills only a living hero in an undecided level, so however many units of a hazard
//   touch him in one step there is one death and one loss report;
// - `lost` and `won` fire once, on the call that decided the level.
// The rules belong to the gameplay controller (GameManager::rules); level objects reach the
// running level's rules through Current() and need nothing else of the controller.
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "level/rules/die_reason.h"
#include "level/rules/game_state.h"

class LevelRules {
 public:
  using State = GameState;
  // Whose death lost the level, and of what.
  struct LossCause {
    enum class Who : int { Hero = 0, Hostage = 1 };
    Who who = Who::Hero;
    EDieReason reason = EDieReason::Normal;
  };

  // The rules of the running level (the newest controller's); null without one.
  static LevelRules* Current();

  const State& state() const { return state_; }
  bool Playing() const { return state_ == State::PLAYING; }
  bool Won() const { return state_ == State::WIN; }
  bool Lost() const { return state_ == State::LOSE; }
  bool Decided() const { return Won() || Lost(); }
  // The cause of the loss; meaningful once Lost().
  const LossCause& lossCause() const { return cause_; }

  // Play opens (the loading overlay's event, a test-mode level): only from BEGIN.
  bool Play();
  // A goal is reached. Refused once the level is lost or the hero is dead; true when the level is
  // won after the call.
  bool Win();
  // The hero's body reached the hostage: wins only while the level is undecided and the hero lives.
  bool SaveHostage();
  // A death loses the level. Refused once it is won; true when the level is lost after the call.
  bool Lose(LossCause cause);

  // A hazard reached the hero: he dies of `reason` (PlayerManager::OnPlayerDie) only while he is
  // alive and the level undecided. True when this call killed him.
  bool KillHero(EDieReason reason);
  // The hostage dies of `reason`: only while the level is undecided and the hero, if any, lives.
  // The level is lost by her death and the hero dies of despair, whose death reports the loss;
  // without a hero the loss is reported at once when `aloneLoses`, else nothing happens (a hazard
  // needs the hero to lose). True when this call killed her.
  bool KillHostage(EDieReason reason, bool aloneLoses);

  engine::Event<> won;
  engine::Event<LossCause> lost;

  // The state as a data field ("gameState"), for the controller's field list.
  void VisitState(engine::FieldVisitor& v);
  // Test fixtures arrange a state with this; game code never does.
  void ForceStateForTest(State s) { state_ = s; }

 private:
  State state_ = State::BEGIN;
  LossCause cause_;
};
