/*
 * Runs the dialog that prints or exports a recipe list as a list, as single recipe pages or as a
 * recipe book. The constructor builds three panels and the buttons, fills the saved-view menu and
 * loads the stored choices. Nearly every setting is kept in ExportSettings: SettingsToControls
 * copies it into the controls and ControlsToSettings copies it back. The click handlers call one
 * another in a chain (form choice, contents, title, title picture, picture preview) so that
 * enabling stays consistent. ListMode and htmlMode are read only on the first show, and
 * BuildDocument saves the choices before it builds from Source().
 */
#include "plans/ExportListDlg.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/DialogButtons.h"
#include "controls/NamedControl.h"

#include "controls/DropdownCheckList.h"
#include "controls/FileNameEdit.h"
#include "controls/MenuFilling.h"
#include "controls/QZFontComboBox.h"
#include "controls/RadioGroup.h"
#include "model/PictureRoutines.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportSettingsFile.h"
#include "plans/RecipeBook.h"
#include "store/Data.h"
#include "store/FileDialogPresets.h"
#include "util/ConstantTables.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The label for the title picture is fixed to this size, and the chosen picture is read at this
// size and fitted into an image of the same size.
constexpr QSize TitlePictureBox(120, 90);
// The options stand this far right of the form choice above them.
constexpr int OptionsIndent = 17;

// Makes a check box on the given parent and passes it through named with its object name and hint.
// radioButton below does the same for radio buttons.
QCheckBox *listCheckBox(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    return named(new QCheckBox(caption, parent), name, hint);
}

QRadioButton *radioButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    return named(new QRadioButton(caption, parent), name, hint);
}

// The elements the check list offers, in bit order; the divider is never offered.
bool listOfferedElement(int bit)
{
    // A bit number becomes its flag by shifting, so bit 3 gives the element with value 8. Only the
    // one element equal to Divider is left out.
    return TRecipeViewElement(1 << bit) != TRecipeViewElement::Divider;
}

} // namespace

TExportListDlg::TExportListDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("ExportListDlg"), opener)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("Rezeptliste exportieren"));
    auto *column = new QVBoxLayout(Body());
    column->addWidget(makeFormPanel());
    column->addWidget(makeBookPanel());
    column->addWidget(makeRecipePanel());
    CBSelectedOnly = listCheckBox(Body(), "cbSelectedOnly", QStringLiteral("Nur &markierte Rezepte"),
                              QStringLiteral("Nur markierte Rezepte drucken"));
    LblCount = named(new TPlainLabel(Body()), "lblCount", QStringLiteral("Anzahl zu druckender Rezepte"));
    QFont bold = LblCount->font();
    bold.setBold(true);
    LblCount->setFont(bold);
    // The marked-only box and the count label stay hidden until ShowPrintCount shows them.
    CBSelectedOnly->setVisible(false);
    LblCount->setVisible(false);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(CBSelectedOnly);
    countRow->addStretch(1);
    countRow->addWidget(LblCount);
    column->addLayout(countRow);
    column->addStretch(1);
    makeButtons();
    fillSavedViews();
    // This runs after the panels and the check list items exist, because SettingsToControls sets
    // them, and matches list items to flags by the bit stored with each item.
    LoadSettings();

    // These signals fire only on user clicks and not on setChecked. FormShow therefore calls the
    // handlers itself to bring the loaded state into line.
    for (QRadioButton *button : {RBRecipeList, RBSingleRecipes, RBRecipeBook})
        connect(button, &QRadioButton::clicked, this, &TExportListDlg::RBRecipeListClick);
    connect(CBPrintContent, &QCheckBox::clicked, this, &TExportListDlg::CBPrintContentClick);
    connect(CBPrintTitle, &QCheckBox::clicked, this, &TExportListDlg::CBPrintTitleClick);
    connect(CBPrintTitleImage, &QCheckBox::clicked, this, &TExportListDlg::CBPrintTitleImageClick);
    connect(FETitleImage, &TFileNameEdit::OnChange, this, &TExportListDlg::FETitleImageChange);
    connect(CBSelectedOnly, &QCheckBox::clicked, this, &TExportListDlg::CBSelectedOnlyClick);
}

