#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

// Writes a Qt text document as RTF that RtfReader and common word processors
// read: fonts, colours, character and paragraph formats, bullets, links, tables
// with shading, pictures (as PNG) and page breaks. Text is always escaped;
// characters outside Windows-1252 are written as \uN.
namespace RtfWriter {

[[nodiscard]] QByteArray write(const QTextDocument &document);
// Only the cursor's selection; an empty selection gives an empty RTF document.
[[nodiscard]] QByteArray write(const QTextCursor &selection);
// Writes through a temporary file, so a failed save keeps the old file.
[[nodiscard]] bool saveFile(const QString &path, const QTextDocument &document);

}
