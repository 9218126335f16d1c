/*
 * Checks the tweens that drive a single property of a canvas group, sprite, graphic or camera. The
 * first test runs four of them together on one clock and samples them at half time and at the end.
 * The second follows how such a tween is counted and ended through the component it drives and
 * through the object that owns it.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweening/tweening.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tween_fixture.h"

using namespace engine;
using namespace engine;

namespace {

// The smallest drawable: what a fade needs of a graphic is its colour.
class Swatch : public Graphic {
 public:
  void draw(DrawList&, const Affine2&, float) override {}
};

class ComponentFadesTest : public tweening_test::TweenTest {};

TEST_F(ComponentFadesTest, FadesKeepTheColourAndReachTheirAlpha) {
  auto root = spawn(R"({"name": "Screen", "components": [{"type": "CanvasGroup", "alpha": 0}],
    "children": [
      {"name": "Hero", "components": [{"type": "SpriteRenderer", "color": [1, 0.5, 0.25, 1]}]},
      {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 9.56}]}]})");
  auto* group = root->getComponent<CanvasGroup>();
  auto* sprite = root->transform().find("Hero")->gameObject().getComponent<SpriteRenderer>();
  auto* cam = root->transform().find("Cam")->gameObject().getComponent<Camera>();
  ASSERT_TRUE(group && sprite && cam);
  Swatch& swatch = GameObject::create("Swatch")->addComponent<Swatch>();
  swatch.color = {0.2f, 0.4f, 0.6f, 1};

  // Linear easing makes the half-time values plain midpoints: after 30 frames of 1/60 s the camera
  // is at (9.56 + 5) / 2 = 7.28, while the swatch, with its 0.5 s duration, has already landed on
  // its end alpha.
  fadeTo(*group, 1, 1).setEase(Ease::Linear);
  fadeTo(*sprite, 0, 1).setEase(Ease::Linear);
  fadeTo(swatch, 0.5f, 0.5f).setEase(Ease::Linear);
  orthographicSizeTo(*cam, 5, 1).setEase(Ease::Linear);
  frames(30, kDt);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(cam->orthographicSize, 7.28f, 1e-3f);
  EXPECT_EQ(swatch.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  frames(30, kDt);
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0.25f, 0}));
  EXPECT_EQ(cam->orthographicSize, 5.f);
}

TEST_F(ComponentFadesTest, FadeDiesWithItsComponentAndCountsForItsObject) {
  auto go = spawn(R"({"name": "Overlay", "components": [{"type": "CanvasGroup"}]})");
  auto* group = go->getComponent<CanvasGroup>();
  fadeTo(*group, 0, 1).onComplete(note("faded"));
  fadeTo(*group, 0, 1).setId(*group);
  // Both fades target the component, yet killing by its game object finds them, with or without an
  // id.
  EXPECT_EQ(runner().killTarget(*go), 2);
  fadeTo(*group, 0, 1).onComplete(note("faded"));
  frames(10, kDt);
  // Destroying the component alone must end the fade, although its object lives on. The 60 frames
  // after it run past the fade's 1 s, so a surviving tween would have noted "faded".
  destroyImmediate(*group);
  frames(60, kDt);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(runner().running(), 0);
}

}  // namespace
