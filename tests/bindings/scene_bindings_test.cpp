/*
 * Checks that bindings join reactive properties to parts of a scene: transforms, layers, active
 * flags, names, materials, particle systems and canvas elements. Property values reach the target
 * at once, when the binding is made and on later changes. In two-way bindings, changes made on the
 * scene object are picked up by stepping a frame, so the tests step before they read the property.
 * The tests also cover when a binding ends, either by its handle or with its object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/canvas_element_extensions.h"
#include "bindings/game_object_extensions.h"
#include "bindings/material_extensions.h"
#include "bindings/particle_system_extensions.h"
#include "bindings/transform_extensions.h"
#include "bindings_test_support.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"

using namespace ExtraFlowlet;
using namespace ExtraFlowlet::Bindings;
using engine::Vec3;
using Flowlet::ReactiveProperty;

namespace {

using SceneTest = bindings_test::BindingTest;

TEST_F(SceneTest, ScaleIsLocalWhilePositionAndRotationAreWorld) {
  auto parent = engine::GameObject::create("parent");
  parent->transform().setLocalScale({2, 2, 1});
  auto child = engine::GameObject::create("child", parent->transform());
  ReactiveProperty<Vec3> scale(Vec3{1, 1, 1}), position(Vec3{1, 0, 0});
  ReactiveProperty<float> rotation(0);
  TransformExtensions::BindScaleTo(child->transform(), scale, BindingTypes::TwoWay, {});
  TransformExtensions::BindPositionTo(child->transform(), position, BindingTypes::TwoWay, {});
  TransformExtensions::BindRotationTo(child->transform(), rotation, BindingTypes::TwoWay, {});
  step(1);
  // The bound scale is local, so the parent's factor of 2 still applies: 1 x 2 gives a world scale
  // of 2 in x and y, while the property keeps 1.
  EXPECT_EQ(child->transform().lossyScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(scale.value(), (Vec3{1, 1, 1}));
  EXPECT_EQ(child->transform().position(), (Vec3{1, 0, 0}));
  // Only the parent is changed here, yet the child's world position and rotation change with it.
  // The two world-space properties must follow, and the local scale must not.
  parent->transform().setPosition({5, 0, 0});
  parent->transform().setRotation(30);
  step(1);
  EXPECT_FLOAT_EQ(position.value().x, child->transform().position().x);
  EXPECT_FLOAT_EQ(position.value().y, child->transform().position().y);
  EXPECT_FLOAT_EQ(rotation.value(), 30);
  EXPECT_EQ(scale.value(), (Vec3{1, 1, 1}));
}

TEST_F(SceneTest, LayerMaskCarriesTheLayerNumberNotItsBit) {
  auto o = engine::GameObject::create("o");
  // The mask's bits field is used as a plain number. A value of 5 means layer 5, not layers 0 and
  // 2, and layer 8 comes back as 8 rather than 1 << 8 = 256.
  ReactiveProperty<engine::LayerMask> mask(engine::LayerMask{5});
  GameObjectExtensions::BindLayerTo(*o, mask, BindingTypes::TwoWay, {});
  EXPECT_EQ(o->layer(), 5);
  o->setLayer(8);
  step(1);
  EXPECT_EQ(mask.value().bits, 8u);
}

TEST_F(SceneTest, ActiveBindingReadsTheObjectsOwnFlag) {
  auto parent = engine::GameObject::create("parent");
  auto child = engine::GameObject::create("child", parent->transform());
  parent->setActive(false);
  ReactiveProperty<bool> active(true);
  GameObjectExtensions::BindActiveTo(*child, active, BindingTypes::TwoWay, {});
  // The inactive parent makes the child inactive in the hierarchy, but its own flag stays true.
  // Reading the hierarchy state instead would write false back into the property during these
  // frames.
  step(2);
  EXPECT_TRUE(active.value());
  EXPECT_FALSE(child->activeInHierarchy());
  active.setValue(false);
  EXPECT_FALSE(child->activeSelf());
}

TEST_F(SceneTest, NameTagAndEnabledFollowBothWays) {
  auto o = engine::GameObject::create("o");
  auto& image = o->addComponent<engine::Image>();
  ReactiveProperty<std::string> name("hero"), tag("Player");
  ReactiveProperty<bool> enabled(false);
  GameObjectExtensions::BindNameTo(*o, name, BindingTypes::TwoWay, {});
  GameObjectExtensions::BindTagTo(*o, tag, BindingTypes::TwoWay, {});
  MonoBehaviourExtensions::BindEnabledTo(image, enabled, BindingTypes::TwoWay, {});
  // No frame has run yet, so these values were pushed by the binding calls themselves.
  EXPECT_EQ(o->name(), "hero");
  EXPECT_EQ(o->tag(), "Player");
  EXPECT_FALSE(image.enabled());
  o->setName("villain");
  image.setEnabled(true);
  step(1);
  EXPECT_EQ(name.value(), "villain");
  EXPECT_TRUE(enabled.value());
}

TEST_F(SceneTest, MaterialBindingOutlivesTheObjectsThatUseIt) {
  auto material = std::make_shared<engine::Material>();
  ReactiveProperty<engine::Color> colour(engine::Color(0, 1, 0));
  auto h = MaterialExtensions::BindColorTo(material, colour, BindingTypes::OneWay, {});
  auto user = engine::GameObject::create("user");
  engine::destroy(*user);
  step(1);
  colour.setValue(engine::Color(0, 0, 1));
  EXPECT_EQ(material->color, engine::Color(0, 0, 1));
  // Only the handle ends this binding. After disposal the material keeps the last colour it was
  // given, blue, and ignores the change to red.
  h.dispose();
  colour.setValue(engine::Color(1, 0, 0));
  EXPECT_EQ(material->color, engine::Color(0, 0, 1));
}

TEST_F(SceneTest, OneShotParticleSystemThatEndsSetsPlayToFalse) {
  auto o = engine::GameObject::create("sparks");
  auto& ps = o->addComponent<engine::ParticleSystem>();
  ps.looping = false;
  ps.duration = 0.25f;
  ps.startLifetime = 0.125f;
  ps.emissionRate = 8;
  ReactiveProperty<bool> playing(true);
  ReactiveProperty<float> time(0.125f);
  ParticleSystemExtensions::BindPlayTo(ps, playing, BindingTypes::TwoWay, {});
  ParticleSystemExtensions::BindTimeTo(ps, time, BindingTypes::OneWay, {});
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.time(), 0.125f);
  // Eight frames are one second, well past the 0.25 s duration plus the 0.125 s lifetime of the
  // last particle. The system stops by itself and the two-way binding carries that back as false,
  // so setting true afterwards is a real change that restarts it.
  step(8);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(playing.value());
  playing.setValue(true);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(SceneTest, CanvasElementMovesItsTransformAndEndsWithItsObject) {
  auto o = engine::GameObject::create("element");
  auto& image = o->addComponent<engine::Image>();
  ReactiveProperty<Vec3> position(Vec3{3, 4, 0});
  // The binding is made through the image component but moves the transform of the object that
  // owns it.
  auto h = CanvasElementExtensions::BindPositionTo(image, position, BindingTypes::TwoWay, {});
  EXPECT_EQ(o->transform().position(), (Vec3{3, 4, 0}));
  engine::destroy(*o);
  step(1);
  // Destroying the object disposes the handle without a call to dispose; the test allows one frame
  // for it.
  EXPECT_TRUE(h.isDisposed());
}

}  // namespace
