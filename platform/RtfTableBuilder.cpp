/*
 * Turns the cell and row marks of RTF into a QTextTable filled through the caller's cursor, which
 * the builder holds by reference and moves. The parser feeds row-definition words to
 * definitionWord(), calls enterCell() before content, endCell() at each cell end, endRow() at each
 * row end and leave() when the table ends. Rows and columns are appended as content arrives, up to
 * MaxColumns and MaxCells; merges are only noted row by row and applied in leave(), after the
 * spare rows are removed.
 */
#include "RtfTableBuilder.h"

#include "RtfPicture.h"
#include "platform/RichTextMeasure.h"

#include <QTextTable>

#include <algorithm>

bool RtfTableBuilder::enterCell()
{
    // The first cell of a new table: insertTable leaves the cursor in the table's first cell.
    if (!m_table) {
        createTable();
        return true;
    }
    // Cells are reached from the cursor, which always stands at the end of the
    // cell being filled: the cells after it are still empty and take one
    // position each. Asking the table for a cell would rebuild its grid.
    if (m_rowClosed) {
        m_rowClosed = false;
        // With no spare row left and none that can be added, the content stays in the cell the
        // cursor is in.
        if (m_row + 1 >= m_table->rows() && !growRows()) {
            m_column = m_cursorColumn;
            return false;
        }
        // Skips the empty cells left in the row: with 3 columns and the cursor in column 0, the
        // next row's first cell is 3 positions on; from column 2 it is 1.
        m_cursor.setPosition(m_cursor.position() + (m_table->columns() - m_cursorColumn));
        ++m_row;
        m_column = 0;
        m_cursorColumn = 0;
        return true;
    }
    // Still the cell the cursor stands in, so the cursor does not move.
    if (m_column == m_cursorColumn)
        return false;
    if (m_column >= m_table->columns()) {
        // A new column costs one cell per row; beyond either limit the content falls back into the
        // current cell.
        if (m_table->columns() >= MaxColumns || m_cells + m_table->rows() > MaxCells) {
            m_column = m_cursorColumn;
            return false;
        }
        m_table->appendColumns(1);
        m_cells += m_table->rows();
        m_column = m_table->columns() - 1;
        // A new column shifts the positions, so the cursor is found again from the table.
        m_cursor = m_table->cellAt(m_row, m_column).lastCursorPosition();
    } else {
        // The next empty cell is one position on.
        m_cursor.setPosition(m_cursor.position() + 1);
    }
    m_cursorColumn = m_column;
    return true;
}

bool RtfTableBuilder::growRows()
{
    // Rows are added in growing batches, as Qt rebuilds the table's grid with
    // every addition; leave() removes the rows left over.
    const int columns = m_table->columns();
    // Doubles the rows where the budget allows: 4 rows of 3 columns with 12 cells used add 4 more;
    // near MaxCells only (MaxCells - cells) / columns are added, and 0 fails.
    const int rows = std::min(m_table->rows(), (MaxCells - m_cells) / columns);
    if (rows <= 0)
        return false;
    // The rows go in where the cursor stands when it ends the last cell; it
    // must stay in that cell.
    const int position = m_cursor.position();
    m_table->appendRows(rows);
    m_cursor.setPosition(position);
    m_cells += rows * columns;
    return true;
}

void RtfTableBuilder::createTable()
{
    // One column per defined cell, and at least one even without a definition.
    const int columns = int(std::clamp<qsizetype>(m_definition.cells.size(), 1, MaxColumns));
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setBorder(0);
    m_table = m_cursor.insertTable(1, columns, format);
    // m_cells counts every cell the table holds, for the MaxCells bound.
    m_cells = columns;
    m_row = 0;
    m_column = 0;
    m_cursorColumn = 0;
    m_rowClosed = false;
    m_formatted = false;
    // Merges and open vertical merges belong to one table and start empty.
    m_merges.clear();
    m_openDown.clear();
}

void RtfTableBuilder::endCell()
{
    // Only counts; enterCell() moves the cursor when the next content arrives.
    ++m_column;
}

void RtfTableBuilder::endRow(const std::vector<QColor> &colours)
{
    if (!m_table)
        return;
    // Shading and merges use the row definition in force when the row ends.
    applyRowDefinition(colours);
    noteMerges();
    m_rowClosed = true;
}

// Records merge areas from the current row's definition. A cell continuing downwards lengthens the
// area still open in its column: an area started in row 2 and continued in row 4 gets 4 - 2 + 1 =
// 3 rows. Any other cell closes its column's open area, and no more than MaxMerges areas are kept.
void RtfTableBuilder::noteMerges()
{
    const int count = std::min(int(m_definition.cells.size()), m_table->columns());
    m_openDown.resize(m_table->columns(), -1);
    for (int i = 0; i < count && m_merges.size() < MaxMerges; ++i) {
        const CellDefinition &cell = m_definition.cells[i];
        if (cell.down == Merge::Continued && m_openDown[i] >= 0) {
            MergeArea &area = m_merges[m_openDown[i]];
            area.rows = m_row - area.row + 1;
            continue;
        }
        m_openDown[i] = -1;
        // A cell continued across belongs to an area started to its left; a cell with no start
        // mark starts nothing.
        if (cell.across == Merge::Continued || (cell.across != Merge::First && cell.down != Merge::First))
            continue;
        MergeArea area{m_row, i, 1, 1};
        // Counts the continued cells that follow a horizontal start, within the defined columns.
        while (cell.across == Merge::First && area.column + area.columns < count
               && m_definition.cells[area.column + area.columns].across == Merge::Continued)
            ++area.columns;
        // A vertical start stays open in this column for the rows below; a horizontal-only area is
        // kept only when it spans more than one cell.
        if (cell.down == Merge::First) {
            m_openDown[i] = m_merges.size();
            m_merges.append(area);
        } else if (area.columns > 1) {
            m_merges.append(area);
        }
    }
}

