// The food table window's preview, status bar, view settings and drops.
#include "foods/FoodListDlg.h"

#include "controls/OwnerDrawComboBox.h"
#include "controls/StatusHints.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QUrl>

namespace {

// Both section names belong to the same user settings file; the view section is written by the ini
// list and the filter section by the food filter itself.
const QString ViewSection = QStringLiteral("FoodListDlg");
const QString FilterSection = QStringLiteral("Foodlist_Filter");

// A label that reports clicks, for the preview's name and picture.
class TClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // The callback is optional; only a left click calls it.
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && Clicked)
            Clicked();
        // The base class still gets the press, so the label's normal mouse handling goes on after
        // the callback.
        QLabel::mousePressEvent(event);
    }
};

// Builds a framed status label named "statusPanel" plus the index; a width of 0 or less sets no
// minimum width and leaves the size to the status bar.
QLabel *statusPanel(QStatusBar *bar, int index, int width, const QString &hint)
{
    auto *panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("statusPanel%1").arg(index));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStatusTip(hint);
    if (width > 0)
        panel->setMinimumWidth(width);
    return panel;
}

} // namespace

// The grid puts the caption in column 0 across all four rows, the name across columns 1 to 3 in
// row 0, and the picture in column 1 across rows 1 to 3. The dealer logo and link go in row 1, the
// manufacturer in row 2 and the cost in row 3. Column 3 takes all extra width.
void TFoodListDlg::createPreviewPanel(QWidget *parent)
{
    PanelPreview = new QFrame(parent);
    PanelPreview->setObjectName(QStringLiteral("panelPreview"));
    PanelPreview->setStatusTip(QStringLiteral("Das aktuell gewählte Lebensmittel"));
    auto *layout = new QGridLayout(PanelPreview);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *caption = new QLabel(QStringLiteral("Auswahl"), PanelPreview);
    caption->setObjectName(QStringLiteral("lblPreviewCaption"));
    auto *name = new TClickLabel(PanelPreview);
    // The name and the picture both lead to previewNameClicked.
    name->Clicked = [this] { previewNameClicked(); };
    LblPreviewName = name;
    LblPreviewName->setObjectName(QStringLiteral("lblPreviewName"));
    QFont bold = LblPreviewName->font();
    bold.setBold(true);
    LblPreviewName->setFont(bold);
    auto *picture = new TClickLabel(PanelPreview);
    picture->Clicked = [this] { previewNameClicked(); };
    ImgPreview = picture;
    ImgPreview->setObjectName(QStringLiteral("imgPreview"));
    ImgPreview->setFixedSize(100, 75);
    ImgPreview->setFrameShape(QFrame::Panel);
    ImgPreview->setFrameShadow(QFrame::Sunken);
    ImgPreviewDealer = new QLabel(PanelPreview);
    ImgPreviewDealer->setObjectName(QStringLiteral("imgPreviewDealer"));
    ImgPreviewDealer->setFixedSize(16, 16);
    LblPreviewDealer = new QLabel(PanelPreview);
    LblPreviewDealer->setObjectName(QStringLiteral("lblPreviewDealer"));
    LblPreviewDealer->setTextFormat(Qt::RichText);
    connect(LblPreviewDealer, &QLabel::linkActivated, this, [this](const QString &link) { openDealerLink(link); });
    LblPreviewManufacturer = new QLabel(PanelPreview);
    LblPreviewManufacturer->setObjectName(QStringLiteral("lblPreviewManufacturer"));
    LblPreviewCost = new QLabel(PanelPreview);
    LblPreviewCost->setObjectName(QStringLiteral("lblPreviewCost"));
    layout->addWidget(caption, 0, 0, 4, 1);
    layout->addWidget(LblPreviewName, 0, 1, 1, 3);
    layout->addWidget(ImgPreview, 1, 1, 3, 1);
    layout->addWidget(ImgPreviewDealer, 1, 2);
    layout->addWidget(LblPreviewDealer, 1, 3);
    layout->addWidget(LblPreviewManufacturer, 2, 2, 1, 2);
    layout->addWidget(LblPreviewCost, 3, 2, 1, 2);
    layout->setColumnStretch(3, 1);
    // The parent's layout must be a QHBoxLayout, because the cast is not checked.
    static_cast<QHBoxLayout *>(parent->layout())->addWidget(PanelPreview, 1);
}

