#include "CookML.h"

#include "store/CookMLEncoding.h"
#include "store/CookMLRecipe.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/XmlScanner.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The lines of an element's text, each trimmed, joined with one blank.
QString joinedText(const QString &text)
{
    QString joined;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start).trimmed();
        if (!line.isEmpty()) {
            if (!joined.isEmpty())
                joined += QLatin1Char(' ');
            joined += line;
        }
        start = end + 1;
    }
    return joined;
}

// Element names are compared without case, as the line reader does.
bool is(QAnyStringView name, const char *tag)
{
    return QAnyStringView::compare(name, QLatin1StringView(tag), Qt::CaseInsensitive) == 0;
}

// QXmlStreamReader given the text piece by piece as it reads: given it whole,
// it would hold the text twice more, as UTF-8 and decoded again.
class TPiecewiseStreamReader
{
public:
    explicit TPiecewiseStreamReader(QStringView text) : m_text(text) {}

    [[nodiscard]] const QXmlStreamReader &Xml() const { return m_xml; }
    // The next token; whenever the reader runs out, it is given the next piece first.
    QXmlStreamReader::TokenType ReadNext()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_given == m_text.size())
                return token;
            qsizetype size = std::min(PieceSize, m_text.size() - m_given);
            // Not between the halves of a surrogate pair.
            if (m_given + size < m_text.size() && m_text.at(m_given + size - 1).isHighSurrogate())
                ++size;
            m_xml.addData(m_text.sliced(m_given, size).toString());
            m_given += size;
        }
    }

private:
    static constexpr qsizetype PieceSize = qsizetype(1) << 20;
    QXmlStreamReader m_xml;
    QStringView m_text;
    qsizetype m_given = 0;
};

// QXmlStreamReader as the document reader uses it.
class TStreamSource
{
public:
    explicit TStreamSource(TPiecewiseStreamReader &reader) : m_reader(reader), m_xml(reader.Xml()) {}

    QStringView Name() const { return m_xml.name(); }
    qsizetype AttributeCount() const { return m_xml.attributes().size(); }
    QString AttributeName(qsizetype index) const { return m_xml.attributes().at(index).name().toString(); }
    QString AttributeValue(qsizetype index) const { return m_xml.attributes().at(index).value().toString(); }
    QString Attribute(QLatin1StringView name) const
    {
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            if (attribute.name().compare(name, Qt::CaseInsensitive) == 0)
                return attribute.value().toString();
        }
        return {};
    }
    // The element's text with its children's, as readElementText gives it with
    // IncludeChildElements, which could not wait for the next piece.
    QString Text()
    {
        QString text;
        for (int depth = 1; depth > 0;) {
            switch (m_reader.ReadNext()) {
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                text += m_xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Invalid:
                return text;
            default:
                break;
            }
        }
        return text;
    }

private:
    TPiecewiseStreamReader &m_reader;
    const QXmlStreamReader &m_xml;
};

// The fast scanner; a text it cannot read stops it, and the next token says so.
class TScannerSource
{
public:
    explicit TScannerSource(TXmlScanner &scanner) : m_scanner(scanner) {}

    QLatin1StringView Name() const { return m_scanner.Name(); }
    qsizetype AttributeCount() const { return m_scanner.AttributeCount(); }
    QLatin1StringView AttributeName(qsizetype index) const { return m_scanner.AttributeName(index); }
    QString AttributeValue(qsizetype index) const { return m_scanner.AttributeValue(index); }
    QString Attribute(QLatin1StringView name) const { return m_scanner.Attribute(name); }
    QString Text()
    {
        QString text;
        if (!m_scanner.ReadElementText(text))
            text.clear();
        return text;
    }

private:
    TXmlScanner &m_scanner;
};

template<typename Source>
class TDocumentReader
{
public:
    TDocumentReader(Source source, TCookMLReading &reading) : m_source(source), m_reading(reading) {}

    void startElement()
    {
        const auto name = m_source.Name();
        if (is(name, "recipe")) {
            m_recipe = &m_reading.StartRecipe();
            m_ingredient = nullptr;
            return;
        }
        if (!m_recipe)
            return;
        if (is(name, "head"))
            readHead();
        else if (is(name, "part"))
            m_partTitle = m_source.Attribute(QLatin1StringView("title"));
        else if (is(name, "ingredient"))
            readIngredient();
        else if (is(name, "preparation"))
            m_inPreparation = true;
        else
            readTextElement(name);
    }

