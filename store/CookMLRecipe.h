#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <utility>

class TExchangeImport;

// What the CookML readers collect of one recipe before it is made; both the
// XML reader and the line reader fill it, and one routine applies the rules.

struct TCookMLIngredient {
    QString Quantity;
    QString Unit;
    QString Item;
    // The title of the part the ingredient stands in.
    QString Part;
    QStringList Notes;

    bool operator==(const TCookMLIngredient &) const = default;
};

struct TCookMLPicture {
    QString Format;
    QString Base64;

    bool operator==(const TCookMLPicture &) const = default;
};

// The head attributes the reader takes over; the others are not kept.
enum class TCookMLHeadAttribute { CreateDate, PreparationTime, CookingTime, Costs, Country, Portions };

struct TCookMLRecipe {
    QString Title;
    // In document order.
    QList<std::pair<TCookMLHeadAttribute, QString>> HeadAttributes;
    QStringList Categories;
    // In document order.
    QStringList Hints;
    QStringList SourceLines;
    QList<TCookMLPicture> Pictures;
    QList<TCookMLIngredient> Ingredients;
    QString Preparation;

    bool operator==(const TCookMLRecipe &) const = default;

    // None for an empty item: such an ingredient is not read.
    TCookMLIngredient *AddIngredient(const QString &quantity, const QString &unit, const QString &item,
                                     const QString &part);
    // Names are compared without case; an attribute that is not read is dropped.
    void AddHeadAttribute(QAnyStringView name, const QString &value);
    [[nodiscard]] static bool ReadsHeadAttribute(QAnyStringView name);
    // Preparation text is joined with one blank.
    void AddPreparation(const QString &text);
};

// Takes each recipe a reader has read whole, in document order.
using TCookMLRecipeSink = std::function<void(const TCookMLRecipe &)>;

// The recipe a reader reads, handed to the sink once it is whole: at its end
// tag, when the next one starts or when the document ends. A reader holds no
// more than this one recipe.
class TCookMLReading
{
public:
    TCookMLReading(const TCookMLRecipeSink &take, TExchangeImport &import);

    // A new recipe; the one before is handed on.
    TCookMLRecipe &StartRecipe();
    // Hands the recipe on; nothing when none is open.
    void EndRecipe();
    // False, stopping the import, once the recipes started pass the cap on
    // recipes or the open one the cap on ingredients; false too once the
    // import stopped.
    [[nodiscard]] bool GoesOn();

private:
    const TCookMLRecipeSink &m_take;
    TExchangeImport &m_import;
    TCookMLRecipe m_recipe;
    bool m_open = false;
    qsizetype m_started = 0;
};

// The import's progress box is moved by the lines a reader passes. A document
// is read twice, so each reading moves it half way.
class TCookMLLineCounter
{
public:
    explicit TCookMLLineCounter(TExchangeImport &import) : m_import(import) {}

    // Every line before line is passed.
    void ReachedLine(qint64 line);

private:
    TExchangeImport &m_import;
    qint64 m_linesRead = 0;
};

// Hands on the recipes of a well-formed document, read with QXmlStreamReader;
// false when the document is not well-formed, some recipes maybe handed on.
// Both readers end, answering true, once the import stopped.
bool ReadCookMLDocument(QStringView text, const TCookMLRecipeSink &take, TExchangeImport &import);
// The same for a document in plain UTF-8 XML, many times faster; false for
// anything else (see TXmlScanner).
bool ReadPlainCookMLDocument(const QByteArray &bytes, const TCookMLRecipeSink &take, TExchangeImport &import);
// The recipes of a document read line by line; lines end at CR, LF or CR LF.
// Reading ends once the import stopped.
void ReadCookMLLines(const QString &text, const TCookMLRecipeSink &take, TExchangeImport &import);

// Makes the recipe in the import's target list.
void AddCookMLRecipe(const TCookMLRecipe &source, TExchangeImport &import);