// Four panels are built in order: the count, the stock sign, the clipboard text and the hints.
// m_panels keeps them at indexes 0 to 3, and SetStatusText and StatusText use those indexes.
void TFoodListDlg::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Panel 0: the filter sign while not every food is shown, then the count.
    auto *countBox = new QFrame(bar);
    countBox->setFrameShape(QFrame::StyledPanel);
    countBox->setMinimumWidth(180);
    countBox->setStatusTip(QStringLiteral("Anzahl angezeigter und in der Datenbank gespeicherter Lebensmittel"));
    auto *countLayout = new QHBoxLayout(countBox);
    countLayout->setContentsMargins(2, 0, 2, 0);
    countLayout->setSpacing(2);
    m_filterSign = new QLabel(countBox);
    m_filterSign->setObjectName(QStringLiteral("filterSign"));
    // Image 0 of the status bar image list is the filter sign; an empty list leaves the sign with
    // no picture.
    if (!m_data.ILStatusBar().isEmpty())
        m_filterSign->setPixmap(QPixmap::fromImage(m_data.ILStatusBar().at(0)));
    // The sign stays hidden until updateCountPanel finds fewer foods shown than stored.
    m_filterSign->hide();
    // The count label has no frame of its own because its box carries the frame.
    QLabel *count = statusPanel(bar, 0, 0, countBox->statusTip());
    count->setFrameShape(QFrame::NoFrame);
    countLayout->addWidget(m_filterSign);
    countLayout->addWidget(count, 1);
    bar->addWidget(countBox);
    auto *stock = new TClickLabel(bar);
    stock->setObjectName(QStringLiteral("statusPanel1"));
    stock->setFrameShape(QFrame::StyledPanel);
    stock->setFixedWidth(22);
    // A click only acts while the stock sign is shown and the slot is set.
    stock->Clicked = [this] {
        if (StockSignShown() && WindowSlots().ShowEmptyStocks)
            WindowSlots().ShowEmptyStocks();
    };
    m_stockSign = stock;
    bar->addWidget(stock);
    QLabel *clipboard =
        statusPanel(bar, 2, 180, QStringLiteral("Aktueller Inhalt der Programm-Zwischenablage"));
    bar->addWidget(clipboard);
    QLabel *hints = statusPanel(bar, 3, 50, QStringLiteral("Hinweise zum Fensterelement unter dem Mauszeiger"));
    bar->addWidget(hints, 1);
    m_panels = {count, stock, clipboard, hints};
    TStatusHints::Register(this, hints);
    // Sets the stock sign and the count text once, right after the panels exist.
    RepaintStatusBar();
}

bool TFoodListDlg::StockSignShown() const
{
    // The stock sign needs both: stock management switched on and at least one entry in the stock
    // list.
    return Settings.ManageFoodStocks && m_data.StockList().Count() > 0;
}

void TFoodListDlg::RepaintStatusBar()
{
    const bool stockSign = StockSignShown();
    // Image 1 is the stock sign. With fewer than two images, or with the sign off, the pixmap is
    // cleared.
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
    const int total = m_data.Foods().Count();
    // With 12 foods shown and 340 stored, the panel reads "12 von 340 Lebensmitteln" and the
    // filter sign is visible because 12 differs from 340.
    m_panels[0]->setText(QStringLiteral("%1 von %2 Lebensmitteln").arg(m_shownCount).arg(total));
    m_filterSign->setVisible(m_shownCount != total);
}

void TFoodListDlg::SetStatusText(int panel, const QString &text)
{
    // A panel index outside 0 to StatusPanelCount−1 is ignored; StatusText returns an empty string
    // for it.
    if (panel >= 0 && panel < StatusPanelCount)
        m_panels[std::size_t(panel)]->setText(text);
}

QString TFoodListDlg::StatusText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}

