/*
 * Builds the bytes of one recipe record in the layout an older program version wrote, so tests can
 * feed those bytes to the reader. Small helpers encode single values. OldRecord::bytes then
 * appends the fields in record order and adds each version-gated field only from its version on.
 */
#pragma once

#include "model/FileHeader.h"
#include "platform/BinaryWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Bytes of recipe records as older program versions wrote them.

// A string[N] field as records hold it.
inline QByteArray shortString(const QByteArray &text, int width)
{
    // A length byte, the text, then zeros up to width. For example, "Anna" at width 255 gives 1 +
    // 4 + 251 = 256 bytes. The text must be no longer than width.
    return char(text.size()) + text + QByteArray(width - text.size(), '\0');
}

inline QByteArray doubleBytes(double value)
{
    // Each helper uses a fresh writer, so byte order and the extended format are whatever
    // BinaryWriter produces.
    BinaryWriter writer;
    writer.writeDouble(value);
    return writer.bytes();
}

inline QByteArray extendedBytes(double value)
{
    BinaryWriter writer;
    writer.writeExtended(value);
    return writer.bytes();
}

inline QByteArray int32Bytes(std::int32_t value)
{
    BinaryWriter writer;
    writer.writeInt32(value);
    return writer.bytes();
}

inline QByteArray int16Bytes(std::uint16_t value)
{
    BinaryWriter writer;
    writer.writeUInt16(value);
    return writer.bytes();
}

// The fields an older record holds, written in the layout of its version.
struct OldRecord {
    double additionTime = 45000;
    QByteArray flagsAndTypes; // as the version stores them
    QList<QByteArray> kinds;  // kind strings as stored
    double lastUsed = 0;
    double timestamp = 45100.5;
    QByteArray name = "Alt";
    QByteArray values;        // the nutrient block, empty for none
    QByteArray pictures;      // everything after the part block

    // The version string v selects the layout. A field behind VersionAtLeast appears only when v
    // is that version or later, and the fixed values fill the fields tests do not vary.
    QByteArray bytes(const QString &v) const
    {
        QByteArray b;
        if (VersionAtLeast(v, QLatin1StringView("1.42")))
            b += doubleBytes(additionTime);
        if (VersionAtLeast(v, QLatin1StringView("4.02")))
            b += doubleBytes(0);
        if (VersionAtLeast(v, QLatin1StringView("4.30")))
            b += int16Bytes(0);
        if (VersionAtLeast(v, QLatin1StringView("2.00")))
            b += doubleBytes(500);
        b += shortString("Kommentar", 255) + doubleBytes(600);
        if (VersionAtLeast(v, QLatin1StringView("1.50")))
            b += doubleBytes(2.5);
        b += flagsAndTypes;
        // Before 1.30 an int32 2 is written here. From 1.30 on, an int32 0 is written after the
        // six empty strings instead.
        if (VersionBelow(v, QLatin1StringView("1.30")))
            b += int32Bytes(2);
        b += extendedBytes(44000.25);
        // From 4.71 on, a count followed by every kind. From 2.01 on, only the first kind; an
        // empty list still writes a 256-byte empty string.
        if (VersionAtLeast(v, QLatin1StringView("4.71"))) {
            b += int32Bytes(int(kinds.size()));
            for (const QByteArray &kind : kinds)
                b += shortString(kind, 255);
        } else if (VersionAtLeast(v, QLatin1StringView("2.01"))) {
            b += shortString(kinds.value(0), 255);
        }
        b += doubleBytes(lastUsed);
        if (VersionAtLeast(v, QLatin1StringView("4.64")))
            b += shortString("https://example.org", 255);
        if (VersionAtLeast(v, QLatin1StringView("3.00")))
            b += char(3);
        b += shortString(name, 255);
        if (VersionAtLeast(v, QLatin1StringView("1.11")))
            b += char(4);
        if (VersionAtLeast(v, QLatin1StringView("1.34")))
            b += shortString("Anna", 255);
        b += doubleBytes(300);
        if (VersionAtLeast(v, QLatin1StringView("3.03")))
            b += char(0);
        b += extendedBytes(0) + char(5) + char(2) + shortString("Buch", 80) + doubleBytes(timestamp);
        b += shortString("Bert", 80);
        if (VersionAtLeast(v, QLatin1StringView("3.00")))
            b += int16Bytes(250);
        for (int i = 0; i < 6; ++i)
            b += shortString("", 255);
        if (VersionAtLeast(v, QLatin1StringView("1.30")))
            b += int32Bytes(0);
        // The nutrient block is preceded by its length, so an empty block is just int32 0.
        b += int32Bytes(int(values.size())) + values;
        // Three zero counts follow. Then comes pictures, or a fourth zero when pictures is empty.
        b += int32Bytes(0) + int32Bytes(0) + int32Bytes(0) + (pictures.isEmpty() ? int32Bytes(0) : pictures);
        return b;
    }
};
