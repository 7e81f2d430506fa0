#pragma once

#include <QString>

// What the info window tells about the running system.
struct SystemVersionInfo
{
    QString productName;    // "Debian GNU/Linux 12 (bookworm)"
    QString productVersion; // "12"; empty or "unknown" when the system does not say
    QString kernelType;     // "linux"
    QString kernelVersion;  // "6.1.0-18-amd64"
};

// The system's name, a new line with its kernel, then " (Ver. " version " )".
[[nodiscard]] QString FormatSystemVersionText(const SystemVersionInfo &Info);

// The text for the running system, read from QSysInfo.
void GetSystemVersionText(QString &Text);
