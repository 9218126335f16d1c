/*
 * Registers the edge collider component; its points are held by PointsCollider2D.
 */
#include "engine/physics/edge_collider_2d.h"

namespace engine {

VG_REGISTER_COMPONENT(EdgeCollider2D);

}  // namespace engine
