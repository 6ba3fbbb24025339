#include "presentation/dont_destroy_on_load.h"

#include "platform/core/engine.h"

namespace sp {

void DontDestroyOnLoad::Keep() {
  Object* root = &object();
  while (root->Parent()) root = root->Parent();
  engine().scenes.DontDestroyOnLoad(*root);
}

void DontDestroyOnLoad::Awake() {
  Keep();
}

// A scene's roots are listed as the scene's own after their Awake has run, so the mark made on
// creation is renewed on the first frame.
void DontDestroyOnLoad::Start() {
  Keep();
}

}  // namespace sp
