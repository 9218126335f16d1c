// The physics scale (Box2D metres per engine unit) is invisible to game code: each scene below is
// played at scale 1 and at scale 2, and what a component can read back (poses, velocities, query
// hits, contact points, a hinge's swing, masses) agrees. Only Box2D's own tolerances (its slop and
// its sleeping) differ in metres, so resting poses agree to a few thousandths of a unit.
#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/project_settings.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Declared early because Probe's function takes a ScaledWorld, while ScaledWorld takes Probe as
// its test parameter.
class ScaledWorld;

struct Probe {
  const char* name;
  float tolerance;
  // Builds a scene, steps it and returns the readings to compare.
  std::function<std::vector<float>(ScaledWorld&)> measure;
};

// GoogleTest finds this by its name and prints the probe's name in place of the struct's raw
// bytes.
void PrintTo(const Probe& p, std::ostream* os) { *os << p.name; }

// step() and make() are public wrappers, since the probes are plain lambdas outside the class and
// can't reach the fixture's protected helpers.
class ScaledWorld : public PhysicsTest, public ::testing::WithParamInterface<Probe> {
 public:
  void step(int n) { steps(n); }
  Ref<GameObject> make(const std::string& json) { return spawn(json); }

 protected:
  // A fresh engine whose world is made at `scale`.
  std::vector<float> measureAt(float scale) {
    // The old engine is destroyed before the new one is built; the assignment alone would have
    // both alive for a moment. The scale is set before the world is first asked for, and the check
    // confirms that the world took it up.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    eng().settings().physicsScale = scale;
    EXPECT_EQ(world().impl().scale().k, scale);
    return GetParam().measure(*this);
  }
};

void add(std::vector<float>& out, Vec2 v) {
  out.push_back(v.x);
  out.push_back(v.y);
}

// `extra` lands inside the Rigidbody2D entry, after its last field, so it has to begin with a
// comma.
std::string particle(Vec2 at, const std::string& extra = "") {
  return node("Drop", at,
              R"({"type": "Rigidbody2D", "mass": 0.05, "linearDrag": 0.3, "freezeRotation": true)" + extra +
                  R"(}, {"type": "CircleCollider2D", "radius": 0.09}, {"type": "ContactRecorder"})");
}

// Half a unit high, so a floor placed at y = -0.25 has its top at 0.
const char* kFloor = R"({"type": "BoxCollider2D", "size": [4, 0.5]})";

