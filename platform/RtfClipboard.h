#pragma once

#include <QByteArray>

#include <memory>

class QMimeData;
class QTextCursor;
class QTextDocument;

// Formatted text on the system clipboard: plain text for every program and RTF
// for those that keep the formats.
namespace RtfClipboard {

// The MIME type under which RTF is offered; other programs also use the ones
// RtfClipboard::rtf accepts.
inline constexpr char MimeType[] = "text/rtf";

[[nodiscard]] std::unique_ptr<QMimeData> mimeData(const QTextDocument &document);
[[nodiscard]] std::unique_ptr<QMimeData> mimeData(const QTextCursor &selection);

// Puts the document (or the selection) on the clipboard as text and RTF.
void copy(const QTextDocument &document);
void copy(const QTextCursor &selection);

// The RTF the data holds; empty when it holds none.
[[nodiscard]] QByteArray rtf(const QMimeData *data);
// The RTF on the system clipboard; empty when there is none.
[[nodiscard]] QByteArray rtf();

// Inserts the clipboard's RTF at the cursor, replacing its selection. False,
// with the document unchanged, when the clipboard holds no RTF.
bool paste(QTextCursor &cursor);

}
