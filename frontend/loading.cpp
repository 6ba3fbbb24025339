/*
 * Start launches a coroutine that polls one asynchronous scene load, frame by frame, until it
 * finishes.
 */
#include "frontend/loading.h"

#include "platform/core/engine.h"

namespace sp {

void Loading::Start() {
  world().time.targetFrameRate = targetFrameRate;
  StartRoutine(LoadScene());
}

Routine Loading::LoadScene() {
  co_await NextFrame{};
  auto load = engine().scenes.LoadAsync("GamePlay");
  load->allowSceneActivation = false;
  while (!load->isDone) {
    // The bar is optional; loading goes on without it.
    if (LoadingBar) LoadingBar->fillAmount = load->progress;
    if (load->progress == 0.9f) load->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace sp
