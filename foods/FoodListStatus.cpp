// The food table window's status bar: the count with the filter sign, the
// used-up sign, the clipboard's state and the hints. Each panel's hint is its
// status tip, shown in panel 3 while the mouse is over that panel.
#include "controls/PlainText.h"
#include "foods/FoodListDlg.h"

#include "controls/StatusHints.h"
#include "foods/ClickLabel.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/slots/FoodSlots.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>


namespace {

// Makes a framed label named after its panel index, with the hint as its status tip. The bar is
// its parent, and the caller places it.
QLabel *textPanel(QStatusBar *bar, int index, int width, const QString &hint)
{
    auto *panel = new TPlainLabel(bar);
    panel->setObjectName(QStringLiteral("statusPanel%1").arg(index));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStatusTip(hint);
    panel->setMinimumWidth(width);
    return panel;
}

} // namespace

// m_panels holds count, stock sign, clipboard and hints in that order, matching the indexes in
// their object names. The count label shares a framed box with the filter sign.
void TFoodListDlg::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    const QString countHint = QStringLiteral("Anzahl angezeigter und in der Datenbank gespeicherter Lebensmittel");
    auto *countBox = new QFrame(bar);
    countBox->setFrameShape(QFrame::StyledPanel);
    countBox->setMinimumWidth(180);
    countBox->setStatusTip(countHint);
    auto *countLayout = new QHBoxLayout(countBox);
    countLayout->setContentsMargins(2, 0, 2, 0);
    countLayout->setSpacing(2);
    m_filterSign = new TPlainLabel(countBox);
    m_filterSign->setObjectName(QStringLiteral("filterSign"));
    m_filterSign->setStatusTip(countHint);
    // With no status images the filter sign has no picture and shows nothing even when made
    // visible.
    if (!m_data.ILStatusBar().isEmpty())
        m_filterSign->setPixmap(QPixmap::fromImage(m_data.ILStatusBar().at(0)));
    m_filterSign->hide();
    QLabel *count = textPanel(bar, 0, 0, countHint);
    // The surrounding box already draws the frame, so the count label is left unframed.
    count->setFrameShape(QFrame::NoFrame);
    countLayout->addWidget(m_filterSign);
    countLayout->addWidget(count, 1);
    bar->addWidget(countBox);
    auto *stock = new TClickLabel(bar);
    stock->setObjectName(QStringLiteral("statusPanel1"));
    stock->setFrameShape(QFrame::StyledPanel);
    stock->setFixedWidth(22);
    stock->Clicked = [this] {
        // A click does something only while the sign is shown and the slot has a handler.
        if (StockSignShown() && FoodSlots().ShowEmptyStocks)
            FoodSlots().ShowEmptyStocks();
    };
    m_stockSign = stock;
    bar->addWidget(stock);
    QLabel *clipboard = textPanel(bar, 2, 180, QStringLiteral("Aktueller Inhalt der Programm-Zwischenablage"));
    bar->addWidget(clipboard);
    QLabel *hints = textPanel(bar, 3, 50, QStringLiteral("Hinweise zum Fensterelement unter dem Mauszeiger"));
    bar->addWidget(hints, 1);
    // SetStatusText and StatusText index this array, so the order sets the panel numbers 0 to 3.
    m_panels = {count, stock, clipboard, hints};
    TStatusHints::Register(this, hints);
    RepaintStatusBar();
}

bool TFoodListDlg::StockSignShown() const
{
    return Settings.ManageFoodStocks && m_data.StockList().Count() > 0;
}

void TFoodListDlg::RepaintStatusBar()
{
    const bool stockSign = StockSignShown();
    // The sign needs the second status image; without it the pixmap is cleared even though the tip
    // and cursor still follow stockSign.
    if (stockSign && m_data.ILStatusBar().size() > 1)
        m_stockSign->setPixmap(QPixmap::fromImage(m_data.ILStatusBar().at(1)));
    else
        m_stockSign->setPixmap({});
    m_stockSign->setStatusTip(stockSign ? QStringLiteral("Einige Vorräte sind aufgebraucht - für Anzeige klicken")
                                        : QString());
    m_stockSign->setCursor(stockSign ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateCountPanel();
}

void TFoodListDlg::updateCountPanel()
{
    const int shown = ShownCount();
    const int total = m_data.Foods().Count();
    m_panels[0]->setText(QStringLiteral("%1 von %2 Lebensmitteln").arg(shown).arg(total));
    // The filter sign shows whenever the counts differ, for example "120 von 350". That happens
    // under a filter and in search-result mode alike.
    m_filterSign->setVisible(shown != total);
}

void TFoodListDlg::SetStatusText(int panel, const QString &text)
{
    // Panel numbers outside 0 to StatusPanelCount - 1 are ignored here, and StatusText gives an
    // empty string for them.
    if (panel >= 0 && panel < StatusPanelCount)
        m_panels[std::size_t(panel)]->setText(text);
}

QString TFoodListDlg::StatusText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}
