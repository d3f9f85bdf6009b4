#pragma once
// Time-sliced routines as C++20 coroutines.
//
//   Routine Blink(Transform* t) {
//     for (;;) { co_await WaitSeconds{0.5f}; ... co_await nextFrame(); }
//   }
//
// A routine is resumed at most once per frame, in the routine phase after the per-frame
// handlers (or at the end of the frame for waitEndOfFrame). Waits in seconds count scaled game
// time unless they say real time, so a time scale of 0 holds them. Awaiting another routine
// starts it under the same owner and resumes when it has finished.

#include <cstdint>
#include <utility>

#include "engine/core/Coroutine.h"

namespace pitch {

class Component;

enum class WaitKind : uint8_t { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Routine };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // clock value at which a timed wait ends
  bool (*test)(void*) = nullptr;
  void* ctx = nullptr;
  uint64_t routine = 0;  // id awaited
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // co_await on a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    uint64_t childId = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  Handle h_;
};

// The owner-less start used by awaiters; defined with the scheduler.
namespace routines {
double scaledNow();
double realNow();
bool isRunning(uint64_t id);
}  // namespace routines

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitKind::Seconds, routines::scaledNow() + seconds};
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitKind::RealSeconds, routines::realNow() + seconds};
  }
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::Frame}; }
  void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() { return {}; }

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::EndOfFrame}; }
  void await_resume() const noexcept {}
};
inline WaitEndOfFrame waitEndOfFrame() { return {}; }

// Waits until the condition holds; checked once per frame. The callable lives in the routine's
// frame for as long as the wait lasts, so nothing is allocated.
template <class F>
struct WaitUntil {
  F condition;
  explicit WaitUntil(F f) : condition(std::move(f)) {}
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = {WaitKind::Until, 0, [](void* c) { return static_cast<bool>((*static_cast<F*>(c))()); },
                        &condition};
  }
  void await_resume() const noexcept {}
};

template <class F>
struct WaitWhile {
  F condition;
  explicit WaitWhile(F f) : condition(std::move(f)) {}
  bool await_ready() { return !condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = {WaitKind::Until, 0, [](void* c) { return !(*static_cast<F*>(c))(); }, &condition};
  }
  void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere (by handle) to finish.
struct WaitRoutine {
  RoutineHandle target;
  bool await_ready() const noexcept { return !routines::isRunning(target.id); }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitKind::Routine, 0, nullptr, nullptr, target.id};
  }
  void await_resume() const noexcept {}
};
inline WaitRoutine operator co_await(RoutineHandle h) { return {h}; }

}  // namespace pitch