QWidget *TExportListDlg::makeFormPanel()
{
    PanelForm = named(new QWidget(Body()), "panelForm");
    RBRecipeList = radioButton(PanelForm, "rbRecipeList", QStringLiteral("Rezept&liste erstellen"),
                               QStringLiteral("Eine Rezeptliste erstellen"));
    RBSingleRecipes = radioButton(PanelForm, "rbSingleRecipes", QStringLiteral("Einzelne &Rezeptseiten erstellen"),
                                  QStringLiteral("Einzelne Rezeptseiten erstellen"));
    RBRecipeBook = radioButton(PanelForm, "rbRecipeBook", QStringLiteral("Rezept&buch erstellen:"),
                               QStringLiteral("Ein komplettes Rezeptbuch erstellen"));
    // A plain list is the choice until LoadSettings replaces it.
    RBRecipeList->setChecked(true);
    auto *rows = new QVBoxLayout(PanelForm);
    rows->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *button : {RBRecipeList, RBSingleRecipes, RBRecipeBook})
        rows->addWidget(button);
    return PanelForm;
}

QWidget *TExportListDlg::makeBookPanel()
{
    // The panel is kept in m_bookPanel so that FormShow can change its left margin later.
    QWidget *book = m_bookPanel = named(new QWidget(Body()), "panelBook");
    CBPrintContent = listCheckBox(book, "cbPrintContent", QStringLiteral("Inhaltsverzeichnis"),
                              QStringLiteral("Ein Inhaltsverzeichnis am Anfang des Dokuments drucken"));
    CBPrintSectionPages = listCheckBox(book, "cbPrintSectionPages", QStringLiteral("Kapitelseiten"),
                                   QStringLiteral("Eine Titelseite für jede Rezeptgruppe drucken"));
    CBPrintIndex = listCheckBox(book, "cbPrintIndex", QStringLiteral("Schlagwortverzeichnis"),
                            QStringLiteral("Ein Schlagwortverzeichnis am Ende des Dokuments drucken"));
    CBPrintPageNumbers = listCheckBox(book, "cbPrintPageNumbers", QStringLiteral("Seitenzahlen"),
                                  QStringLiteral("Seitenzahlen auf jede Seite des Dokuments drucken"));
    CBPrintUnitTable = listCheckBox(book, "cbPrintUnitTable", QStringLiteral("Einheitentabelle"),
                                QStringLiteral("Eine Seite mit einer Einheitentabelle zum Dokument hinzufügen"));
    CBPrintTitle = listCheckBox(book, "cbPrintTitle", QStringLiteral("Titel:"),
                            QStringLiteral("Eine Titelseite für das Dokument drucken"));
    EditTitle = named(new QLineEdit(book), "editTitle", QStringLiteral("Der Titel des Dokuments"));
    CBPrintTitleImage = listCheckBox(book, "cbPrintTitleImage", QStringLiteral("Titelbild:"),
                                 QStringLiteral("Ein Titelbild drucken"));
    FETitleImage = named(new TFileNameEdit(book), "feTitleImage", QStringLiteral("Ein Titelbild drucken"));
    FETitleImage->SetFilter(OpenPictureDialogPreset().Filter);
    FETitleImage->SetDialogTitle(QStringLiteral("Titelbild"));
    ImgTitle = named(new TPlainLabel(book), "imgTitle", QStringLiteral("Das Titelbild"));
    ImgTitle->setFixedSize(TitlePictureBox);
    ImgTitle->setAlignment(Qt::AlignCenter);
    // These ticks are only defaults. SettingsToControls overwrites them from the stored settings.
    for (QCheckBox *box : {CBPrintContent, CBPrintSectionPages, CBPrintIndex, CBPrintPageNumbers, CBPrintUnitTable})
        box->setChecked(true);
    // The index is kept in the settings but never built.
    CBPrintIndex->setVisible(false);

    auto *grid = new QGridLayout(book);
    grid->setContentsMargins(OptionsIndent, 0, 0, 0);
    grid->addWidget(CBPrintContent, 0, 0);
    grid->addWidget(CBPrintSectionPages, 1, 0);
    grid->addWidget(CBPrintIndex, 2, 0);
    grid->addWidget(CBPrintPageNumbers, 3, 0);
    grid->addWidget(CBPrintUnitTable, 4, 0);
    // The title picture spans rows 0 to 4 in columns 1 and 2, so it sits beside the five section
    // boxes.
    grid->addWidget(ImgTitle, 0, 1, 5, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(CBPrintTitle, 5, 0);
    grid->addWidget(EditTitle, 5, 1, 1, 2);
    grid->addWidget(CBPrintTitleImage, 6, 0);
    grid->addWidget(FETitleImage, 6, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    return book;
}

QWidget *TExportListDlg::makeRecipePanel()
{
    QWidget *recipe = named(new QWidget(Body()), "panelRecipe");
    CLRecipeData = named(new TDropdownCheckList(recipe), "clRecipeData",
                         QStringLiteral("Zu exportierende Rezeptdaten auswählen"));
    // Bits 0 up to RecipeViewElementCount - 2 are offered, so the last bit is never listed. Each
    // item keeps its bit number as item data, and later code shifts it back into a flag. With a
    // count of 10, bits 0 to 8 are candidates.
    for (int bit = 0; bit < RecipeViewElementCount - 1; ++bit)
        if (listOfferedElement(bit))
            CLRecipeData->AddItem(RecipeViewElementNames[std::size_t(bit)], bit);
    // The menu belongs to the dialog, and the tool button only shows it. InstantPopup opens it on
    // a plain click.
    MenuFormats = named(new QMenu(this), "menuFormats");
    SBFormats = named(new QToolButton(recipe), "sbFormats",
                      QStringLiteral("Eine gespeicherte Rezeptansicht übernehmen"));
    SBFormats->setText(QStringLiteral("Ansichten"));
    SBFormats->setMenu(MenuFormats);
    SBFormats->setPopupMode(QToolButton::InstantPopup);
    RGShowKind = named(new TRadioGroup(QStringLiteral("Rezeptüberschriften:"),
                                       {QStringLiteral("Nur Name"), QStringLiteral("Gattung und Name")}, recipe),
                       "rgShowKind");
    // Index 0 ("Nur Name") is the default. ControlsToSettings stores any index above 0 as
    // ShowKind.
    RGShowKind->SetItemIndex(0);
    SFCFontName = named(new TQZFontComboBox(recipe), "sfcFontName");
    SFCFontName->SetFontMask(TFontMask::fmTrueType | TFontMask::fmFixedPitch | TFontMask::fmVariablePitch);
    SEFontSize = named(new TRangeSpinBox(NumberRange::FontSize, recipe), "seFontSize");

    auto *dataRow = new QHBoxLayout;
    dataRow->addWidget(CLRecipeData, 1);
    dataRow->addWidget(SBFormats);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(SFCFontName, 1);
    fontRow->addWidget(new TPlainLabel(QStringLiteral("Schriftgröße:"), recipe));
    fontRow->addWidget(SEFontSize);
    fontRow->addWidget(new TPlainLabel(QStringLiteral("pt."), recipe));
    auto *grid = new QGridLayout(recipe);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new TPlainLabel(QStringLiteral("Rezeptdaten:"), recipe), 0, 0);
    grid->addLayout(dataRow, 0, 1);
    grid->addWidget(RGShowKind, 1, 0, 1, 2);
    grid->addWidget(new TPlainLabel(QStringLiteral("Schriftart:"), recipe), 2, 0);
    grid->addLayout(fontRow, 2, 1);
    grid->setColumnStretch(1, 1);
    return recipe;
}

void TExportListDlg::makeButtons()
{
    // Each button goes into the dialog's button box with the given role. Auto-default is switched
    // off so that a focused button does not become the default one.
    const auto add = [this](const char *name, const QString &caption, const QString &hint,
                            QDialogButtonBox::ButtonRole role) {
        QPushButton *button = named(Buttons()->addButton(caption, role), name, hint);
        button->setAutoDefault(false);
        return button;
    };
    BtnClose = add("btnClose", QStringLiteral("S&chließen"), QStringLiteral("Das Dialogfenster schließen"),
                   QDialogButtonBox::RejectRole);
    BtnSave = add("btnSave", QStringLiteral("&Speichern.."), QStringLiteral("Das Dokument im RTF-Format speichern"),
                  QDialogButtonBox::ActionRole);
    BtnPrint = add("btnPrint", QStringLiteral("&Drucken.."), QStringLiteral("Das Dokument drucken"),
                   QDialogButtonBox::ActionRole);
    BtnCopy = add("btnCopy", QStringLiteral("&Kopieren"),
                  QStringLiteral("Das Dokument im RTF-Format in die Zwischenablage kopieren"),
                  QDialogButtonBox::ActionRole);
    BtnOK = add("btnOK", QStringLiteral("&OK"), QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"),
                QDialogButtonBox::AcceptRole);
    BtnCancel = add("btnCancel", QStringLiteral("&Abbruch"),
                    QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"),
                    QDialogButtonBox::RejectRole);
    // OK, Cancel and Close go through the shared OK and cancel commands. Save, Print and Copy run
    // their handlers through ConnectCheckedCommand.
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCancelCommand(*BtnClose, *this);
    ConnectCheckedCommand(*BtnSave, *this, [this] { BtnSaveClick(); });
    ConnectCheckedCommand(*BtnPrint, *this, [this] { BtnPrintClick(); });
    ConnectCheckedCommand(*BtnCopy, *this, [this] { BtnCopyClick(); });
}

void TExportListDlg::fillSavedViews()
{
    // For each saved view there is a menu entry whose text names the view. Picking it applies that
    // view to ExportSettings through a builder. If that fails nothing changes; otherwise only the
    // data check list is re-ticked from the resulting flags.
    ApplyMenuEntries(*MenuFormats, m_data.BuildViewMenu(), [this](QAction *item) {
        TDocumentBuilder views(m_data, ExportSettings);
        if (!views.ApplySavedView(item->text()))
            return;
        for (int index = 0; index < CLRecipeData->Count(); ++index)
            CLRecipeData->SetChecked(
                index, ExportSettings.Data.testFlag(TRecipeViewElement(1 << CLRecipeData->ItemObject(index))));
    });
    // The views button is disabled when there are no saved views.
    SBFormats->setEnabled(!MenuFormats->isEmpty());
}

QString TExportListDlg::HelpTopic() const
{
    // Print mode uses the print-list topic; every other mode uses the export-list topic.
    return ListMode == TListMode::Print ? QStringLiteral("Dlg_PrintList") : QStringLiteral("Dlg_ExportList");
}

// The book choice is checked first, then single pages; when neither is ticked the form is the
// plain list.
TRecipeListOutput TExportListDlg::Form() const
{
    if (RBRecipeBook->isChecked())
        return TRecipeListOutput::RecipeBook;
    return RBSingleRecipes->isChecked() ? TRecipeListOutput::SinglePages : TRecipeListOutput::List;
}

const std::vector<TRecipe *> &TExportListDlg::Source() const
{
    // The marked recipes are used only when ShowPrintCount has made the box visible, recipes are
    // marked (so it is enabled) and it is ticked. isVisibleTo still answers correctly before the
    // dialog itself is on screen.
    const bool marked = CBSelectedOnly->isVisibleTo(this) && CBSelectedOnly->isEnabled() && CBSelectedOnly->isChecked();
    return marked ? MarkedRecipes : AllRecipes;
}

// m_shown makes FormShow run only once. Closing also reads it and saves nothing for a dialog that
// was never shown.
void TExportListDlg::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    TDialogFrame::showEvent(event);
}

