#pragma once
// QTRY_COMPARE and QTRY_VERIFY for GoogleTest. Qt's own macros report to QTest's log, which a
// GoogleTest program never reads, so their failures pass unseen. These let the event loop run
// until the condition holds (at most five seconds), then check it as EXPECT_EQ and
// EXPECT_TRUE do, so a failure names the values.
#include <QTest>
#include <gtest/gtest.h>

#define TRY_EXPECT_EQ(actual, expected)                                                            \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); });                             \
        EXPECT_EQ(actual, expected);                                                               \
    } while (false)

#define TRY_EXPECT_TRUE(condition)                                                                 \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(condition); });                                    \
        EXPECT_TRUE(condition);                                                                    \
    } while (false)
