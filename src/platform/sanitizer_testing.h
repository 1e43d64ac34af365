// Test support: whether the tests run in the sanitizer build, where address-space limits do not
// apply.
#pragma once

namespace px2dspx {

// True in the AddressSanitizer build (g++ and clang spell the test differently).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace px2dspx
