#pragma once
// The arithmetic behind the level bar: device readings to dB and the fall of
// the shown level after a peak.
#include <cstdint>
#include <optional>

// dB of a device peak reading (full scale 32767), the text exactly as it came.
// Readings of 0 or below and texts that are not a whole decimal number give none.
std::optional<float> readingToDb(const char* text);

// Follows a higher reading at once and otherwise falls by 1 dB per 60 ms of
// elapsed monotonic time.
class LevelDecay {
public:
    // The shown level after the time has advanced to `nowMs`.
    float step(float shown, float measured, int64_t nowMs);

private:
    bool started_ = false;
    int64_t lastMs_ = 0;
};
