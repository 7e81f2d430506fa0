#include "util/SystemVersion.h"

#include <QSysInfo>

#include <gtest/gtest.h>

TEST(SystemVersion, TextOfNameKernelAndVersion)
{
    const struct { SystemVersionInfo info; const char *text; } cases[] = {
        {{"Debian GNU/Linux 12 (bookworm)", "12", "linux", "6.1.0-18-amd64"},
         "Debian GNU/Linux 12 (bookworm)\nKernel linux 6.1.0-18-amd64 (Ver. 12 )"},
        {{"Arch Linux", "unknown", "linux", "6.12.4-arch1-1"}, "Arch Linux\nKernel linux 6.12.4-arch1-1 (Ver. 6.12 )"},
        {{"", "", "linux", "5.10"}, "linux\nKernel linux 5.10 (Ver. 5.10 )"},
        {{"Irgendein System", "", "", ""}, "Irgendein System"},
        {{"", "", "", ""}, "Fehler bei der Ermittlung der Systemversion"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatSystemVersionText(c.info), QString::fromUtf8(c.text)) << c.text;
}

TEST(SystemVersion, DescribesTheRunningSystem)
{
    QString text;
    GetSystemVersionText(text);
    EXPECT_TRUE(text.startsWith(QSysInfo::prettyProductName())) << text.toStdString();
    EXPECT_TRUE(text.contains(QSysInfo::kernelVersion())) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" )"))) << text.toStdString();
}
