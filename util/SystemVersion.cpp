/*
 * Builds the info window's system text from product and kernel fields, and GetSystemVersionText
 * fills those fields from QSysInfo. The version in brackets comes from the product version, or
 * else from the kernel version cut to major.minor.
 */
#include "util/SystemVersion.h"

#include <QStringList>
#include <QSysInfo>

namespace {

// Systems without a release number (rolling distributions) are told by their kernel's.
QString versionNumber(const SystemVersionInfo &info)
{
    if (!info.productVersion.isEmpty() && info.productVersion != u"unknown")
        return info.productVersion;
    // For "6.1.0-18-amd64" the parts are "6", "1" and "0-18-amd64", and the leading digits of the
    // second give "6.1"; a kernel version without a dot comes back whole.
    const QStringList parts = info.kernelVersion.split(u'.');
    if (parts.size() < 2)
        return info.kernelVersion;
    QString minor = parts[1];
    qsizetype digits = 0;
    while (digits < minor.size() && minor[digits].isDigit())
        ++digits;
    return parts[0] + u'.' + minor.first(digits);
}

}

QString FormatSystemVersionText(const SystemVersionInfo &Info)
{
    if (Info.productName.isEmpty() && Info.kernelType.isEmpty())
        return QStringLiteral("Fehler bei der Ermittlung der Systemversion");
    // Without a product name the kernel type heads the text and is named again on the kernel line.
    QString text = Info.productName.isEmpty() ? Info.kernelType : Info.productName;
    if (!Info.kernelType.isEmpty()) {
        text += QStringLiteral("\nKernel ") + Info.kernelType;
        if (!Info.kernelVersion.isEmpty())
            text += u' ' + Info.kernelVersion;
    }
    const QString version = versionNumber(Info);
    if (!version.isEmpty())
        text += QStringLiteral(" (Ver. ") + version + QStringLiteral(" )");
    return text;
}

void GetSystemVersionText(QString &Text)
{
    Text = FormatSystemVersionText({QSysInfo::prettyProductName(), QSysInfo::productVersion(),
                                    QSysInfo::kernelType(), QSysInfo::kernelVersion()});
}
