/*
 * Shows the facts of the open recipe database file and of its food table in a small modal dialog,
 * and fills two window slots that open it and the energy converter. Each TFileInfoPanel builds a
 * grid of caption and value rows and fills them from the file system through ShowFile. The dialog
 * chooses the file, the counts and the version text for each panel. It fills and places everything
 * in showEvent, so ShowFoodFileOnly has to be called before the dialog is shown; arrange then
 * stacks only the panels still visible. The dialog's size and its children's positions are set by
 * hand rather than by a layout.
 */
#include "app/FileInfoDlg.h"

#include "app/ScaleCalcDlg.h"
#include "controls/ColorRoutines.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/FloatFormat.h"
#include "controls/PlainText.h"
#include "controls/QZGradient.h"
#include "controls/QZLabel.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "util/DateText.h"
#include "util/ExchangeFormatDetection.h"
#include "util/FileRoutines.h"
#include "util/ProgramVersion.h"
#include "util/Settings.h"
#include "util/WindowSlots.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// A file time that is not available: dateTimeText shows it as empty text, and LastChangeTime falls
// back to the other time.
constexpr double NoDate = -50000.0;
// Pixel metrics for arrange: the gradient strip fills the left StripWidth, and the panels start
// Margin to the right of it.
constexpr int StripWidth = 24;
constexpr int Margin = 8;
constexpr int PanelWidth = 460;
constexpr int BottomGap = 4;

QString dateTimeText(double dateTime)
{
    return dateTime == NoDate ? QString() : FormatDateTime(QStringLiteral("c"), dateTime);
}

} // namespace

void SetUpSmallDialog(QDialog &dialog, const QString &name, const QString &title, TQZGradient &strip,
                      QPushButton &closeButton)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::WindowModal);
    strip.setObjectName(QStringLiteral("gradVerlauf"));
    strip.SetStartColor(clWhite);
    strip.SetEndColor(AdjustColorBrightness(clBtnFace, -0.7f));
    closeButton.setObjectName(QStringLiteral("btnClose"));
    closeButton.setStatusTip(QStringLiteral("Das Dialogfenster schließen"));
}

double LastChangeTime(double created, double written)
{
    if (created == NoDate)
        return written;
    if (written == NoDate)
        return created;
    return std::max(created, written);
}

