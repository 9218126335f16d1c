/*
 * Flies a collected gem to its new parent's origin with a tween on its local position.
 * CollectByPlayer keeps the running flight in _disposable, and Dispose ends it early. Both arrival
 * and Dispose clear _flying.
 */
#include "level/items/gems.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/rx/dispose_with.h"
#include "tween/easing.h"
#include "tween/transform_sink_extensions.h"
#include "tween/vector_extensions.h"

VG_REGISTER_COMPONENT(Gems);

using Forgeline::UniTween::Easing;

void Gems::CollectByPlayer(engine::GameObject& parent, float duration) {
  // Re-parenting comes before the flight is built: its start is read as a local position under the
  // new parent, so that local zero is the parent's origin.
  transform().setParent(&parent.transform(), true);
  // A collected gem is carried by the flight alone; as a body it would push the hero around.
  if (auto* body = gameObject().getComponent<engine::Rigidbody2D>()) body->setSimulated(false);
  auto flight = Forgeline::UniTween::Vector3Extensions::Play(transform().localPosition(), engine::Vec3{},
                                                            Easing::Interpolate(Easing::Type::Linear, duration));
  engine::Ref<Gems> self(this);
  _flying = true;
  _disposable = Forgeline::UniTween::TransformLocalPositionExtensions::SubscribeToLocalPosition(
      flight, transform(), [self](engine::Transform& t) {
        // A failure while hiding is only logged, so that _flying is still cleared below.
        try {
          t.gameObject().setActive(false);
        } catch (const std::exception& e) {
          engine::log::debug("gem arrival: {}", e.what());
        }
        if (self) self->_flying = false;
      });
  _disposable = Flowlet::disposeWith(_disposable, gameObject());
}

void Gems::Dispose() {
  _disposable.dispose();
  _flying = false;
}
