#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;
class QTextTable;

// What the RTF tests compare: a document written out as lines of its structure
// and formats, so that two documents compare as documents, not as bytes.
namespace RtfTestSupport {

// One line per block (its table cell, paragraph format and the fragments with
// their effective character formats) and per picture (size and pixels).
[[nodiscard]] QStringList describe(const QTextDocument &document);

// The text of a cell, its paragraphs joined by "\n".
[[nodiscard]] QString cellText(const QTextTable *table, int row, int column);

// The tables of the document in order.
[[nodiscard]] QList<QTextTable *> tables(const QTextDocument &document);

[[nodiscard]] QByteArray readFixture(const QString &name);

}
