// Instantiating a 500-object template: structure copy, field copy through the registry and
// bringing the copy to life (awake / enable).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/template.h"
#include "engine/core/template_io.h"

namespace {

// One field of each kind the copy has to handle: number, vector, string, object reference and
// list.
class BenchPiece : public engine::Component {
  VG_COMPONENT(BenchPiece)
 public:
  float speed = 1;
  engine::Vec3 offset;
  std::string label;
  engine::Ref<engine::GameObject> link;
  std::vector<float> weights;
  void visit(engine::FieldVisitor& v) override {
    field(v, "speed", speed);
    field(v, "offset", offset);
    field(v, "label", label);
    field(v, "link", link);
    field(v, "weights", weights);
  }
};
VG_REGISTER_COMPONENT(BenchPiece);

// 1 root, 20 groups of 24 children (500 objects), each child with a component linking back to
// its group.
nlohmann::json makeTemplate() {
  nlohmann::json root = {{"name", "root"}, {"children", nlohmann::json::array()}};
  for (int g = 0; g < 20; ++g) {
    // Serves as both name and id; the pieces' "ref" below names this id, so it must differ between
    // groups.
    std::string gid = "g" + std::to_string(g);
    nlohmann::json group = {{"name", gid}, {"id", gid}, {"children", nlohmann::json::array()}};
    for (int c = 0; c < 24; ++c) {
      // nlohmann reads a braced list made up only of string-keyed pairs as an object and any other
      // as an array. The extra braces round the component therefore make "components" an array of
      // one object.
      group["children"].push_back({{"name", "piece"},
                                   {"position", {c * 0.5, g * 0.5}},
                                   {"components",
                                    {{{"type", "BenchPiece"},
                                      {"speed", c},
                                      {"label", "piece"},
                                      {"link", {{"ref", gid}}},
                                      {"weights", {1, 2, 3}}}}}});
    }
    // Stores a copy of the group, so its children must be complete by now.
    root["children"].push_back(group);
  }
  return root;
}

void BM_Instantiate500(benchmark::State& state) {
  engine::EngineOptions o;
  o.loadProjectSettings = false;
  engine::Engine eng(o);
  engine::TemplateBuilder b(eng, "bench.json");
  auto t = std::make_shared<engine::Template>(b.build(makeTemplate()), "bench");
  // Done once ahead of the loop, which keeps building the template and resolving its links out of
  // the timings.
  b.resolveReferences();
  for (auto _ : state) {
    auto copy = engine::instantiate(*t);
    benchmark::DoNotOptimize(copy.get());
    // Each copy is destroyed and a frame stepped off the clock, so copies do not pile up and slow
    // later iterations.
    state.PauseTiming();
    engine::destroyImmediate(*copy);
    eng.step(1.f / 60);
    state.ResumeTiming();
  }
  // Makes the reported rate objects per second: 2 ms per copy would show as 250,000 items per
  // second.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