    void endElement()
    {
        const auto name = m_source.Name();
        if (is(name, "recipe")) {
            m_reading.EndRecipe();
            m_recipe = nullptr;
            m_ingredient = nullptr;
        } else if (is(name, "head")) {
            m_inHead = false;
        } else if (is(name, "part")) {
            m_partTitle.clear();
        } else if (is(name, "preparation")) {
            m_inPreparation = false;
        }
    }

private:
    void readHead()
    {
        m_inHead = true;
        for (qsizetype i = 0; i < m_source.AttributeCount(); ++i) {
            const auto name = m_source.AttributeName(i);
            if (is(name, "title")) {
                if (QString title = m_source.AttributeValue(i); !title.isEmpty())
                    m_recipe->Title = std::move(title);
            } else {
                m_recipe->AddHeadAttribute(name, m_source.AttributeValue(i));
            }
        }
    }

    void readIngredient()
    {
        const auto attribute = [this](const char *name) { return m_source.Attribute(QLatin1StringView(name)); };
        if (TCookMLIngredient *ingredient =
                m_recipe->AddIngredient(attribute("qty"), attribute("unit"), attribute("item"), m_partTitle))
            m_ingredient = ingredient;
    }

    template<typename Name>
    void readTextElement(Name name)
    {
        if (m_inHead) {
            if (is(name, "cat")) {
                m_recipe->Categories.append(m_source.Text());
            } else if (is(name, "hint")) {
                m_recipe->Hints.append(m_source.Text().trimmed());
            } else if (is(name, "sourceline")) {
                m_recipe->SourceLines.append(m_source.Text().trimmed());
            } else if (is(name, "picbin")) {
                const QString format = m_source.Attribute(QLatin1StringView("format"));
                m_recipe->Pictures.append({format, m_source.Text().trimmed()});
            }
        } else if (is(name, "inote") && m_ingredient) {
            m_ingredient->Notes.append(joinedText(m_source.Text()));
        } else if (is(name, "text") && m_inPreparation) {
            m_recipe->AddPreparation(joinedText(m_source.Text()));
        }
    }

    Source m_source;
    TCookMLReading &m_reading;
    TCookMLRecipe *m_recipe = nullptr;
    TCookMLIngredient *m_ingredient = nullptr;
    QString m_partTitle;
    bool m_inHead = false;
    bool m_inPreparation = false;
};

}

bool ReadCookMLDocument(QStringView text, const TCookMLRecipeSink &take, TExchangeImport &import)
{
    TPiecewiseStreamReader stream(text);
    const QXmlStreamReader &xml = stream.Xml();
    TCookMLReading reading(take, import);
    TDocumentReader reader(TStreamSource(stream), reading);
    TCookMLLineCounter lines(import);
    while (!xml.atEnd()) {
        switch (stream.ReadNext()) {
        case QXmlStreamReader::StartElement:
            reader.startElement();
            if (!reading.GoesOn())
                return true;
            break;
        case QXmlStreamReader::EndElement:
            reader.endElement();
            if (!reading.GoesOn())
                return true;
            break;
        default:
            break;
        }
        lines.ReachedLine(xml.lineNumber());
    }
    if (xml.hasError())
        return false;
    reading.EndRecipe();
    return true;
}

bool ReadPlainCookMLDocument(const QByteArray &bytes, const TCookMLRecipeSink &take, TExchangeImport &import)
{
    TXmlScanner scanner(bytes);
    TCookMLReading reading(take, import);
    TDocumentReader reader(TScannerSource(scanner), reading);
    TCookMLLineCounter lines(import);
    for (;;) {
        switch (scanner.ReadNext()) {
        case TXmlScanner::TToken::StartElement:
            reader.startElement();
            if (!reading.GoesOn())
                return true;
            break;
        case TXmlScanner::TToken::EndElement:
            reader.endElement();
            if (!reading.GoesOn())
                return true;
            break;
        case TXmlScanner::TToken::EndOfDocument:
            lines.ReachedLine(scanner.LineNumber());
            reading.EndRecipe();
            return true;
        case TXmlScanner::TToken::Unsupported:
            return false;
        }
        lines.ReachedLine(scanner.LineNumber());
    }
}

