#pragma once
// A repeating timer whose next tick waits until the toolkit is idle again.
//
// A tick that talks to a slow device can outlast its period. A continuous
// timer, or a one-shot re-armed at the end of its own tick, is then due again
// at once; with two such timers each finds the other due, and painting and
// input, which the toolkit handles below timers, never get their turn. This
// timer fires once and is re-armed from a call posted after its tick, which the
// toolkit runs only with its idle processing, after input and painting.
// Stopping it (also inside its own tick) cancels a pending re-arm. A quick
// tick keeps the period from tick to tick: the re-arm waits only for what is
// left of it, but never less than half the period.
#include <chrono>
#include <wx/timer.h>

class IdleRepeatTimer : public wxTimer {
public:
    IdleRepeatTimer() = default;
    IdleRepeatTimer(wxEvtHandler* owner, int id) : wxTimer(owner, id) {}

    // oneShot false (the default) repeats every `milliseconds` after idle.
    bool Start(int milliseconds = -1, bool oneShot = wxTIMER_CONTINUOUS) override;
    void Stop() override;
    void Notify() override;

    // The wait a re-arm sets: what is left of the period after `elapsedMs`
    // since the tick began, at least half the period (and 1 ms).
    static int remainingMs(int periodMs, double elapsedMs);

    // As the caller started it: running while repeating, even between a tick
    // and its re-arm; one-shot only when started so.
    bool IsRunning() const { return repeating_ || wxTimer::IsRunning(); }
    bool IsOneShot() const { return !repeating_ && wxTimer::IsOneShot(); }
    // The period it was started with, not the wait of the last re-arm.
    int GetInterval() const { return periodMs_ > 0 ? periodMs_ : wxTimer::GetInterval(); }

private:
    void rearm(unsigned generation);

    bool repeating_ = false;
    int periodMs_ = 0;
    std::chrono::steady_clock::time_point tickStart_;
    unsigned generation_ = 0; // changes on every Start and Stop
};
