#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   Routine SpawnBounceCars() { ...; co_await WaitForSeconds(0.5f); ... co_await OtherRoutine(); }
//   StartCoroutine(SpawnBounceCars());
//
// A routine belongs to the Behaviour that started it: stopping, deactivating or destroying the owner destroys
// the coroutine frame. Coroutines rather than hand-written state machines because the game's flows (spawn
// waves, exit routes, panel animations) read top to bottom as the sequence of waits they are.
// Lambdas with captures must not be coroutines (the captures die with the lambda object); use functions whose
// parameters are taken by value.

#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the scheduler.
    Handle Release();

    // `co_await Child();` runs the child as part of this routine (same owner, stopped with it) and waits for it.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A weak reference to a running routine; empty or finished handles are harmless to stop or await.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const;
    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    friend class Routines;
    friend struct Routine::NestedAwaiter;
    std::weak_ptr<RoutineState> state_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

// Awaitables. Each suspends the routine until its condition holds at one of the frame's routine passes.
struct WaitForSeconds {
    float seconds;  // scaled time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes right after the physics of the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame after Update; resumes on the first frame the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The scheduler. The frame calls the passes; game code uses Behaviour::StartCoroutine.
class Routines {
public:
    // Runs the routine at once up to its first wait; owner may be null for routines that belong to no component.
    static RoutineHandle Start(Routine routine, const Behaviour* owner);
    static void Stop(const RoutineHandle& handle);
    static void StopAllOf(const Behaviour* owner);

    static void RunFixedPass();
    static void RunFramePass();
    static void RunEndOfFramePass();
    static void Reset();
    static std::size_t Count();
};
