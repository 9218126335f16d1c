#pragma once
// The seasonal events' buttons on the menu's home: each is shown only while its event runs (the
// Valentine start check; nothing runs the Lunar New Year), or in a debug build (Config's debug
// switch) so the screens can be tried. A press opens the event's popup; its close plays the
// click sound.
#include "engine/core/registry.h"
#include "ui/uni_button.h"

class EventMenuButtons : public engine::Component {
  VG_COMPONENT(EventMenuButtons)
 public:
  engine::Ref<Forgeline::UniUI::UniButton> btnValentine, btnLunarNewYear;

  void visit(engine::FieldVisitor& v) override;
  void onEnable() override;
  void OnValentineButtonPressed();
  void OnLunarNewYearButtonPressed();

  static bool ValentineShown();
  static bool LunarNewYearShown();
};