// Layout that depends on the mode is settled here rather than in the constructor, so ListMode and
// htmlMode can be set after construction. Export shows Close, Save, Print and Copy; other modes
// show OK and Cancel with OK as default.
void TExportListDlg::FormShow()
{
    const bool exporting = ListMode == TListMode::Export;
    PanelForm->setVisible(!htmlMode());
    // The options stand below the form choice, or in its place.
    m_bookPanel->layout()->setContentsMargins(htmlMode() ? 0 : OptionsIndent, 0, 0, 0);
    // In HTML mode there are no pages, so the page-number box is hidden.
    CBPrintPageNumbers->setVisible(!htmlMode());
    for (QPushButton *button : {BtnClose, BtnSave, BtnPrint, BtnCopy})
        button->setVisible(exporting);
    BtnOK->setVisible(!exporting);
    BtnCancel->setVisible(!exporting);
    BtnOK->setDefault(!exporting);
    setWindowTitle(ListMode == TListMode::Print ? QStringLiteral("Rezeptliste drucken")
                                                : QStringLiteral("Rezeptliste exportieren"));
    RBRecipeListClick();
    CBSelectedOnlyClick();
}

// The book options are enabled only for a book. The data list and the heading choice are disabled
// for a plain list. The unit-table box is not touched here.
void TExportListDlg::RBRecipeListClick()
{
    const bool book = RBRecipeBook->isChecked();
    for (QCheckBox *box : {CBPrintContent, CBPrintIndex, CBPrintSectionPages, CBPrintTitle})
        box->setEnabled(book);
    CLRecipeData->setEnabled(!RBRecipeList->isChecked());
    RGShowKind->setEnabled(!RBRecipeList->isChecked());
    ImgTitle->setVisible(book);
    // Contents goes first because in HTML mode it sets the title box's enabling, which
    // CBPrintTitleClick then reads.
    CBPrintContentClick();
    CBPrintTitleClick();
}

