#include "core/IdleRepeatTimer.h"

#include <algorithm>
#include <cmath>

bool IdleRepeatTimer::Start(int milliseconds, bool oneShot) {
    // -1 keeps the period, not the last re-arm's wait.
    const bool started = wxTimer::Start(
        milliseconds < 0 && periodMs_ > 0 ? periodMs_ : milliseconds, wxTIMER_ONE_SHOT);
    ++generation_;
    repeating_ = started && !oneShot;
    if (started)
        periodMs_ = wxTimer::GetInterval();
    return started;
}

void IdleRepeatTimer::Stop() {
    ++generation_;
    repeating_ = false;
    wxTimer::Stop();
}

void IdleRepeatTimer::Notify() {
    const unsigned generation = generation_;
    tickStart_ = std::chrono::steady_clock::now();
    wxTimer::Notify();
    // A Start or Stop inside the tick has decided already.
    if (repeating_ && generation == generation_)
        CallAfter([this, generation] { rearm(generation); });
}

int IdleRepeatTimer::remainingMs(int periodMs, double elapsedMs) {
    // At least half a period of quiet: ticks that outlast it (a slow device)
    // leave the toolkit time of its own, not only one pass between ticks.
    const int left = periodMs - static_cast<int>(std::ceil(std::max(0.0, elapsedMs)));
    return std::max({1, periodMs / 2, left});
}

void IdleRepeatTimer::rearm(unsigned generation) {
    if (!repeating_ || generation != generation_)
        return;
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tickStart_)
            .count();
    wxTimer::Start(remainingMs(periodMs_, elapsedMs), wxTIMER_ONE_SHOT);
}
