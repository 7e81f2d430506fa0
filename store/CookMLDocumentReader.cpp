#include "CookML.h"

#include "store/CookMLRecipe.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"

#include <QXmlStreamReader>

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
bool is(QStringView name, const char *tag)
{
    return name.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

class TDocumentReader
{
public:
    TDocumentReader(QXmlStreamReader &xml, QList<TCookMLRecipe> &recipes) : m_xml(xml), m_recipes(recipes) {}

    void startElement()
    {
        const QStringView name = m_xml.name();
        if (is(name, "recipe")) {
            m_recipes.append(TCookMLRecipe());
            m_recipe = &m_recipes.last();
            m_ingredient = nullptr;
            return;
        }
        if (!m_recipe)
            return;
        if (is(name, "head"))
            readHead();
        else if (is(name, "part"))
            m_partTitle = attribute(u"title");
        else if (is(name, "ingredient"))
            readIngredient();
        else if (is(name, "preparation"))
            m_inPreparation = true;
        else
            readTextElement(name);
    }

    void endElement()
    {
        const QStringView name = m_xml.name();
        if (is(name, "recipe"))
            m_recipe = nullptr;
        else if (is(name, "head"))
            m_inHead = false;
        else if (is(name, "part"))
            m_partTitle.clear();
        else if (is(name, "preparation"))
            m_inPreparation = false;
    }

private:
    static QString attribute(const QXmlStreamAttributes &attributes, QStringView name)
    {
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name().compare(name, Qt::CaseInsensitive) == 0)
                return attribute.value().toString();
        }
        return {};
    }

    QString attribute(QStringView name) const { return attribute(m_xml.attributes(), name); }

    QString text() { return m_xml.readElementText(QXmlStreamReader::IncludeChildElements); }

    void readHead()
    {
        m_inHead = true;
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            const QStringView name = attribute.name();
            if (name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0) {
                if (!attribute.value().isEmpty())
                    m_recipe->Title = attribute.value().toString();
            } else {
                m_recipe->AddHeadAttribute(name, attribute.value().toString());
            }
        }
    }

    void readIngredient()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (TCookMLIngredient *ingredient =
                m_recipe->AddIngredient(attribute(attributes, u"qty"), attribute(attributes, u"unit"),
                                        attribute(attributes, u"item"), m_partTitle))
            m_ingredient = ingredient;
    }

    void readTextElement(QStringView name)
    {
        if (m_inHead) {
            if (is(name, "cat")) {
                m_recipe->Categories.append(text());
            } else if (is(name, "hint")) {
                m_recipe->Hint = text().trimmed();
            } else if (is(name, "sourceline")) {
                m_recipe->SourceLines.append(text().trimmed());
            } else if (is(name, "picbin")) {
                const QString format = attribute(u"format");
                m_recipe->Pictures.append({format, text().trimmed()});
            }
        } else if (is(name, "inote") && m_ingredient) {
            m_ingredient->Notes.append(joinedText(text()));
        } else if (is(name, "text") && m_inPreparation) {
            m_recipe->AddPreparation(joinedText(text()));
        }
    }

    QXmlStreamReader &m_xml;
    QList<TCookMLRecipe> &m_recipes;
    TCookMLRecipe *m_recipe = nullptr;
    TCookMLIngredient *m_ingredient = nullptr;
    QString m_partTitle;
    bool m_inHead = false;
    bool m_inPreparation = false;
};

}

bool ReadCookMLDocument(QXmlStreamReader &xml, QList<TCookMLRecipe> &recipes, TExchangeImport &import)
{
    TDocumentReader reader(xml, recipes);
    qint64 linesRead = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            reader.startElement();
            break;
        case QXmlStreamReader::EndElement:
            reader.endElement();
            break;
        default:
            break;
        }
        for (; linesRead < xml.lineNumber(); ++linesRead)
            import.LineRead(int(linesRead));
    }
    return !xml.hasError();
}

namespace {

// The document as XML when it is well-formed, else line by line.
template<typename Lines>
void readCookML(QXmlStreamReader &xml, Lines lines, TExchangeImport &import)
{
    QList<TCookMLRecipe> recipes;
    if (!ReadCookMLDocument(xml, recipes, import)) {
        recipes.clear();
        ReadCookMLLines(lines(), recipes, import);
    }
    for (const TCookMLRecipe &recipe : recipes)
        AddCookMLRecipe(recipe, import);
}

}

void ReadCookMLFile(const QByteArray &bytes, TExchangeImport &import)
{
    QXmlStreamReader xml(bytes);
    readCookML(xml, [&bytes] { return ExchangeBytesToLines(bytes); }, import);
}

void ReadCookMLText(const QStringList &lines, TExchangeImport &import)
{
    QXmlStreamReader xml(lines.join(QLatin1Char('\n')));
    readCookML(xml, [&lines] { return lines; }, import);
}
