/*
 * Fills a ProjectSettings from a JSON document and answers name and layer queries on it. load()
 * starts from the struct's defaults and overwrites just the keys present. Layer names must be in
 * place before the ignored pairs are read, since layerIndex() resolves those pairs for
 * setLayersCollide().
 */
#include "engine/core/project_settings.h"

#include <algorithm>

#include "engine/core/data_reader.h"
#include "engine/core/errors.h"

namespace engine {

// Unnamed slots hold an empty string and are skipped, so an empty name gives -1; of duplicate
// names the lowest index wins.
int ProjectSettings::layerIndex(std::string_view name) const {
  for (int i = 0; i < 32; ++i)
    if (!layers[i].empty() && layers[i] == name) return i;
  return -1;
}

int ProjectSettings::sortingLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

// Writes both rows to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 of
// collides[3] and bit 3 of collides[5]. An index outside 0 to 31 changes nothing.
void ProjectSettings::setLayersCollide(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (on) {
    collides[a] |= 1u << b;
    collides[b] |= 1u << a;
  } else {
    collides[a] &= ~(1u << b);
    collides[b] &= ~(1u << a);
  }
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& file) {
  DataNode doc = DataNode::readFile(file, "project.json");
  doc.requireObject();
  doc.allowOnly({"tags", "layers", "ignore", "sortingLayers", "gravity", "fixedStep", "physicsScale", "scenes"});
  ProjectSettings s;
  auto names = [](const DataNode& list) {
    list.requireArray();
    std::vector<std::string> out;
    for (const DataNode& e : list.elements()) out.push_back(e.asString());
    return out;
  };
  if (doc.has("tags")) s.tags = names(doc["tags"]);
  if (doc.has("layers")) {
    DataNode l = doc["layers"];
    l.requireObject();
    // A layers object replaces the default names too, so slot 0 stays unnamed unless the file
    // names it.
    s.layers.fill("");
    for (auto& [k, v] : l.members()) {
      int i = -1;
      // The length limit and digit test keep std::stoi from throwing: "32" is parsed and then
      // refused by the range check, "x" leaves i at -1.
      if (!k.empty() && k.size() <= 2 && std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; }))
        i = std::stoi(k);
      if (i < 0 || i > 31) v.fail("layer numbers are 0 to 31");
      s.layers[static_cast<std::size_t>(i)] = v.asString();
    }
  }
  if (doc.has("sortingLayers")) s.sortingLayers = names(doc["sortingLayers"]);
  if (doc.has("gravity")) s.gravity = doc["gravity"].asVec2();
  if (doc.has("fixedStep")) s.fixedStep = doc["fixedStep"].asFloat();
  if (s.fixedStep <= 0) doc["fixedStep"].fail("must be positive");
  if (doc.has("physicsScale")) {
    s.physicsScale = doc["physicsScale"].asFloat();
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!(s.physicsScale >= 0.1f && s.physicsScale <= 10)) doc["physicsScale"].fail("must be 0.1 to 10");
  }
  if (doc.has("scenes")) s.scenes = names(doc["scenes"]);
  // "ignore": pairs of layer names that do not collide; everything else does.
  if (doc.has("ignore")) {
    for (const DataNode& pair : doc["ignore"].requireArray().elements()) {
      if (!pair.isArray() || pair.size() != 2) pair.fail("expected a pair of layer names, got " + pair.shortText());
      auto a = s.layerIndex(pair[std::size_t{0}].asString()), b = s.layerIndex(pair[1].asString());
      if (a < 0 || b < 0) pair.fail("names an unknown layer: " + pair.shortText());
      s.setLayersCollide(a, b, false);
    }
  }
  return s;
}

}  // namespace engine
