#include "CookML.h"

#include "store/CookMLRecipe.h"
#include "store/ExchangeImport.h"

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

class TDocumentReader
{
public:
    TDocumentReader(QXmlStreamReader &xml, QList<TCookMLRecipe> &recipes) : m_xml(xml), m_recipes(recipes) {}

    void startElement()
    {
        const QString name = m_xml.name().toString().toLower();
        if (name == QLatin1String("recipe")) {
            m_recipes.append(TCookMLRecipe());
            m_recipe = &m_recipes.last();
            m_ingredient = nullptr;
            return;
        }
        if (!m_recipe)
            return;
        if (name == QLatin1String("head"))
            readHead();
        else if (name == QLatin1String("part"))
            m_partTitle = attribute(u"title");
        else if (name == QLatin1String("ingredient"))
            readIngredient();
        else if (name == QLatin1String("preparation"))
            m_inPreparation = true;
        else
            readTextElement(name);
    }

    void endElement()
    {
        const QString name = m_xml.name().toString().toLower();
        if (name == QLatin1String("recipe"))
            m_recipe = nullptr;
        else if (name == QLatin1String("head"))
            m_inHead = false;
        else if (name == QLatin1String("part"))
            m_partTitle.clear();
        else if (name == QLatin1String("preparation"))
            m_inPreparation = false;
    }

private:
    QString attribute(QStringView name) const
    {
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            if (attribute.name().compare(name, Qt::CaseInsensitive) == 0)
                return attribute.value().toString();
        }
        return {};
    }

    QString text() { return m_xml.readElementText(QXmlStreamReader::IncludeChildElements); }

    void readHead()
    {
        m_inHead = true;
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            const QString name = attribute.name().toString();
            const QString value = attribute.value().toString();
            if (name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0 && !value.isEmpty())
                m_recipe->Title = value;
            m_recipe->HeadAttributes.append({name, value});
        }
    }

    void readIngredient()
    {
        const QString item = attribute(u"item");
        if (item.isEmpty())
            return;
        m_recipe->Ingredients.append({attribute(u"qty"), attribute(u"unit"), item, m_partTitle, {}});
        m_ingredient = &m_recipe->Ingredients.last();
    }

    void readTextElement(const QString &name)
    {
        if (m_inHead) {
            if (name == QLatin1String("cat"))
                m_recipe->Categories.append(text());
            else if (name == QLatin1String("hint"))
                m_recipe->Hint = text().trimmed();
            else if (name == QLatin1String("sourceline"))
                m_recipe->SourceLines.append(text().trimmed());
            else if (name == QLatin1String("picbin")) {
                const QString format = attribute(u"format");
                m_recipe->Pictures.append({format, text().trimmed()});
            }
        } else if (name == QLatin1String("inote") && m_ingredient) {
            m_ingredient->Notes.append(joinedText(text()));
        } else if (name == QLatin1String("text") && m_inPreparation) {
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
void readCookML(QXmlStreamReader &xml, const QStringList &lines, TExchangeImport &import)
{
    QList<TCookMLRecipe> recipes;
    if (!ReadCookMLDocument(xml, recipes, import)) {
        recipes.clear();
        ReadCookMLLines(lines, recipes, import);
    }
    for (const TCookMLRecipe &recipe : recipes)
        AddCookMLRecipe(recipe, import);
}

}

void ReadCookMLFile(const QByteArray &bytes, const QStringList &lines, TExchangeImport &import)
{
    QXmlStreamReader xml(bytes);
    readCookML(xml, lines, import);
}

void ReadCookMLText(const QStringList &lines, TExchangeImport &import)
{
    QXmlStreamReader xml(lines.join(QLatin1Char('\n')));
    readCookML(xml, lines, import);
}
