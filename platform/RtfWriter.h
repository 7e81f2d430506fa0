#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QImage;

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

// Text as it stands in RTF, for documents built by hand: braces and backslashes
// escaped, tabs and line breaks as control words, other characters as \'xx or \uN.
[[nodiscard]] QByteArray escapeText(QStringView text);

// A picture group ({\pict ...}, PNG) showing the picture at the given size in
// document pixels; empty for a null picture. One the encoder refuses throws
// std::bad_alloc: the document's write fails rather than go on without it.
[[nodiscard]] QByteArray pictureGroup(const QImage &image, double width, double height);

}
