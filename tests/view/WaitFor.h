#pragma once
// Waits for a condition by running the event loop (never a fixed sleep); fails the test when it
// does not come true within five seconds.
#include <QTest>

#define EXPECT_EVENTUALLY(condition) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, 5000)) << #condition