void TExportListDlg::CBPrintContentClick()
{
    // In HTML mode the title can be chosen only while contents are ticked, and page numbers are
    // left alone.
    if (htmlMode()) {
        CBPrintTitle->setEnabled(CBPrintContent->isChecked());
        CBPrintTitleClick();
        return;
    }
    // The contents list page numbers, so they cannot be left out then.
    CBPrintPageNumbers->setEnabled(RBRecipeBook->isChecked() && !CBPrintContent->isChecked());
    // Ticking contents forces page numbers on. Unticking contents only re-enables the box (for a
    // book) and leaves its tick as it was.
    if (CBPrintContent->isChecked())
        CBPrintPageNumbers->setChecked(true);
}

void TExportListDlg::CBPrintTitleClick()
{
    // The title edit needs the title box both ticked and enabled, and the picture box follows the
    // edit. An empty title is filled from the current file name without its last suffix, so
    // "Familie.backen.dat" gives "Familie.backen".
    EditTitle->setEnabled(CBPrintTitle->isChecked() && CBPrintTitle->isEnabled());
    CBPrintTitleImage->setEnabled(EditTitle->isEnabled());
    if (CBPrintTitle->isChecked() && EditTitle->text().isEmpty())
        EditTitle->setText(QFileInfo(Settings.Current_FileName).completeBaseName());
    CBPrintTitleImageClick();
}