void TFoodListDlg::updatePreview()
{
    const QModelIndexList rows = SelectedNodes();
    // The preview is shown only for exactly one selected row.
    PanelPreview->setVisible(rows.size() == 1);
    if (rows.size() != 1)
        return;
    const QModelIndex node = rows.first();
    // Every field is cleared first, so nothing from the previously shown food remains. Group and
    // kind rows then show only their name.
    ImgPreview->hide();
    ImgPreviewDealer->hide();
    LblPreviewDealer->clear();
    LblPreviewManufacturer->clear();
    LblPreviewCost->clear();
    LblPreviewName->setText(NodeDataOf(node)->Texts[0]);
    const TFood *food = m_tree->FoodOf(node);
    if (!food)
        return;
    if (food->HasPicture()) {
        // The picture is fitted into a white image the size of the preview label, 100 by 75, so
        // any uncovered margin stays white.
        QImage fitted(ImgPreview->size(), QImage::Format_RGB32);
        fitted.fill(Qt::white);
        CopyPictureFitted(food->Picture(), fitted);
        ImgPreview->setPixmap(QPixmap::fromImage(fitted));
        ImgPreview->show();
    }
    if (const TDealer *dealer = food->Dealer()) {
        ImgPreviewDealer->setPixmap(QPixmap::fromImage(dealer->Logo()));
        ImgPreviewDealer->show();
        // Only a web address with a host becomes a link.
        const QUrl url(dealer->URL().trimmed(), QUrl::StrictMode);
        const bool web = url.isValid() && !url.host().isEmpty()
                         && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
        const QString name = dealer->Name().toHtmlEscaped();
        // Both the address and the dealer name are HTML-escaped before going into the rich text
        // label.
        LblPreviewDealer->setText(web ? QStringLiteral("<a href=\"%1\">%2</a>")
                                            .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), name)
                                      : name);
    }
    // Manufacturer and trademark are joined as "manufacturer - trademark"; when one is empty the
    // other is shown alone, and when both are empty the label is blank.
    LblPreviewManufacturer->setText(food->Manufacturer().isEmpty()
                                        ? food->Trademark()
                                        : (food->Trademark().isEmpty()
                                               ? food->Manufacturer()
                                               : food->Manufacturer() + QStringLiteral(" - ") + food->Trademark()));
    // The cost per kilogram is divided by 1000 and multiplied by the weight per piece. For
    // example, 4.50 / 1000 × 250 gives 1.125, which is then shown with two decimals.
    if (food->CostPerUnit() > 0) {
        QString cost = GermanFormat::number(food->CostPerUnit(), 2) + QStringLiteral(" € / kg");
        if (food->WeightPerUnit() > 0)
            cost += QStringLiteral(" - ")
                    + GermanFormat::number(food->CostPerUnit() / 1000 * food->WeightPerUnit(), 2)
                    + QStringLiteral(" € / Stck.");
        LblPreviewCost->setText(cost);
    }
}

void TFoodListDlg::openDealerLink(const QString &link)
{
    PromptService().OpenLink(link);
}

void TFoodListDlg::previewNameClicked()
{
    // The lookup goes by the label's text. For a group or kind row no food is expected to match,
    // and then nothing is focused.
    const TFood *food = m_data.Foods().FindByName(LblPreviewName->text());
    if (food)
        FocusFood(food);
}

// Reads the user settings file when it exists; otherwise every value falls back to its default. A
// stored width defaults to the current section size, or 80 if that is 0, and is never set below
// 10. Every column's visibility is stored in Settings, but the food group column is never hidden
// through the header here. The sort column is clamped into the column range. The group combo falls
// back to index 0 when the filter's group is not found.
void TFoodListDlg::LoadViewSettings()
{
    const QString file = UserSettingsFile();
    TIniList ini;
    if (QFileInfo::exists(file))
        ini.LoadFromFile(file);
    QHeaderView *header = VTFoods->header();
    std::vector<std::pair<int, int>> positions;
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        const QString index = QString::number(column);
        const int width = int(ini.ReadInteger(ViewSection, QStringLiteral("ListColumnWidth") + index,
                                              header->sectionSize(column) > 0 ? header->sectionSize(column) : 80));
        header->resizeSection(column, std::max(width, 10));
        positions.emplace_back(int(ini.ReadInteger(ViewSection, QStringLiteral("ListColumnPosition") + index, column)),
                               column);
        const bool shown = ini.ReadBool(ViewSection, QStringLiteral("ListColumnVisible") + index, true);
        Settings.FoodColumnsVisible[std::size_t(column)] = shown;
        if (column != FoodGroupColumn)
            header->setSectionHidden(column, !shown);
    }
    // The pairs are sorted by stored position, then by column, and each column is moved to its
    // place in turn. For example, stored positions 2, 0 and 1 for columns 0, 1 and 2 sort to
    // (0,1), (1,2), (2,0), which puts column 1 first, column 2 second and column 0 last.
    std::sort(positions.begin(), positions.end());
    for (int visual = 0; visual < int(positions.size()); ++visual)
        header->moveSection(header->visualIndex(positions[std::size_t(visual)].second), visual);
    const int sortColumn = int(ini.ReadInteger(ViewSection, QStringLiteral("SortColumn"), 0));
    const bool descending = ini.ReadInteger(ViewSection, QStringLiteral("SortDirection"), 0) == 1;
    header->setSortIndicator(std::clamp(sortColumn, 0, FoodTableColumnCount - 1),
                             descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    CBGroupedList->setChecked(ini.ReadBool(ViewSection, QStringLiteral("GroupedFoods"), true));
    TFoodFilter &filter = m_data.Foods().Filter();
    filter.LoadFromFile(file, FilterSection);
    ComboGroups->setCurrentIndex(std::max(0, ComboGroups->findText(filter.Group())));
}

