#pragma once
// Scenes by name. A scene is a builder that makes root objects; loading one replaces the roots of
// the active scene, except those kept across loads. A background load builds the new scene and
// stops at progress 0.9 until its activation is allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sp {

class Engine;

using SceneBuilder = std::function<std::vector<std::unique_ptr<Object>>(Engine&)>;

struct SceneLoad {
  std::string scene;
  float progress = 0;  // 0 .. 0.9 while loading, 1 once active
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
  }
  bool Has(const std::string& name) const { return builders_.count(name) > 0; }
  const std::string& Active() const { return active_; }

  // Switches to `name` at the end of this frame.
  void Load(const std::string& name);
  // Builds `name` over the next frame; activates once allowed.
  std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
  void ReloadActive() { Load(active_); }
  // Keeps a root object alive through later scene loads.
  void DontDestroyOnLoad(Object& root);

  // Called by the engine at the end of every frame.
  void Step();
  // Whether a scene load is under way: it advances a step a frame.
  bool Loading() const { return !pending_.empty(); }

 private:
  void Activate(const std::string& name, std::vector<std::unique_ptr<Object>> roots);

  Engine& engine_;
  std::map<std::string, SceneBuilder> builders_;
  std::string active_;
  std::vector<Object*> sceneRoots_;  // roots owned by the active scene
  std::vector<Object*> kept_;
  struct Pending {
    std::shared_ptr<SceneLoad> load;
    std::vector<std::unique_ptr<Object>> roots;
    bool built = false;
    int64_t requestFrame = 0;
  };
  std::vector<Pending> pending_;
};

}  // namespace sp
