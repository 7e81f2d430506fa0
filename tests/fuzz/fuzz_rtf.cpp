#include "FuzzTarget.h"
#include "platform/OutsideHtml.h"
#include "platform/RichTextMeasure.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cstddef>
#include <cstdint>

namespace {

// Answers every resource an HTML text names with a small picture, as the
// rich text box answers them: nothing is read from a file.
class TAnsweringDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        return type == QTextDocument::ImageResource ? QVariant(QImage(4, 4, QImage::Format_RGB32)) : QVariant(QString());
    }
};

} // namespace

// Measures the bytes as RTF and as the text a paste may hold; reduces them as
// HTML and, within the bound, reads the reduced HTML into a document and
// measures its layout; reads them as RTF, once into an empty document and
// once into the middle of a paragraph, and writes the result again.
KULINARO_FUZZ_TARGET(rtf)(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);

    QByteArray bytes("{\\rtf1 ");
    bytes.append(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString text = QString::fromLatin1(bytes);
    (void)MeasureRtf(bytes).Fits();
    (void)MeasurePlainText(text).Fits();
    const TReducedHtml reduced = ReduceHtml(text);
    if (reduced.Cost.Fits()) {
        TAnsweringDocument resources;
        QTextDocument html;
        QTextCursor(&html).insertFragment(QTextDocumentFragment::fromHtml(reduced.Html, &resources));
        (void)Joined(MeasureDocument(html), MeasurePlainText(text), 3).Fits();
    }

    QTextDocument document;
    if (RtfReader::load(document, bytes) && !document.isEmpty())
        FuzzReaderReached();
    (void)MeasureDocument(document).Fits();
    (void)RtfWriter::write(document);

    QTextDocument target;
    target.setPlainText(QStringLiteral("Anfang Ende"));
    QTextCursor cursor(&target);
    cursor.setPosition(7);
    InsertRTF(cursor, bytes);
    return 0;
}
