/*
 * Checks that VersionText renders one set of version numbers as three numbers, four numbers, or
 * three numbers with the build in parentheses, and that ProgramVersionText gives the same forms
 * for the program's own version, 4.9.1 build 1.
 */
#include "util/ProgramVersion.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, TheThreeFormsOfTheBuildVersion)
{
    const ProgramVersionNumbers version{5, 12, 3, 456};
    EXPECT_EQ(VersionText(version, VersionTextForm::ThreeNumbers), QStringLiteral("5.12.3"));
    EXPECT_EQ(VersionText(version, VersionTextForm::FourNumbers), QStringLiteral("5.12.3.456"));
    EXPECT_EQ(VersionText(version, VersionTextForm::WithBuild), QStringLiteral("5.12.3 (Build 456)"));

    EXPECT_EQ(ProgramVersionText(VersionTextForm::ThreeNumbers), QStringLiteral("4.9.1"));
    EXPECT_EQ(ProgramVersionText(VersionTextForm::FourNumbers), QStringLiteral("4.9.1.1"));
    EXPECT_EQ(ProgramVersionText(VersionTextForm::WithBuild), QStringLiteral("4.9.1 (Build 1)"));
}
