#include "foods/FoodValueDelegate.h"

#include "foods/FoodValueGridModel.h"

#include "controls/EnhancedEdit.h"
#include "controls/RefusalNotice.h"
#include "util/TextRoutines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <limits>

namespace {

constexpr int TextInset = 2;
constexpr int ArrowSize = 7;

void drawCellText(QPainter *painter, const QRect &cell, const QString &text, Qt::Alignment alignment)
{
    const QRect area = cell.adjusted(TextInset, 0, -TextInset, 0);
    painter->drawText(area, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

} // namespace

void TFoodValueDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    switch (index.column()) {
    case TFoodValueGridModel::TitleColumn:
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        painter->setPen(option.palette.color(QPalette::ButtonText));
        drawCellText(painter, option.rect, text, Qt::AlignLeft);
        break;
    case TFoodValueGridModel::ValueColumn: {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        drawCellText(painter, option.rect, text, Qt::AlignRight);
        break;
    }
    default:
        paintUnitButton(painter, option, text);
        break;
    }
    painter->restore();
}

// A push button face with the unit at its left and a small drop-down arrow at its right edge.
void TFoodValueDelegate::paintUnitButton(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QString &text) const
{
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(0, 1, 0, -1);
    button.palette = option.palette;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, option.widget);

    painter->setPen(option.palette.color(QPalette::ButtonText));
    drawCellText(painter, button.rect.adjusted(0, 0, -ArrowSize, 0), text, Qt::AlignLeft);
    QStyleOption arrow;
    arrow.rect = QRect(button.rect.right() - TextInset - ArrowSize + 1,
                       button.rect.center().y() - ArrowSize / 2, ArrowSize, ArrowSize);
    arrow.palette = option.palette;
    arrow.state = QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

QWidget *TFoodValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("valueEditor"));
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor->setFrame(false);
    m_editor = editor;
    m_editorIndex = index;
    return editor;
}

void TFoodValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // What the user typed stays in the editor; only an untouched one follows the value.
    if (!line || line->isModified())
        return;
    line->setText(index.data(Qt::EditRole).toString());
}

void TFoodValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    // The view writes the editor back as the cursor or the focus leaves it and
    // closes it then: a refused text is told once and the value stays.
    if (editor == m_editor.data() && !CommitEditor())
        m_editor->setModified(false);
}

bool TFoodValueDelegate::CommitEditor() const
{
    // An untouched editor shows the rounded value, which must not replace the stored one.
    if (!m_editor || !m_editorIndex.isValid() || !m_editor->isModified())
        return true;
    auto *grid = qobject_cast<TFoodValueGridModel *>(const_cast<QAbstractItemModel *>(m_editorIndex.model()));
    if (!grid)
        return true;
    const int row = m_editorIndex.row();
    const std::optional<double> typed = typedValue();
    if (!typed) {
        const double number = ReadTypedNumber(m_editor->text()).value_or(std::numeric_limits<double>::quiet_NaN());
        TellRefusal(*m_editor, NumberRefusal(number, grid->RowRange(row)));
        return false;
    }
    m_editor->setModified(false);
    grid->SetTypedValue(row, *typed);
    return true;
}

std::optional<double> TFoodValueDelegate::typedValue() const
{
    const auto *grid = qobject_cast<const TFoodValueGridModel *>(m_editorIndex.model());
    const std::optional<double> typed = ReadTypedNumber(m_editor->text());
    if (!grid || !typed || !TypedNumberFits(*typed, grid->RowRange(m_editorIndex.row())))
        return std::nullopt;
    return typed;
}

bool TFoodValueDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (FocusLossKeepsCellOpen(editor, *event))
        return false;
    // An editor being destroyed is no line edit any more and has nothing to keep.
    auto *line = event->type() == QEvent::FocusOut ? qobject_cast<QLineEdit *>(editor) : nullptr;
    if (line && line == m_editor && line->isModified() && !typedValue()) {
        // A slip stays for mending: silently while another window has the
        // keyboard, told when the focus went to a button or field of the window.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        if (FocusLeavesWithinWindow(*event)) {
            (void)CommitEditor();
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        // Escape goes on to the dialog, which closes, instead of ending the
        // cell edit: the dialog's Abbruch drops what was typed anyway.
        case Qt::Key_Escape:
            return false;
        // A refused text keeps its cell, open with the text for mending.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (editor == m_editor.data() && !CommitEditor())
                return true;
            break;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void TFoodValueDelegate::RefreshEditor() const
{
    if (!m_editor || !m_editorIndex.isValid())
        return;
    m_editor->setText(m_editorIndex.data(Qt::EditRole).toString());
    m_editor->setModified(false);
}
