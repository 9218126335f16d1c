// 400 circle particles poured into a container of 20 static boxes across which a 30-node hinge
// rope sags, 600 steps of 0.02 s: once through the engine (scene objects with bodies and
// colliders, transform sync and contact dispatch) and once as a bare Box2D world with the same
// bodies. Only the 600 steps are timed. After the run the ratio engine / bare is printed.
// The Liquid runs pour the game's own particles instead: the WaterUnit template (solid circle,
// liquid script, sensing ring) into the same container on the Ground layer, the rope on the Rope
// layer. Their bare worlds are Box2D with the fixtures the template describes (a solid circle and a
// sensor ring per particle, filtered as the project's layers are) and the floor: the solid circles
// alone, what any way of sensing still has to step.
// The engine runs step Box2D at the project's physicsScale (assets/project.json); to compare scales,
// point VELGARD_ASSETS at a copy of the assets whose project.json sets another one.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/frame_stats.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"

namespace {

constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
constexpr int kParticles = 400;
constexpr int kRopeNodes = 30;
constexpr float kParticleRadius = 0.1f;
constexpr float kNodeLength = 0.3f;
constexpr float kNodeMass = 0.1f;

struct Box {
  float x, y, w, h, degrees;
};

// Floor of 8, walls of 4 each side, and 4 ramps above: 20 boxes.
std::vector<Box> containerBoxes() {
  std::vector<Box> boxes;
  for (int i = 0; i < 8; ++i) boxes.push_back({-5.25f + 1.5f * i, -5, 1.5f, 0.5f, 0});
  for (int i = 0; i < 4; ++i) {
    boxes.push_back({-6.25f, -3 + 4.5f * i, 0.5f, 4.5f, 0});
    boxes.push_back({6.25f, -3 + 4.5f * i, 0.5f, 4.5f, 0});
  }
  boxes.push_back({-4.5f, 5, 3, 0.3f, -20});
  boxes.push_back({4.5f, 5, 3, 0.3f, 20});
  boxes.push_back({-2.5f, 1.5f, 1.5f, 0.3f, 10});
  boxes.push_back({2.5f, 1.5f, 1.5f, 0.3f, -10});
  return boxes;
}

// The rope hangs between two world pivots, its first node's left end at x = -4.5.
float nodeX(int i) { return -4.5f + kNodeLength * (i + 0.5f); }
constexpr float kRopeY = -1;

b2Vec2 particleStart(int i) { return {-3.f + 0.3f * (i % 20), 7.f + 0.3f * (i / 20)}; }

// What a liquid particle's script does with its contacts (here: counts them).
class ParticleProbe : public engine::Component {
  VG_COMPONENT(ParticleProbe)
 public:
  int touches = 0;
  void onCollisionEnter2D(const engine::Collision2D&) override { ++touches; }
};
VG_REGISTER_COMPONENT(ParticleProbe);

struct Totals {
  double seconds = 0;
  double cpuMs = 0;  // on the thread's CPU clock
  long runs = 0;
  double meanY = 0;
  int contained = 0;  // particles still in the container at the end
} g_engine, g_bare, g_liquidEngine, g_liquidBare, g_liquidFloor;

void record(Totals& t, benchmark::State& state, double seconds, const std::vector<float>& ys, int contacts) {
  state.SetIterationTime(seconds);
  t.seconds += seconds;
  t.runs++;
  double sum = 0;
  t.contained = 0;
  for (float y : ys) {
    sum += y;
    if (y > -5) ++t.contained;
  }
  t.meanY = sum / static_cast<double>(ys.size());
  state.counters["meanY"] = t.meanY;
  state.counters["contained"] = t.contained;
  state.counters["contacts"] = contacts;
}

constexpr int kGroundLayer = 13;
constexpr int kRopeLayer = 12;

void RunPourEngine(benchmark::State& state, bool liquid, Totals& totals) {
  if (liquid) engine::Prefs::install(engine::PreferenceStore::openInMemory());
  for (auto _ : state) {
    auto eng = std::make_unique<engine::Engine>();
    using namespace engine;
    std::shared_ptr<Template> water;
    if (liquid && !(water = eng->assets().loadKeyNow<Template>("WaterUnit"))) {
      state.SkipWithError("no WaterUnit template");
      return;
    }
    auto container = GameObject::create("Container");
    for (const Box& b : containerBoxes()) {
      auto o = GameObject::create("Wall", container->transform());
      if (liquid) o->setLayer(kGroundLayer);
      o->transform().setLocalPosition({b.x, b.y, 0});
      o->transform().setLocalRotation(b.degrees);
      o->addComponent<BoxCollider2D>().setSize({b.w, b.h});
    }
    auto rope = GameObject::create("Rope");
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < kRopeNodes; ++i) {
      auto n = GameObject::create("Node", rope->transform());
      if (liquid) n->setLayer(kRopeLayer);
      n->transform().setLocalPosition({nodeX(i), kRopeY, 0});
      auto& rb = n->addComponent<Rigidbody2D>();
      rb.setMass(kNodeMass);
      n->addComponent<BoxCollider2D>().setSize({kNodeLength, 0.08f});
      auto& hinge = n->addComponent<HingeJoint2D>();
      hinge.setAnchor({-kNodeLength / 2, 0});
      hinge.setConnectedBody(previous);  // the first node pivots on the world
      if (i == kRopeNodes - 1) {
        auto& end = n->addComponent<HingeJoint2D>();
        end.setAnchor({kNodeLength / 2, 0});
      }
      previous = &rb;
    }
    auto liquidRoot = GameObject::create("Liquid");
    std::vector<Ref<GameObject>> particles;
    for (int i = 0; i < kParticles; ++i) {
      b2Vec2 s = particleStart(i);
      if (water) {
        particles.push_back(instantiate(*water, {s.x, s.y, 0}, 0, &liquidRoot->transform()));
        continue;
      }
      auto p = GameObject::create("Drop", liquidRoot->transform());
      p->transform().setLocalPosition({s.x, s.y, 0});
      p->addComponent<Rigidbody2D>().setUseAutoMass(true);
      p->addComponent<CircleCollider2D>().setRadius(kParticleRadius);
      p->addComponent<ParticleProbe>();
      particles.push_back(p);
    }
    eng->step(0);  // builds the shapes; not part of the pour
    auto start = std::chrono::steady_clock::now();
    double c0 = bench::threadCpuMs();
    for (int i = 0; i < kSteps; ++i) eng->step(kDt);
    totals.cpuMs += bench::threadCpuMs() - c0;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<float> ys;
    for (auto& p : particles) ys.push_back(p->transform().position().y);
    record(totals, state, s, ys, PhysicsWorld::get().contactCount());
  }
  if (liquid) engine::Prefs::install(nullptr);
}

