#pragma once
// The desktop window: a resizable portrait window showing the 720 x 1280 reference screen
// scaled to fit and letterboxed, and the source of the frame's input.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_input.h"

namespace sp {

// Finds out, without loading the OpenGL driver into this process, whether the window's default
// accelerated renderer would draw on the CPU: then the window uses SDL's software renderer and,
// under X11, never loads the driver (Mesa's llvmpipe adds some 60 MB of peak memory). With no GPU
// device node at all (/dev/dri, /dev/nvidia*, ...) the answer is known at once; otherwise a
// short-lived child process opens that renderer on a hidden window and reports its GL_RENDERER.
class OpenGlProbe {
 public:
  // Looks for GPU device nodes and forks the child when there are some. Call it before this
  // process starts any thread or SDL. Null when SDL_RENDER_DRIVER is set (the choice is made)
  // or the fork failed.
  static std::unique_ptr<OpenGlProbe> Start();
  // The child alone, whatever devices there are (the same rules as Start otherwise).
  static std::unique_ptr<OpenGlProbe> StartChild();
  ~OpenGlProbe();  // ends a child still running and reaps it
  OpenGlProbe(const OpenGlProbe&) = delete;
  OpenGlProbe& operator=(const OpenGlProbe&) = delete;

  // Whether OpenGL draws on the CPU, waiting for the child up to `timeoutMs` from now; nullopt
  // when the child gave no answer. Later calls return the first call's answer.
  std::optional<bool> DrawsOnTheCpu(int timeoutMs = kTimeoutMs);
  // What the answer rests on: "GL_RENDERER <name>" (empty name: the default accelerated
  // renderer is not OpenGL, or none starts), or "no GPU device"; empty before an answer.
  const std::string& Basis() const { return basis_; }

  static constexpr int kTimeoutMs = 3000;

 private:
  OpenGlProbe() = default;
  void Reap();
  int pid_ = 0;
  int fd_ = -1;
  bool answered_ = false;
  std::optional<bool> cpu_;
  std::string basis_;
};

// Whether an OpenGL renderer string names one that draws on the CPU (Mesa's llvmpipe,
// softpipe, swrast).
bool OpenGlDrawsOnTheCpu(const std::string& glRenderer);

class SdlWindow : public Renderer {
 public:
  // Opens the window with SDL's default accelerated renderer; with SDL's software renderer on
  // the window surface when there is none, or when its OpenGL draws on the CPU (under Wayland,
  // where SDL2 has no window surface of its own, SDL shows that surface through its accelerated
  // renderer). SDL_RENDER_DRIVER overrides the choice. `probe`, when given, answers whether
  // OpenGL draws on the CPU; without it, or when it gives no answer, the window asks OpenGL
  // itself, which loads the driver here. Returns null and sets `error` to one line on failure.
  static std::unique_ptr<SdlWindow> Create(std::string& error, WarningSink warn = {},
                                           OpenGlProbe* probe = nullptr);
  // Create for a main: the failure is printed to stderr as "error: <line>".
  static std::unique_ptr<SdlWindow> CreateOrReport(OpenGlProbe* probe = nullptr);
  ~SdlWindow() override;

  // Draws and presents; on the window surface only what changed since the last Draw.
  void Draw(const DrawList& list) override;
  // Whether the window draws with SDL's software renderer on its surface.
  bool OnSurface() const { return onSurface_; }
  // SDL's name of the renderer in use ("opengl", "software", ...).
  std::string RendererName() const;
  // The same as Draw, for callers that draw only when something changed or NeedsRedraw().
  void Redraw(const DrawList& list) { Draw(list); }
  // True after the window was exposed or resized, until the next Draw: what was presented
  // may be gone.
  bool NeedsRedraw() const { return needsRedraw_; }
  // Saves the last drawn frame at the window's output size.
  bool SavePng(const std::string& path) override;

  // Takes this frame's input; false once the user closed the window.
  bool PumpEvents(InputSnapshot& out);
  // Whether the last PumpEvents took any event: the player may be acting.
  bool HadEvents() const { return hadEvents_; }

  SDL_Window* NativeWindow() const { return window_; }
  SDL_Renderer* NativeRenderer() const { return renderer_; }

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, WarningSink warn);
  void PresentBoxes(const std::vector<ScreenBox>& boxes);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
  WarningSink warn_;
  SdlInput input_;
  // A copy of the last frame: after a present the back buffer's content is undefined, so a
  // screenshot draws it again. Copy-assignment reuses its storage from frame to frame.
  DrawList last_;
  bool needsRedraw_ = true;
  bool hadEvents_ = false;
  bool onSurface_ = false;
  std::vector<SDL_Rect> rects_;  // PresentBoxes: window pixels
};

}  // namespace sp
