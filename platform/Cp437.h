#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

// The DOS code page in which old recipe exchange files were written; only read.
namespace Cp437 {

[[nodiscard]] QChar decodeByte(unsigned char byte);
[[nodiscard]] QString decode(QByteArrayView bytes);

}
