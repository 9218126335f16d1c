#pragma once
// The settings screen: three sliding switches (sound, music, vibration), each writing its profile
// key at once and taking effect at once; the app's version; a store button bound in the template;
// and a full-screen cover the cloud restore shows while it rewrites the profile.
//
// A switch's knob sits at `rightPosX` while on and at `leftPosX` while off and slides between them
// over `timeMove` seconds (OutQuad). Each knob has its own running slide: toggling one switch
// never stops another's knob halfway, and toggling the same one again restarts from where the
// knob is, ending at the last target.
#include <array>
#include <functional>

#include "engine/core/registry.h"
#include "engine/rx/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupSetting : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupSetting)
 public:
  using Action = std::function<void()>;
  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnSound, btnMusic, btnVibration;
  engine::Ref<engine::GameObject> block;
  // Cloud backup and restore; wired by nothing (the social login that would use them is not started).
  engine::Ref<Forgeline::UniUI::UniButtonTMP> btnBackupData, btnRestoreData;
  engine::Ref<engine::Label> txtSoundOn, txtSoundOff, txtMusicOn, txtMusicOff, txtVibrateOn, txtVibrateOff;
  engine::Ref<engine::Label> txtVersion;
  engine::Ref<engine::Image> soundHandle, musicHandle, vibrateHandle;
  engine::AssetKey spriteOff, spriteOn, ballSpriteOff, ballSpriteOn;
  float rightPosX = 40, leftPosX = -40;
  float timeMove = 0.2f;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  // The four callbacks run after their button's own work (the menu gives the click sound).
  void Initialized(Action actionBack, Action actionSound, Action actionMusic, Action actionVibrate);
  void OnBackButtonPressed();
  void OnSoundButtonPressed();
  void OnMusicButtonPressed();
  void OnVibrationButtonPressed();
  void RefreshSoundDisplay(bool state);
  void RefreshMusicDisplay(bool state);
  void RefreshVibrateDisplay(bool state);
  // Named after the state the switch leaves: from on the knob slides to leftPosX, from off to rightPosX.
  void MoveWhenOn(engine::Transform& handle);
  void MoveWhenOff(engine::Transform& handle);
  // Opens the game's store page.
  void OnUpdateButtonPressed();
  void SetActiveBlock(bool state);

 private:
  enum Switch { kSound, kMusic, kVibrate, kSwitches };
  engine::Image* Handle(Switch s) const;
  void Slide(engine::Transform& handle, float x);
  void RefreshDisplay(Switch s, bool state);
  void Toggle(Switch s, bool now);

  Action _actionBack, _actionSound, _actionMusic, _actionVibrate;
  std::array<Flowlet::Disposable, kSwitches> _moveHandleDisposable;
};