void TExportListDlg::CBPrintTitleImageClick()
{
    // This is the last step of the chain, and it decides whether the picture is shown.
    FETitleImage->setEnabled(CBPrintTitleImage->isEnabled() && CBPrintTitleImage->isChecked());
    FETitleImageChange();
}

void TExportListDlg::FETitleImageChange()
{
    const QString fileName = FETitleImage->FileName();
    // The preview is shown only when the file field is enabled and names an existing regular file.
    // This overrides the visibility that RBRecipeListClick set from the book choice.
    const bool shown = FETitleImage->isEnabled() && QFileInfo(fileName).isFile();
    ImgTitle->setVisible(shown);
    if (!shown)
        return;
    // A picture that cannot be read leaves the box empty.
    const QImage picture = ReadPictureFile(fileName, TitlePictureBox).Picture;
    // The picture is fitted onto a white canvas of the box size, so a 240x90 picture fills the
    // width and leaves white bands above and below. An unreadable picture gives a null image, and
    // the label is then cleared.
    QImage fitted(TitlePictureBox, QImage::Format_RGB32);
    fitted.fill(Qt::white);
    CopyPictureFitted(picture, fitted);
    if (picture.isNull())
        ImgTitle->clear();
    else
        ImgTitle->setPixmap(QPixmap::fromImage(fitted));
}

