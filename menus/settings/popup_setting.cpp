/*
 * Runs the settings screen by keeping three things in step for each switch: the stored flag, the
 * sound or haptics state behind it, and the look of its row. Opening reads the flags and places
 * the knobs without motion. A press flips the stored flag and then goes through Toggle, which
 * starts the slide and repaints the row; the caller's callback comes last. The Switch value is the
 * shared index into the flags, captions, buttons and running slides, so those tables have to keep
 * the enum's order.
 */
#include "menus/settings/popup_setting.h"

#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "app/sound/sound_manager.h"
#include "engine/core/operations.h"
#include "engine/haptics/haptics.h"
#include "engine/platform/platform.h"
#include "engine/rx/dispose_with.h"
#include "menus/screen_wiring.h"
#include "tween/easing.h"
#include "tween/transform_sink_extensions.h"
#include "tween/vector_extensions.h"

VG_REGISTER_COMPONENT(PopupSetting);

using screen_wiring::Rewire;
using screen_wiring::SetActive;

void PopupSetting::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "btnSound", btnSound);
  field(v, "btnMusic", btnMusic);
  field(v, "btnVibration", btnVibration);
  field(v, "block", block);
  field(v, "btnBackupData", btnBackupData);
  field(v, "btnRestoreData", btnRestoreData);
  field(v, "txtSoundOn", txtSoundOn);
  field(v, "txtSoundOff", txtSoundOff);
  field(v, "txtMusicOn", txtMusicOn);
  field(v, "txtMusicOff", txtMusicOff);
  field(v, "txtVibrateOn", txtVibrateOn);
  field(v, "txtVibrateOff", txtVibrateOff);
  field(v, "txtVersion", txtVersion);
  field(v, "soundHandle", soundHandle);
  field(v, "musicHandle", musicHandle);
  field(v, "vibrateHandle", vibrateHandle);
  field(v, "spriteOff", spriteOff);
  field(v, "spriteOn", spriteOn);
  field(v, "ballSpriteOff", ballSpriteOff);
  field(v, "ballSpriteOn", ballSpriteOn);
  field(v, "rightPosX", rightPosX);
  field(v, "leftPosX", leftPosX);
  field(v, "timeMove", timeMove);
}

