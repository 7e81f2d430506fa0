/*
 * Checks that TBusyCursor sets a wait-cursor override for its lifetime, that the end of a nested
 * instance leaves the outer override in place, and that none remains afterwards.
 */
#include "store/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(BusyCursor, ShowsTheBusyPointerForItsScope)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TBusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            TBusyCursor inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "an inner scope leaves the outer one's pointer";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
