#pragma once
// Assets: resources by path (synchronous) and addressable loads by key (asynchronous handles that
// complete on the main thread at an update step). assets/catalogue.json maps keys to files; one
// file may serve several keys. Loaded assets are cached and never released. An unknown key or a
// malformed file fails only that load, with an error naming the key, the file and the position.
#include <coroutine>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/data_reader.h"
#include "engine/core/errors.h"
#include "engine/core/event.h"

namespace engine {

class Engine;
class Template;

// A data document asset (configuration, catalogues), read through the data reader.
struct JsonAsset {
  DataNode data;
};

enum class AsyncStatus { None, Succeeded, Failed };

struct AssetLoadState {
  AsyncStatus status = AsyncStatus::None;
  std::shared_ptr<void> result;
  std::string error;
  std::string key;
  std::vector<std::coroutine_handle<>> waiters;
  Event<> completed;
};

// Handle of one addressable load; awaitable from a Task.
template <class T>
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<AssetLoadState> s) : s_(std::move(s)) {}
  AsyncStatus status() const { return s_ ? s_->status : AsyncStatus::Failed; }
  bool isDone() const { return status() != AsyncStatus::None; }
  std::shared_ptr<T> result() const { return s_ ? std::static_pointer_cast<T>(s_->result) : nullptr; }
  const std::string& error() const { return s_->error; }
  const std::string& key() const { return s_->key; }
  bool await_ready() const { return isDone(); }
  void await_suspend(std::coroutine_handle<> h) { s_->waiters.push_back(h); }
  // Returns the asset; throws DataError with the load's error text when it failed.
  std::shared_ptr<T> await_resume() const;
  AssetLoadState& state() const { return *s_; }

 private:
  std::shared_ptr<AssetLoadState> s_;
};

class AssetManager {
 public:
  // Reads a file's document (its node names the file) into an asset of one type. Throws
  // DataError on bad content.
  using Loader = std::function<std::shared_ptr<void>(const DataNode& doc)>;

  AssetManager(Engine& engine, std::filesystem::path root);
  ~AssetManager();

  const std::filesystem::path& root() const { return root_; }
  // Reads assets/catalogue.json; called at start and by the game's asset-system initialisation.
  void initialize();
  bool initialized() const { return initialized_; }

  template <class T>
  void registerType(Loader loader) { loaders_[std::type_index(typeid(T))] = std::move(loader); }
  // Asset types of engine areas outside the core: an area adds an installer once, from a static
  // initialiser in its library, and every AssetManager runs the installers when it is made.
  using TypeInstaller = void (*)(AssetManager&);
  static void addTypeInstaller(TypeInstaller installer);

  // Resources by path below assets/resources/ (".json" appended when missing). Null on failure,
  // with the error logged.
  template <class T>
  std::shared_ptr<T> load(std::string_view path) {
    return std::static_pointer_cast<T>(loadFile(std::type_index(typeid(T)), resourceFile(path), std::string(path)));
  }
  // A file below assets/ by relative path (scenes, project data).
  template <class T>
  std::shared_ptr<T> loadPath(std::string_view relative, std::string* error = nullptr) {
    return std::static_pointer_cast<T>(loadFile(std::type_index(typeid(T)), std::string(relative), std::string(relative), error));
  }
  // Synchronous load by catalogue key (templates placing other templates use this).
  template <class T>
  std::shared_ptr<T> loadKeyNow(std::string_view key, std::string* error = nullptr) {
    return std::static_pointer_cast<T>(loadKey(std::type_index(typeid(T)), key, error));
  }
  template <class T>
  AssetHandle<T> loadAsync(std::string_view key) {
    return AssetHandle<T>(startAsync(std::type_index(typeid(T)), key));
  }
  bool hasKey(std::string_view key) const;
  // The catalogue's keys (for "did you mean" in messages).
  std::vector<std::string> keys() const;
  std::string fileOfKey(std::string_view key) const;
  // Serves `key` from `file` (absolute, or below the root) instead of the catalogue's entry, over
  // any later re-read of the catalogue: levels kept in a folder outside the asset tree.
  void overrideKey(std::string key, std::string file) { overrides_[std::move(key)] = std::move(file); }

  // Test hooks: hold a key's completion for `frames` update steps, or make it fail.
  void delayKey(std::string key, int frames) { delays_[std::move(key)] = frames; }
  void failKey(std::string key, std::string message) { failures_[std::move(key)] = std::move(message); }
  void clearTestHooks() { delays_.clear(); failures_.clear(); }

  // Frame hook: completes due loads.
  void step();

 private:
  std::string resourceFile(std::string_view path) const;
  std::shared_ptr<void> loadFile(std::type_index type, const std::string& file, const std::string& what,
                                 std::string* error = nullptr);
  std::shared_ptr<void> loadKey(std::type_index type, std::string_view key, std::string* error);
  std::shared_ptr<AssetLoadState> startAsync(std::type_index type, std::string_view key);

  Engine& engine_;
  std::filesystem::path root_;
  bool initialized_ = false;
  std::map<std::string, std::string, std::less<>> catalogue_;
  std::map<std::string, std::string, std::less<>> overrides_;
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::string, int, std::less<>> delays_;
  std::map<std::string, std::string, std::less<>> failures_;
  struct Pending {
    std::type_index type;
    std::shared_ptr<AssetLoadState> state;
    int framesLeft;
  };
  std::vector<Pending> pending_;
};

template <class T>
std::shared_ptr<T> AssetHandle<T>::await_resume() const {
  if (!s_) throw DataError("asset load: empty handle");
  if (s_->status != AsyncStatus::Succeeded) throw DataError(s_->error);
  return result();
}

}  // namespace engine
