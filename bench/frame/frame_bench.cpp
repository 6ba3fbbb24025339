// CPU per frame of the real game, headless, on three screens: "GamePlay" on the largest level
// of the main pack with the pet kept sliding, the start screen with its idle animations, and
// the level select. Each screen is measured without drawing (the game's update) and with it
// (BuildDrawList and the off-screen software renderer), against two baselines made from the
// same screen: a bare loop updating as many plain objects, and bare SDL2 drawing one textured
// quad per sprite shown and the same texts on the same kind of surface (what the picture costs
// when the art is in textures), with bare SDL2 drawing the same triangles as a second line.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "board/player_control.h"
#include "levels/manager.h"
#include "platform/headless/offscreen_renderer.h"
#include "platform/headless/session_runner.h"
#include "platform/render/graphic.h"
#include "platform/sdl/sdl_font.h"
#include "scenes/open_game.h"

namespace sp {
namespace {

constexpr float kDt = SessionRunner::kFrame;

struct ScreenSetup {
  const char* name;
  int startLevel;      // 0: none
  const char* script;  // session commands that reach the screen
  const char* shown;   // the object that must be shown once there
};

// Level 79 has the most tiles of the main pack (59, as many as level 80).
const ScreenSetup kScreens[] = {
    {"GamePlay", 79, "frames 120", "objGamePlay"},
    {"Start", 0, "frames 120", "objStart"},
    {"LevelSelect", 0, "frames 60\ntap btnMenu\nframes 90", "objLevel"},
};

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "starpaw-frame-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Four frames of a 40-pixel swipe from the screen centre, as a scripted `swipe` makes it.
InputSnapshot SwipeFrame(int dir, int step) {
  static const Vec2 kDirs[4] = {{-40, 0}, {0, 40}, {40, 0}, {0, -40}};
  Vec2 from{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
  Vec2 at = from + kDirs[dir] * (std::min(step, 2) / 2.0f);
  return {step == 0, step < 3, step == 3, at, {}};
}

// One game on one screen; on "GamePlay" it keeps the pet sliding with swipes in a
// pseudo-random order of directions, and starts the level again if the pet wins it.
class Screen {
 public:
  static std::unique_ptr<Screen> Open(const ScreenSetup& setup, std::string& error) {
    std::unique_ptr<Screen> s(new Screen(setup));
    if (!s->Build(error)) return nullptr;
    return s;
  }
  ~Screen() { game_.reset(); }

  Game& game() { return *game_; }

  void Frame() {
    if (setup_.startLevel > 0) {
      const Player_Control* pet = Player_Control::Instance;
      bool moving = pet && pet->isMoveLast;
      if (step_ == 0 && moving) {
        game_->Frame(kDt, {});
        return;
      }
      game_->Frame(kDt, SwipeFrame(swipe_, step_));
      if (++step_ == 4) {
        step_ = 0;
        rng_ = rng_ * 1103515245u + 12345u;
        swipe_ = (swipe_ + 1 + static_cast<int>((rng_ >> 16) % 3)) % 4;
      }
    } else {
      game_->Frame(kDt, {});
    }
  }
  bool Won() const {
    return setup_.startLevel > 0 && Manager::Instance && Manager::Instance->isWin;
  }
  // Opens the screen again (after a win).
  void Renew() {
    std::string error;
    game_.reset();
    if (!Build(error)) std::fprintf(stderr, "%s\n", error.c_str());
  }

  size_t Objects() const {
    size_t n = 0;
    game_->engine().world.ForEach([&](Object&) { ++n; });
    return n;
  }

 private:
  explicit Screen(const ScreenSetup& setup) : setup_(setup) {}

  bool Build(std::string& error) {
    GameOptions options;
    options.contentDir = STARPAW_CONTENT_DIR;
    options.startLevel = setup_.startLevel;
    GameBackends backends;
    backends.storePath = dir_.path() + "/progress.db";
    backends.audio = GameBackends::Audio::Silent;
    backends.sdk.launchLinks = false;
    backends.sdk.databasePath = backends.storePath;
    std::filesystem::remove(backends.storePath);
    game_ = OpenGame(options, backends, &error);
    if (!game_) return false;
    game_->Start();
    auto script = ParseSession(setup_.script, &error);
    if (!script) return false;
    SessionHooks hooks;
    hooks.frame = [this](const InputSnapshot& in) { game_->Frame(kDt, in); };
    std::ostringstream out;
    SessionRunner runner(game_->engine(), std::move(hooks), out);
    if (runner.Run(*script) != 0 || !game_->engine().world.FindShown(setup_.shown)) {
      error = std::string(setup_.name) + ": the screen did not open: " + out.str();
      return false;
    }
    return true;
  }

  ScreenSetup setup_;
  TempDir dir_;
  std::unique_ptr<Game> game_;
  int swipe_ = 0, step_ = 0;  // direction and frame of the swipe under way
  uint32_t rng_ = 1;
};

void Update(benchmark::State& state, const ScreenSetup& setup) {
  std::string error;
  auto screen = Screen::Open(setup, error);
  if (!screen) return state.SkipWithError(error.c_str());
  int renewed = 0;
  int64_t sliding = 0;
  for (auto _ : state) {
    screen->Frame();
    sliding += Player_Control::Instance && Player_Control::Instance->isMoveLast;
    if (screen->Won()) {
      state.PauseTiming();
      screen->Renew();
      ++renewed;
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = static_cast<double>(screen->Objects());
  state.counters["wins"] = renewed;
  if (setup.startLevel > 0)  // the share of frames with the pet sliding
    state.counters["sliding"] =
        static_cast<double>(sliding) / static_cast<double>(state.iterations());
}

// The draw list alone (BuildDrawList): the part of drawing that is the engine's own.
void BuildList(benchmark::State& state, const ScreenSetup& setup) {
  std::string error;
  auto screen = Screen::Open(setup, error);
  if (!screen) return state.SkipWithError(error.c_str());
  DrawList list;
  for (auto _ : state) {
    state.PauseTiming();
    screen->Frame();
    if (screen->Won()) screen->Renew();
    state.ResumeTiming();
    screen->game().Draw(list);
  }
}

void Draw(benchmark::State& state, const ScreenSetup& setup) {
  std::string error;
  auto screen = Screen::Open(setup, error);
  auto renderer = screen ? OffscreenRenderer::Create(error) : nullptr;
  if (!renderer) return state.SkipWithError(error.c_str());
  DrawList list;
  size_t vertices = 0, texts = 0, sprites = 0, fromPieces = 0, unbaked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    screen->Frame();
    if (screen->Won()) screen->Renew();
    state.ResumeTiming();
    screen->game().Draw(list);
    renderer->Draw(list);
    vertices += list.vertices.size(), texts += list.texts.size();
    state.PauseTiming();
    sprites += list.sprites.size();
    fromPieces += renderer->Drawer().SpritesFromPieces();
    unbaked += renderer->Drawer().VerticesAsTriangles();
    state.ResumeTiming();
  }
  // The share of sprites drawn from baked pieces, and the vertices still filled as triangles.
  state.counters["pieces"] = static_cast<double>(fromPieces) / static_cast<double>(sprites);
  state.counters["triangle vertices"] =
      static_cast<double>(unbaked) / static_cast<double>(state.iterations());
  state.counters["vertices"] =
      static_cast<double>(vertices) / static_cast<double>(state.iterations());
  state.counters["texts"] = static_cast<double>(texts) / static_cast<double>(state.iterations());
}

// What the baselines need from a screen: its objects' shown flags and one frame's picture.
struct ScreenShape {
  std::vector<bool> shown;
  DrawList picture;
  int sprites = 0;  // shown objects with a sprite drawn
};

struct PlainObject {
  float y, rotation, baseY, angle;
  bool active;
};

// The plain loop moves every shown object a little (a bob and a turn), as an idle animation.
void PlainLoop(benchmark::State& state, const ScreenShape& shape) {
  std::vector<PlainObject> objects;
  for (size_t k = 0; k < shape.shown.size(); ++k)
    objects.push_back({0, 0, 0.1f * static_cast<float>(k % 10), static_cast<float>(k % 628) * 0.01f,
                       shape.shown[k]});
  for (auto _ : state) {
    for (PlainObject& o : objects) {
      if (!o.active) continue;
      o.angle += 2 * kDt;
      if (o.angle > 2 * kPi) o.angle -= 2 * kPi;
      o.y = o.baseY + 0.1f * std::sin(o.angle);
      o.rotation += 90 * kDt;
    }
    benchmark::DoNotOptimize(objects.data());
    benchmark::ClobberMemory();
  }
}

// The screen's texts as textures rendered once, where the game draws them.
struct Label {
  SDL_Texture* texture;
  SDL_FRect at;
};

// A software renderer over a 720 x 1280 surface with the screen's labels, for the bare draws.
class BareSurface {
 public:
  BareSurface(const DrawList& list, std::string& error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    FontFinder fonts;
    std::string regularFile = fonts.Find("DejaVu Sans", error),
                boldFile = fonts.Find("DejaVu Sans:bold", error);
    if (!renderer_ || TTF_Init() != 0 || regularFile.empty() || boldFile.empty()) {
      error = "cannot set up bare SDL drawing: " + error;
      return;
    }
    ttf_ = true;
    for (const DrawText& t : list.texts) {
      TTF_Font* font = TTF_OpenFont((t.bold ? boldFile : regularFile).c_str(), t.pixelSize);
      SDL_Surface* s =
          font ? TTF_RenderUTF8_Blended(font, t.text.c_str(), {t.r, t.g, t.b, t.a}) : nullptr;
      SDL_Texture* tex = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
      float w = s ? static_cast<float>(s->w) : 0, h = s ? static_cast<float>(s->h) : 0;
      float left = t.align == TextAlign::Left     ? t.x
                   : t.align == TextAlign::Center ? t.x - w / 2
                                                  : t.x - w;
      labels_.push_back({tex, {std::round(left), std::round(t.y - h / 2), w, h}});
      if (s) SDL_FreeSurface(s);
      if (font) TTF_CloseFont(font);
    }
    error.clear();
  }
  ~BareSurface() {
    for (Label& l : labels_)
      if (l.texture) SDL_DestroyTexture(l.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ttf_) TTF_Quit();
  }
  SDL_Renderer* renderer() const { return renderer_; }
  void DrawLabel(uint32_t k) const {
    if (k < labels_.size() && labels_[k].texture)
      SDL_RenderCopyF(renderer_, labels_[k].texture, nullptr, &labels_[k].at);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Label> labels_;
  bool ttf_ = false;
};

// Bare SDL2 drawing the screen's picture: the same triangles with SDL_RenderGeometry and the
// same texts.
void BareSdlDraw(benchmark::State& state, const ScreenShape& shape) {
  std::string error;
  BareSurface bare(shape.picture, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  SDL_Renderer* renderer = bare.renderer();
  const DrawList& list = shape.picture;
  std::vector<SDL_Vertex> vertices;
  for (const DrawVertex& v : list.vertices)
    vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0, 0}});
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, list.clearR, list.clearG, list.clearB, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // the shapes are translucent
    for (const DrawCommand& c : list.commands) {
      if (c.kind == DrawCommand::Kind::Triangles)
        SDL_RenderGeometry(renderer, nullptr, vertices.data() + c.first, static_cast<int>(c.count),
                           nullptr, 0);
      else
        bare.DrawLabel(c.text);
    }
    SDL_RenderFlush(renderer);
  }
}

// Bare SDL2 drawing one 64-pixel textured quad per sprite the screen shows, spread over the
// screen, and the same texts: a picture whose art is already in textures.
void BareSdlQuads(benchmark::State& state, const ScreenShape& shape) {
  std::string error;
  BareSurface bare(shape.picture, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  SDL_Renderer* renderer = bare.renderer();
  constexpr int kSide = 64;
  SDL_Texture* art =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  if (!art) return state.SkipWithError(SDL_GetError());
  std::vector<uint32_t> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)  // a soft disc: translucent edges, as the art has
    for (int x = 0; x < kSide; ++x) {
      float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f) / (kSide / 2.0f);
      auto a = static_cast<uint32_t>(255 * std::clamp(1.5f - 1.5f * d, 0.0f, 1.0f));
      pixels[y * kSide + x] = a << 24 | 0xf0c040;
    }
  SDL_UpdateTexture(art, nullptr, pixels.data(), kSide * 4);
  SDL_SetTextureBlendMode(art, SDL_BLENDMODE_BLEND);
  std::vector<SDL_FRect> quads;
  for (int k = 0; k < shape.sprites; ++k)
    quads.push_back({static_cast<float>(k * 37 % (kScreenWidth - kSide)),
                     static_cast<float>(k * 53 % (kScreenHeight - kSide)), kSide, kSide});
  const DrawList& list = shape.picture;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, list.clearR, list.clearG, list.clearB, 255);
    SDL_RenderClear(renderer);
    for (const SDL_FRect& q : quads) SDL_RenderCopyF(renderer, art, nullptr, &q);
    for (uint32_t k = 0; k < list.texts.size(); ++k) bare.DrawLabel(k);
    SDL_RenderFlush(renderer);
  }
  state.counters["quads"] = shape.sprites;
  SDL_DestroyTexture(art);
}

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  using namespace sp;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The baselines are shaped after each screen as the game shows it.
  static std::vector<ScreenShape> shapes;
  for (const ScreenSetup& setup : kScreens) {
    std::string error;
    auto screen = Screen::Open(setup, error);
    if (!screen) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    ScreenShape shape;
    screen->game().engine().world.ForEach(
        [&](Object& o) { shape.shown.push_back(o.ActiveInHierarchy()); });
    screen->game().Draw(shape.picture);
    screen->game().engine().world.ForEachShown([&](Object& o) {
      const Sprite* sprite = o.Get<Sprite>();
      shape.sprites +=
          sprite && sprite->IsActiveAndEnabled() && sprite->mesh && sprite->color.a > 0;
    });
    shapes.push_back(std::move(shape));
  }

  for (size_t k = 0; k < std::size(kScreens); ++k) {
    const ScreenSetup& s = kScreens[k];
    std::string n = s.name;
    auto unit = benchmark::kMicrosecond;
    // The short ones run three times: the fastest run is the least disturbed by the machine.
    benchmark::RegisterBenchmark(("Update/" + n).c_str(), Update, s)->Unit(unit)->Repetitions(3);
    benchmark::RegisterBenchmark(("PlainLoop/" + n).c_str(), PlainLoop, std::cref(shapes[k]))
        ->Unit(unit)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(("BuildDrawList/" + n).c_str(), BuildList, s)->Unit(unit);
    benchmark::RegisterBenchmark(("Draw/" + n).c_str(), Draw, s)->Unit(unit);
    benchmark::RegisterBenchmark(("BareSdlDraw/" + n).c_str(), BareSdlDraw, std::cref(shapes[k]))
        ->Unit(unit);
    benchmark::RegisterBenchmark(("BareSdlQuads/" + n).c_str(), BareSdlQuads, std::cref(shapes[k]))
        ->Unit(unit);
  }
  RatioReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  for (const ScreenSetup& s : kScreens) {
    std::string n = s.name;
    report.PrintRatio(("frame update, " + n + " / plain loop over as many objects").c_str(),
                      "Update/" + n, "PlainLoop/" + n, 2);
    report.PrintRatio(
        ("frame drawing, " + n + " / bare SDL2 drawing a textured quad per sprite").c_str(),
        "Draw/" + n, "BareSdlQuads/" + n, 1.5);
    report.PrintRatio(("frame drawing, " + n + " / bare SDL2 drawing the same triangles").c_str(),
                      "Draw/" + n, "BareSdlDraw/" + n, 1.5);
  }
  benchmark::Shutdown();
}
