/*
 * Turns readings into decibels and lets a shown level fall over time; the decay object keeps only
 * the clock, so the level is passed in at each step.
 */
#include "user/InputLevel.h"

#include "core/IntegerText.h"

#include <cctype>
#include <cmath>

std::optional<float> readingToDb(const char* text) {
    // Unlike the shared reader, no leading white space.
    if (!text ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return std::nullopt;
    int64_t p = 0;
    // Zero and negative values have no finite logarithm.
    if (!readInteger64(text, &p) || p <= 0)
        return std::nullopt;
    const float ratio = static_cast<float>(p) / 32767.0f;
    return 20.0f * static_cast<float>(std::log10(static_cast<double>(ratio)));
}

float LevelDecay::step(float shown, float measured, int64_t nowMs) {
    // The first call only starts the clock, so its decay is zero.
    if (!started_) {
        started_ = true;
        lastMs_ = nowMs;
    }
    // A clock that went back gives no decay rather than a rise.
    const int64_t elapsed = nowMs > lastMs_ ? nowMs - lastMs_ : 0;
    const float decay = static_cast<float>(static_cast<double>(elapsed) * (1.0 / 60.0));
    lastMs_ = nowMs;

    if (measured > shown)
        return measured;
    if (shown - decay >= measured)
        return shown - decay;
    // The fall would pass the reading: from -10 with decay 2, a reading of -11 is returned.
    if (shown > measured && decay > shown)
        return measured;
    return shown;
}
