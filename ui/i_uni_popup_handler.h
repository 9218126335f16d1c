#pragma once
// What the popup stack needs of a popup: its object, its own canvas (whose sorting order layers it),
// showing, closing and setting its layer.
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace Forgeline::UniUI {

class IUniPopupHandler {
 public:
  virtual ~IUniPopupHandler() = default;
  virtual engine::GameObject& ThisGameObject() = 0;
  // Null when the popup has no canvas.
  virtual engine::Canvas* Canvas() = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual void UpdateSortingOrder(int sortingOrder) = 0;
};

}  // namespace Forgeline::UniUI
