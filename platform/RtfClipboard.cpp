/*
 * Puts a document or selection on the system clipboard as plain text plus the same RTF under two
 * MIME types, and reads RTF back by trying the accepted types in order. copy builds its data
 * through mimeData. paste inserts at the cursor only when rtf found bytes the RTF reader
 * recognises, so a clipboard without RTF leaves the document as it was.
 */
#include "RtfClipboard.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// Word processors on Linux offer RTF under one of these names.
const char *const AcceptedTypes[] = {RtfClipboard::MimeType, "application/rtf", "text/richtext"};

std::unique_ptr<QMimeData> makeMimeData(const QString &text, const QByteArray &rtf)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    // The RTF is written under these two names only; text/richtext is accepted when reading but
    // never offered.
    data->setData(QString::fromLatin1(RtfClipboard::MimeType), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    return data;
}

}

namespace RtfClipboard {

std::unique_ptr<QMimeData> mimeData(const QTextDocument &document)
{
    return makeMimeData(document.toPlainText(), RtfWriter::write(document));
}

std::unique_ptr<QMimeData> mimeData(const QTextCursor &selection)
{
    return makeMimeData(selection.selection().toPlainText(), RtfWriter::write(selection));
}

void copy(const QTextDocument &document)
{
    // release hands the data to the clipboard, which takes ownership of it, so the unique_ptr must
    // not delete it.
    QGuiApplication::clipboard()->setMimeData(mimeData(document).release());
}

void copy(const QTextCursor &selection)
{
    QGuiApplication::clipboard()->setMimeData(mimeData(selection).release());
}

QByteArray rtf(const QMimeData *data)
{
    if (!data)
        return {};
    for (const char *type : AcceptedTypes) {
        const QString name = QString::fromLatin1(type);
        if (data->hasFormat(name)) {
            const QByteArray bytes = data->data(name);
            // A type whose bytes the reader does not take as RTF is passed over, and the search
            // goes on to the next accepted type.
            if (RtfReader::isRtf(bytes))
                return bytes;
        }
    }
    return {};
}

QByteArray rtf()
{
    return rtf(QGuiApplication::clipboard()->mimeData());
}

bool paste(QTextCursor &cursor)
{
    const QByteArray bytes = rtf();
    if (bytes.isEmpty())
        return false;
    RtfReader::insert(cursor, bytes);
    return true;
}

}
