#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>

// UTF-8 text with CR LF line ends, written piece by piece. Texts are escaped
// for XML on their way in, so a large document costs one growing buffer and
// no string per line or value.
class TXmlTextWriter
{
public:
    explicit TXmlTextWriter(qsizetype expectedSize = 0) { m_bytes.reserve(expectedSize); }

    // Markup and other ASCII text, as it stands.
    void Markup(QLatin1StringView text) { m_bytes.append(text.data(), text.size()); }
    // &, <, > and " as entities; lone surrogates as U+FFFD. Characters XML
    // cannot carry (control characters but tab, CR and LF; U+FFFE, U+FFFF) are left out.
    void Escaped(QStringView text);
    // ` name="value"`
    void Attribute(const char *name, QStringView value);
    // <name>text</name> on a line of its own, after indent blanks.
    void Element(int indent, const char *name, QStringView text);
    void EndLine() { m_bytes.append("\r\n", 2); }

    [[nodiscard]] const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
