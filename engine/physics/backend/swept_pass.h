#pragma once
// Continuous collision for the few bodies fast enough to pass through a static or kinematic shape
// in one step, without Box2D's world-wide time of impact (each impact it solves walks every
// contact of the world again: with hundreds of particles landing at once that is most of the step).
// Before the step `choose` picks the dynamic bodies that can travel that far and keeps their poses;
// after the step `resolve` sweeps each one's motion against the static and kinematic fixtures its
// path crosses (b2TimeOfImpact) and puts it back where it first touches, carried on by a kinematic
// shape's motion after that instant. The contact the discrete solver needs then exists for the next
// step, which stops the body as Box2D's own impact would; only the rest of this one step's travel
// is lost. Shapes it already touches at the start are left to the discrete solver (backend only).
#include <vector>

#include <box2d/box2d.h>

namespace engine::physics_backend {

struct BodyRecord;
class ContactRouter;

class SweptPass {
 public:
  // Picks this step's fast bodies; `thinnest` is half the thinnest static or kinematic shape.
  // True when an awake bullet asks for Box2D's full time of impact (against dynamic bodies too):
  // then this pass leaves the step to Box2D.
  bool choose(const std::vector<BodyRecord*>& bodies, const b2World& world, float dt, float thinnest);
  void resolve(ContactRouter& router);

  // Bodies picked in the last step, and of them those put back at a first touch.
  int sweptCount() const { return static_cast<int>(fast_.size()); }
  int stoppedCount() const { return stopped_; }

 private:
  struct Start {
    b2Body* body;
    b2Vec2 center;  // centre of mass before the step
    float angle;
  };
  struct Mover {
    b2AABB box;  // round the kinematic body's fixtures before the step
    float speed;
    Start start;
  };
  const Start* startOf(const b2Body* kinematic) const;
  void sweep(const Start& s, ContactRouter& router);

  std::vector<Start> fast_;
  std::vector<Mover> movers_;
  std::vector<b2Fixture*> found_;
  int stopped_ = 0;
};

}  // namespace engine::physics_backend