void TFoodListDlg::SaveViewSettings() const
{
    // The existing file is loaded first, so sections this method does not write are kept when the
    // file is saved.
    const QString file = UserSettingsFile();
    TIniList ini;
    if (QFileInfo::exists(file))
        ini.LoadFromFile(file);
    const QHeaderView *header = VTFoods->header();
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        const QString index = QString::number(column);
        // A hidden section reports size 0, so the header's default size is stored instead of 0.
        ini.WriteInteger(ViewSection, QStringLiteral("ListColumnWidth") + index, header->sectionSize(column) > 0
                                                                                     ? header->sectionSize(column)
                                                                                     : header->defaultSectionSize());
        ini.WriteInteger(ViewSection, QStringLiteral("ListColumnPosition") + index, header->visualIndex(column));
        // The group column's visibility comes from Settings, because the header never hides that
        // column.
        const bool shown = column == FoodGroupColumn ? Settings.FoodColumnsVisible[std::size_t(column)]
                                                     : !header->isSectionHidden(column);
        ini.WriteString(ViewSection, QStringLiteral("ListColumnVisible") + index,
                        shown ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ini.WriteInteger(ViewSection, QStringLiteral("SortColumn"), header->sortIndicatorSection());
    ini.WriteInteger(ViewSection, QStringLiteral("SortDirection"),
                     header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0);
    ini.WriteString(ViewSection, QStringLiteral("GroupedFoods"),
                    CBGroupedList->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Creates the folder of the settings file if it is missing, before saving.
    QDir().mkpath(QFileInfo(file).path());
    ini.SetUtf8(true);
    ini.SaveToFile(file);
    // The filter writes its section last, after the ini list has saved the contents it loaded
    // earlier.
    m_data.Foods().Filter().SaveToFile(file, FilterSection);
}

// The group column is skipped here as well, so its visibility lives only in Settings.
void TFoodListDlg::ApplyColumnVisibility()
{
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        if (column != FoodGroupColumn)
            VTFoods->setColumnHidden(column, !Settings.FoodColumnsVisible[std::size_t(column)]);
    }
}

// Only the first selected row decides. A kind row may be dropped anywhere except on a row whose
// first text equals the kind's second text. A food may go onto an existing group other than its
// own, or onto a kind whose name or group name differs from its own. Everything else is refused.
bool TFoodListDlg::CanDropOn(const QModelIndex &target) const
{
    const QModelIndexList rows = SelectedNodes();
    if (rows.isEmpty() || !target.isValid())
        return false;
    const QModelIndex first = rows.first();
    const TNodeData &targetData = *NodeDataOf(target);
    const TFoodNodeKind targetKind = m_tree->KindOf(target);
    if (m_tree->KindOf(first) == TFoodNodeKind::Kind)
        return NodeDataOf(first)->Texts[1] != targetData.Texts[0];
    const TFood *food = m_tree->FoodOf(first);
    if (!food)
        return false;
    if (targetKind == TFoodNodeKind::Group) {
        const TFoodGroup *group = m_data.FoodGroups().FindByName(targetData.Texts[0]);
        return group && group != food->Group();
    }
    if (targetKind == TFoodNodeKind::Kind)
        return targetData.Texts[0] != food->Kind() || targetData.Texts[1] != food->GroupName();
    return false;
}

void TFoodListDlg::moveFoods(const std::vector<TFood *> &foods, const QModelIndex &target)
{
    const TNodeData &targetData = *NodeDataOf(target);
    const TFoodNodeKind targetKind = m_tree->KindOf(target);
    // A group target supplies the group name from its first text, and a kind target from its
    // second text. For any other target, group stays null, so each food that has a group is set to
    // no group.
    TFoodGroup *group = nullptr;
    if (targetKind == TFoodNodeKind::Group)
        group = m_data.FoodGroups().FindByName(targetData.Texts[0]);
    else if (targetKind == TFoodNodeKind::Kind)
        group = m_data.FoodGroups().FindByName(targetData.Texts[1]);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (food->Group() != group)
                food->SetGroup(group);
            if (targetKind == TFoodNodeKind::Kind)
                food->SetKind(targetData.Texts[0]);
        }
    }
    FillFoodList(true);
    // After refilling, the target group's node is expanded so the moved foods stay in view.
    if (group)
        VTFoods->expand(m_tree->FindGroupNode(group->ID()));
}
