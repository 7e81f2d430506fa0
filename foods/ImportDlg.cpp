/*
 * Builds the take-over box for one of seven kinds. A table indexed by the kind gives its caption,
 * help name, file type and strip picture, and the file type gives the file dialog's title, filter
 * and proposed extension. The constructor creates every option check box and panel, adds all
 * panels to the body and shows only the kind's own, then places the kind's picture and proposes a
 * file. After OK the caller reads FileName, Overwrite or FoodOptions; accept refuses the open
 * database and stores the chosen file in Settings.Import_FileName.
 */
#include "foods/ImportDlg.h"

#include "controls/CheckBoxes.h"
#include "controls/DialogButtons.h"
#include "controls/FileNameEdit.h"
#include "controls/PlainText.h"
#include "foods/DialogSymbols.h"
#include "store/DatabaseFileNames.h"
#include "store/SharedImages.h"
#include "util/FileRoutines.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// The least width of each option and of the file edit, so the box never narrows below 300 pixels
// whichever panel it shows.
constexpr int OptionWidth = 300;
// The strip is widened to carry a 32 x 32 picture with a margin.
constexpr int PictureStripWidth = 40;
// Positions in the list DefaultNodeImages returns; QList::value gives an empty image rather than
// failing if the list is shorter.
constexpr int RecipeNodeImage = 3;
constexpr int FoodNodeImage = 6;

// Which of the three strip pictures a kind shows; placePictures compares each label's entry with
// the kind's.
enum class TImportPicture { Food, Recipe, Presets };

// Decides the file dialog's title and filter and whether the proposed file gets a new extension.
enum class TImportFileType { RecipeDatabase, FoodTable, DietCalendar };

// One row of Kinds, read through kindInfo by the constructor, placePictures and
// ProposedImportFile.
struct TKindInfo {
    const char *Caption;
    TImportFileType FileType;
    TImportPicture Picture;
    // The dialog's name, which names its help topic.
    const char *HelpName;
};

// Indexed by the number of TImportKind, so the rows must stay in the enum's order Foods,
// FoodGroups, RecipeGroups, Dealers, Origins, Persons, Presets; reordering either side gives a
// kind another kind's caption, file type and help topic.
const std::array<TKindInfo, 7> Kinds = {{
    {"Lebensmittel übernehmen", TImportFileType::FoodTable, TImportPicture::Food, "ImportFoods"},
    {"Lebensmittelgruppen übernehmen", TImportFileType::FoodTable, TImportPicture::Food, "ImportFoodGroups"},
    {"Rezeptgruppen übernehmen", TImportFileType::RecipeDatabase, TImportPicture::Recipe, "ImportRecipeGroups"},
    {"Händlerdaten übernehmen", TImportFileType::FoodTable, TImportPicture::Food, "ImportDealers"},
    {"Länder/Regionen übernehmen", TImportFileType::RecipeDatabase, TImportPicture::Recipe, "ImportOrigins"},
    {"Personen übernehmen", TImportFileType::RecipeDatabase, TImportPicture::Recipe, "ImportPersons"},
    {"Verbrauchsvorgaben übernehmen", TImportFileType::DietCalendar, TImportPicture::Presets, "ImportPresets"},
}};

// The kind must be one of the seven enumerators; the index is not checked against the array's
// size.
const TKindInfo &kindInfo(TImportKind kind)
{
    return Kinds[std::size_t(kind)];
}

struct TFileTypeInfo {
    const char *Title;
    const char *Filter;
    // Empty: the remembered file is proposed unchanged.
    const char *Extension;
};

// RecipeDatabase leaves the switch and takes the final return, as does any value the switch does
// not name; its empty extension makes ProposedImportFile return the remembered file as it is.
TFileTypeInfo fileTypeInfo(TImportFileType type)
{
    switch (type) {
    case TImportFileType::FoodTable:
        return {"Lebensmitteltabelle auswählen", "Lebensmitteltabellen (*.leb)|*.leb|Alle Dateien (*.*)|*.*",
                ".leb"};
    case TImportFileType::DietCalendar:
        return {"Ernährungsdatei auswählen", "Ernährungsdateien (*.dlf)|*.dlf|Alle Dateien (*.*)|*.*", ".dlf"};
    case TImportFileType::RecipeDatabase:
        break;
    }
    return {"Rezeptdatei auswählen", "Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*", ""};
}

