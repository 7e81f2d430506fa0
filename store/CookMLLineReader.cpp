#include "CookML.h"

#include "store/CookMLRecipe.h"
#include "store/ExchangeImport.h"

// The reader for documents that are not well-formed: elements are recognised
// by the tag name at the start of a line, and attribute values and element
// texts are taken from that same line.

namespace {

enum class Section { None, Head, Parts, Preparation };

// The text after the first "<" up to the next blank or ">".
QStringView tagName(QStringView line)
{
    const qsizetype open = line.indexOf(QLatin1Char('<'));
    if (open < 0)
        return {};
    qsizetype end = open + 1;
    while (end < line.size() && line.at(end) != QLatin1Char(' ') && line.at(end) != QLatin1Char('>'))
        ++end;
    return line.mid(open + 1, end - open - 1);
}

// The value between the double quotes after name=; empty when the line has none.
QString attributeValue(QStringView line, QStringView name)
{
    const QString key = name.toString() + QStringLiteral("=\"");
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype start = at + key.size();
    const qsizetype end = line.indexOf(QLatin1Char('"'), start);
    return DecodeXmlEntities(end < 0 ? line.mid(start) : line.mid(start, end - start));
}

// Calls take with the word before every =" of the line, in one pass: a line
// of thousands of attributes costs no more than its length.
template<typename Take>
void forEachAttributeName(QStringView line, Take take)
{
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line.at(i) == QLatin1Char(' '))
            wordStart = i + 1;
        else if (line.at(i) == QLatin1Char('=') && line.at(i + 1) == QLatin1Char('"'))
            take(line.mid(wordStart, i - wordStart).trimmed());
    }
}

// The text between the first ">" and the next "<"; a line without ">" is all text.
QString elementText(QStringView line)
{
    const qsizetype open = line.indexOf(QLatin1Char('>'));
    if (open < 0)
        return DecodeXmlEntities(line.trimmed());
    const qsizetype close = line.indexOf(QLatin1Char('<'), open + 1);
    const QStringView text = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
    return DecodeXmlEntities(text.trimmed());
}

class TLineReader
{
public:
    explicit TLineReader(TCookMLReading &reading) : m_reading(reading) {}

    void read(QStringView line)
    {
        const QString lower = line.toString().toLower();
        if (lower.contains(QLatin1String("<recipe lang="))) {
            m_recipe = &m_reading.StartRecipe();
            m_section = Section::None;
            m_partTitle.clear();
            m_ingredient = nullptr;
        }
        if (!m_recipe)
            return;
        const QStringView trimmed = QStringView(lower).trimmed();
        if (trimmed == QLatin1String("</recipe>")) {
            m_reading.EndRecipe();
            m_recipe = nullptr;
            m_ingredient = nullptr;
            return;
        }
        if (lower.contains(QLatin1String("<head title=")))
            m_section = Section::Head;
        else if (lower.contains(QLatin1String("<part")))
            m_section = Section::Parts;
        else if (trimmed == QLatin1String("<preparation>"))
            m_section = Section::Preparation;
        else if (trimmed == QLatin1String("</head>") || trimmed == QLatin1String("</preparation>"))
            m_section = Section::None;

        const QStringView tag = tagName(lower);
        switch (m_section) {
        case Section::Head:
            readHead(line, tag);
            break;
        case Section::Parts:
            readPart(line, tag);
            break;
        case Section::Preparation:
            m_recipe->AddPreparation(elementText(line));
            break;
        case Section::None:
            break;
        }
    }

private:
    void readHead(QStringView line, QStringView tag)
    {
        if (tag == QLatin1String("head")) {
            if (const QString title = attributeValue(line, u"title"); !title.isEmpty())
                m_recipe->Title = title;
        }
        // Each attribute the recipe reads is taken once per line, with the
        // value of its first occurrence: a line repeating one thousands of
        // times is read in a few passes.
        QStringList taken;
        forEachAttributeName(line, [&](QStringView name) {
            if (!TCookMLRecipe::ReadsHeadAttribute(name) || taken.contains(name, Qt::CaseInsensitive))
                return;
            taken.append(name.toString());
            m_recipe->AddHeadAttribute(name, attributeValue(line, name));
        });
        if (tag == QLatin1String("sourceline"))
            m_recipe->SourceLines.append(elementText(line));
        else if (tag == QLatin1String("hint"))
            m_recipe->Hints.append(elementText(line));
        else if (tag == QLatin1String("picbin"))
            m_recipe->Pictures.append({attributeValue(line, u"format"), elementText(line)});
        else if (tag == QLatin1String("cat"))
            m_recipe->Categories.append(elementText(line));
    }

    void readPart(QStringView line, QStringView tag)
    {
        if (tag == QLatin1String("part")) {
            m_partTitle = attributeValue(line, u"title");
        } else if (tag == QLatin1String("ingredient")) {
            if (TCookMLIngredient *ingredient =
                    m_recipe->AddIngredient(attributeValue(line, u"qty"), attributeValue(line, u"unit"),
                                            attributeValue(line, u"item"), m_partTitle))
                m_ingredient = ingredient;
        } else if (tag == QLatin1String("inote") && m_ingredient) {
            m_ingredient->Notes.append(elementText(line));
        }
    }

    TCookMLReading &m_reading;
    TCookMLRecipe *m_recipe = nullptr;
    Section m_section = Section::None;
    QString m_partTitle;
    TCookMLIngredient *m_ingredient = nullptr;
};

}

void ReadCookMLLines(const QString &text, const TCookMLRecipeSink &take, TExchangeImport &import)
{
    TCookMLReading reading(take, import);
    TLineReader reader(reading);
    TCookMLLineCounter lines(import);
    QString withBlanks;
    qint64 index = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        QStringView line = QStringView(text).mid(start, end - start);
        // A tab reads as a blank, as in the other exchange texts.
        if (line.contains(QLatin1Char('\t'))) {
            withBlanks = line.toString().replace(QLatin1Char('\t'), QLatin1Char(' '));
            line = withBlanks;
        }
        lines.ReachedLine(++index);
        // A picture's Base64 text stands on one line, as long as the picture
        // is; every other line is capped as in the other exchange texts.
        if (line.size() > TExchangeImport::MaxLineLength
            && tagName(line).compare(QLatin1StringView("picbin"), Qt::CaseInsensitive) != 0 && !import.TakesLine(line))
            return;
        reader.read(line);
        if (!reading.GoesOn())
            return;
        if (end + 1 < text.size() && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    reading.EndRecipe();
}
