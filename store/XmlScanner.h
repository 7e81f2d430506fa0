#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <vector>

// A strict, fast reader of well-formed XML in UTF-8. It knows only the plain
// subset large exchange files use: UTF-8, no internal DTD subset, no
// namespaces, ASCII names, no line breaks inside attribute values. On anything
// else it answers Unsupported, and the caller reads the document with
// QXmlStreamReader, which is many times slower on large files. It never
// accepts a document QXmlStreamReader would reject.
class TXmlScanner
{
public:
    enum class TToken { StartElement, EndElement, EndOfDocument, Unsupported };

    // Keeps a shared copy of the bytes.
    explicit TXmlScanner(const QByteArray &bytes);

    // The next element boundary; text, comments and processing instructions
    // between them are checked and passed over. An empty element gives a
    // start and an end.
    TToken ReadNext();
    // The current element's name.
    [[nodiscard]] QLatin1StringView Name() const { return m_name; }

    // The attributes of the current start element.
    [[nodiscard]] qsizetype AttributeCount() const { return qsizetype(m_attributes.size()); }
    [[nodiscard]] QLatin1StringView AttributeName(qsizetype index) const { return m_attributes[index].Name; }
    [[nodiscard]] QString AttributeValue(qsizetype index) const;
    // By name without case; empty when missing.
    [[nodiscard]] QString Attribute(QLatin1StringView name) const;

    // After a start element: the text of the element and all its children, up
    // to and with its end tag. False when the rest is not plain XML.
    [[nodiscard]] bool ReadElementText(QString &text);

    // The line the scanner stands in, counted from 1 as QXmlStreamReader does.
    [[nodiscard]] qint64 LineNumber();

private:
    struct TAttribute {
        QLatin1StringView Name;
        const char *Begin;
        const char *End;
    };

    bool readDeclaration();
    bool readName(QLatin1StringView &name);
    bool readValueStart(char &quote);
    bool readAttributes();
    bool readText(QString *collect);
    bool readCData(QString *collect);
    bool skipComment();
    bool skipProcessingInstruction();
    bool skipDoctype();
    void skipBlanks();
    TToken readEndTag();
    TToken readStartTag();
    TToken readNext(QString *collect);

    const QByteArray m_bytes;
    const char *m_begin;
    const char *m_pos;
    const char *m_end;
    const char *m_counted;
    qint64 m_lines = 1;
    bool m_valid;
    bool m_rootSeen = false;
    bool m_doctypeSeen = false;
    bool m_pendingEnd = false;
    QLatin1StringView m_name;
    std::vector<QLatin1StringView> m_open;
    std::vector<TAttribute> m_attributes;
};

// What a linear pass over a document finds before any XML reader sees it: the
// readers check duplicate attributes in time that grows with the square of
// their number, QXmlStreamReader expands declared entities per entity, not per
// document, and looks through every declared attribute at every start tag.
// NUL bytes are passed over, so UTF-16 documents count too.
struct TXmlMarkupSurvey {
    // The most "=" outside quotes within one start tag.
    qsizetype MostAttributes = 0;
    // "<!ENTITY" anywhere, as an internal DTD subset declares them.
    bool DeclaresEntities = false;
    // "<!ATTLIST" anywhere: attributes with their defaults.
    bool DeclaresAttributes = false;
    // The most start tags open at once: the readers keep a record per open
    // element, many times the bytes of its tag.
    qsizetype DeepestNesting = 0;
    // The document ends inside a tag, comment, CDATA section, processing
    // instruction or declaration: no XML reader reads it, and QXmlStreamReader
    // holds all of the unfinished part before it says so.
    bool EndsInsideMarkup = false;
};

[[nodiscard]] TXmlMarkupSurvey SurveyXmlMarkup(QByteArrayView bytes);
[[nodiscard]] TXmlMarkupSurvey SurveyXmlMarkup(QStringView text);