void TExportListDlg::CBSelectedOnlyClick()
{
    // Shows the size of the list the tick picks, so 12 marked recipes give "12 Rezepte". It reads
    // only the tick, not the box's visibility.
    LblCount->setText(
        QStringLiteral("%1 Rezepte").arg(CBSelectedOnly->isChecked() ? MarkedRecipes.size() : AllRecipes.size()));
}

void TExportListDlg::LoadSettings()
{
    // The stored form is used only while the book choice is enabled; otherwise the form is a plain
    // list. All three radio buttons are set so that exactly one matches.
    LoadExportSettings(ExportSettings);
    const TRecipeListOutput format = RBRecipeBook->isEnabled() ? LoadExportFormat() : TRecipeListOutput::List;
    RBSingleRecipes->setChecked(format == TRecipeListOutput::SinglePages);
    RBRecipeBook->setChecked(format == TRecipeListOutput::RecipeBook);
    RBRecipeList->setChecked(format == TRecipeListOutput::List);
    SettingsToControls();
}

void TExportListDlg::SettingsToControls()
{
    // Each book section flag ticks its box. The picture box is ticked exactly when a picture file
    // name is stored.
    const TRecipeBookSections sections = ExportSettings.Sections;
    CBPrintContent->setChecked(sections.testFlag(TRecipeBookSection::Content));
    CBPrintIndex->setChecked(sections.testFlag(TRecipeBookSection::Index));
    CBPrintPageNumbers->setChecked(sections.testFlag(TRecipeBookSection::PageNumbers));
    CBPrintSectionPages->setChecked(sections.testFlag(TRecipeBookSection::SectionTitles));
    CBPrintTitle->setChecked(sections.testFlag(TRecipeBookSection::Title));
    CBPrintUnitTable->setChecked(sections.testFlag(TRecipeBookSection::UnitTable));
    EditTitle->setText(ExportSettings.DocumentTitle);
    FETitleImage->SetFileName(ExportSettings.ImageFileName);
    CBPrintTitleImage->setChecked(!ExportSettings.ImageFileName.isEmpty());
    for (int index = 0; index < CLRecipeData->Count(); ++index)
        CLRecipeData->SetChecked(
            index, ExportSettings.Data.testFlag(TRecipeViewElement(1 << CLRecipeData->ItemObject(index))));
    RGShowKind->SetItemIndex(ExportSettings.ShowKind ? 1 : 0);
    // A family the system lacks ("Arial") shows as the family that stands in for it.
    QString family = ExportSettings.FontName;
    // MatchFixedString compares without case. A family the combo box does not list is replaced by
    // the family QFontInfo resolves for it.
    if (SFCFontName->findText(family, Qt::MatchFixedString) < 0)
        family = QFontInfo(QFont(family)).family();
    SFCFontName->SetFontName(family);
    SEFontSize->setValue(ExportSettings.FontSize);
}

