/*
 * Hands the other object of each new collision to the shared cannon-breaking search.
 */
#include "level/items/big_stone_item.h"

#include "engine/physics/collision_2d.h"

VG_REGISTER_COMPONENT(BigStoneItem);

void BigStoneItem::onCollisionEnter2D(const engine::Collision2D& c) { BreakCannonOn(c.gameObject()); }
