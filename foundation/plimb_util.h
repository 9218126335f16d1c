#pragma once
// Plimb.Common.Util: the common toolbox, one header per family. A different class from
// Forgeline.Utility.Util and from the profile accessors Utils.
#include "foundation/plimb_util_alphabet.h"
#include "foundation/plimb_util_boxes.h"
#include "foundation/plimb_util_bounds.h"
#include "foundation/plimb_util_collections.h"
#include "foundation/plimb_util_colors.h"
#include "foundation/plimb_util_numbers.h"
#include "foundation/plimb_util_random.h"
#include "foundation/plimb_util_rects.h"
#include "foundation/plimb_util_scene.h"
#include "foundation/plimb_util_ui.h"
#include "foundation/plimb_util_vectors.h"
