#pragma once
// The room-item branch of a won or skipped room-item level: the level's piece is unlocked and
// saved, its room's template is loaded, and once the screen is covered the piece is revealed in
// that room's in-level view. When the piece completed its room, the next room becomes the menu's
// and the in-level view's (the reveal's continue step then shows it). A part of the level's end:
// LevelEndSequence (win) and LevelEndActions (skip) start it.
#include <functional>

#include "engine/core/task.h"

class GameManager;
class RoomItem;

struct RoomItemUnlock {
  using Action = std::function<void()>;
  // The highest CurrentRoom from which a completed room opens the next one.
  int lastRoomThatOpensNext = 8;
  // After opening a room, also preload the one after it as the bridge's new-room template.
  bool preloadFollowing = true;
  Action onCompleted, cameraEffect;
};

// The room item at the level's target marker; null when there is none.
RoomItem* LevelRoomItem(const GameManager& gm);
// Unlocks `item` at once, then loads and reveals (the rest runs over the following frames).
engine::Task<void> UnlockAndRevealRoomItem(GameManager& gm, const RoomItem& item, RoomItemUnlock how);
