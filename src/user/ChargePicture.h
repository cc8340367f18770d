#pragma once
// Which of the six battery pictures a charge percentage shows.
#include <cstdint>

// Bars shown for a percentage: 0 for 0 and below, 1 for 1..20, ... 5 for 81 and above.
int chargePictureIndex(int32_t percent);
