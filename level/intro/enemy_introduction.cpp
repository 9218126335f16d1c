/*
 * Runs the introductions as coroutines in which waits set the pace, Play swaps skeleton
 * animations, and tweens move or scale things alongside. The coroutines do not wait for the
 * tweens, so the delays set in the data must be long enough for the movement to finish before the
 * scene closes. All scenes end in the shared Close, which uses the virtual Key to record which
 * kind was shown. Missing skeletons are skipped without changing the timing, so a scene still
 * reaches Close.
 */
#include "level/intro/enemy_introduction.h"

#include "app/profile/data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/timer_service.h"
#include "engine/tweening/tweening.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_screens.h"

VG_REGISTER_COMPONENT(IntroduceThief);
VG_REGISTER_COMPONENT(IntroduceDemon);
VG_REGISTER_COMPONENT(IntroduceDragon);

// The base class has no visit of its own, so each derived visit must call this or boss and block
// stay unset.
void EnemyIntroduction::VisitIntroduction(engine::FieldVisitor& v) {
  engine::field(v, "boss", boss);
  engine::field(v, "block", block);
}

void EnemyIntroduction::Play(engine::UiSkeleton* s, const std::string& animation, int loop) {
  if (!s || !s->valid()) return;
  // A negative loop keeps the flag from the previous call: the thieves' "Talk" loops because
  // "Walk" passed 1, and the book's "S3" does not because "S2" passed 0. Reordering the calls can
  // therefore change what loops.
  if (loop >= 0) s->setStartingLoop(loop > 0);
  s->setStartingAnimation(animation);
  try {
    // The starting values must be set before this call, which rebuilds the skeleton from them. A
    // failure is logged so the scene can run on to Close.
    s->reinitialize();
  } catch (const std::exception& e) {
    engine::log::error("{}: {}", s->gameObject().name(), e.what());
  }
}

void EnemyIntroduction::HideRoomContinue() {
  if (auto* screens = LevelScreens::Current()) screens->ShowCurrentRoomContinue(false);
}

void EnemyIntroduction::Close() {
  // Both thief routines end in Close; the second call must not start another fade and timer.
  if (closing_) return;
  closing_ = true;
  if (block) engine::fadeTo(*block, 1, kCloseFade).linkTo(*this);
  engine::Ref<EnemyIntroduction> self(this);
  // The delay equals the fade time, so the switch from room to level happens once the cover is
  // opaque. Without a cover the same wait applies.
  engine::Engine::current().timers().after(*this, kCloseFade, [self] {
    EnemyIntroduction* intro = self.get();
    if (!intro) return;
    if (auto* gm = GameManager::instance.get(); gm && gm->mapLevel) gm->mapLevel->gameObject().setActive(true);
    if (auto* screens = LevelScreens::Current()) {
      screens->HideCurrentRoom();
      screens->ShowCurrentRoomFigure(true);
    }
    // Key is read from the introduction itself, so the flag is stored before the object is
    // destroyed.
    Data::SetStateIntroduce(intro->Key(), true);
    engine::destroy(intro->gameObject());
  });
}

// --- Thieves ----------------------------------------------------------------------------------

void IntroduceThief::visit(engine::FieldVisitor& v) {
  VisitIntroduction(v);
  using engine::field;
  field(v, "wife", wife);
  field(v, "thiefFat", thiefFat);
  field(v, "thiefThin", thiefThin);
  field(v, "endPositionThief1", endPositionThief1);
  field(v, "endPositionThief2", endPositionThief2);
  field(v, "delayThiefMove", delayThiefMove);
  field(v, "durationMoveThief1", durationMoveThief1);
  field(v, "durationMoveThief2", durationMoveThief2);
  field(v, "delayThiefLeave", delayThiefLeave);
  field(v, "delayScareBoss", delayScareBoss);
}

void IntroduceThief::start() {
  HideRoomContinue();
  // Both thieves run the same routine with their own target and duration; the last argument marks
  // the one whose arrival sets off the others' reactions.
  startRoutine(Move(thiefFat, endPositionThief1, durationMoveThief1, true));
  startRoutine(Move(thiefThin, endPositionThief2, durationMoveThief2, false));
}

engine::Routine IntroduceThief::Move(engine::Ref<engine::UiSkeleton> thief, float endX, float duration, bool fat) {
  co_await engine::WaitSeconds{delayThiefMove};
  if (thief) {
    Play(thief.get(), "Walk", 1);
    engine::Ref<IntroduceThief> self(this);
    // The tween is linked to this object, and the callback checks the reference again before
    // touching any skeleton.
    engine::localMoveXTo(thief->transform(), endX, duration).linkTo(*this).onComplete([self, fat] {
      IntroduceThief* intro = self.get();
      if (!intro) return;
      if (fat)
        intro->FatArrives();
      else
        Play(intro->thiefThin.get(), "Talk");
    });
  }
  // The walk goes on by itself; the scene's own time runs from the next frame.
  co_await engine::NextFrame{};
  // Counted from the start of the walk, not its end. With the defaults the walk starts at 0.5 s,
  // the thieves arrive at 1.5 s, the boss worries at 2 s and Close comes just after 2.5 s. A walk
  // longer than delayThiefLeave would be cut off by the closing fade.
  co_await engine::WaitSeconds{delayThiefLeave};
  Close();
}

