/*
 * Collects the rope nodes below the object, inactive ones included.
 */
#include "level/ropes/chain.h"

#include "level/ropes/rope_node.h"

VG_REGISTER_COMPONENT(Chain);

std::vector<RopeNode*> Chain::GetNodes() const { return gameObject().getComponentsInChildren<RopeNode>(true); }
