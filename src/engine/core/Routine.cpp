/*
 * Runs the game's coroutines by keeping a shared state for each one in a single list and resuming
 * it when its wait is over. Start adopts the coroutine frame and resumes it at once; the body then
 * runs to a co_await, whose awaiter writes the kind of wait into the state. The fixed, frame and
 * end-of-frame passes pick the due waits by comparing that state with the counters and clocks of
 * Time, so Time must advance before a pass. A wait on another routine is not polled: Finish
 * resumes the waiters directly when their target ends.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

// No pass treats Running or Routine as due. Running marks a state between waits, and a Routine
// wait ends only through Finish of the awaited routine.
enum class RoutineWait { Running, NextFrame, Seconds, RealtimeSeconds, FixedStep, EndOfFrame, Condition, Routine };

struct RoutineState {
    Routine::Handle handle;
    const Behaviour* owner = nullptr;
    RoutineWait wait = RoutineWait::Running;
    // Due time on the scaled or the unscaled clock, depending on which of the two seconds waits is
    // set.
    double until = 0;
    // The frame (or fixed step) in which the wait began: a wait never ends in the pass that started it.
    std::int64_t queuedAt = 0;
    std::function<bool()> condition;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    // Routines started by co_await on a Routine inside this one; Finish stops them together with
    // their parent.
    std::vector<std::weak_ptr<RoutineState>> nestedChildren;
    // Lets an awaiter, which gets only a coroutine handle, register this state as a waiter without
    // owning it.
    std::weak_ptr<RoutineState> self;
    // True while the body is on the call stack. Its frame must not be destroyed or resumed again
    // then, so Stop only leaves a request and RunPass passes over it.
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

namespace {

// Owns the states in start order, which is also the order in which a pass resumes them. Handles
// and waiter lists hold weak references only.
std::vector<std::shared_ptr<RoutineState>> routines;

// Valid once Adopt has set the promise's state pointer. The body cannot get here earlier because
// the coroutine starts suspended.
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

void Suspend(Routine::Handle h, RoutineWait wait, std::int64_t queuedAt) {
    RoutineState& s = StateOf(h);
    s.wait = wait;
    s.queuedAt = queuedAt;
}

void Resume(const std::shared_ptr<RoutineState>& state);

// Ends a routine whether it ran out or was stopped. The finished flag is set first, so calls that
// come back here during the teardown return at once.
void Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = nullptr;
    }
    // The parent already counts as finished, so a stopped child does not resume it through its
    // waiter list.
    for (auto& weakChild : state->nestedChildren)
        if (auto child = weakChild.lock()) Routines::Stop(RoutineHandle(child));
    // Moved out before the loop because a resumed waiter runs game code at once, inside this call.
    // The check on the wait kind passes over a waiter that is no longer waiting on a routine.
    auto waiters = std::move(state->waiters);
    for (auto& weakWaiter : waiters) {
        auto waiter = weakWaiter.lock();
        if (waiter && !waiter->finished && waiter->wait == RoutineWait::Routine) Resume(waiter);
    }
}

void Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    if (state->stopRequested) {
        Finish(state);
        return;
    }
    state->wait = RoutineWait::Running;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // Control returns here at the next wait or at the end of the body. The frame is suspended in
    // both cases, so a stop requested while it ran can now destroy it.
    if (state->handle.done() || state->stopRequested) Finish(state);
}

// Release empties the Routine, so from here on the state alone is responsible for destroying the
// frame.
std::shared_ptr<RoutineState> Adopt(Routine routine, const Behaviour* owner) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->handle.promise().state = state.get();
    state->self = state;
    routines.push_back(state);
    return state;
}

// Resumes every routine whose wait is over. Routines that start or re-wait during the pass are left for a later
// pass: the walk covers only what existed when it began, and each wait remembers when it was queued.
template <typename IsDue>
void RunPass(IsDue isDue) {
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i) {
        // A copy, not a reference: the resumed routine may start others, and the push_back can
        // reallocate the list.
        std::shared_ptr<RoutineState> state = routines[i];
        if (!state->finished && !state->running && isDue(*state)) Resume(state);
    }
    // Erased only after the walk, so that indexes stay put while routines finish in the middle of
    // it.
    std::erase_if(routines, [](const auto& s) { return s->finished; });
}

}  // namespace

// Rethrows to learn the exception's type, logs it and swallows it. The coroutine then goes on to
// its final suspend point, so Resume finishes it like a normal end and its waiters still wake.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Exception("routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

// Destroys a frame that was never handed over, such as a routine created but not started.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// Starts the child under the parent's owner. If the child ends without waiting, returning false
// lets the parent go on at once. Otherwise the two are linked both ways: the child's end resumes
// the parent, and the parent's end stops the child.
bool Routine::NestedAwaiter::await_suspend(Routine::Handle awaiting) {
    RoutineState& parent = StateOf(awaiting);
    RoutineHandle started = Routines::Start(std::move(child), parent.owner);
    if (!started.running()) return false;
    auto childState = started.state_.lock();
    childState->waiters.push_back(parent.self);
    parent.nestedChildren.push_back(childState);
    parent.wait = RoutineWait::Routine;
    return true;
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

// Registers only as a waiter, so unlike a nested child the target keeps running when the awaiting
// routine is stopped.
bool RoutineHandle::await_suspend(Routine::Handle awaiting) {
    auto target = state_.lock();
    if (!target || target->finished) return false;
    RoutineState& self = StateOf(awaiting);
    target->waiters.push_back(self.self);
    self.wait = RoutineWait::Routine;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Seconds, Time::frameCount());
    // Started at time 2.0 with 0.5 seconds, this gives 2.5, and the first later frame whose time
    // has reached 2.5 resumes the routine. Zero seconds still waits for the next frame, because
    // RunFramePass refuses waits queued in the current one.
    StateOf(h).until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::RealtimeSeconds, Time::frameCount());
    StateOf(h).until = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::NextFrame, Time::frameCount()); }

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::FixedStep, Time::fixedStepCount());
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::EndOfFrame, Time::frameCount());
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Condition, Time::frameCount());
    StateOf(h).condition = predicate;
}

// The first stretch of the body runs before this returns, so a routine that has no wait gives back
// a handle that is already not running.
RoutineHandle Routines::Start(Routine routine, const Behaviour* owner) {
    auto state = Adopt(std::move(routine), owner);
    Resume(state);
    return RoutineHandle(state);
}

// Stopping counts as ending: Finish also resumes the routines that were awaiting this one.
void Routines::Stop(const RoutineHandle& handle) {
    auto state = handle.state_.lock();
    if (!state || state->finished) return;
    // A routine that stops itself keeps running to its next wait; its frame is destroyed then.
    if (state->running)
        state->stopRequested = true;
    else
        Finish(state);
}

void Routines::StopAllOf(const Behaviour* owner) {
    // Works on a copy because a stop can resume waiters, which may start routines and grow the
    // list. Routines started that way are not covered by this call.
    const auto snapshot = routines;
    for (const auto& state : snapshot)
        if (state->owner == owner) Stop(RoutineHandle(state));
}

void Routines::RunFixedPass() {
    const std::int64_t step = Time::fixedStepCount();
    RunPass([step](const RoutineState& s) { return s.wait == RoutineWait::FixedStep && s.queuedAt < step; });
}

void Routines::RunFramePass() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    RunPass([=](const RoutineState& s) {
        // Keeps a wait from ending in the frame that queued it: a NextFrame queued in frame 7 is
        // refused in frame 7 and due in frame 8.
        if (s.queuedAt >= frame) return false;
        switch (s.wait) {
            case RoutineWait::NextFrame:
                return true;
            case RoutineWait::Seconds:
                return now >= s.until;
            case RoutineWait::RealtimeSeconds:
                return realNow >= s.until;
            case RoutineWait::Condition:
                return s.condition();
            default:
                return false;
        }
    });
}

void Routines::RunEndOfFramePass() {
    const std::int64_t frame = Time::frameCount();
    // Accepts the current frame, unlike the other passes, so a wait queued during frame 7 ends at
    // the end of frame 7.
    RunPass([frame](const RoutineState& s) { return s.wait == RoutineWait::EndOfFrame && s.queuedAt <= frame; });
}

// Destroys the frames without going through Finish, so no waiter is resumed. The finished flag
// makes handles still held elsewhere report not running.
void Routines::Reset() {
    auto all = std::move(routines);
    routines.clear();
    for (auto& state : all) {
        state->finished = true;
        if (state->handle) state->handle.destroy();
        state->handle = nullptr;
    }
}

std::size_t Routines::Count() {
    // Finished states stay listed until the next pass erases them, so they are left out of the
    // count.
    return std::count_if(routines.begin(), routines.end(), [](const auto& s) { return !s->finished; });
}
