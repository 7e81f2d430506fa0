#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows Western code page in which every data file keeps its text.
// The five bytes the code page leaves undefined decode to the C1 control of the
// same number, so any byte sequence survives a decode and encode unchanged.
namespace Cp1252 {

[[nodiscard]] QString decode(QByteArrayView bytes);
[[nodiscard]] QChar decodeByte(unsigned char byte);

// A character outside the code page is written as '?'.
[[nodiscard]] QByteArray encode(QStringView text);
[[nodiscard]] char encodeChar(QChar character);

// True when the character has a byte of its own in the code page.
[[nodiscard]] bool canEncode(QChar character);

// True when no byte is one of the five undefined ones.
[[nodiscard]] bool isDefined(QByteArrayView bytes);

}