void BM_PourEngine(benchmark::State& state) { RunPourEngine(state, false, g_engine); }
void BM_PourLiquidEngine(benchmark::State& state) { RunPourEngine(state, true, g_liquidEngine); }

void setMass(b2Body* b, float mass) {
  // As the engine does: the colliders' centre and inertia shape, at the given mass.
  b2MassData md;
  b->GetMassData(&md);
  float k = mass / md.mass;
  float aboutCenter = (md.I - md.mass * b2Dot(md.center, md.center)) * k;
  md.mass = mass;
  md.I = aboutCenter + mass * b2Dot(md.center, md.center);
  b->SetMassData(&md);
}

// The WaterUnit template's particle: radius, sensing ring, mass, drag; its friction is 0.
constexpr float kWaterRadius = 0.09f;
constexpr float kWaterRing = 0.12f;
constexpr float kWaterMass = 0.05f;
constexpr float kWaterDrag = 0.3f;
// Category bits of the layers involved, and what each collides with in the project's matrix.
constexpr uint16 kWaterBit = 1 << 4, kRopeBit = 1 << 12, kLiquidBit = 1 << 10, kGroundBit = 1 << 13;

enum class Bare { Plain, LiquidWithRings, LiquidFloor };

// `k` scales the world into Box2D (positions, sizes and gravity times k; masses kept), as a
// physics scale in the back-end would: Box2D's fixed tolerances (the 0.1 broad-phase margin, the
// 0.005 slop) then weigh less against a 0.09 particle.
void RunPourBare(benchmark::State& state, Bare kind, Totals& totals, float k = 1) {
  const bool liquid = kind != Bare::Plain;
  for (auto _ : state) {
    b2World world(b2Vec2(0, -9.81f * k));
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = 0.4f;
    if (liquid) {
      fd.filter.categoryBits = kGroundBit;
      fd.filter.maskBits = kLiquidBit | kRopeBit;
    }
    for (const Box& b : containerBoxes()) {
      b2BodyDef d;
      d.position.Set(b.x * k, b.y * k);
      d.angle = b.degrees * b2_pi / 180;
      b2PolygonShape s;
      s.SetAsBox(b.w / 2 * k, b.h / 2 * k);
      fd.shape = &s;
      world.CreateBody(&d)->CreateFixture(&fd);
    }
    b2BodyDef ground;
    b2Body* world0 = world.CreateBody(&ground);
    b2Body* previous = nullptr;
    for (int i = 0; i < kRopeNodes; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(nodeX(i) * k, kRopeY * k);
      d.angularDamping = 0.05f;
      b2Body* n = world.CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(kNodeLength / 2 * k, 0.04f * k);
      fd.shape = &s;
      if (liquid) {
        fd.filter.categoryBits = kRopeBit;
        fd.filter.maskBits = kLiquidBit | kRopeBit | kGroundBit;
      }
      n->CreateFixture(&fd);
      setMass(n, kNodeMass);
      b2RevoluteJointDef j;
      j.Initialize(previous ? previous : world0, n, k * b2Vec2(nodeX(i) - kNodeLength / 2, kRopeY));
      world.CreateJoint(&j);
      if (i == kRopeNodes - 1) {
        j.Initialize(world0, n, k * b2Vec2(nodeX(i) + kNodeLength / 2, kRopeY));
        world.CreateJoint(&j);
      }
      previous = n;
    }
    std::vector<b2Body*> particles;
    b2CircleShape c, ring;
    c.m_radius = (liquid ? kWaterRadius : kParticleRadius) * k;
    ring.m_radius = kWaterRing * k;
    fd.shape = &c;
    if (liquid) {
      fd.friction = 0;
      fd.filter.categoryBits = kLiquidBit;
      fd.filter.maskBits = kLiquidBit | kRopeBit | kGroundBit;
    }
    b2FixtureDef rd;
    rd.shape = &ring;
    rd.density = 1;
    rd.isSensor = true;
    rd.filter.categoryBits = kWaterBit;
    rd.filter.maskBits = kWaterBit;
    for (int i = 0; i < kParticles; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = k * particleStart(i);
      d.angularDamping = 0.05f;
      if (liquid) {
        d.fixedRotation = true;
        d.linearDamping = kWaterDrag;
      }
      b2Body* p = world.CreateBody(&d);
      p->CreateFixture(&fd);
      if (kind == Bare::LiquidWithRings) p->CreateFixture(&rd);
      if (liquid) setMass(p, kWaterMass);
      particles.push_back(p);
    }
    auto start = std::chrono::steady_clock::now();
    double c0 = bench::threadCpuMs();
    for (int i = 0; i < kSteps; ++i) world.Step(kDt, 8, 3);
    totals.cpuMs += bench::threadCpuMs() - c0;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<float> ys;
    for (b2Body* p : particles) ys.push_back(p->GetPosition().y / k);
    int touching = 0;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    record(totals, state, s, ys, touching);
  }
}