// Each probe runs twice and its readings are compared by index, so it must return them in a fixed
// order. Counts and yes/no answers go in as floats; any difference in them is far beyond the
// tolerance.
const std::vector<Probe> kProbes = {
    {"FallingBodyUnderGravityAndDrag", 1e-3f,
     [](ScaledWorld& s) {
       auto drop = s.make(particle({0.3f, 5}));
       s.step(40);
       auto* rb = drop->getComponent<Rigidbody2D>();
       std::vector<float> out;
       add(out, drop->transform().position().xy());
       add(out, rb->velocity());
       add(out, rb->position());
       add(out, Physics2D::gravity());
       return out;
     }},
    {"ForceTorqueAndMass", 1e-3f,
     [](ScaledWorld& s) {
       auto box = s.make(node("Box", {0, 0},
                              R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.4, 0.2]},
                                 {"type": "CircleCollider2D", "radius": 0.15, "isTrigger": true})"));
       auto* rb = box->getComponent<Rigidbody2D>();
       s.step(1);
       // The force is added again before every step. Ten steps of 0.02 s give an impulse of
       // (0.004, 0.002); the -0.01 that follows as a direct impulse outweighs it and turns the x
       // motion round, so both force modes show in the result.
       for (int i = 0; i < 10; ++i) {
         rb->addForce({0.02f, 0.01f});
         rb->addTorque(0.001f);
         s.step(1);
       }
       rb->addForce({-0.01f, 0}, ForceMode2D::Impulse);
       rb->addTorque(-0.0005f, ForceMode2D::Impulse);
       s.step(1);
       std::vector<float> out{rb->mass(), rb->angularVelocity(), rb->rotation()};
       add(out, rb->velocity());
       add(out, box->transform().position().xy());
       return out;
     }},
    {"MovePositionAndTeleport", 1e-4f,
     [](ScaledWorld& s) {
       auto mover = s.make(node("Mover", {0, 0},
                                R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.1})"));
       auto* rb = mover->getComponent<Rigidbody2D>();
       s.step(1);
       // The move is carried out by the next step, so the pose is read after it. Five steps at
       // velocity (1, 2) then add (0.1, 0.2).
       rb->movePosition({0.5f, -0.25f});
       s.step(1);
       std::vector<float> out;
       add(out, mover->transform().position().xy());
       rb->setVelocity({1, 2});
       s.step(5);
       add(out, rb->position());
       add(out, rb->velocity());
       // Read back without a step: a teleport has to show in the transform at once.
       rb->setPosition({-1, 1});
       add(out, mover->transform().position().xy());
       return out;
     }},
    {"QueriesAndBounds", 1e-4f,
     [](ScaledWorld& s) {
       auto wall = s.make(node("Wall", {1, 0.5f}, R"({"type": "BoxCollider2D", "size": [0.5, 2]})"));
       s.make(node("Ball", {-1, 0}, R"({"type": "CircleCollider2D", "radius": 0.25})"));
       std::vector<float> out;
       // The ball is hit first. At y = 0.2 its edge lies 0.15 left of its centre, so the hit is at
       // x = -1.15, which makes the distance 1.85 and the fraction 0.185 of the ray's 10.
       RaycastHit2D ray = Physics2D::raycast({-3, 0.2f}, {1, 0}, 10);
       EXPECT_TRUE(ray);
       add(out, ray.point);
       add(out, ray.normal);
       out.push_back(ray.distance);
       out.push_back(ray.fraction);
       // Both shapes lie 0.75 from the origin (clear of Box2D's polygon skin either way).
       out.push_back(static_cast<float>(Physics2D::overlapCircleAll({0, 0}, 0.8f).size()));
       // Either side of 0.75: a radius of 0.8 reaches both shapes and 0.7 reaches neither.
       out.push_back(static_cast<float>(Physics2D::overlapCircleAll({0, 0}, 0.7f).size()));
       out.push_back(Physics2D::overlapPoint({1.2f, 1.4f}) ? 1.f : 0.f);
       Bounds b = wall->getComponent<Collider2D>()->bounds();
       add(out, b.center.xy());
       add(out, b.extents.xy());
       return out;
     }},
    // Box2D's shape cast stops within about two linear slops of the touch: a hundredth of a unit
    // at scale 1.
    {"CircleCast", 1e-2f,
     [](ScaledWorld& s) {
       s.make(node("Wall", {1, 0.5f}, R"({"type": "BoxCollider2D", "size": [0.5, 2]})"));
       s.make(node("Ball", {-1, 0}, R"({"type": "CircleCollider2D", "radius": 0.25})"));
       // Room for both shapes in the scene. The count is the first reading, and if it differs
       // between scales the lists also differ in length.
       RaycastHit2D hits[2];
       int n = Physics2D::circleCast({-3, 0.1f}, 0.1f, {1, 0}, 10, hits);
       std::vector<float> out{static_cast<float>(n)};
       for (int i = 0; i < n; ++i) {
         add(out, hits[i].point);
         add(out, hits[i].normal);
         out.push_back(hits[i].distance);
       }
       return out;
     }},
    {"ContactAndRest", 5e-3f,
     [](ScaledWorld& s) {
       s.make(node("Floor", {0, -0.25f}, kFloor));
       auto drop = s.make(particle({0.3f, 1}));
       std::vector<float> out;
       auto& rec = *drop->getComponent<ContactRecorder>();
       // Bounds the wait, so that a drop which never lands fails the probe and doesn't loop
       // forever.
       int frames = 0;
       while (rec.enters.empty() && frames++ < 100) s.step(1);
       EXPECT_FALSE(rec.enters.empty());
       // The ASSERT macros can't be used in a function that returns a value, so the probe leaves
       // by hand. The empty result then stops the test at its own check.
       if (rec.enters.empty()) return out;
       // Everything from the record is read before stepping on: its contact pointers are valid
       // only within the frame, and another enter could make the vector reallocate under this
       // reference.
       const Collision2D& c = rec.enters[0];
       out.push_back(static_cast<float>(c.contactCount));
       add(out, c.contacts[0].point);
       add(out, c.contacts[0].normal);
       add(out, c.relativeVelocity);
       s.step(60);
       add(out, drop->transform().position().xy());
       out.push_back(drop->getComponent<Rigidbody2D>()->isAwake() ? 1.f : 0.f);
       return out;
     }},
    {"HingeSwing", 2e-3f,
     [](ScaledWorld& s) {
       auto bar = s.make(node("Bar", {1, 0},
                              R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [2, 0.2]},
                                 {"type": "HingeJoint2D", "anchor": [-1, 0]})"));
       // The bar is released level with its pivot at the origin, and is read 0.6 s later.
       s.step(30);
       auto& hinge = *bar->getComponent<HingeJoint2D>();
       std::vector<float> out{hinge.jointAngle(), hinge.jointSpeed()};
       add(out, bar->transform().position().xy());
       add(out, bar->getComponent<Rigidbody2D>()->velocity());
       add(out, hinge.connectedAnchorWorld());
       return out;
     }},
};

