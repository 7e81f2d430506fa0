/*
 * Walks the document's frames in order to build its plain text, appending to one shared list of
 * lines: a paragraph gives a line, a table gives a line per row, and a frame inside a cell is
 * flattened into that cell. cellText calls back into appendFrame, so nesting at any depth ends in
 * the same list.
 */
#include "platform/DocumentText.h"

#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// As QTextDocument::toPlainText() gives a paragraph, without the picture placeholders.
QString blockText(const QTextBlock &block)
{
    QString text = block.text();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Declared ahead because cellText and appendFrame call each other for frames inside table cells.
void appendFrame(const QTextFrame &frame, QStringList &lines);

// A cell's paragraphs joined by blanks, so that the row stays one line.
QString cellText(const QTextTableCell &cell)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            parts << blockText(it.currentBlock()).trimmed();
        else if (const QTextFrame *inner = it.currentFrame()) {
            QStringList innerLines;
            appendFrame(*inner, innerLines);
            parts << innerLines.join(QLatin1Char(' ')).trimmed();
        }
    }
    // Parts that trimmed to nothing, such as a paragraph holding only a picture, are dropped so
    // that no runs of blanks appear in the cell.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

void appendTable(const QTextTable &table, QStringList &lines)
{
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A merged cell counts once, where it starts.
            if (cell.row() == row && cell.column() == column)
                cells << cellText(cell);
        }
        // Only trailing empty cells go; empty cells between filled ones stay so later cells keep
        // their column: "a", "", "b", "" give "a\t\tb".
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        lines << cells.join(QLatin1Char('\t'));
    }
}

void appendFrame(const QTextFrame &frame, QStringList &lines)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                appendTable(*table, lines);
            else
                appendFrame(*child, lines);
        } else if (it.currentBlock().isValid()) {
            lines << blockText(it.currentBlock());
        }
    }
}

}

QString DocumentPlainText(const QTextDocument &document)
{
    QStringList lines;
    appendFrame(*document.rootFrame(), lines);
    return lines.join(QLatin1Char('\n'));
}
