#include "core/IdleRepeatTimer.h"

bool IdleRepeatTimer::Start(int milliseconds, bool oneShot) {
    const bool started = wxTimer::Start(milliseconds, wxTIMER_ONE_SHOT);
    ++generation_;
    repeating_ = started && !oneShot;
    return started;
}

void IdleRepeatTimer::Stop() {
    ++generation_;
    repeating_ = false;
    wxTimer::Stop();
}

void IdleRepeatTimer::Notify() {
    const unsigned generation = generation_;
    wxTimer::Notify();
    // A Start or Stop inside the tick has decided already.
    if (repeating_ && generation == generation_)
        CallAfter([this, generation] { rearm(generation); });
}

void IdleRepeatTimer::rearm(unsigned generation) {
    if (repeating_ && generation == generation_)
        wxTimer::Start(-1, wxTIMER_ONE_SHOT);
}