namespace {

// A CookML element has a few attributes; thousands only slow the readers down.
constexpr qsizetype MaxCookMLAttributes = 256;
// A recipe nests four levels deep; each open element costs the readers far
// more than its tag.
constexpr qsizetype MaxCookMLNesting = 256;
// Text grows no further than the document once entities are refused.
constexpr qsizetype MaxCookMLCharacters = qsizetype(256) << 20;

QString sizeRefusal()
{
    return QStringLiteral("Die CookML-Datei ist größer als %1 MB und wird nicht eingelesen.")
        .arg(MaxCookMLCharacters >> 20);
}

// Why a document with that markup is not read at all; empty when it may be.
QString cookMLRefusal(const TXmlMarkupSurvey &survey)
{
    if (survey.DeclaresEntities)
        return QStringLiteral(
            "Die CookML-Datei deklariert eigene Entitäten (DOCTYPE) und wird deshalb nicht eingelesen.");
    // The XML reader would look through every declared attribute at every
    // element: time that grows with the square of the file.
    if (survey.DeclaresAttributes)
        return QStringLiteral("Die CookML-Datei deklariert eigene Attribute mit Vorgabewerten (DOCTYPE) und wird "
                              "deshalb nicht eingelesen.");
    if (survey.MostAttributes > MaxCookMLAttributes)
        return QStringLiteral(
                   "Ein Element der CookML-Datei hat mehr als %1 Attribute; die Datei wird nicht eingelesen.")
            .arg(MaxCookMLAttributes);
    if (survey.DeepestNesting > MaxCookMLNesting)
        return QStringLiteral("Die Elemente der CookML-Datei sind mehr als %1 Ebenen tief ineinander "
                              "verschachtelt; die Datei wird nicht eingelesen.")
            .arg(MaxCookMLNesting);
    return {};
}

// A reader goes over the document twice: first handing its recipes to no one,
// to learn that it reads the document whole and within the caps, then making
// each recipe as it is handed on. The recipes read are never all held beside
// the recipes made, and nothing is made of a document another reader then
// reads. False when the reader could not read the document.
template<typename Read>
bool readTwice(Read read, TExchangeImport &import)
{
    if (!read(TCookMLRecipeSink([](const TCookMLRecipe &) {})))
        return false;
    if (!import.Stopped())
        read(TCookMLRecipeSink([&import](const TCookMLRecipe &recipe) { AddCookMLRecipe(recipe, import); }));
    return true;
}

void readLines(const QString &text, TExchangeImport &import)
{
    readTwice(
        [&](const TCookMLRecipeSink &take) {
            ReadCookMLLines(text, take, import);
            return true;
        },
        import);
}

// The document as XML when it is well-formed, else line by line.
void readXmlOrLines(const QString &text, TExchangeImport &import)
{
    const bool read = readTwice(
        [&](const TCookMLRecipeSink &take) { return ReadCookMLDocument(text, take, import); },
        import);
    if (!read)
        readLines(text, import);
}

// A text the XML reader takes as it is, whatever encoding it declares.
QString readCookMLString(const QString &text, TExchangeImport &import)
{
    if (text.size() > MaxCookMLCharacters)
        return sizeRefusal();
    const TXmlMarkupSurvey survey = SurveyXmlMarkup(text);
    if (QString refusal = cookMLRefusal(survey); !refusal.isEmpty())
        return refusal;
    if (survey.EndsInsideMarkup)
        readLines(text, import);
    else
        readXmlOrLines(text, import);
    return {};
}

}

QString ReadCookMLFile(const QByteArray &bytes, TExchangeImport &import)
{
    if (bytes.size() > MaxCookMLCharacters)
        return sizeRefusal();
    const TCookMLDecoding decoding = DecodeCookMLBytes(bytes);
    if (decoding.Kind == TCookMLDecoding::TKind::Refused)
        return decoding.Reason;
    if (decoding.Kind == TCookMLDecoding::TKind::Text)
        return readCookMLString(decoding.Text, import);
    const TXmlMarkupSurvey survey = SurveyXmlMarkup(bytes);
    if (QString refusal = cookMLRefusal(survey); !refusal.isEmpty())
        return refusal;
    const auto readPlain = [&](const TCookMLRecipeSink &take) { return ReadPlainCookMLDocument(bytes, take, import); };
    if (!survey.EndsInsideMarkup && readTwice(readPlain, import))
        return {};
    // The XML reader gets only text decoded here: given bytes, it would take
    // their encoding from its own reading of the declaration. Bytes that are
    // no UTF-8, or end inside markup, are no well-formed document in UTF-8
    // either.
    const QString text = ExchangeBytesToText(bytes);
    if (survey.EndsInsideMarkup || !bytes.isValidUtf8())
        readLines(text, import);
    else
        readXmlOrLines(text, import);
    return {};
}

QString ReadCookMLText(const QStringList &lines, TExchangeImport &import)
{
    return readCookMLString(lines.join(QLatin1Char('\n')), import);
}
