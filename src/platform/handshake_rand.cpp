/*
 * Steps one shared generator state, unless a replacement source supplies the numbers.
 */
#include "platform/handshake_rand.h"

namespace platform {

namespace {
unsigned g_state = 1;
std::function<int()> g_source;
} // namespace

int next_handshake_number() {
    if (g_source)
        return g_source() & 0x7fff;
    // Unsigned overflow wraps as the sequence needs; state 1 becomes 2745024, which yields 41.
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7fff);
}

void seed_handshake_numbers(unsigned seed) { g_state = seed; }

void replace_handshake_numbers(std::function<int()> source) { g_source = std::move(source); }

} // namespace platform
