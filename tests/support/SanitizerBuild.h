#pragma once
// Whether this test binary runs under AddressSanitizer: such a build runs
// several times slower, so timed bounds take a stated factor.
namespace wxtest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

} // namespace wxtest