// Rows 0 and 1 hold the bold caption and the file name across both columns. The seven facts follow
// from row 2, with the caption in column 0 and the value label in column 1.
TFileInfoPanel::TFileInfoPanel(const QString &caption, const QString &countCaption, QWidget *parent)
    : QFrame(parent)
    , LblFileName(new TQZLabel(this))
    , LblCreated(new TPlainLabel(this))
    , LblModified(new TPlainLabel(this))
    , LblAccessed(new TPlainLabel(this))
    , LblSize(new TPlainLabel(this))
    , LblVersion(new TPlainLabel(this))
    , LblCount(new TPlainLabel(this))
    , LblGroups(new TPlainLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    auto *title = new TPlainLabel(caption, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    LblFileName->setObjectName(QStringLiteral("lblFileName"));
    LblFileName->SetStyle(TLabelStyle::lsPath);
    LblFileName->SetShortenFilenames(true);
    LblFileName->setMinimumHeight(18);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(LblFileName, 1, 0, 1, 2);
    const std::pair<QLabel *, QString> rows[] = {
        {LblCreated, QStringLiteral("Erstellt am:")},
        {LblModified, QStringLiteral("Letzte Änderung:")},
        {LblAccessed, QStringLiteral("Letzter Zugriff:")},
        {LblSize, QStringLiteral("Dateigröße:")},
        {LblVersion, QStringLiteral("Zuletzt bearbeitet mit der Programmversion ")},
        {LblCount, countCaption},
        {LblGroups, QStringLiteral("Anzahl Gruppen:")},
    };
    // Must stay in the same order as rows: names[row - 2] gives row 2 the name "lblCreated".
    const char *names[] = {"lblCreated", "lblModified", "lblAccessed", "lblSize", "lblVersion", "lblCount", "lblGroups"};
    int row = 2;
    for (const auto &[label, text] : rows) {
        label->setObjectName(QString::fromLatin1(names[row - 2]));
        grid->addWidget(new TPlainLabel(text, this), row, 0);
        grid->addWidget(label, row, 1);
        ++row;
    }
    // Only the value column takes extra width, so the captions keep their natural width.
    grid->setColumnStretch(1, 1);
}

// The five file labels are cleared first so that a missing file keeps no facts from an earlier
// call; the two counts are left untouched.
void TFileInfoPanel::ShowFile(const QString &fileName, const QString &missingText)
{
    LblFileName->SetCaption(fileName);
    for (QLabel *label : {LblCreated, LblModified, LblAccessed, LblSize, LblVersion})
        label->clear();
    // An empty name also fails this test, so an unsaved database shows missingText in the creation
    // row and nothing else.
    if (!QFileInfo(fileName).isFile()) {
        LblCreated->setText(missingText);
        return;
    }
    const double created = GetFileDateTime(fileName, FileTimeKind::Creation);
    LblCreated->setText(dateTimeText(created));
    LblModified->setText(dateTimeText(LastChangeTime(created, GetFileDateTime(fileName, FileTimeKind::LastWrite))));
    LblAccessed->setText(dateTimeText(GetFileDateTime(fileName, FileTimeKind::LastAccess)));
    // The size in whole bytes, formatted with no decimal digits.
    LblSize->setText(FloatToStrF(double(QFileInfo(fileName).size()), TFloatFormat::ffNumber, 18, 0)
                     + QStringLiteral(" Byte"));
    const QString version = GetFileDescription(fileName);
    LblVersion->setText(version.isEmpty() ? QStringLiteral("Keine Versionsinformationen.") : version);
}

void TFileInfoPanel::ShowCounts(int count, int groups)
{
    LblCount->setText(QString::number(count));
    LblGroups->setText(QString::number(groups));
}

void TFileInfoPanel::ShowPathHint(const QString &path)
{
    LblFileName->setToolTip(PlainToolTip(path));
}

void TFileInfoPanel::ShowVersion(const QString &version)
{
    LblVersion->setText(version);
}

void TFileInfoPanel::ClearCounts()
{
    LblCount->clear();
    LblGroups->clear();
}

TFileInfoDlg::TFileInfoDlg(TData &data, QWidget *opener)
    : QDialog(opener)
    , GradVerlauf(new TQZGradient(this))
    , PanelRecFile(new TFileInfoPanel(QStringLiteral("Rezeptdatenbank:"), QStringLiteral("Anzahl Rezepte:"), this))
    , PanelFoodFile(
          new TFileInfoPanel(QStringLiteral("Lebensmitteltabelle:"), QStringLiteral("Anzahl Lebensmittel:"), this))
    , BtnClose(new QPushButton(QStringLiteral("S&chließen"), this))
    , m_data(data)
{
    SetUpSmallDialog(*this, QStringLiteral("FileInfo"), QStringLiteral("Dateiinfo"), *GradVerlauf, *BtnClose);
    PanelRecFile->setObjectName(QStringLiteral("panelRecFile"));
    PanelFoodFile->setObjectName(QStringLiteral("panelFoodFile"));
    BtnClose->setDefault(true);
    ConnectCancelCommand(*BtnClose, *this);
}

// Fills and places the panels on every show, so the labels follow the current settings and data.
// arrange must run after fill, because the panels' size hints depend on the texts just set.
void TFileInfoDlg::showEvent(QShowEvent *event)
{
    fill();
    arrange();
    BtnClose->setFocus();
    QDialog::showEvent(event);
}

void TFileInfoDlg::ShowFoodFileOnly()
{
    PanelRecFile->hide();
}

void TFileInfoDlg::fill()
{
    const QString database = Settings.Current_FileName;
    PanelRecFile->ShowFile(database, QStringLiteral("Datei wurde noch nicht gespeichert"));
    PanelRecFile->ShowPathHint(database);
    // ShowFile left the version row empty for a missing file; an unsaved database is reported with
    // this program's version instead.
    if (!QFileInfo(database).isFile())
        PanelRecFile->ShowVersion(ProgramVersionText(VersionTextForm::ThreeNumbers));
    PanelRecFile->ShowCounts(m_data.Recipes().Count(), m_data.RecipeGroups().Count());

    // The food table has the database's name with the extension ".leb", for example "Rezepte.xyz"
    // gives "Rezepte.leb". With no database there is no food table name: ShowFile reports "Datei
    // existiert nicht" and the counts are cleared rather than showing loaded foods.
    const QString foodTable = database.isEmpty() ? QString() : ReplaceFileExtension(database, QStringLiteral(".leb"));
    PanelFoodFile->ShowFile(foodTable, QStringLiteral("Datei existiert nicht"));
    if (foodTable.isEmpty())
        PanelFoodFile->ClearCounts();
    else
        PanelFoodFile->ShowCounts(m_data.Foods().Count(), m_data.FoodGroups().Count());
}

// All panels share one width: the largest of PanelWidth and both panels' hints. With hints below
// 460 and left = 24 + 8 = 32, the dialog is 32 + 460 + 8 = 500 wide.
void TFileInfoDlg::arrange()
{
    const int left = StripWidth + Margin;
    const int width = std::max({PanelWidth, PanelRecFile->sizeHint().width(), PanelFoodFile->sizeHint().width()});
    int top = Margin;
    for (TFileInfoPanel *panel : {PanelRecFile, PanelFoodFile}) {
        // A hidden panel does not move top, so the next panel and the button move up into its
        // place.
        if (panel->isHidden())
            continue;
        panel->setGeometry(left, top, width, panel->sizeHint().height());
        top += panel->height() + Margin;
    }
    // The button is at least 90 by 25 and is aligned to the right edge of the panels, below the
    // last visible panel.
    const QSize button = BtnClose->sizeHint().expandedTo(QSize(90, 25));
    BtnClose->setGeometry(left + width - button.width(), top, button.width(), button.height());
    // geometry().bottom() is top + height - 1, so the + 1 gives the button's lower edge. Example:
    // a button at top 300 with height 25 has bottom 324, which gives a dialog height of 324 + 1 +
    // 4 = 329. The gradient strip then covers that full height.
    const int height = BtnClose->geometry().bottom() + 1 + BottomGap;
    setFixedSize(left + width + Margin, height);
    GradVerlauf->setGeometry(0, 0, StripWidth, height);
}

// Each slot builds a fresh dialog on the stack and runs it in place. ShowFoodFileOnly comes before
// ExecInPlace because the panels are only filled and placed when the dialog is shown.
TWindowSlotScope RegisterFileInfoDialogs(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Main.ShowFoodFileInfo, [](QWidget *opener) {
        TFileInfoDlg dialog(Data(), opener);
        dialog.ShowFoodFileOnly();
        ExecInPlace(dialog);
    });
    scope.Fill(slots.Main.ShowEnergyConverter, [](QWidget *opener) {
        TScaleCalcDlg dialog(opener);
        ExecInPlace(dialog);
    });
    return scope;
}
