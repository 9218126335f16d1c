#pragma once
// The room chooser: one button per room, the first always usable and one more for every 40
// levels played (at most all twelve); picking one makes it the room the main menu shows.
#include <vector>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/ui/grid_layout_group.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupChooseLevel : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupChooseLevel)
 public:
  static constexpr int kLevelsPerRoom = 40;

  engine::Ref<Forgeline::UniUI::UniButton> btnBack;
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  // Element k for room k; a badge may be empty.
  std::vector<engine::Ref<engine::GameObject>> lockeds;
  std::vector<engine::Ref<Forgeline::UniUI::UniButton>> buttonSelects;
  engine::AssetKey spriteLock, spriteNormal;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void Initialized(std::function<void()> actionBack);
  void OnbBackButtonPressed();
  engine::Task<void> UseRoom(int index);

  // How many room buttons past the first a level index opens.
  static int OpenRooms(int currentLevel);
  // The grid's spacing for a screen of that height / width.
  static engine::Vec2 Spacing(float heightOverWidth);

 private:
  std::function<void()> _actionBack;
};
