#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sp {

void SceneManager::Load(const std::string& name) {
  auto load = LoadAsync(name);
  load->allowSceneActivation = true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene = name;
  pending_.push_back({load, {}, false, engine_.time().frameCount});
  return load;
}

void SceneManager::DontDestroyOnLoad(Object& root) {
  if (root.Parent()) return;  // only whole roots can be kept
  if (std::find(kept_.begin(), kept_.end(), &root) == kept_.end()) kept_.push_back(&root);
  std::erase(sceneRoots_, &root);
}

void SceneManager::Step() {
  for (size_t k = 0; k < pending_.size(); ++k) {
    Pending& p = pending_[k];
    if (!p.built) {
      auto it = builders_.find(p.load->scene);
      if (it == builders_.end()) {
        engine_.log.Warning("scene \"" + p.load->scene + "\" does not exist");
        p.load->isDone = true;
        continue;
      }
      p.roots = it->second(engine_);
      p.built = true;
      p.load->progress = 0.9f;
      continue;  // activation waits for a later frame, as a real background load does
    }
    if (p.load->allowSceneActivation && !p.load->isDone) {
      auto load = p.load;
      auto roots = std::move(p.roots);
      pending_.erase(pending_.begin() + static_cast<long>(k));
      Activate(load->scene, std::move(roots));
      load->progress = 1.0f;
      load->isDone = true;
      return;  // one switch per frame; the pending list changed
    }
  }
  std::erase_if(pending_, [](const Pending& p) { return p.load->isDone; });
}

void SceneManager::Activate(const std::string& name, std::vector<std::unique_ptr<Object>> roots) {
  for (Object* r : sceneRoots_) engine_.world.DestroyImmediate(*r);
  sceneRoots_.clear();
  active_ = name;
  // A root is the scene's before it wakes, so an Awake may still keep it across loads.
  for (auto& r : roots) {
    Object* root = r.get();
    sceneRoots_.push_back(root);
    engine_.world.AddRoot(std::move(r));
  }
}

}  // namespace sp
