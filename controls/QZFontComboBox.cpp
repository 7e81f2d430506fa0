/*
 * Fills a combo box with the installed families that pass m_fontMask, sorted with SortNames, and
 * draws each row through its own delegate. m_fontName holds the name the caller set or the user
 * picked. fillList and selectFontName change the current index with signals blocked, and change()
 * is the one place that updates m_fontName and emits OnChange. m_lastIndex lets selectFontName
 * emit OnChange only when the selected index really moved.
 */
#include "QZFontComboBox.h"

#include "util/NameOrder.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Side of the outline mark in pixels. sizeHint always reserves it plus 4, whether or not a row
// shows the mark.
constexpr int SymbolSize = 10;

// The mark of outline fonts: a small "T" on a blue square, drawn here.
void drawOutlineSymbol(QPainter &painter, QPoint topLeft)
{
    const QRect box(topLeft, QSize(SymbolSize, SymbolSize));
    painter.fillRect(box, QColor(0x30, 0x50, 0xA0));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(box.left() + 2, box.top() + 2, box.right() - 1, box.top() + 2);
    painter.drawLine(box.center().x() + 1, box.top() + 2, box.center().x() + 1, box.bottom() - 1);
}

class FontItemDelegate : public QStyledItemDelegate {
public:
    explicit FontItemDelegate(TQZFontComboBox *box)
        : QStyledItemDelegate(box)
        , m_box(box)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style's height is ignored: every row is ItemHeight(), twice DisplayFontSize, so 20
        // for the default of 10.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + SymbolSize + 4, m_box->ItemHeight());
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette &palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        const QString family = index.data().toString();
        int x = option.rect.left() + 2;
        // A drawn mark moves the text right by SymbolSize + 2.
        if (m_box->ShowTTSymbol() && TQZFontComboBox::IsOutlineFont(family)) {
            drawOutlineSymbol(*painter, QPoint(x, option.rect.center().y() - SymbolSize / 2));
            x += SymbolSize + 2;
        }
        QFont font = m_box->font();
        // With UseItemFont each row is drawn in its own family at normal weight but keeps the
        // combo's point size.
        if (m_box->UseItemFont()) {
            font.setFamily(family);
            font.setWeight(QFont::Normal);
        }
        painter->setFont(font);
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QRect textRect(x + 2, option.rect.top(), option.rect.right() - x - 2, option.rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, family);
    }

private:
    TQZFontComboBox *m_box;
};

}

TQZFontComboBox::TQZFontComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // The delegate is parented to the combo, so it is deleted with it.
    setItemDelegate(new FontItemDelegate(this));
    setMaxVisibleItems(16);
    SetDisplayFontSize(m_displayFontSize);
    connect(this, &QComboBox::currentIndexChanged, this, &TQZFontComboBox::change);
    fillList();
    // The list is filled with signals blocked and nothing selected. Then m_fontName is selected,
    // or the first family when it is not installed, which emits OnChange once if any family
    // exists.
    selectFontName();
}

bool TQZFontComboBox::IsOutlineFont(const QString &family)
{
    // Scalable but not bitmap-scalable counts as an outline font, the fmTrueType kind of the mask.
    return QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family);
}

bool TQZFontComboBox::FontPasses(const QString &family, TFontMasks mask)
{
    const bool outline = IsOutlineFont(family);
    const bool fixed = QFontDatabase::isFixedPitch(family);
    // Each property of a family must be allowed. A fixed-pitch outline font needs both fmTrueType
    // and fmFixedPitch, and a proportional font needs fmVariablePitch. An empty mask rejects every
    // family.
    if (outline && !mask.testFlag(TFontMask::fmTrueType))
        return false;
    if (!outline && !mask.testFlag(TFontMask::fmNoTrueType))
        return false;
    if (fixed && !mask.testFlag(TFontMask::fmFixedPitch))
        return false;
    return fixed || mask.testFlag(TFontMask::fmVariablePitch);
}

void TQZFontComboBox::fillList()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (family != QStringLiteral("Default") && !QFontDatabase::isPrivateFamily(family)
            && FontPasses(family, m_fontMask))
            families.append(family);
    }
    SortNames(families);
    // Blocking keeps clear, addItems and setCurrentIndex(-1) from running change() on a half-built
    // list. Setting m_lastIndex to -1 makes the next selectFontName emit for any real selection.
    const QSignalBlocker blocker(this);
    clear();
    addItems(families);
    m_lastIndex = -1;
    setCurrentIndex(-1);
}

void TQZFontComboBox::selectFontName()
{
    // An exact, case-sensitive match. A miss (-1) becomes index 0, and change() then replaces
    // m_fontName with that first family; an empty list gives -1.
    const int found = findText(m_fontName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    const int index = count() == 0 ? -1 : std::max(found, 0);
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    // change() is called by hand because the blocker swallowed currentIndexChanged. It runs only
    // when the index moved, so SetFontName with the name already selected stays silent.
    if (index >= 0 && index != m_lastIndex)
        change();
    m_lastIndex = index;
}

void TQZFontComboBox::change()
{
    // Runs for picks in the list and from selectFontName. At index -1 the old name is kept, but
    // OnChange is still emitted.
    m_lastIndex = currentIndex();
    if (m_lastIndex >= 0)
        m_fontName = itemText(m_lastIndex);
    Q_EMIT OnChange();
}

void TQZFontComboBox::SetFontName(const QString &value)
{
    m_fontName = value;
    selectFontName();
}

void TQZFontComboBox::SetFontMask(TFontMasks value)
{
    m_fontMask = value;
    fillList();
    selectFontName();
}

void TQZFontComboBox::SetDisplayFontName(const QString &value)
{
    QFont font = this->font();
    font.setFamily(value);
    setFont(font);
    update();
}

void TQZFontComboBox::SetDisplayFontSize(int value)
{
    // Kept at 1 or more, so ItemHeight is never below 2.
    m_displayFontSize = std::max(value, 1);
    QFont font = this->font();
    font.setPointSize(m_displayFontSize);
    setFont(font);
    update();
}

void TQZFontComboBox::SetShowTTSymbol(bool value)
{
    m_showTTSymbol = value;
    update();
}

void TQZFontComboBox::SetUseItemFont(bool value)
{
    m_useItemFont = value;
    update();
}
