#pragma once

// Included ahead of every test source (see panel_add_test).
//
// Sanitizer builds run several times slower than plain ones, and CI runs them on every
// core at once. Waits of the tests for an event that does come (a reply of the
// simulator, a page that settles, a program that starts) are limits, not
// measurements: they grow with the build, so that only a wait for something that never
// comes runs out.
#include <QtTest/qtestcase.h>

namespace TestSupport {

// 1 in a plain build, 3 under AddressSanitizer, 5 under ThreadSanitizer.
constexpr int slowBuildScale()
{
#if defined(__SANITIZE_THREAD__)
    return 5;
#elif defined(__SANITIZE_ADDRESS__)
    return 3;
#elif defined(__has_feature)
#    if __has_feature(thread_sanitizer)
    return 5;
#    elif __has_feature(address_sanitizer)
    return 3;
#    else
    return 1;
#    endif
#else
    return 1;
#endif
}

} // namespace TestSupport

// QTRY_VERIFY, QTRY_COMPARE and their _WITH_TIMEOUT forms wait up to the given time
// multiplied by the factor above; they stop as soon as the condition holds.
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout) \
    const int qt_test_timeoutValue = (timeout)*TestSupport::slowBuildScale(); \
    const int qt_test_step = qt_test_timeoutValue < 350 ? qt_test_timeoutValue / 7 + 1 : 50; \
    { \
        QTRY_LOOP_IMPL((expr), qt_test_timeoutValue, qt_test_step); \
    } \
    QTRY_TIMEOUT_DEBUG_IMPL((expr), qt_test_timeoutValue, qt_test_step)
