/*
 * Lets the user choose how a meal plan is exported: as a list or as a weekly table and, once
 * ShowFormatChoice has been called, in one of three formats, each with a clickable symbol. DocKind
 * turns the two choices into one TDocKind, counted from the first kind of the chosen layout. The
 * third format means a picture for the list and a CSV file for the table. RBFmtListClick applies
 * that in the constructor, on every toggle of the list button and on each show. The checked
 * buttons are read from the per-user settings file in the constructor and written back in done,
 * whatever the result.
 */
#include "plans/ExportMenuDlg.h"

#include "controls/DialogButtons.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString MenuExportSection = QStringLiteral("ExportMenuDlg");

// The object name set here is also the button's key in readSettings and writeSettings.
QRadioButton *menuRadioButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setStatusTip(hint);
    return button;
}

// A 16 x 16 symbol beside a format button; a click chooses that format.
QToolButton *symbol(QWidget *parent, const char *name, QStyle::StandardPixmap pixmap, QRadioButton *format)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setIcon(parent->style()->standardIcon(pixmap));
    button->setStatusTip(format->statusTip());
    button->setFocusPolicy(Qt::NoFocus);
    // A click checks the linked format button. The symbol takes no focus, so keyboard focus stays
    // on the radio buttons.
    ConnectCheckedCommand(*button, *format, [format] { format->setChecked(true); });
    return button;
}

} // namespace

TExportMenuDlg::TExportMenuDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("MenuExport"), opener)
    , RBFmtList(menuRadioButton(Body(), "rbFmtList", QStringLiteral("Speiseplan als &Liste (wie angezeigt)"),
                            QStringLiteral("Den Speiseplan wie angezeigt als Liste exportieren")))
    , RBFmtGrid(menuRadioButton(Body(), "rbFmtGrid", QStringLiteral("&Wochen-Speiseplan als Tabelle"),
                            QStringLiteral("Den Speiseplan als tabellarischen Wochenplan exportieren")))
    , GBFormat(new QGroupBox(QStringLiteral(" Format: "), Body()))
    , RBText(menuRadioButton(GBFormat, "rbText", QStringLiteral("&Textdokument (Rich Text Format)"),
                         QStringLiteral("Speiseplan als Textdokument(e) im Rich Text Format exportieren")))
    , RBHTML(menuRadioButton(GBFormat, "rbHTML", QStringLiteral("HTM&L-Dokument"),
                         QStringLiteral("Speiseplan als HTML-Seiten exportieren")))
    , RBExtended(menuRadioButton(GBFormat, "rbExtended", QStringLiteral("&Bilddatei"),
                             QStringLiteral("Speiseplan als Bilddatei exportieren")))
    , ImgDocEn(symbol(GBFormat, "imgDocEn", QStyle::SP_FileIcon, RBText))
    , ImgHTML(symbol(GBFormat, "imgHTML", QStyle::SP_DriveNetIcon, RBHTML))
    , ImgImage(symbol(GBFormat, "imgImage", QStyle::SP_DesktopIcon, RBExtended))
    , ImgCSV(symbol(GBFormat, "imgCSV", QStyle::SP_FileDialogDetailedView, RBExtended))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Speiseplan exportieren"));
    SetPlacementSection(MenuExportSection);
    GBFormat->setObjectName(QStringLiteral("gbFormat"));
    // Hidden until ShowFormatChoice is called. The format buttons still keep their checked state,
    // and DocKind still reads them.
    GBFormat->setVisible(false);
    RBFmtList->setChecked(true);
    // These defaults stand until readSettings runs. Both can be checked at once because RBFmtList
    // sits in Body and RBExtended in the group box, so they are not exclusive with each other.
    RBExtended->setChecked(true);
    ImgCSV->setStatusTip(QStringLiteral("Speiseplan als CSV-Textdatei exportieren"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *formats = new QGridLayout(GBFormat);
    formats->addWidget(ImgDocEn, 0, 0);
    formats->addWidget(RBText, 0, 1);
    formats->addWidget(ImgHTML, 1, 0);
    formats->addWidget(RBHTML, 1, 1);
    // The picture and the CSV symbol share one place.
    formats->addWidget(ImgImage, 2, 0);
    // Both symbols share one cell; RBFmtListClick makes exactly one of them visible.
    formats->addWidget(ImgCSV, 2, 0);
    formats->addWidget(RBExtended, 2, 1);
    formats->setColumnStretch(1, 1);
    auto *column = new QVBoxLayout(Body());
    column->addWidget(RBFmtList);
    column->addWidget(RBFmtGrid);
    column->addWidget(GBFormat);
    column->addStretch(1);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    connect(RBFmtList, &QRadioButton::toggled, this, &TExportMenuDlg::RBFmtListClick);
    readSettings();
    RBFmtListClick();
}

TDocKind TExportMenuDlg::DocKind() const
{
    // DocKind relies on each layout's three kinds following its first kind in the order text,
    // HTML, third format. For example, the table with HTML gives WeekRtf + 1, and the list with a
    // picture gives PlanListRtf + 2.
    const int format = RBText->isChecked() ? 0 : RBHTML->isChecked() ? 1 : 2;
    const int first = RBFmtGrid->isChecked() ? int(TDocKind::WeekRtf) : int(TDocKind::PlanListRtf);
    return TDocKind(first + format);
}

void TExportMenuDlg::showEvent(QShowEvent *event)
{
    // This runs again on each show, so the third format's symbol, caption and hint match the
    // layout checked at that moment.
    RBFmtListClick();
    TDialogFrame::showEvent(event);
}

void TExportMenuDlg::done(int result)
{
    // The choice is written on OK and on cancel alike, before the base class closes the dialog.
    writeSettings();
    TDialogFrame::done(result);
}

void TExportMenuDlg::RBFmtListClick()
{
    const bool list = !RBFmtGrid->isChecked();
    ImgImage->setVisible(list);
    ImgCSV->setVisible(!list);
    RBExtended->setText(list ? QStringLiteral("&Bilddatei") : QStringLiteral("CSV-Textdatei"));
    RBExtended->setStatusTip(list ? QStringLiteral("Speiseplan als Bilddatei exportieren")
                                  : QStringLiteral("Speiseplan als CSV-Textdatei exportieren"));
}

void TExportMenuDlg::readSettings()
{
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    // A button is only ever checked here, never unchecked; a missing file or key leaves the
    // constructor's defaults. Checking one radio button unchecks its siblings, so within a group
    // the last stored true in this order wins.
    for (QRadioButton *button : {RBFmtList, RBFmtGrid, RBText, RBHTML, RBExtended})
        if (ini.ReadBool(MenuExportSection, button->objectName(), false))
            button->setChecked(true);
}

void TExportMenuDlg::writeSettings() const
{
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        // All five states are written, false as well as true, so stale true entries are
        // overwritten.
        for (const QRadioButton *button : {RBFmtList, RBFmtGrid, RBText, RBHTML, RBExtended})
            ini.WriteBool(MenuExportSection, button->objectName(), button->isChecked());
    });
}

void TExportMenuDlg::ShowFormatChoice()
{
    GBFormat->setVisible(true);
}
