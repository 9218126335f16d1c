/*
 * Plays the story intro as a chain of timer callbacks: start schedules Zoom and Inside, Inside
 * leads to WifeStops, then FindWay, then End. Stages depend on the ones before: Inside replaces
 * the camera state left by Zoom, WifeStops undoes the wife's flip, and End shows the menu figure
 * that Inside hid. Skeletons, camera and screens are checked before use, so a missing one drops
 * its part of the scene while the timing stays the same.
 */
#include "level/intro/intro_controller.h"

#include "app/profile/data.h"
#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/timer_service.h"
#include "engine/render/screen.h"
#include "engine/tweening/tweening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "level/controller/level_screens.h"

VG_REGISTER_COMPONENT(IntroController);

namespace {
void play(engine::SceneSkeleton* s, const std::string& animation, bool loop) {
  if (!s || !s->valid()) return;
  s->setStartingLoop(loop);
  s->setStartingAnimation(animation);
  // An animation that fails to start is logged, and the timers carry the intro on.
  try {
    s->reinitialize();
  } catch (const std::exception& e) {
    engine::log::error("{}: {}", s->gameObject().name(), e.what());
  }
}

void sound(std::string SoundManager::*clip) {
  if (auto* s = SoundManager::Instance()) s->PlaySound(s->*clip);
}

// The inside view's camera is laid out for a room that fills the screen; a room shown smaller (the
// menu's frame) gets the camera that puts the same world points on the same room points.
void fitCameraToRoom(engine::Camera& cam, engine::GameObject* room, float size, engine::Vec3 at) {
  // The full-screen values go in first, so each early return below leaves a usable camera.
  cam.orthographicSize = size;
  cam.transform().setPosition(at);
  auto* rect = room ? room->getComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  if (!canvas || w <= 0 || h <= 0) return;
  // Corners 0 and 2 are opposite, so together they give the room's extent and centre on screen.
  const auto corners = rect->worldCorners();
  const engine::Vec2 lo = canvas->worldToScreen(corners[0]), hi = canvas->worldToScreen(corners[2]);
  const float roomH = hi.y - lo.y;
  if (roomH <= 0) return;
  // A room 500 pixels high on a 1000 pixel screen doubles the size, 9.56 to 19.12, so the view
  // holds twice the world height and the room still spans its own 19.12 units.
  cam.orthographicSize = size * h / roomH;
  const float ppu = roomH / (2 * size);
  // Shifts the camera against the room's offset from the screen centre. In the same example ppu is
  // about 26.15, so a room 100 pixels right of centre moves the camera about 3.82 units left,
  // which draws the scene 100 pixels further right.
  at.x -= ((lo.x + hi.x) / 2 - w / 2) / ppu;
  at.y -= ((lo.y + hi.y) / 2 - h / 2) / ppu;
  cam.transform().setPosition(at);
}

// Toggles the facing instead of setting it, so calls must come in pairs: Inside flips the wife for
// the walk and WifeStops flips her back.
void flipX(engine::SceneSkeleton* s) {
  if (!s) return;
  auto scale = s->transform().localScale();
  scale.x = -scale.x;
  s->transform().setLocalScale(scale);
}
}  // namespace

void IntroController::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "delayMoveInsideHouse", delayMoveInsideHouse);
  field(v, "durationCharacterMoveInsideHouse", durationCharacterMoveInsideHouse);
  field(v, "durationCharacterThink", durationCharacterThink);
  field(v, "boss", boss);
  field(v, "wife", wife);
  field(v, "othorgraphicSize", othorgraphicSize);
  field(v, "durationChangeOthorgraphicSize", durationChangeOthorgraphicSize);
  field(v, "cutScene1", cutScene1);
  field(v, "cutScene2", cutScene2);
  field(v, "startMoveInHouse", startMoveInHouse);
  field(v, "memory", memory);
}

void IntroController::ChangeAnimationBoss(const std::string& animation, bool loop) { play(boss.get(), animation, loop); }
void IntroController::ChangeAnimationWife(const std::string& animation, bool loop) { play(wife.get(), animation, loop); }

void IntroController::start() {
  _cam = engine::Camera::main();
  ChangeAnimationBoss("CryIntro", true);
  ChangeAnimationWife("IdleIntro2", true);
  sound(&SoundManager::scaredPlayer);
  auto& timers = engine::Engine::current().timers();
  timers.after(*this, delayMoveInsideHouse, [this] { Zoom(); });
  // Both timers count from start. With the defaults Zoom runs at 1 s and Inside at 2 s, just as
  // the one-second zoom ends.
  timers.after(*this, delayMoveInsideHouse + durationChangeOthorgraphicSize, [this] { Inside(); });
}