void TExportListDlg::ControlsToSettings()
{
    // A picture name is stored only while its box is ticked. An empty name then leaves the box
    // unticked on the next load.
    ExportSettings.ImageFileName = CBPrintTitleImage->isChecked() ? FETitleImage->FileName() : QString();
    const std::pair<QCheckBox *, TRecipeBookSection> sections[] = {
        {CBPrintContent, TRecipeBookSection::Content},         {CBPrintIndex, TRecipeBookSection::Index},
        {CBPrintPageNumbers, TRecipeBookSection::PageNumbers}, {CBPrintSectionPages, TRecipeBookSection::SectionTitles},
        {CBPrintTitle, TRecipeBookSection::Title},             {CBPrintUnitTable, TRecipeBookSection::UnitTable},
    };
    // The hidden Index box is written like the others, so its stored flag survives.
    for (const auto &[box, section] : sections)
        ExportSettings.Sections.setFlag(section, box->isChecked());
    // The title is stored only while the title box is ticked, so an unticked box keeps the
    // previously stored title.
    if (CBPrintTitle->isChecked())
        ExportSettings.DocumentTitle = EditTitle->text();
    // Only the flags of listed items are written. The divider and the last bit keep whatever value
    // they had.
    for (int index = 0; index < CLRecipeData->Count(); ++index)
        ExportSettings.Data.setFlag(TRecipeViewElement(1 << CLRecipeData->ItemObject(index)),
                                    CLRecipeData->GetChecked(index));
    ExportSettings.ShowKind = RGShowKind->ItemIndex() > 0;
    ExportSettings.FontName = SFCFontName->FontName();
    ExportSettings.FontSize = SEFontSize->KeptValue();
}

// The controls are copied into ExportSettings before they are written together with the current
// form. The save result is ignored.
void TExportListDlg::SaveSettings()
{
    ControlsToSettings();
    (void)SaveExportSettings(ExportSettings, Form());
}

// OK, Cancel and Close all save the choices, because the result is not looked at.
void TExportListDlg::Closing(int result)
{
    Q_UNUSED(result)
    if (m_shown)
        SaveSettings();
}

// Only export mode swaps buttons. While building, Close gives way to Cancel and Save, Print and
// Copy are disabled; they come back when the build ends.
void TExportListDlg::setBuilding(bool building)
{
    if (ListMode != TListMode::Export)
        return;
    BtnClose->setVisible(!building);
    BtnCancel->setVisible(building);
    for (QPushButton *button : {BtnSave, BtnPrint, BtnCopy})
        button->setEnabled(!building);
}

// The settings are saved first and the build uses the current form and recipe source. The buttons
// are restored whether or not the build succeeds, and the build's outcome is returned.
bool TExportListDlg::BuildDocument(QTextDocument &result, bool withoutPictures)
{
    SaveSettings();
    setBuilding(true);
    const bool built = BuildRecipeListDocument(m_data, Form(), Source(), withoutPictures, result, m_picturesLeftOut);
    setBuilding(false);
    return built;
}

// Forbidding the book moves the choice to single pages. Allowing it again changes no tick, and
// LoadSettings reads this enabled state.
void TExportListDlg::AllowRecipeBook(bool allowed)
{
    RBRecipeBook->setEnabled(allowed);
    if (!allowed)
        RBSingleRecipes->setChecked(true);
}

// The box is shown in every case but is enabled and ticked only when markedOnly is true. When it
// is false, Source() therefore gives all recipes.
void TExportListDlg::ShowPrintCount(bool markedOnly)
{
    CBSelectedOnly->setVisible(true);
    CBSelectedOnly->setEnabled(markedOnly);
    CBSelectedOnly->setChecked(markedOnly);
    LblCount->setVisible(true);
}

// Reports the tick even while the box is disabled, such as for forms other than a book.
bool TExportListDlg::WithContents() const
{
    return CBPrintContent->isChecked();
}

bool TExportListDlg::WithChapterPages() const
{
    return CBPrintSectionPages->isChecked();
}
