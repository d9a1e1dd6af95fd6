#pragma once
// Whether the test is built with AddressSanitizer, which holds freed memory back (its quarantine) and so makes
// resident memory say nothing about leaks: tests that measure it skip that check there.
namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace test_support