void IntroController::Zoom() {
  sound(&SoundManager::zoomInHouse);
  if (!_cam) return;
  // Size and position share duration and easing, so zoom and pan end together.
  engine::orthographicSizeTo(*_cam, othorgraphicSize, durationChangeOthorgraphicSize).setEase(engine::Ease::Linear);
  engine::localMoveTo(_cam->transform(), kZoomTo, durationChangeOthorgraphicSize).setEase(engine::Ease::Linear);
}

void IntroController::Inside() {
  auto* screens = LevelScreens::Current();
  engine::GameObject* room = screens ? screens->MenuRoomObject() : nullptr;
  if (screens) {
    screens->ShowMenuRoomFigure(false);
    if (room) room->setActive(true);
  }
  if (cutScene1) cutScene1->setActive(false);
  if (cutScene2) cutScene2->setActive(true);
  // The characters move under the view that stays visible. Their world positions are set
  // afterwards, so whatever the new parent does to them is overwritten.
  for (auto* s : {boss.get(), wife.get()})
    if (s && cutScene2) s->transform().setParent(&cutScene2->transform(), true);
  if (boss) boss->transform().setPosition(kBossInside);
  if (wife) wife->transform().setPosition(kWifeInside);
  if (_cam) {
    // The zoom may still be on its last step this frame; the inside view replaces it.
    engine::TweenRunner::current().killTarget(_cam->gameObject());
    fitCameraToRoom(*_cam, room, kInsideSize, kInsideCamera);
  }
  // Over the room view, which the canvas draws over the world.
  if (boss) {
    boss->setSortingLayerName("OverUI");
    boss->sortingOrder = 10;
  }
  if (wife) {
    wife->setSortingLayerName("OverUI");
    // One below the boss, so he is drawn in front where they overlap.
    wife->sortingOrder = 9;
  }
  ChangeAnimationBoss("WalkIntro2", true);
  ChangeAnimationWife("WalkCry", true);
  flipX(wife.get());
  const float walk = durationCharacterMoveInsideHouse;
  // The wife starts one unit behind and stops beyond him, so she walks faster: by default 10.58
  // units in 2.5 s against his 6 units in 2 s.
  if (wife) engine::moveXTo(wife->transform(), kWifeStopX, walk + 0.5f).setEase(engine::Ease::Linear);
  if (boss) engine::moveXTo(boss->transform(), kBossStopX, walk).setEase(engine::Ease::Linear);
  auto& timers = engine::Engine::current().timers();
  // These delays must match the two walk tweens, or the characters would change animation while
  // still sliding or keep walking on the spot.
  timers.after(*this, walk, [this] { ChangeAnimationBoss("CryIntro", true); });
  timers.after(*this, walk + 0.5f, [this] { WifeStops(); });
}

void IntroController::WifeStops() {
  flipX(wife.get());
  ChangeAnimationWife("Cry", true);
  const float think = durationCharacterThink;
  auto& timers = engine::Engine::current().timers();
  // With one second of thinking, "Try" plays once at 1 s, "Try1" loops from 1.6 s and FindWay
  // follows at 2.8 s. The 0.6 s gap is the time "Try" gets before it is replaced.
  timers.after(*this, think, [this] { ChangeAnimationBoss("Try", false); });
  timers.after(*this, think + 0.6f, [this] { ChangeAnimationBoss("Try1", true); });
  timers.after(*this, think + 1.8f, [this] { FindWay(); });
}

void IntroController::FindWay() {
  if (memory) memory->setActive(true);
  ChangeAnimationBoss("Try2", true);
  ChangeAnimationWife("Smile", true);
  sound(&SoundManager::thinkWay);
  // With the default durations this stage begins 7.3 s after start, and End follows at 9.3 s.
  engine::Engine::current().timers().after(*this, kFindWay, [this] { End(); });
}

void IntroController::End() {
  if (boss) boss->gameObject().setActive(false);
  if (wife) wife->gameObject().setActive(false);
  if (auto* screens = LevelScreens::Current()) {
    screens->ShowMenuRoomFigure(true);
    screens->ShowMenuRoomDancing();
    screens->ShowMenuHome();
  }
  // Nothing is scheduled from here on, so the object can be switched off; the remaining lines
  // still run in this call.
  gameObject().setActive(false);
  // The seen mark is set in this last stage alone, so an intro that stops earlier does not set it.
  Data::StoryIntro(true);
  if (auto* s = SoundManager::Instance()) s->PlayBackgroundMusic();
}
