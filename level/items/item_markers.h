#pragma once
// Marker interfaces of level items. They carry no operations; level code tells items apart by
// them (a stone that falls, a cannon a falling stone breaks, an item the hero picks up).
class IMapObject {
 public:
  virtual ~IMapObject() = default;
};

class IItem : public virtual IMapObject {};

class IPickUpItem : public virtual IItem, public virtual IMapObject {};

class IFallingStone {
 public:
  virtual ~IFallingStone() = default;
};

// The enemy cannon: a big stone, a chest or a room item falling onto it breaks it.
class IDieByFallingStone {
 public:
  virtual ~IDieByFallingStone() = default;
};