void BM_PourBare(benchmark::State& state) { RunPourBare(state, Bare::Plain, g_bare); }
void BM_PourLiquidBare(benchmark::State& state) { RunPourBare(state, Bare::LiquidWithRings, g_liquidBare); }
void BM_PourLiquidBareFloor(benchmark::State& state) { RunPourBare(state, Bare::LiquidFloor, g_liquidFloor); }
void BM_PourLiquidBareFloorScaled(benchmark::State& state) {
  Totals t;
  RunPourBare(state, Bare::LiquidFloor, t, static_cast<float>(state.range(0)));
}

BENCHMARK(BM_PourEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PourBare)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PourLiquidEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PourLiquidBare)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PourLiquidBareFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PourLiquidBareFloorScaled)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_engine.runs && g_bare.runs) {
    double e = g_engine.seconds / g_engine.runs * 1e3, b = g_bare.seconds / g_bare.runs * 1e3;
    std::printf("pour of %d particles, %d steps: engine %.1f ms, bare Box2D %.1f ms, engine/bare %.3f\n", kParticles,
                kSteps, e, b, e / b);
    std::printf("contained %d / %d, mean particle y %.2f / %.2f\n", g_engine.contained, g_bare.contained,
                g_engine.meanY, g_bare.meanY);
  }
  if (g_liquidEngine.runs && g_liquidBare.runs && g_liquidFloor.runs) {
    auto ms = [](const Totals& t) { return t.seconds / t.runs * 1e3; };
    double e = ms(g_liquidEngine), b = ms(g_liquidBare), f = ms(g_liquidFloor);
    std::printf("pour of %d water particles, %d steps: engine %.1f ms, bare Box2D with rings %.1f ms, bare floor "
                "(solid circles only) %.1f ms; engine/bare %.3f, engine/floor %.3f\n",
                kParticles, kSteps, e, b, f, e / b, e / f);
    auto cpu = [](const Totals& t) { return t.cpuMs / t.runs; };
    std::printf("  on the thread's CPU clock: engine %.1f ms, bare with rings %.1f ms, floor %.1f ms; engine/bare %.3f, "
                "engine/floor %.3f\n",
                cpu(g_liquidEngine), cpu(g_liquidBare), cpu(g_liquidFloor), cpu(g_liquidEngine) / cpu(g_liquidBare),
                cpu(g_liquidEngine) / cpu(g_liquidFloor));
    std::printf("contained %d / %d / %d, mean particle y %.2f / %.2f / %.2f\n", g_liquidEngine.contained,
                g_liquidBare.contained, g_liquidFloor.contained, g_liquidEngine.meanY, g_liquidBare.meanY,
                g_liquidFloor.meanY);
  }
  return 0;
}
