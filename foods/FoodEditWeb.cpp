// The food editor's web functions: site searches, the EAN look-up, the source
// mark and product pages dropped as web addresses.

#include "controls/PlainText.h"
#include "foods/FoodEditDlg.h"

#include "controls/DialogButtons.h"
#include "controls/FoodFieldRanges.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/SpeedButton.h"
#include "foods/FoodSearchAddresses.h"
#include "model/Food.h"
#include "model/FoodValues.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"

#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

namespace {

using namespace Qt::Literals::StringLiterals;

// The value of SourceURL that marks data from the nutrition database without an address.
const QString NutritionDatabaseMark = u"@"_s;

// Draws the icon at run time on a 16×16 pixmap filled with transparency, so the corners stay
// see-through on any button. A marked state gets a filled blue disc with a bold white "@"; an
// unmarked state gets only a thin grey ring.
QIcon sourceMarkIcon(bool marked)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (marked) {
        painter.setBrush(QColor(0x20, 0x70, 0xC0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, u"@"_s);
    } else {
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    }
    return QIcon(pixmap);
}

// True only for a key press of Return or the keypad's Enter. The type test comes first because the
// cast to QKeyEvent is valid only for key events.
bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Builds the EAN, source-mark and four site buttons and wires them. Each site button's lambda
// captures its own TOnlineSite by value, so one SearchSite serves all four. The name and EAN edits
// re-run updateWebEnabling on every change, so the buttons follow the typed text.
void TFoodEditDlg::createWebControls()
{
    SBFindEAN = MakeSpeedButton(u"sbFindEAN"_s, u"Suchen"_s, u"Das Lebensmittel über den EAN-Code finden"_s);
    // The source mark gets no caption or tip here; showSourceMark sets its icon and tips from
    // m_sourceURL.
    SBSourceMark = MakeSpeedButton(u"sbSourceMark"_s, QString(), QString());
    SBSourceMark->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SBSourceMark->setAutoRaise(true);
    SBNutritionDatabase = MakeSpeedButton(u"sbNutritionDatabase"_s, u"Nährwertdatenbank"_s,
                                          u"Das Lebensmittel in der Nährwertdatenbank suchen"_s);
    SBShop = MakeSpeedButton(u"sbShop"_s, u"Supermarkt 1"_s,
                             u"Das Lebensmittel im ersten Online-Supermarkt suchen"_s);
    SBSecondShop = MakeSpeedButton(u"sbSecondShop"_s, u"Supermarkt 2"_s,
                                   u"Das Lebensmittel im zweiten Online-Supermarkt suchen"_s);
    SBPriceComparison = MakeSpeedButton(u"sbPriceComparison"_s, u"Preisvergleich"_s,
                                        u"Das Lebensmittel im Preisvergleich suchen"_s);
    // Pairs each site button with its site so the loop below connects all four in one place. A
    // further site would also need adding to the lists in createSiteButtons and updateWebEnabling.
    const std::pair<QToolButton *, TOnlineSite> sites[] = {
        {SBNutritionDatabase, TOnlineSite::NutritionDatabase},
        {SBShop, TOnlineSite::Shop},
        {SBSecondShop, TOnlineSite::SecondShop},
        {SBPriceComparison, TOnlineSite::PriceComparison},
    };
    for (const auto &entry : sites) {
        const TOnlineSite site = entry.second;
        ConnectCheckedCommand(*entry.first, *this, [this, site] { SearchSite(site); });
    }
    ConnectCheckedCommand(*SBFindEAN, *this, [this] { FindEAN(); });
    ConnectCheckedCommand(*SBSourceMark, *this, [this] { ToggleSourceMark(); });
    connect(ComboName, &QComboBox::editTextChanged, this, &TFoodEditDlg::updateWebEnabling);
    connect(EditEAN, &QLineEdit::textChanged, this, &TFoodEditDlg::updateWebEnabling);
}

// Lays the four site buttons in one row in the order listed, with a trailing stretch that keeps
// them at the left. The returned layout has no parent yet, so the caller must place it in a
// layout.
QLayout *TFoodEditDlg::createSiteButtons()
{
    auto *row = new QHBoxLayout;
    for (QToolButton *button : {SBNutritionDatabase, SBShop, SBSecondShop, SBPriceComparison})
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

// The site searches need a food name and the EAN search needs a code. An empty text disables the
// matching buttons, but text made only of spaces counts as present.
void TFoodEditDlg::updateWebEnabling()
{
    const bool named = !ComboName->currentText().isEmpty();
    for (QToolButton *button : {SBNutritionDatabase, SBShop, SBSecondShop, SBPriceComparison})
        button->setEnabled(named);
    SBFindEAN->setEnabled(!EditEAN->text().isEmpty());
}

// Returns without action on an empty name. Otherwise it builds the site's search address from the
// name and, when a dealer other than the combo's first entry is chosen, the dealer's name. An
// empty address opens nothing.
void TFoodEditDlg::SearchSite(TOnlineSite site)
{
    const QString name = ComboName->currentText();
    if (name.isEmpty())
        return;
    const QString address = FoodSearchAddress(site, name, ComboDealer->currentIndex() > 0 ? ComboDealer->currentText()
                                                                                          : QString());
    if (!address.isEmpty())
        PromptService().OpenLink(address);
}

// Asks the data store for the product behind the code. On success the product name, cut to
// TFood::LongTextLength characters, becomes the name combo's edit text, which also re-runs
// updateWebEnabling. On failure an error with the net reason is shown, except when the request was
// cancelled, which stays silent.
void TFoodEditDlg::FindEAN()
{
    const QString code = EditEAN->text();
    if (code.isEmpty())
        return;
    TItem product;
    if (m_data.GetProductNameByEAN(code, product))
        ComboName->setEditText(product.Name.left(TFood::LongTextLength));
    else if (m_data.NetErrorKind() != Net::NetError::Cancelled)
        PromptService().ShowError(MessageWithReason(
            u"Die Ware zum EAN-Code %1 konnte nicht ermittelt werden"_s.arg(code), m_data.NetErrorText()));
}

// Flips between an empty value and the "@" mark. A stored web address is also non-empty, so
// toggling clears it as well.
void TFoodEditDlg::ToggleSourceMark()
{
    m_sourceURL = m_sourceURL.isEmpty() ? NutritionDatabaseMark : QString();
    showSourceMark();
}

// Any non-empty m_sourceURL, whether the mark or a real address, shows the marked icon and the
// database hint. An empty value clears both tips.
void TFoodEditDlg::showSourceMark()
{
    const bool marked = !m_sourceURL.isEmpty();
    SBSourceMark->setIcon(sourceMarkIcon(marked));
    const QString hint = marked ? u"Die Daten wurden in der Nährwertdatenbank abgefragt"_s : QString();
    SBSourceMark->setToolTip(PlainToolTip(hint));
    SBSourceMark->setStatusTip(hint);
}

// For an address that no known site matches, it returns false with reason untouched and cancelled
// false. For a failed import, it takes reason and cancelled from the store's last net error.
// cancelled is reset first, so no earlier value survives. Except on price-site pages, a negative
// caloric value is raised to 0.
bool TFoodEditDlg::readDroppedPage(const QString &address, TFood &page, QString &reason, bool &cancelled)
{
    cancelled = false;
    const std::optional<TDroppedPage> dropped = ClassifyDroppedAddress(address, TDropSites::All);
    if (!dropped)
        return false;
    if (!m_data.ImportFoodFromWeb(dropped->address.toString(QUrl::FullyEncoded), page, dropped->kind)) {
        reason = m_data.NetErrorText();
        cancelled = m_data.NetErrorKind() == Net::NetError::Cancelled;
        return false;
    }
    if (dropped->kind != TProductPageKind::PriceSite && page.CaloricValue() < 0)
        page.SetCaloricValue(0);
    return true;
}

// Reads the page into a copy of the shown food, then merges it into a second copy built from
// m_workFood and the controls. With forceReplace, or when caloric value, cost, weight per unit and
// all nutrients are still empty, the page replaces the data unasked. Otherwise Yes replaces, No
// fills only missing fields, and Cancel or closing returns false. The dropped address becomes the
// source URL before the result is shown.
bool TFoodEditDlg::DropWebAddress(const QString &address, bool forceReplace)
{
    TFood page;
    // The page copy starts from the data the controls show now.
    StoreFood(page, false);
    // Read without the shown picture, to know whether the page brought one.
    page.ClearPicture();
    QString reason;
    bool cancelled = false;
    if (!readDroppedPage(address, page, reason, cancelled)) {
        if (!cancelled)
            PromptService().ShowError(
                MessageWithReason(u"Die Internetseite konnte nicht ausgewertet werden."_s, reason));
        return false;
    }
    // The picture was cleared before the read, so HasPicture here is true only when the page
    // itself brought one.
    const bool pagePicture = page.HasPicture();
    TFood result;
    // AssignWithID keeps the edited food's ID, and StoreFood then lays the controls' current
    // values over it. shown keeps this pre-merge state for KeepWhatFoodFieldsCannotHold.
    result.AssignWithID(*m_workFood);
    StoreFood(result, false);
    TFood shown;
    shown.AssignFrom(result);
    // The food's own picture goes on as it is stored.
    TFood own;
    own.CopyPictureFrom(result);
    // Without a page picture, the page carries the food's own, so that replacing everything on Yes
    // does not drop the picture.
    if (!pagePicture)
        page.CopyPictureFrom(own);
    TModalResult answer = TModalResult::mrYes;
    if (!forceReplace
        && (result.CaloricValue() != 0 || result.CostPerUnit() != 0 || result.WeightPerUnit() != 0
            || m_workFood->FoodValues().HasAnyValue()))
        answer = PromptService().Ask(u"Sollen vorhandene Lebensmitteldaten überschrieben werden?"_s,
                                     TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    // Cancel and every answer other than Yes or No leave the controls unchanged.
    if (answer != TModalResult::mrYes && answer != TModalResult::mrNo)
        return false;
    if (answer == TModalResult::mrYes)
        result.AssignFrom(page);
    else
        result.MergeMissing(page);
    KeepWhatFoodFieldsCannotHold(result, shown);
    result.SetSourceURL(address);
    // When both the page and the food have a picture, the user decides. own still holds the food's
    // picture, so No restores it even after Yes replaced all data with the page.
    if (pagePicture && HasPicture()) {
        const bool replace =
            PromptService().Ask(u"Soll das vorhandene Bild des Lebensmittels ersetzt werden?"_s) == TModalResult::mrYes;
        result.CopyPictureFrom(replace ? page : own);
    }
    showFood(result, false);
    return true;
}

// Accepts drag enter, drag move and drop as a copy whenever the mime data holds a web address, so
// the cursor shows the drop is possible. Only the final Drop imports, and holding Shift then
// forces replacing without the question. For other data it returns false, and eventFilter hands
// that straight back, so the event is not taken.
bool TFoodEditDlg::handleWebDrop(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    const QMimeData *mime = drop->mimeData();
    const QString address = mime ? DroppedWebAddress(*mime) : QString();
    if (address.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        DropWebAddress(address, drop->modifiers().testFlag(Qt::ShiftModifier));
    return true;
}

// Enter in the EAN edit runs FindEAN only while its button is enabled. The key is then consumed,
// so it reaches neither the edit nor the dialog's default button. Drag events aimed at the dialog
// itself go to handleWebDrop; everything else goes to the base filter.
bool TFoodEditDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditEAN && isEnterKey(event) && SBFindEAN->isEnabled()) {
        FindEAN();
        return true;
    }
    if (watched == this) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return handleWebDrop(event);
        default:
            break;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}
