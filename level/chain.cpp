/*
 * Gathers the rope nodes afresh on each call, without caching them.
 */
#include "level/chain.h"

#include "level/rope_node.h"

VG_REGISTER_COMPONENT(Chain);

std::vector<RopeNode*> Chain::GetNodes() const { return gameObject().getComponentsInChildren<RopeNode>(true); }
