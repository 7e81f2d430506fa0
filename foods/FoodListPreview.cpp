// The food table window's preview of the selected row.
#include "foods/FoodListDlg.h"

#include "controls/PlainText.h"
#include "foods/ClickLabel.h"
#include "foods/FoodBatchCommands.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>


namespace {

// The preview's caption, running upwards.
class TUpwardLabel : public TPlainLabel {
public:
    using TPlainLabel::TPlainLabel;
    // Both size hints are transposed, because the text is painted turned by a quarter, which swaps
    // width and height.
    [[nodiscard]] QSize sizeHint() const override { return TPlainLabel::sizeHint().transposed(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return TPlainLabel::minimumSizeHint().transposed(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Moving the origin to the bottom edge and rotating by −90° makes the text run upwards.
        // The drawing rectangle therefore takes height by width.
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, height(), width()), int(Qt::AlignCenter), text());
    }
};

// Only a web address with a host becomes a link.
QUrl webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty()
                     && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    // An empty QUrl means "no web address"; showFoodInPreview tests isEmpty to choose plain text.
    return web ? url : QUrl();
}

QString manufacturerText(const TFood &food)
{
    // Both empty gives an empty string; one empty gives the other alone.
    if (food.Manufacturer().isEmpty())
        return food.Trademark();
    if (food.Trademark().isEmpty())
        return food.Manufacturer();
    return food.Manufacturer() + QStringLiteral(" - ") + food.Trademark();
}

QString costText(const TFood &food)
{
    // A cost of zero or less gives an empty string, which leaves the cost label blank.
    if (food.CostPerUnit() <= 0)
        return {};
    QString text = GermanFormat::number(food.CostPerUnit(), 2) + QStringLiteral(" € / kg");
    if (food.WeightPerUnit() > 0) {
        // For example, 4.50 / 1000 × 250 gives 1.125 per piece.
        const double piecePrice = food.CostPerUnit() / 1000 * food.WeightPerUnit();
        text += QStringLiteral(" - ") + GermanFormat::number(piecePrice, 2) + QStringLiteral(" € / Stck.");
    }
    return text;
}

} // namespace

void TFoodListDlg::createPreviewPanel(QWidget *parent)
{
    PanelPreview = new QFrame(parent);
    PanelPreview->setObjectName(QStringLiteral("panelPreview"));
    PanelPreview->setStatusTip(QStringLiteral("Das aktuell gewählte Lebensmittel"));
    auto *layout = new QGridLayout(PanelPreview);
    layout->setContentsMargins(4, 4, 4, 4);
    LblPreviewCaption = new TUpwardLabel(QStringLiteral("Auswahl"), PanelPreview);
    LblPreviewCaption->setObjectName(QStringLiteral("lblPreviewCaption"));
    auto *name = new TClickLabel(PanelPreview);
    name->Clicked = [this] { previewNameClicked(); };
    LblPreviewName = name;
    LblPreviewName->setObjectName(QStringLiteral("lblPreviewName"));
    auto *picture = new TClickLabel(PanelPreview);
    picture->Clicked = [this] { previewNameClicked(); };
    ImgPreview = picture;
    ImgPreview->setObjectName(QStringLiteral("imgPreview"));
    ImgPreview->setFixedSize(100, 75);
    ImgPreview->setFrameShape(QFrame::Panel);
    ImgPreview->setFrameShadow(QFrame::Sunken);
    auto *logo = new TClickLabel(PanelPreview);
    // A click on the dealer logo runs the batch command for editing the dealer.
    logo->Clicked = [this] { m_batch->MItemLebHaendlerBearbeitenClick(); };
    ImgPreviewDealer = logo;
    ImgPreviewDealer->setObjectName(QStringLiteral("imgPreviewDealer"));
    ImgPreviewDealer->setFixedSize(16, 16);
    LblPreviewDealer = new TPlainLabel(PanelPreview);
    LblPreviewDealer->setObjectName(QStringLiteral("lblPreviewDealer"));
    LblPreviewDealer->setTextFormat(Qt::RichText);
    connect(LblPreviewDealer, &QLabel::linkActivated, this,
            [](const QString &link) { PromptService().OpenLink(link); });
    LblPreviewManufacturer = new TPlainLabel(PanelPreview);
    LblPreviewManufacturer->setObjectName(QStringLiteral("lblPreviewManufacturer"));
    LblPreviewCost = new TPlainLabel(PanelPreview);
    LblPreviewCost->setObjectName(QStringLiteral("lblPreviewCost"));
    layout->addWidget(LblPreviewCaption, 0, 0, 4, 1);
    layout->addWidget(LblPreviewName, 0, 1, 1, 3);
    layout->addWidget(ImgPreview, 1, 1, 3, 1);
    layout->addWidget(ImgPreviewDealer, 1, 2);
    layout->addWidget(LblPreviewDealer, 1, 3);
    layout->addWidget(LblPreviewManufacturer, 2, 2, 1, 2);
    layout->addWidget(LblPreviewCost, 3, 2, 1, 2);
    layout->setColumnStretch(3, 1);
    static_cast<QHBoxLayout *>(parent->layout())->addWidget(PanelPreview, 1);
}

void TFoodListDlg::UpdateSelectionState()
{
    // The preview is refreshed before the actions are re-enabled.
    updatePreview();
    UpdateActions();
}

void TFoodListDlg::updatePreview()
{
    const QModelIndexList rows = SelectedNodes();
    PanelPreview->setVisible(rows.size() == 1);
    if (rows.size() != 1)
        return;
    ImgPreview->hide();
    ImgPreviewDealer->hide();
    LblPreviewDealer->clear();
    LblPreviewManufacturer->clear();
    LblPreviewCost->clear();
    // For any row kind, the name comes from the node's first text; only food rows go on to
    // showFoodInPreview.
    LblPreviewName->setText(m_tree->NodeOf(rows.first())->Data.Texts[0]);
    if (const TFood *food = m_tree->FoodOf(rows.first()))
        showFoodInPreview(*food);
}

void TFoodListDlg::showFoodInPreview(const TFood &food)
{
    if (food.HasPicture()) {
        QImage fitted(ImgPreview->size(), QImage::Format_RGB32);
        fitted.fill(Qt::white);
        CopyPictureFitted(food.Picture(), fitted);
        ImgPreview->setPixmap(QPixmap::fromImage(fitted));
        ImgPreview->show();
    }
    if (const TDealer *dealer = food.Dealer()) {
        ImgPreviewDealer->setPixmap(QPixmap::fromImage(dealer->Logo()));
        ImgPreviewDealer->show();
        const QUrl url = webAddress(dealer->URL());
        const QString name = dealer->Name().toHtmlEscaped();
        // The name and the address are both HTML-escaped before going into the rich text label.
        LblPreviewDealer->setText(url.isEmpty() ? name
                                                : QStringLiteral("<a href=\"%1\">%2</a>")
                                                      .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), name));
    }
    LblPreviewManufacturer->setText(manufacturerText(food));
    LblPreviewCost->setText(costText(food));
}

void TFoodListDlg::previewNameClicked()
{
    // A name with no matching food, such as a group or kind name, focuses nothing.
    if (const TFood *food = m_data.Foods().FindByName(LblPreviewName->text()))
        FocusFood(food);
}
