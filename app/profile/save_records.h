#pragma once
// The records of the player's unlock lists; each list is stored as one JSON array in one profile
// key (see unlock_list.h). Created with every field false or 0.
struct SaveHero {
  bool unlock = false;  // the skin is owned (hero and princess skins alike)
  bool operator==(const SaveHero&) const = default;
};

struct SaveItem {
  bool unlock = false;  // the house-room item is unlocked
  bool operator==(const SaveItem&) const = default;
};

struct SaveCastle {
  bool unlock = false;  // built at least once
  int star = 0;         // build level 0..5
  bool operator==(const SaveCastle&) const = default;
};