TEST_P(ScaledWorld, GameCodeSeesTheSameWorld) {
  std::vector<float> one = measureAt(1);
  std::vector<float> two = measureAt(2);
  ASSERT_EQ(one.size(), two.size());
  ASSERT_FALSE(one.empty());
  // The tolerance is absolute near zero and grows with the reading: at 1e-3, a reading of 5 may
  // differ by 0.006 and a reading of 0 by 0.001.
  for (std::size_t i = 0; i < one.size(); ++i)
    EXPECT_NEAR(two[i], one[i], GetParam().tolerance * (1 + std::fabs(one[i]))) << "reading " << i;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScaledWorld, ::testing::ValuesIn(kProbes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// `problem` decides which way a row goes: null means the file loads and `scale` is checked,
// otherwise loading must throw and `scale` is not looked at.
struct SettingRow {
  const char* name;
  const char* json;
  float scale;          // when it loads
  const char* problem;  // else: the error names the file, field and problem
};

void PrintTo(const SettingRow& r, std::ostream* os) { *os << r.name; }

class ScaleSetting : public ::testing::TestWithParam<SettingRow> {};

TEST_P(ScaleSetting, LoadsOrNamesTheField) {
  const SettingRow& r = GetParam();
  testing_support::TempDir dir;
  dir.write("project.json", r.json);
  if (!r.problem) {
    EXPECT_EQ(ProjectSettings::load(dir.path() / "project.json").physicsScale, r.scale);
    return;
  }
  // ADD_FAILURE records the failure without throwing, so the handler below isn't entered by it. An
  // exception of another type isn't caught here and fails the test as well.
  try {
    ProjectSettings::load(dir.path() / "project.json");
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    // Looks for a part of the message, so a row may give as much of it as it wants to pin down.
    EXPECT_NE(std::string(e.what()).find(r.problem), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaleSetting,
                         ::testing::Values(SettingRow{"Absent", R"({"fixedStep": 0.02})", 1, nullptr},
                                           SettingRow{"Two", R"({"physicsScale": 2})", 2, nullptr},
                                           SettingRow{"Zero", R"({"physicsScale": 0})", 0, "project.json:1:18: field physicsScale: must be 0.1 to 10"},
                                           SettingRow{"Huge", R"({"physicsScale": 1e9})", 0, "field physicsScale: must be 0.1 to 10"},
                                           SettingRow{"NotANumber", R"({"physicsScale": "big"})", 0, "field physicsScale"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