void IntroduceThief::FatArrives() {
  Play(thiefFat.get(), "Talk");
  Play(wife.get(), "Worry");
  engine::Ref<IntroduceThief> self(this);
  // The wife reacts on arrival and the boss a little later.
  engine::Engine::current().timers().after(*this, delayScareBoss, [self] {
    if (self) Play(self->boss.get(), "Worry");
  });
}

// --- Demon ------------------------------------------------------------------------------------

void IntroduceDemon::visit(engine::FieldVisitor& v) {
  VisitIntroduction(v);
  using engine::field;
  field(v, "demon", demon);
  field(v, "effectSummon", effectSummon);
  field(v, "fire1", fire1);
  field(v, "fire2", fire2);
  field(v, "fire3", fire3);
  field(v, "delayDemonLeave", delayDemonLeave);
}

void IntroduceDemon::start() {
  HideRoomContinue();
  startRoutine(Move());
}

// With the default delay the fires light at 0, 0.15 and 0.3 s, the summon effect shows at 0.7 s,
// the demon at 1.2 s, its smile comes at 2.2 s, the boss's worry at 2.3 s and Close at 3.8 s.
engine::Routine IntroduceDemon::Move() {
  auto show = [](const engine::Ref<engine::GameObject>& o) {
    if (o) o->setActive(true);
  };
  show(fire1);
  co_await engine::WaitSeconds{0.15f};
  show(fire2);
  co_await engine::WaitSeconds{0.15f};
  show(fire3);
  co_await engine::WaitSeconds{0.4f};
  show(effectSummon);
  co_await engine::WaitSeconds{0.5f};
  if (demon) {
    engine::Ref<engine::UiSkeleton> d = demon;
    // The fade starts from the alpha the skeleton already has; one that is not valid yet counts as
    // opaque, so no fade is seen.
    const float from = d->valid() ? d->skeleton().color().a : 1.f;
    engine::valueTo(*this, from, 1, 1.5f, [d](float a) {
      if (!d || !d->valid()) return;
      // The skeleton is fetched anew at each step because "Smile" reinitializes it one second into
      // this 1.5 s fade. Only alpha is changed, so the tint stays.
      auto c = d->skeleton().color();
      c.a = a;
      d->skeleton().setColor(c);
    });
    demon->gameObject().setActive(true);
  }
  co_await engine::WaitSeconds{1.f};
  Play(demon.get(), "Smile", 1);
  co_await engine::WaitSeconds{0.1f};
  Play(boss.get(), "Worry");
  co_await engine::WaitSeconds{delayDemonLeave};
  Close();
}

// --- Dragon -----------------------------------------------------------------------------------

void IntroduceDragon::visit(engine::FieldVisitor& v) {
  VisitIntroduction(v);
  using engine::field;
  field(v, "dragon", dragon);
  field(v, "book", book);
  field(v, "endPositionDragon", endPositionDragon);
  field(v, "durationMoveDragon", durationMoveDragon);
  field(v, "delayDragonLeave", delayDragonLeave);
  field(v, "endPositionBook1", endPositionBook1);
  field(v, "durationBookFall", durationBookFall);
  field(v, "scaleBook", scaleBook);
}

// The dragon's room keeps its continue button.
void IntroduceDragon::start() { startRoutine(Move()); }

engine::Routine IntroduceDragon::Move() {
  co_await engine::WaitSeconds{0.5f};
  Play(book.get(), "S1", 0);
  co_await engine::WaitSeconds{0.15f};
  Play(book.get(), "S0", 1);
  co_await engine::WaitSeconds{0.5f};
  Play(book.get(), "S1", 0);
  co_await engine::WaitSeconds{0.15f};
  Play(book.get(), "S0", 1);
  co_await engine::WaitSeconds{0.5f};
  Play(book.get(), "S2", 0);
  co_await engine::WaitSeconds{0.25f};
  Play(book.get(), "S3");
  if (book) {
    engine::Ref<IntroduceDragon> self(this);
    engine::localMoveYTo(book->transform(), endPositionBook1, durationBookFall).linkTo(*this).onComplete([self] {
      if (self) Play(self->book.get(), "S4", 0);
    });
    // Scaling shares the fall's duration, so the book reaches its final size as it lands.
    engine::scaleTo(book->transform(), scaleBook, durationBookFall).linkTo(*this);
  }
  // Derived from the fall time, so "S4" gets half a second before the dragon appears, even if the
  // fall is retuned.
  co_await engine::WaitSeconds{durationBookFall + 0.5f};
  if (dragon) {
    engine::scaleTo(dragon->transform(), kDragonScale, 0.5f).linkTo(*this);
    Play(dragon.get(), "Shout", 1);
  }
  co_await engine::WaitSeconds{1.f};
  Play(boss.get(), "Worry");
  co_await engine::WaitSeconds{delayDragonLeave};
  Close();
}
