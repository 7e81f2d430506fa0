#include "FuzzTarget.h"
#include "platform/RichTextMeasure.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

// Measures the bytes as RTF, and as the HTML, Markdown or text a paste may
// hold; reads them as RTF, once into an empty document and once into the
// middle of a paragraph, and writes the result again.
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
    (void)MeasureHtml(text).Fits();
    (void)MeasureMarkdown(text).Fits();
    (void)MeasurePlainText(text).Fits();

    QTextDocument document;
    if (RtfReader::load(document, bytes) && !document.isEmpty())
        FuzzReaderReached();
    (void)RtfWriter::write(document);

    QTextDocument target;
    target.setPlainText(QStringLiteral("Anfang Ende"));
    QTextCursor cursor(&target);
    cursor.setPosition(7);
    InsertRTF(cursor, bytes);
    return 0;
}
