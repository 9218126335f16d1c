#pragma once
// What the enemies, the dragon cannon and the wolf share: the tags they test, the kill-level win,
// and how a corpse leaves the living layers.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

class GameManager;
class SoundManager;
class HostageManager;

namespace enemy_contacts {

inline constexpr std::string_view kTagPin = "StickBarrie";
inline constexpr std::string_view kTagChain = "Chan";
// The hostage as the look lines see her: the authored name or her manager on an ancestor.
inline constexpr std::string_view kHostageName = "Hostage_Female";

GameManager* gm();
bool gameEnded();
void playClip(const std::string& clip);
void playClip(std::string SoundManager::*clip);

HostageManager* HostageOf(const engine::GameObject& o);
// A collider carrying the one-shot trap, which decides an enemy's death by it on its own.
bool CarriesOneShotTrap(const engine::GameObject& o);
// A mine bound to a lever: dropped on a head it kills nobody.
bool LeverBoundMine(const engine::GameObject& o);
// The arrow is spent: deactivated and no longer a target of the camera.
void RemoveArrow(engine::GameObject& arrow);
void ToDeadBodyLayer(engine::GameObject& o);
// A kill level is won when no enemy and no enemy cannon remain and the hero lives; the state is
// left as it is and the hero's win sequence shows the win.
void WinKillLevelWhenCleared();

}  // namespace enemy_contacts
