#pragma once
// An asset folder of a test's own: the game's project settings and resources, plus the templates
// and scenes the test writes, with a catalogue of just those keys.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "support/engine_fixture.h"

namespace app_test {

class TestAssets {
 public:
  TestAssets() {
    namespace fs = std::filesystem;
    const fs::path game = VELGARD_ASSET_DIR;
    fs::copy_file(game / "project.json", root() / "project.json");
    fs::copy(game / "resources", root() / "resources", fs::copy_options::recursive);
    fs::copy(game / "sprites", root() / "sprites", fs::copy_options::recursive);
    // The boot scene holds the sound manager's template, which lives among the resources.
    keys_["SoundManager"] = "resources/SoundManager.json";
    writeCatalogue();
  }
  const std::filesystem::path& root() const { return dir_.path(); }

  // A template under `key`, written to its own file.
  void addTemplate(const std::string& key, const std::string& node) {
    write("templates/" + key + ".json", node);
    keys_[key] = "templates/" + key + ".json";
    writeCatalogue();
  }
  // One file for many keys (level numbers nobody tells apart).
  void addKeys(const std::string& file, const std::vector<std::string>& keys, const std::string& node) {
    write(file, node);
    for (auto& k : keys) keys_[k] = file;
    writeCatalogue();
  }
  void addScene(const std::string& name, const std::string& text) { write("scenes/" + name + ".json", text); }
  void copyScene(const std::string& name) {
    std::filesystem::create_directories(root() / "scenes");
    std::filesystem::copy_file(std::filesystem::path(VELGARD_ASSET_DIR) / "scenes" / (name + ".json"),
                               root() / "scenes" / (name + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  engine::EngineOptions options() const {
    engine::EngineOptions o;
    o.assetRoot = root();
    return o;
  }

 private:
  void write(const std::string& relative, const std::string& text) {
    auto file = root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void writeCatalogue() {
    // Keys and file names are plain words and paths: no escaping needed.
    std::string doc = "{\"keys\": {";
    for (auto& [k, f] : keys_) doc += (doc.back() == '{' ? "\n \"" : ",\n \"") + k + "\": \"" + f + "\"";
    write("catalogue.json", doc + "}}\n");
  }
  testing_support::TempDir dir_;
  std::map<std::string, std::string> keys_;
};

}  // namespace app_test
