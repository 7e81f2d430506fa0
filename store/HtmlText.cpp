/*
 * Escapes text for the exported HTML pages and saves their lines in the single-byte code page, so
 * HtmlText should run on every data text before SaveHtmlLines encodes it.
 */
#include "store/HtmlText.h"

#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"

QString HtmlText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // Going through UCS-4 keeps a surrogate pair as one code point, so U+1F600 becomes the single
    // reference "&#128512;".
    for (const char32_t code : text.toUcs4()) {
        switch (code) {
        case U'&': result += QStringLiteral("&amp;"); break;
        case U'<': result += QStringLiteral("&lt;"); break;
        case U'>': result += QStringLiteral("&gt;"); break;
        case U'"': result += QStringLiteral("&quot;"); break;
        default:
            // QChar holds only 16 bits, so higher code points always take the numeric form.
            if (code < 0x10000 && Cp1252::canEncode(QChar(char16_t(code))))
                result += QChar(char16_t(code));
            else
                result += QStringLiteral("&#%1;").arg(quint32(code));
        }
    }
    return result;
}

bool SaveHtmlLines(const QStringList &lines, const QString &path)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return BinaryWriter::saveFile(path, Cp1252::encode(text));
}
