#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

class TExchangeImport;
class TPicturesLeftOut;
class TRecipe;
class TXmlTextWriter;

// CookML, the XML recipe exchange format: one document of recipes, written one
// element per line.

void WriteCookMLStart(TXmlTextWriter &text);
// The recipe's main picture is written as a JPEG of quality 80, its kept
// JPEG bytes as they are; one that cannot be written is named in leftOut.
void WriteCookMLRecipe(TXmlTextWriter &text, const TRecipe &recipe, TPicturesLeftOut &leftOut);
void WriteCookMLEnd(TXmlTextWriter &text);

// A well-formed document is read as XML: from the file's bytes, so that its
// declared encoding counts, or from lines that arrived as text. Anything else
// is read line by line, each element on a line of its own, as old writers
// that did not escape their texts produced it; there a line other than a
// picture's is capped as in the other exchange texts. A document that
// declares entities, has an element with hundreds of attributes, nests
// hundreds of levels deep, is larger than 256 MB or whose encoding cannot be
// read as it declares is not read: the German reason is returned, else an
// empty text.
QString ReadCookMLFile(const QByteArray &bytes, TExchangeImport &import);
QString ReadCookMLText(const QStringList &lines, TExchangeImport &import);

// "2008-03-15T14:05:09"; empty for a value of 0 or less.
[[nodiscard]] QString FormatISODateTime(double dateTime);
// "YYYY-MM-DD" with an optional "Thh:nn:ss" (two-digit years up to 80 are 20xx);
// -50000 for an empty text or a date that does not exist.
[[nodiscard]] double ParseISODateTime(QStringView text);

// The five XML entities and numeric character references; anything else unchanged.
[[nodiscard]] QString DecodeXmlEntities(QStringView text);
