#pragma once
// The game's data assets under assets/resources/, loaded by name on first use into a static
// instance. A resource that cannot be loaded or fails its checks is reported by the asset manager
// (file, place and field) and replaced by the type's fallback, so a bad file never stops the game.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/data_reader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

template <class T>
class ResourceAsset {
 public:
  // T provides: static constexpr std::string_view kResource; static std::shared_ptr<T>
  // FromData(const engine::DataNode&) (throws DataError); static std::shared_ptr<T> Fallback().
  static const T& Get() {
    if (!instance_) {
      std::shared_ptr<T> loaded;
      if (auto* e = engine::Engine::currentOrNull()) loaded = e->assets().template load<T>(T::kResource);
      if (!loaded) {
        engine::log::error("resource \"{}\" unavailable; using the built-in fallback", T::kResource);
        loaded = T::Fallback();
      }
      instance_ = std::move(loaded);
    }
    return *instance_;
  }
  // Replaces the loaded instance (tests, tools); null loads the resource again on next use.
  static void Install(std::shared_ptr<const T> data) { instance_ = std::move(data); }

  // Registers T's loader with every asset manager made from now on.
  static bool RegisterLoader() {
    engine::AssetManager::addTypeInstaller([](engine::AssetManager& m) {
      m.registerType<T>([](const engine::DataNode& doc) -> std::shared_ptr<void> { return T::FromData(doc); });
    });
    return true;
  }

 private:
  static inline std::shared_ptr<const T> instance_;
};
