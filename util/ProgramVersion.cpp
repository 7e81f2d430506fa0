/*
 * Splits the build's dotted version string into up to four 16-bit numbers and formats them as text
 * in one of three forms.
 */
#include "ProgramVersion.h"

#include <QStringList>

#include <algorithm>

ProgramVersionNumbers GetProgramVersion()
{
    const QStringList parts = QStringLiteral(KULINARO_VERSION).split(QLatin1Char('.'));
    std::uint16_t numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), 4); ++i)
        numbers[i] = parts.at(i).toUShort();
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

QString VersionText(const ProgramVersionNumbers &version, VersionTextForm form)
{
    QString text = QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.release);
    switch (form) {
    case VersionTextForm::FourNumbers:
        text += QStringLiteral(".%1").arg(version.build);
        break;
    case VersionTextForm::WithBuild:
        text += QStringLiteral(" (Build %1)").arg(version.build);
        break;
    case VersionTextForm::ThreeNumbers:
        break;
    }
    return text;
}

QString ProgramVersionText(VersionTextForm form)
{
    return VersionText(GetProgramVersion(), form);
}
