#pragma once
// The twelve room kinds, one per room of the house (Room1 is room index 0). Rooms 1 and 6 light a
// lamp once their eighth slot is furnished; the others are plain rooms.
#include "menus/rooms/base_room.h"

class LitRoom : public BaseRoom {
 public:
  engine::Ref<engine::GameObject> theLight;
  void visit(engine::FieldVisitor& v) override;
  void ShowLight(int index) override;
};

#define VG_ROOM_KIND(Name, Base) \
  class Name : public Base {     \
    VG_COMPONENT(Name)           \
  };

VG_ROOM_KIND(Room1, LitRoom)
VG_ROOM_KIND(Room2, BaseRoom)
VG_ROOM_KIND(Room3, BaseRoom)
VG_ROOM_KIND(Room4, BaseRoom)
VG_ROOM_KIND(Room5, BaseRoom)
VG_ROOM_KIND(Room6, LitRoom)
VG_ROOM_KIND(Room7, BaseRoom)
VG_ROOM_KIND(Room8, BaseRoom)
VG_ROOM_KIND(Room9, BaseRoom)
VG_ROOM_KIND(Room10, BaseRoom)
VG_ROOM_KIND(Room11, BaseRoom)
VG_ROOM_KIND(Room12, BaseRoom)

#undef VG_ROOM_KIND