bool PopupSetting::invokeOperation(std::string_view name) {
  // Names that this table does not handle go on to the base class, so the base's operations still
  // work through this popup.
  static const engine::OperationTable<PopupSetting> ops{
      {"OnBackButtonPressed", &PopupSetting::OnBackButtonPressed},
      {"OnSoundButtonPressed", &PopupSetting::OnSoundButtonPressed},
      {"OnMusicButtonPressed", &PopupSetting::OnMusicButtonPressed},
      {"OnVibrationButtonPressed", &PopupSetting::OnVibrationButtonPressed},
      {"OnUpdateButtonPressed", &PopupSetting::OnUpdateButtonPressed}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

// Each call replaces the callbacks and lets Rewire drop the listeners of the opening before. Were
// they to pile up, one press would flip a switch twice and leave it unchanged.
void PopupSetting::Initialized(Action actionBack, Action actionSound, Action actionMusic, Action actionVibrate) {
  _actionBack = std::move(actionBack);
  _actionSound = std::move(actionSound);
  _actionMusic = std::move(actionMusic);
  _actionVibrate = std::move(actionVibrate);
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnSound, *this, [this] { OnSoundButtonPressed(); });
  Rewire(btnMusic, *this, [this] { OnMusicButtonPressed(); });
  Rewire(btnVibration, *this, [this] { OnVibrationButtonPressed(); });
  // Listed in the order of Switch, since the loop uses s both as the index here and as the knob to
  // set.
  const bool states[kSwitches] = {Data::UserSound(), Data::UserMusic(), Data::UserVibrate()};
  for (int s = kSound; s < kSwitches; ++s) {
    // A slide still running from the last opening would carry the knob off its place again.
    std::exchange(_moveHandleDisposable[static_cast<std::size_t>(s)], Flowlet::Disposable()).dispose();
    if (engine::Image* knob = Handle(static_cast<Switch>(s))) {
      engine::Vec3 p = knob->transform().localPosition();
      // Only x is replaced, so the knob keeps its y and z; with the default positions a switch
      // that is on puts it at 40, one that is off at -40.
      p.x = states[s] ? rightPosX : leftPosX;
      knob->transform().setLocalPosition(p);
    }
    RefreshDisplay(static_cast<Switch>(s), states[s]);
  }
  if (txtVersion) txtVersion->setText("版本 " + std::string(engine::appVersion()));
}

// Null means the knob is not assigned or s is not one of the three switches; callers then skip the
// knob and still update the captions.
engine::Image* PopupSetting::Handle(Switch s) const {
  switch (s) {
    case kSound: return soundHandle.get();
    case kMusic: return musicHandle.get();
    case kVibrate: return vibrateHandle.get();
    default: return nullptr;
  }
}

void PopupSetting::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

// `now` is the state just stored, while the Move methods are named after the state being left,
// hence the crossed calls: switching on goes through MoveWhenOff to rightPosX.
void PopupSetting::Toggle(Switch s, bool now) {
  if (engine::Image* knob = Handle(s)) {
    if (now)
      MoveWhenOff(knob->transform());
    else
      MoveWhenOn(knob->transform());
  }
  RefreshDisplay(s, now);
}

void PopupSetting::OnSoundButtonPressed() {
  // Effects follow the setting at their next play.
  const bool on = !Data::UserSound();
  Data::UserSound(on);
  Toggle(kSound, on);
  if (_actionSound) _actionSound();
}

void PopupSetting::OnMusicButtonPressed() {
  const bool on = !Data::UserMusic();
  Data::UserMusic(on);
  // Switching off mutes the background source instead of stopping it. Without a sound manager the
  // flag and the switch still change.
  if (auto* sound = SoundManager::Instance()) {
    if (on)
      sound->PlayBackgroundMusic();
    else if (sound->audioSouceBG)
      sound->audioSouceBG->setMute(true);
  }
  Toggle(kMusic, on);
  if (_actionMusic) _actionMusic();
}

void PopupSetting::OnVibrationButtonPressed() {
  const bool on = !Data::UserVibrate();
  Data::UserVibrate(on);
  auto& haptics = engine::Haptics::current();
  // Enabled before the pulse, so the sample buzz is requested under the new setting; switching off
  // gives none.
  haptics.setEnabled(on);
  if (on) haptics.pulse(engine::HapticPulse::Selection);
  Toggle(kVibrate, on);
  if (_actionVibrate) _actionVibrate();
}

// These three repaint captions and sprites for the given state; they neither move the knob nor
// write the profile.
void PopupSetting::RefreshSoundDisplay(bool state) { RefreshDisplay(kSound, state); }
void PopupSetting::RefreshMusicDisplay(bool state) { RefreshDisplay(kMusic, state); }
void PopupSetting::RefreshVibrateDisplay(bool state) { RefreshDisplay(kVibrate, state); }

void PopupSetting::RefreshDisplay(Switch s, bool state) {
  // Column 0 holds the caption for on and column 1 the one for off, so one of the two shows at a
  // time. s has to be one of the three switches, because it indexes both tables directly.
  const engine::Ref<engine::Label>* captions[kSwitches][2] = {
      {&txtSoundOn, &txtSoundOff}, {&txtMusicOn, &txtMusicOff}, {&txtVibrateOn, &txtVibrateOff}};
  const engine::Ref<Forgeline::UniUI::UniButton>* buttons[kSwitches] = {&btnSound, &btnMusic, &btnVibration};
  SetActive(*captions[s][0], state);
  SetActive(*captions[s][1], !state);
  if (const auto& b = *buttons[s])
    if (auto* face = b->gameObject().getComponent<engine::Image>()) face->setSprite(state ? spriteOn : spriteOff);
  if (engine::Image* knob = Handle(s)) knob->setSprite(state ? ballSpriteOn : ballSpriteOff);
}

void PopupSetting::MoveWhenOn(engine::Transform& handle) { Slide(handle, leftPosX); }
void PopupSetting::MoveWhenOff(engine::Transform& handle) { Slide(handle, rightPosX); }

// The slide takes the full timeMove however short the way is: at the defaults, a knob caught at 10
// on its way to 40 and switched off travels from 10 to -40 in 0.2 seconds.
void PopupSetting::Slide(engine::Transform& handle, float x) {
  using namespace Forgeline::UniTween;
  // The running slide of this knob; a knob that is none of the three shares the last slot.
  std::size_t slot = kSwitches - 1;
  for (int s = kSound; s < kSwitches; ++s)
    if (engine::Image* knob = Handle(static_cast<Switch>(s)); knob && &knob->transform() == &handle)
      slot = static_cast<std::size_t>(s);
  // The old slide has to end before the new one is subscribed, or both would write x on the same
  // transform.
  std::exchange(_moveHandleDisposable[slot], Flowlet::Disposable()).dispose();
  auto play = Vector1Extensions::Play(handle.localPosition().x, x, Easing::OutQuad(timeMove));
  _moveHandleDisposable[slot] =
      Flowlet::disposeWith(TransformLocalPositionExtensions::SubscribeToLocalPositionX(play, handle), *this);
}

void PopupSetting::OnUpdateButtonPressed() { Utils::GotoStore(); }

void PopupSetting::SetActiveBlock(bool state) { SetActive(block, state); }