// Every option starts checked; the caption wraps only when wrap is set, and the hint becomes both
// tool tip and status tip.
TEnhancedCheckBox *makeOption(const QString &name, const QString &caption, const QString &hint, bool wrap)
{
    auto *box = new TEnhancedCheckBox;
    box->setObjectName(name);
    box->SetCaption(caption);
    box->SetChecked(true);
    box->SetWordWrap(wrap);
    box->setToolTip(PlainToolTip(hint));
    box->setStatusTip(hint);
    // The check box has no size of its own to offer a layout.
    const QFontMetrics metrics = box->fontMetrics();
    // A wrapping box keeps the 300-pixel width and gets two lines; a single line is as wide as its
    // caption plus two line heights for the indicator. With a 250-pixel caption and 16-pixel lines
    // the width is max(300, 282) = 300; with line spacing 17 a wrapping box is 2 * 17 + 4 = 38
    // high.
    const int textWidth = wrap ? 0 : metrics.horizontalAdvance(caption) + 2 * metrics.height();
    box->setMinimumSize(std::max(OptionWidth, textWidth), metrics.lineSpacing() * (wrap ? 2 : 1) + 4);
    return box;
}

// Zero margins so the options line up with the file edit above them.
QWidget *makePanel(const QString &name, std::initializer_list<TEnhancedCheckBox *> options)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (TEnhancedCheckBox *option : options)
        layout->addWidget(option);
    return panel;
}

} // namespace

// The open database cannot be a source, so a remembered file equal to it yields an empty proposal.
// Otherwise a food-table kind runs the remembered path through ReplaceFileExtension with ".leb", a
// diet-calendar kind with ".dlf", and a recipe-database kind returns it unchanged.
QString ProposedImportFile(TImportKind kind, const QString &remembered, const QString &current)
{
    if (SameFilePath(remembered, current))
        return {};
    const QString extension = QString::fromUtf8(fileTypeInfo(kindInfo(kind).FileType).Extension);
    return extension.isEmpty() ? remembered : ReplaceFileExtension(remembered, extension);
}

// Shown by accept when the chosen file is the open database.
QString OpenDatabaseRefusedText()
{
    return QStringLiteral("Aus der aktuell geöffneten Datenbank können keine Daten übernommen werden. "
                          "Bitte wählen Sie eine andere Datei.");
}

