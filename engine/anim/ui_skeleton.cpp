#include "engine/anim/ui_skeleton.h"

namespace engine {

VG_REGISTER_COMPONENT(UiSkeleton);

}  // namespace engine
