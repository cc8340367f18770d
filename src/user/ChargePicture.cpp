/*
 * Clamps to 0..100, then rounds up in fifths: 21 gives 2.
 */
#include "user/ChargePicture.h"

#include <algorithm>
#include <cmath>

int chargePictureIndex(int32_t percent) {
    const int32_t v = std::clamp<int32_t>(percent, 0, 100);
    return static_cast<int>(std::ceil(v * 5.0 / 100.0));
}
