/*
 * Registers the polygon component; its outline handling is inherited from PointsCollider2D.
 */
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

VG_REGISTER_COMPONENT(PolygonCollider2D);

}  // namespace engine
