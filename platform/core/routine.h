#pragma once
// Routines: C++20 coroutines that the world resumes on the next frame or after a wait of game
// time. A component starts one with StartRoutine; it runs at once up to its first co_await.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
#include <coroutine>
#include <exception>
#include <utility>

namespace sp {

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, NextFrame, GameSeconds, UnscaledSeconds };
    Wait wait = Wait::None;
    double seconds = 0;  // requested wait
    double until = 0;    // set by the world when the wait begins

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle handle() const { return h_; }
  bool Done() const { return !h_ || h_.done(); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::NextFrame;
  }
  void await_resume() const noexcept {}
};

// Resume once `seconds` of game time have passed (stands still while the time scale is 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::GameSeconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Resume once `seconds` of unscaled time have passed (runs while the game is frozen).
struct WaitSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::UnscaledSeconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace sp
