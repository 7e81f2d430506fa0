#pragma once

#include "platform/RichTextMeasure.h"

#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QTextCursor>

#include <vector>

class QTextTable;

// Builds Qt tables from RTF rows: the row definition (\trowd, \cellx, shading,
// borders) and the cell marks (\cell, \row) that arrive while the text is read.
// The table grows with its rows; the columns and the cells of one table are
// bounded, and content beyond them goes into the last cell.
class RtfTableBuilder
{
public:
    static constexpr int MaxColumns = MaxTableColumns;
    static constexpr int MaxCells = 100000;

    explicit RtfTableBuilder(QTextCursor &cursor) : m_cursor(cursor) {}

    [[nodiscard]] bool active() const { return m_table != nullptr; }
    // True between the end of a row and the first content of the next one.
    [[nodiscard]] bool betweenRows() const { return m_table && m_rowClosed; }

    // Puts the cursor into the current cell, making the table or its next row
    // when needed. True when the cursor moved into another cell.
    bool enterCell();
    void endCell();
    void endRow(const std::vector<QColor> &colours);
    // Leaves the table, joining the merged cells; the cursor stands in the
    // block after it.
    void leave();

    // A word of the row definition: trowd, cellx, clcbpat, clshdng, trleft, ...
    void definitionWord(QByteArrayView word, int parameter);

private:
    enum class Merge { None, First, Continued };
    struct CellDefinition
    {
        int right = 0;
        int pattern = 0;
        int shading = 0;
        Merge across = Merge::None;
        Merge down = Merge::None;
    };
    struct MergeArea
    {
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
    };
    static constexpr qsizetype MaxMerges = 1000;
    struct RowDefinition
    {
        QList<CellDefinition> cells;
        int left = 0;
        int gap = 0;
        bool borders = false;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    void createTable();
    bool growRows();
    void applyRowDefinition(const std::vector<QColor> &colours);
    void noteMerges();
    void applyMerges();

    QTextCursor &m_cursor;
    QTextTable *m_table = nullptr;
    RowDefinition m_definition;
    CellDefinition m_nextCell;
    bool m_borderPending = false;
    int m_row = 0;
    int m_column = 0;
    int m_cursorColumn = -1;
    bool m_rowClosed = false;
    bool m_formatted = false;
    int m_cells = 0;
    QList<MergeArea> m_merges;
    // Per column: the merge area a cell merged downwards continues, or -1.
    QList<qsizetype> m_openDown;
};
