#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

class QXmlStreamReader;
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

// The recipes of a well-formed document; false, with the list left partly
// filled, when the document is not well-formed. Both readers end, answering
// true, once the import stopped at its cap on recipes or ingredients.
bool ReadCookMLDocument(QXmlStreamReader &xml, QList<TCookMLRecipe> &recipes, TExchangeImport &import);
// The same for a document in plain UTF-8 XML, many times faster; false, with
// the list left partly filled, for anything else (see TXmlScanner).
bool ReadPlainCookMLDocument(const QByteArray &bytes, QList<TCookMLRecipe> &recipes, TExchangeImport &import);
// The recipes of a document read line by line; lines end at CR, LF or CR LF.
// Reading ends once the import stopped at its cap on recipes or ingredients.
void ReadCookMLLines(const QString &text, QList<TCookMLRecipe> &recipes, TExchangeImport &import);

// False, stopping the import, once the recipes collected pass the cap on
// recipes or the last of them the cap on ingredients.
[[nodiscard]] bool TakesCookMLRecipes(const QList<TCookMLRecipe> &recipes, TExchangeImport &import);

// Makes the recipe in the import's target list.
void AddCookMLRecipe(const TCookMLRecipe &source, TExchangeImport &import);