void RtfTableBuilder::applyMerges()
{
    for (const MergeArea &area : std::as_const(m_merges)) {
        // Only areas that still fit the rows left after leave() trimmed them, and that span more
        // than one cell, are merged.
        if (area.row + area.rows <= m_table->rows() && (area.rows > 1 || area.columns > 1))
            m_table->mergeCells(area.row, area.column, area.rows, area.columns);
    }
    m_merges.clear();
}

void RtfTableBuilder::applyRowDefinition(const std::vector<QColor> &colours)
{
    const int count = std::min(int(m_definition.cells.size()), m_table->columns());
    for (int i = 0; i < count; ++i) {
        const CellDefinition &cell = m_definition.cells[i];
        QColor colour;
        // A pattern index picks an entry of the colour table passed in; otherwise the shading, in
        // hundredths of a percent capped at 10000, darkens white: 2500 gives a grey of 0.75.
        if (cell.pattern > 0 && cell.pattern < int(colours.size()))
            colour = colours[std::size_t(cell.pattern)];
        else if (cell.shading > 0)
            colour = QColor::fromRgbF(1.0 - std::min(cell.shading, 10000) / 10000.0,
                                      1.0 - std::min(cell.shading, 10000) / 10000.0,
                                      1.0 - std::min(cell.shading, 10000) / 10000.0);
        if (!colour.isValid())
            continue;
        // The colour goes into the cell's format as its background.
        QTextTableCell tableCell = m_table->cellAt(m_row, i);
        QTextCharFormat format = tableCell.format();
        format.setBackground(colour);
        tableCell.setFormat(format);
    }
    // Later rows change only shading; column widths, margin, padding, alignment and borders come
    // from the first definition.
    if (m_formatted || m_definition.cells.isEmpty())
        return;

    // The first row with a definition gives the table its columns and look.
    m_formatted = true;
    QTextTableFormat format = m_table->format();
    QList<QTextLength> widths;
    int left = m_definition.left;
    for (const CellDefinition &cell : std::as_const(m_definition.cells)) {
        // Each width is the cell's right edge minus the one before, in pixels and at least 1:
        // trleft 0 with cellx 1440 and 2880 gives two columns of 96 pixels.
        widths.append(QTextLength(QTextLength::FixedLength, RtfPicture::pageLength(cell.right - left, 1.0)));
        left = cell.right;
    }
    // Columns beyond the definition get a default width; a definition with more cells than columns
    // is cut.
    while (widths.size() < m_table->columns())
        widths.append(QTextLength());
    widths.resize(m_table->columns());
    format.setColumnWidthConstraints(widths);
    format.setLeftMargin(RtfPicture::pageLength(m_definition.left, 0.0));
    format.setCellPadding(RtfPicture::pageLength(m_definition.gap, 0.0));
    format.setAlignment(m_definition.alignment);
    if (m_definition.borders) {
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(Qt::black);
    }
    m_table->setFormat(format);
}

void RtfTableBuilder::leave()
{
    if (!m_table)
        return;
    // Rows added ahead by growRows() and never reached are removed before the merges, whose areas
    // are checked against the rows left.
    if (m_table->rows() > m_row + 1)
        m_table->removeRows(m_row + 1, m_table->rows() - m_row - 1);
    applyMerges();
    // The cursor leaves the table for the block after it; m_cursorColumn returns to -1, its value
    // before any table.
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_cursorColumn = -1;
}

void RtfTableBuilder::definitionWord(QByteArrayView word, int parameter)
{
    // Parameters are held to plus or minus 1,000,000 so that later sums and conversions stay
    // small.
    const int value = std::clamp(parameter, -1'000'000, 1'000'000);
    if (word == "trowd") {
        // A new row definition also drops cell properties not yet closed by \cellx.
        m_definition = RowDefinition();
        m_nextCell = CellDefinition();
    } else if (word == "cellx") {
        // Cell properties gather in m_nextCell until \cellx closes the cell with its right edge;
        // cells beyond MaxColumns are dropped but still reset the pending properties.
        if (m_definition.cells.size() < MaxColumns) {
            m_nextCell.right = value;
            m_definition.cells.append(m_nextCell);
        }
        m_nextCell = CellDefinition();
    } else if (word == "clmgf") {
        m_nextCell.across = Merge::First;
    } else if (word == "clmrg") {
        m_nextCell.across = Merge::Continued;
    } else if (word == "clvmgf") {
        m_nextCell.down = Merge::First;
    } else if (word == "clvmrg") {
        m_nextCell.down = Merge::Continued;
    } else if (word == "clcbpat") {
        m_nextCell.pattern = value;
    } else if (word == "clshdng") {
        m_nextCell.shading = value;
    } else if (word == "trleft") {
        m_definition.left = value;
    } else if (word == "trgaph") {
        m_definition.gap = value;
    } else if (word == "trqc") {
        m_definition.alignment = Qt::AlignHCenter;
    } else if (word == "trqr") {
        m_definition.alignment = Qt::AlignRight;
    } else if (word == "brdrnone") {
        m_borderPending = false;
    } else if (word.startsWith("clbrdr") || word.startsWith("trbrdr")) {
        m_borderPending = true;
    } else if (m_borderPending) {
        m_definition.borders = true;
        m_borderPending = false;
    }
}
