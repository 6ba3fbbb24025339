/*
 * Puts the game together in two stages. Create loads the content, applies the run's options and
 * registers the systems and scene builders, but only keeps the openers for the store and the SDK
 * layers. Start calls those openers and then loads the first scene, so it must run once before the
 * first Frame. The scene builders hold references to the Game's own content and options and read
 * them when a scene is built, not when it is registered.
 */
#include "scenes/game.h"

#include "audio/clips/game_clips.h"
#include "platform/audio/null_mixer.h"
#include "platform/render/graphic.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "scenes/design_scene.h"
#include "scenes/scenes.h"

namespace sp {

// Nothing is opened here: the path moves into the returned function, which opens the store when
// Game::Start calls it.
Platform::StoreOpener SqliteStoreAt(std::string path) {
  return [path = std::move(path)](Log& log) -> std::unique_ptr<Store> {
    return SqliteStore::Open(path, log);
  };
}

Platform::SdkOpener LocalSdks(SdkOptions options) {
  return [options = std::move(options)](Engine& engine) {
    return std::make_unique<SdkSuite>(engine, options);
  };
}

std::unique_ptr<Game> Game::Create(const GameOptions& options, Platform platform,
                                   std::string* error) {
  std::unique_ptr<Game> g(new Game());
  if (!LoadGameContent(options.contentDir, options.packPath, g->content_, error)) return nullptr;
  // The options can turn these switches on but not off: a content file that sets one keeps it set.
  g->content_.dControl.reset = g->content_.dControl.reset || options.reset;
  g->content_.dControl.unlock_Level = g->content_.dControl.unlock_Level || options.unlockAll;
  g->content_.startLevel = options.startLevel;
  g->content_.devAids = options.devAids;
  // Checked here because the scene builder can only warn and return no objects, while Create can
  // still refuse to start with a message.
  if (options.firstScene == "DesignSlide") {
    std::string fault = DesignSlideLevelFault(g->content_, options.designLevel);
    if (!fault.empty()) {
      *error = fault;
      return nullptr;
    }
  }

  g->options_ = options;
  g->openStore_ = std::move(platform.store);
  g->openSdks_ = std::move(platform.sdks);
  Engine& e = g->engine_;
  e.random.Seed(options.seed);
  e.world.time.startEpoch = static_cast<std::time_t>(options.startEpoch);
  g->mixer_ = platform.mixer ? std::move(platform.mixer) : std::make_unique<NullMixer>();
  e.mixer = g->mixer_.get();
  if (platform.capture) e.Provide<ScreenCapture>(platform.capture);
  g->systemPreferences_.reducedMotion = options.prefersReducedMotion;
  e.Provide<SystemPreferences>(&g->systemPreferences_);
  e.AddSystem(&g->ui_);
  e.AddSystem(&g->animation_);
  e.AddSystem(&g->contacts_);
  e.Provide<ContactSystem>(&g->contacts_);
  e.Provide<UiSystem>(&g->ui_);

  GameContent& content = g->content_;
  e.scenes.Register("Loading", [&content](Engine& en) { return BuildLoadingScene(en, content); });
  // Every mixer keeps what it needs of a clip (OpenAL its own copy, the silent one none): the
  // content's clips go once the scene has made its players, and are made again for a rebuild.
  e.scenes.Register("GamePlay", [&content](Engine& en) {
    if (content.clips.empty()) content.clips = clips::MakeGameClips();
    auto roots = BuildGamePlayScene(en, content);
    // Swapping with an empty temporary gives the memory back at once; clear() would keep the
    // capacity.
    std::vector<AudioClip>().swap(content.clips);
    return roots;
  });
  // Refers to the member copy, since the `options` parameter may be gone when the scene is built.
  const GameOptions& o = g->options_;
  e.scenes.Register("DesignSlide", [&content, &o](Engine& en) {
    return BuildDesignSlideScene(en, content, o.designLevel, o.dLevelPath);
  });
  return g;
}

void Game::Start() {
  Engine& e = engine_;
  store_ = openStore_ ? openStore_(e.log) : std::make_unique<MemoryStore>();
  e.store = store_.get();
  sdk_ = openSdks_ ? openSdks_(e) : std::make_unique<SdkSuite>(e, SdkOptions{});
  e.scenes.Load(options_.firstScene);
  // The first scene is live before the first frame, as an engine's start-up scene is.
  e.scenes.Step();
  e.scenes.Step();
}

// Destroys the scene's objects, last root first, while the engine and all services still exist for
// their teardown. The roots are read again on each pass, as destroying one may change the list.
Game::~Game() {
  while (!engine_.world.Roots().empty())
    engine_.world.DestroyImmediate(*engine_.world.Roots().back());
}

void Game::Frame(float dt, const InputSnapshot& in) {
  engine_.Frame(dt, in);
  if (afterFrame) afterFrame(dt);
}

void Game::Draw(DrawList& out) const {
  BuildDrawList(engine_.world, out);
}

}  // namespace sp
