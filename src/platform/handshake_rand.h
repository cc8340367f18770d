#pragma once
// The handshake number generator: the classic 15-bit run-time library sequence,
// never seeded by the programs; tests seed or replace it.
#include <functional>

namespace platform {

int next_handshake_number(); // 0 to 32767
void seed_handshake_numbers(unsigned seed);
void replace_handshake_numbers(std::function<int()> source); // empty restores the default

} // namespace platform