// The initializers run in the header's declaration order, which puts each panel after its check
// boxes, so makePanel receives pointers that are already set; moving a panel member above its
// options in the header would hand it unset pointers.
TImportDlg::TImportDlg(TImportKind kind, QWidget *opener)
    : TDialogFrame(QString::fromUtf8(kindInfo(kind).HelpName), opener)
    , Label1(new TPlainLabel(QStringLiteral("Daten aus dieser Datei übernehmen:")))
    , FEFileName(new TFileNameEdit)
    , CBNewDatasets(makeOption(QStringLiteral("cbNewDatasets"), QStringLiteral("Neue Lebensmittel hinzufügen"),
                               QStringLiteral("Lebensmittel übernehmen, die in der aktuellen Tabelle noch nicht "
                                              "existieren"),
                               false))
    , CBNewData(makeOption(QStringLiteral("cbNewData"),
                           QStringLiteral("Bereits vorhandene Lebensmittel-Datensätze bei Bedarf ergänzen"),
                           QStringLiteral("Falls ein Lebensmittel-Datensatz bereits existiert, dessen Daten wenn "
                                          "möglich ergänzen"),
                           true))
    , CBNewGroups(makeOption(QStringLiteral("cbNewGroups"),
                             QStringLiteral("Nicht vorhandene Lebensmittelgruppen und Händler übernehmen"),
                             QStringLiteral("Nicht vorhandene Lebensmittelgruppen und Händler ebenfalls übernehmen"),
                             true))
    , CBGroupAssignments(makeOption(QStringLiteral("cbGroupAssignments"),
                                    QStringLiteral("Gruppenzuordnungen von Lebensmitteln übernehmen"),
                                    QStringLiteral("Neue Lebensmittel ihren ursprünglichen Gruppen zuordnen"), false))
    , PanelFoods(makePanel(QStringLiteral("panelFoods"), {CBNewDatasets, CBNewData, CBNewGroups, CBGroupAssignments}))
    , CBGroupsOverwrite(makeOption(QStringLiteral("cbGroupsOverwrite"), QStringLiteral("Vorhandene Gruppen überschreiben"),
                                   QStringLiteral("Daten vorhandener Gruppen mit den Daten gleichnamiger Gruppen "
                                                  "überschreiben"),
                                   false))
    , PanelGroups(makePanel(QStringLiteral("panelGroups"), {CBGroupsOverwrite}))
    , CBOriginsOverwrite(makeOption(QStringLiteral("cbOriginsOverwrite"),
                                    QStringLiteral("Vorhandene Länderdaten überschreiben"),
                                    QStringLiteral("Daten vorhandener Länder/Regionen mit den Daten gleichnamiger "
                                                   "Länder/Regionen überschreiben"),
                                    false))
    , PanelOrigins(makePanel(QStringLiteral("panelOrigins"), {CBOriginsOverwrite}))
    , CBDealersOverwrite(makeOption(QStringLiteral("cbDealersOverwrite"),
                                    QStringLiteral("Vorhandene Händlerdaten überschreiben"),
                                    QStringLiteral("Daten vorhandener Händler mit den Daten gleichnamiger Händler "
                                                   "überschreiben"),
                                    false))
    , PanelDealers(makePanel(QStringLiteral("panelDealers"), {CBDealersOverwrite}))
    , CBPersonsOverwrite(makeOption(QStringLiteral("cbPersonsOverwrite"),
                                    QStringLiteral("Vorhandene Personen überschreiben"),
                                    QStringLiteral("Daten vorhandener Personen überschreiben"), false))
    , PanelPersons(makePanel(QStringLiteral("panelPersons"), {CBPersonsOverwrite}))
    , CBPresetsOverwrite(makeOption(QStringLiteral("cbPresetsOverwrite"),
                                    QStringLiteral("Vorhandene Verbrauchsvorgaben überschreiben"),
                                    QStringLiteral("Daten vorhandener Verbrauchsvorgaben überschreiben"), false))
    , PanelPresets(makePanel(QStringLiteral("panelPresets"), {CBPresetsOverwrite}))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_kind(kind)
{
    setObjectName(QStringLiteral("importDlg"));
    // Every kind shares this placement section, so all take-over boxes appear where the last one
    // was left.
    SetPlacementSection(QStringLiteral("ImportFoodsDlg"));
    setWindowTitle(QString::fromUtf8(kindInfo(kind).Caption));
    Label1->setObjectName(QStringLiteral("label1"));
    FEFileName->setObjectName(QStringLiteral("feFileName"));
    FEFileName->setMinimumWidth(OptionWidth);
    const QString fileHint = QStringLiteral("Daten aus dieser Datei übernehmen");
    FEFileName->setToolTip(PlainToolTip(fileHint));
    FEFileName->setStatusTip(fileHint);
    const TFileTypeInfo fileType = fileTypeInfo(kindInfo(kind).FileType);
    FEFileName->SetDialogTitle(QString::fromUtf8(fileType.Title));
    FEFileName->SetFilter(QString::fromUtf8(fileType.Filter));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    // OK is the default button and Cancel is not auto-default, so Enter in the file edit confirms
    // rather than cancels.
    BtnOK->setDefault(true);
    BtnOK->setToolTip(QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnCancel->setToolTip(QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    BtnCancel->setAutoDefault(false);
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(Label1);
    layout->addWidget(FEFileName);
    layout->addSpacing(6);
    // RecipeGroups has no panel of its own; the loop shows the groups panel for it too, matching
    // overwriteOption, which gives both group kinds the same check box.
    const std::array<std::pair<QWidget *, TImportKind>, 6> panels = {{
        {PanelFoods, TImportKind::Foods},
        {PanelGroups, TImportKind::FoodGroups},
        {PanelDealers, TImportKind::Dealers},
        {PanelOrigins, TImportKind::Origins},
        {PanelPersons, TImportKind::Persons},
        {PanelPresets, TImportKind::Presets},
    }};
    // All six panels are added; a hidden widget takes no room in a QVBoxLayout, so with the fixed
    // size constraint the box shrinks to the one visible panel.
    for (const auto &[panel, panelKind] : panels) {
        layout->addWidget(panel);
        const bool groups = panel == PanelGroups && kind == TImportKind::RecipeGroups;
        panel->setVisible(panelKind == kind || groups);
    }
    layout->addStretch(1);
    // The box takes the height its kind's options need.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Both calls need m_kind, which the initializer list set; proposeFile also needs FEFileName.
    placePictures();
    proposeFile();
}

TImportDlg::~TImportDlg() = default;

// All three labels are made and laid on the strip, and only the kind's picture is left visible.
void TImportDlg::placePictures()
{
    const QList<QImage> nodeImages = DefaultNodeImages();
    ImgFood = MakeSymbolLabel(nodeImages.value(FoodNodeImage), QStringLiteral("imgFood"));
    ImgRecipe = MakeSymbolLabel(nodeImages.value(RecipeNodeImage), QStringLiteral("imgRecipe"));
    ImgPresets = new TPlainLabel;
    ImgPresets->setObjectName(QStringLiteral("imgPresets"));
    // The presets picture comes from the current style's standard icon, drawn at 32 x 32.
    ImgPresets->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    QWidget *strip = Strip();
    strip->setFixedWidth(PictureStripWidth);
    const TImportPicture shown = kindInfo(m_kind).Picture;
    const std::pair<QLabel *, TImportPicture> pictures[] = {
        {ImgFood, TImportPicture::Food}, {ImgRecipe, TImportPicture::Recipe}, {ImgPresets, TImportPicture::Presets}};
    for (const auto &[label, picture] : pictures) {
        label->setParent(strip);
        // Each label sits at the same place: 4 pixels in from the left of the 40-pixel strip,
        // leaving 4 on the right as well.
        label->setGeometry(4, 8, 32, 32);
        label->setVisible(picture == shown);
    }
}

// When nothing is proposed, because no file was remembered or it is the open database, and a
// database is open, the file dialog starts in that database's folder.
void TImportDlg::proposeFile()
{
    const QString proposed = ProposedImportFile(m_kind, Settings.Import_FileName, Settings.Current_FileName);
    FEFileName->SetText(proposed);
    if (proposed.isEmpty() && !Settings.Current_FileName.isEmpty())
        FEFileName->SetInitialDir(QFileInfo(Settings.Current_FileName).absolutePath());
}

QString TImportDlg::FileName() const
{
    return FEFileName->FileName();
}

// The single check box that decides overwriting for the kind; Foods has four options of its own,
// so it gets null.
TEnhancedCheckBox *TImportDlg::overwriteOption() const
{
    switch (m_kind) {
    case TImportKind::FoodGroups:
    case TImportKind::RecipeGroups:
        return CBGroupsOverwrite;
    case TImportKind::Dealers:
        return CBDealersOverwrite;
    case TImportKind::Origins:
        return CBOriginsOverwrite;
    case TImportKind::Persons:
        return CBPersonsOverwrite;
    case TImportKind::Presets:
        return CBPresetsOverwrite;
    case TImportKind::Foods:
        break;
    }
    return nullptr;
}

bool TImportDlg::Overwrite() const
{
    // A null option, the Foods case, gives false.
    const TEnhancedCheckBox *option = overwriteOption();
    return option && option->Checked();
}

TFoodTakeOverOptions TImportDlg::FoodOptions() const
{
    // The braces fill TFoodTakeOverOptions by position, so this order must follow the order of its
    // members.
    return {CBNewDatasets->Checked(), CBNewData->Checked(), CBNewGroups->Checked(), CBGroupAssignments->Checked()};
}

// Without an open database no file is refused. A refused file shows the message and returns
// without closing, so another file can be chosen; Import_FileName is only written when the box
// really closes with OK.
void TImportDlg::accept()
{
    const QString fileName = FileName();
    if (!Settings.Current_FileName.isEmpty() && SameFilePath(fileName, Settings.Current_FileName)) {
        PromptService().ShowError(OpenDatabaseRefusedText());
        return;
    }
    Settings.Import_FileName = fileName;
    TDialogFrame::accept();
}
