#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QIODevice;

// Base64 of the standard alphabet with "=" fill, as the CookML exchange files
// carry pictures. The output has no line breaks.
[[nodiscard]] QString Base64EncodeText(const QByteArray &Data);

// Blanks and line breaks are skipped, since other programs wrap their Base64
// text. A character outside the alphabet gives meaningless bits but never a
// failure; a tail of two or three characters without fill gives its one or two
// bytes, a lone last character gives none.
[[nodiscard]] QByteArray Base64DecodeText(QStringView Text);

// Encodes the whole content of Stream from its start, whatever its position.
void Base64EncodeStream(QIODevice &Stream, QString &Text);

// Writes the decoded bytes at the stream's current position; false when the
// stream took fewer bytes than were decoded.
bool Base64DecodeToStream(QStringView Text, QIODevice &Stream);
