/*
 * Builds the document dialog from four rows of controls, each shown only for the document kinds it
 * shapes, above a read-only edit that displays the builder's Preview document. A change to any
 * control ends in SFCFontNameChange, which copies the controls into ExportSettings (the settings
 * the builder is also constructed with) and asks the builder to refresh. Nothing is refreshed
 * before the first show. FormShow then loads the stored settings into the controls, and Closing
 * writes them back only if that happened. The kinds that only choose get OK and Cancel; the others
 * get Save, Print, Copy, Send and Close.
 */
#include "plans/ExportDocDlg.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/DialogButtons.h"
#include "controls/NamedControl.h"

#include "controls/DropdownCheckList.h"
#include "controls/MenuFilling.h"
#include "controls/QZDateEdit.h"
#include "controls/QZFontComboBox.h"
#include "model/Recipe.h"
#include "plans/ExportSettingsFile.h"
#include "store/Data.h"
#include "util/ConstantTables.h"
#include "util/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QWidget *panel(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton *pictureButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = named(new QToolButton(parent), name, hint);
    button->setText(text);
    return button;
}

QString captionOf(TDocKind kind)
{
    switch (kind) {
    case TDocKind::Recipe:
    case TDocKind::RecipeHtml: return QStringLiteral("Rezept exportieren");
    case TDocKind::RecipePrint: return QStringLiteral("Rezept drucken");
    case TDocKind::ShoppingList: return QStringLiteral("Einkaufsliste exportieren");
    case TDocKind::UnitTable: return QStringLiteral("Einheitentabelle exportieren");
    case TDocKind::Tips: return QStringLiteral("Tipps und Tricks exportieren");
    default: return QStringLiteral("Speiseplan exportieren");
    }
}

// Day numbers of the date edit and the builder's week start.
QDate dateOf(double dateTime)
{
    // floor drops the time of day, so 2.75 and 2.0 name the same day, two after the base date; a
    // negative value floors away from the base, so -0.5 is the day before it.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(dateTime)));
}

// The elements the check list offers, in bit order; the divider is never offered.
bool offeredElement(int bit)
{
    return TRecipeViewElement(1 << bit) != TRecipeViewElement::Divider;
}

} // namespace

TExportDocDlg::TExportDocDlg(TData &data, TDocKind kind, QWidget *opener)
    : TDialogFrame(QStringLiteral("RecExportDlg"), opener)
    , m_data(data)
    , m_builder(data, ExportSettings)
{
    // Kind() reads the builder's DocKind, so it is set before any panel or button asks for it.
    m_builder.DocKind = kind;
    m_builder.RenderMode = TRenderMode::Viewer;
    setWindowTitle(captionOf(kind));
    setSizeGripEnabled(true);
    // No narrower than its rows of controls want at the desktop's font.
    setMinimumHeight(283);
    resize(640, 560);

    RERecipe = named(new QTextEdit(Body()), "reRecipe");
    RERecipe->setReadOnly(true);
    RERecipe->setDocument(&m_builder.Preview);

    auto *column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeFontPanel());
    column->addWidget(makeRecipePanel());
    column->addWidget(makeShoppingPanel());
    column->addWidget(makeWeekPanel());
    // Stretch 1 gives the preview all the height the rows of controls leave.
    column->addWidget(RERecipe, 1);
    makeButtons();
    // fillSavedViews needs MenuFormats and SBFormats, which makeRecipePanel creates, so it runs
    // last.
    fillSavedViews();
}

TExportDocDlg::~TExportDocDlg()
{
    // The preview belongs to the builder, which goes after the edit showing it.
    RERecipe->setDocument(nullptr);
}

bool TExportDocDlg::recipeKind() const
{
    return Kind() == TDocKind::Recipe || Kind() == TDocKind::RecipeHtml || Kind() == TDocKind::RecipePrint;
}

bool TExportDocDlg::fontPanelShown() const
{
    return Kind() != TDocKind::WeekCsv && Kind() != TDocKind::Tips;
}

bool TExportDocDlg::shoppingPanelShown() const
{
    return Kind() == TDocKind::ShoppingList;
}

bool TExportDocDlg::weekPanelShown() const
{
    return Kind() == TDocKind::WeekRtf || Kind() == TDocKind::WeekHtml || Kind() == TDocKind::WeekCsv;
}

bool TExportDocDlg::choosingKind() const
{
    switch (Kind()) {
    case TDocKind::RecipeHtml:
    case TDocKind::RecipePrint:
    case TDocKind::PlanListHtml:
    case TDocKind::WeekHtml:
    case TDocKind::WeekCsv: return true;
    default: return false;
    }
}

QString TExportDocDlg::HelpTopic() const
{
    switch (Kind()) {
    case TDocKind::RecipePrint: return QStringLiteral("Dlg_PrintDoc");
    case TDocKind::ShoppingList: return QStringLiteral("Dlg_ExportShopList");
    case TDocKind::PlanListRtf:
    case TDocKind::PlanListHtml:
    case TDocKind::PlanListPicture: return QStringLiteral("Dlg_ExportMenu");
    case TDocKind::WeekRtf:
    case TDocKind::WeekHtml:
    case TDocKind::WeekCsv: return QStringLiteral("Dlg_ExportWeekMenu");
    case TDocKind::Tips: return QStringLiteral("Dlg_ExportTipps");
    default: return QStringLiteral("Dlg_ExportDoc");
    }
}

QWidget *TExportDocDlg::makeFontPanel()
{
    QWidget *fonts = panel(Body(), "panelFont");
    SFCFontName = named(new TQZFontComboBox(fonts), "sfcFontName");
    auto *fontSize = named(new TRangeSpinBox(NumberRange::FontSize, fonts), "seFontSize");
    // The preview follows the size as it is typed: a refused text takes it back.
    fontSize->RefuseWhenLeft();
    SEFontSize = fontSize;
    auto *row = new QHBoxLayout(fonts);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TPlainLabel(QStringLiteral("Schriftart:"), fonts));
    row->addWidget(SFCFontName, 1);
    row->addWidget(new TPlainLabel(QStringLiteral("Größe:"), fonts));
    row->addWidget(SEFontSize);
    fonts->setVisible(fontPanelShown());
    connect(SFCFontName, &TQZFontComboBox::OnChange, this, &TExportDocDlg::SFCFontNameChange);
    connect(SEFontSize, &QSpinBox::valueChanged, this, &TExportDocDlg::SFCFontNameChange);
    return fonts;
}

QWidget *TExportDocDlg::makeRecipePanel()
{
    QWidget *recipe = panel(Body(), "panelRecipe");
    CLRecipeData = named(new TDropdownCheckList(recipe), "clRecipeData");
    // The last bit, RecipeViewElementCount - 1, is never offered either. Each item keeps its bit
    // number as item object, which SettingsToControls, ControlsToSettings and fillSavedViews turn
    // back into a flag with 1 << bit.
    for (int bit = 0; bit < RecipeViewElementCount - 1; ++bit)
        if (offeredElement(bit))
            CLRecipeData->AddItem(RecipeViewElementNames[std::size_t(bit)], bit);
    MenuFormats = named(new QMenu(this), "menuFormats");
    SBFormats = pictureButton(recipe, "sbFormats", QStringLiteral("Ansichten"),
                              QStringLiteral("Eine gespeicherte Rezeptansicht übernehmen"));
    SBFormats->setMenu(MenuFormats);
    SBFormats->setPopupMode(QToolButton::InstantPopup);
    RBNameOnly = named(new QRadioButton(QStringLiteral("Nur Name"), recipe), "rbNameOnly");
    RBKindAndName = named(new QRadioButton(QStringLiteral("Gattung und Name"), recipe), "rbKindAndName");
    SBShowMainImage = pictureButton(recipe, "sbShowMainImage", QStringLiteral("Hauptbild"),
                                    QStringLiteral("Nur das Hauptbild oder alle Rezeptbilder anzeigen"));
    SBShowMainImage->setCheckable(true);
    SBShowMainImage->setChecked(true);
    SBMainImage = pictureButton(recipe, "sbMainImage", QStringLiteral("1"),
                                QStringLiteral("Das Hauptbild des Rezepts anzeigen"));
    SBPrevImage = pictureButton(recipe, "sbPrevImage", QStringLiteral("<"),
                                QStringLiteral("Das vorherige Rezeptbild anzeigen"));
    SBNextImage = pictureButton(recipe, "sbNextImage", QStringLiteral(">"),
                                QStringLiteral("Das nächste Rezeptbild anzeigen"));
    auto *row = new QHBoxLayout(recipe);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TPlainLabel(QStringLiteral("Daten:"), recipe));
    row->addWidget(CLRecipeData, 1);
    row->addWidget(SBFormats);
    row->addWidget(RBNameOnly);
    row->addWidget(RBKindAndName);
    for (QToolButton *button : {SBShowMainImage, SBMainImage, SBPrevImage, SBNextImage})
        row->addWidget(button);
    recipe->setVisible(recipeKind());

    connect(CLRecipeData, &TDropdownCheckList::OnAccept, this, &TExportDocDlg::SFCFontNameChange);
    // A list closed by a click elsewhere keeps its ticks: the preview takes
    // them as on Enter, so it shows what every output puts out.
    connect(CLRecipeData, &TDropdownCheckList::OnExit, this, &TExportDocDlg::SFCFontNameChange);
    // Only one radio of each pair is connected: the two share a parent and are auto-exclusive, so
    // checking either one toggles this one.
    connect(RBKindAndName, &QRadioButton::toggled, this, &TExportDocDlg::SFCFontNameChange);
    ConnectCheckedCommand(*SBShowMainImage, *this, [this] { SBShowMainImageClick(); });
    ConnectCheckedCommand(*SBMainImage, *this, [this] { ShowImage(m_mainImageIndex); });
    ConnectCheckedCommand(*SBPrevImage, *this, [this] {
        // At -1 (no picture) or at the first picture, previous does nothing.
        if (m_builder.ImageIndex > 0)
            ShowImage(m_builder.ImageIndex - 1);
    });
    ConnectCheckedCommand(*SBNextImage, *this, [this] {
        const int count = m_builder.Recipe ? m_builder.Recipe->ImageCount() : 0;
        // From -1 the next picture is the first one; with 3 pictures, index 1 steps to 2 and index
        // 2 stays.
        if (m_builder.ImageIndex < count - 1 && count > 1)
            ShowImage(m_builder.ImageIndex + 1);
    });
    return recipe;
}

QWidget *TExportDocDlg::makeShoppingPanel()
{
    QWidget *shopping = panel(Body(), "panelShopping");
    CBSelectedOnly = named(new QCheckBox(QStringLiteral("Nur markierte Waren"), shopping), "cbSelectedOnly");
    CBCosts = named(new QCheckBox(QStringLiteral("Preise"), shopping), "cbCosts");
    auto *row = new QHBoxLayout(shopping);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(CBSelectedOnly);
    row->addWidget(CBCosts);
    row->addStretch(1);
    shopping->setVisible(shoppingPanelShown());
    connect(CBSelectedOnly, &QCheckBox::toggled, this, &TExportDocDlg::SFCFontNameChange);
    connect(CBCosts, &QCheckBox::toggled, this, &TExportDocDlg::SFCFontNameChange);
    return shopping;
}

QWidget *TExportDocDlg::makeWeekPanel()
{
    QWidget *week = panel(Body(), "panelWeek");
    DEWeekStartDate = named(new TQZDateEdit(week), "deWeekStartDate");
    CBInclWeekends = named(new QCheckBox(QStringLiteral("Mit Wochenende"), week), "cbInclWeekends");
    CBSupplements = named(new QCheckBox(QStringLiteral("Beilagen"), week), "cbSupplements");
    RBWeekNameOnly = named(new QRadioButton(QStringLiteral("Nur Name"), week), "rbWeekNameOnly");
    RBWeekKindAndName = named(new QRadioButton(QStringLiteral("Gattung und Name"), week), "rbWeekKindAndName");
    auto *row = new QHBoxLayout(week);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TPlainLabel(QStringLiteral("Startdatum:"), week));
    row->addWidget(DEWeekStartDate);
    row->addWidget(CBInclWeekends);
    row->addWidget(CBSupplements);
    row->addWidget(RBWeekNameOnly);
    row->addWidget(RBWeekKindAndName);
    row->addStretch(1);
    week->setVisible(weekPanelShown());
    // The week radios form their own exclusive pair, apart from the recipe panel's, and each week
    // control rebuilds the preview.
    connect(DEWeekStartDate, &TQZDateEdit::OnChange, this, &TExportDocDlg::SFCFontNameChange);
    connect(CBInclWeekends, &QCheckBox::toggled, this, &TExportDocDlg::SFCFontNameChange);
    connect(CBSupplements, &QCheckBox::toggled, this, &TExportDocDlg::SFCFontNameChange);
    connect(RBWeekKindAndName, &QRadioButton::toggled, this, &TExportDocDlg::SFCFontNameChange);
    return week;
}

void TExportDocDlg::makeButtons()
{
    const auto add = [this](const char *name, const QString &caption, const QString &hint,
                            QDialogButtonBox::ButtonRole role) {
        // With autoDefault off, Enter cannot press whichever output button holds focus; only OK,
        // in the choosing kinds, is made default below.
        QPushButton *button = named(Buttons()->addButton(caption, role), name, hint);
        button->setAutoDefault(false);
        return button;
    };
    BtnSave = add("btnSave", QStringLiteral("&Speichern.."),
                  Kind() == TDocKind::PlanListPicture
                      ? QStringLiteral("Das Dokument in einer Bilddatei speichern")
                      : QStringLiteral("Das Dokument als formatiertes Textdokument im RTF- oder HTML-Format speichern"),
                  QDialogButtonBox::ActionRole);
    BtnPrint = add("btnPrint", QStringLiteral("&Drucken.."), QStringLiteral("Das Dokument drucken"),
                   QDialogButtonBox::ActionRole);
    BtnCopy = add("btnCopy", QStringLiteral("&Kopieren"),
                  QStringLiteral("Das Dokument im RTF-Format in die Zwischenablage kopieren"),
                  QDialogButtonBox::ActionRole);
    BtnSend = add("btnSend", QStringLiteral("&Versenden.."), QStringLiteral("Das Dokument per E-Mail versenden"),
                  QDialogButtonBox::ActionRole);
    BtnClose = add("btnClose", QStringLiteral("S&chließen"), QStringLiteral("Das Dialogfenster schließen"),
                   QDialogButtonBox::RejectRole);
    BtnOK = add("btnOK", QStringLiteral("&OK"), QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"),
                QDialogButtonBox::AcceptRole);
    BtnCancel = add("btnCancel", QStringLiteral("&Abbruch"),
                    QStringLiteral("Den Vorgang abbrechen und das Dialogfenster schließen"),
                    QDialogButtonBox::RejectRole);
    // Choosing kinds show only OK and Cancel, the others only the output buttons and Close; Close
    // and Cancel both reject.
    for (QPushButton *button : {BtnSave, BtnPrint, BtnCopy, BtnSend, BtnClose})
        button->setVisible(!choosingKind());
    BtnOK->setVisible(choosingKind());
    BtnCancel->setVisible(choosingKind());
    BtnOK->setDefault(choosingKind());
    // A picture of the plan cannot be sent as a document, and the tips have no mail form.
    BtnSend->setEnabled(Kind() != TDocKind::PlanListPicture && Kind() != TDocKind::Tips);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCancelCommand(*BtnClose, *this);
    ConnectCheckedCommand(*BtnSave, *this, [this] { BtnSaveClick(); });
    ConnectCheckedCommand(*BtnPrint, *this, [this] { BtnPrintClick(); });
    ConnectCheckedCommand(*BtnCopy, *this, [this] { BtnCopyClick(); });
    ConnectCheckedCommand(*BtnSend, *this, [this] { BtnSendClick(); });
}

void TExportDocDlg::fillSavedViews()
{
    const TMenuEntries entries = m_data.BuildViewMenu();
    // A view the builder refuses changes nothing. An accepted one sets the ticks from
    // ExportSettings.Data before the refresh, because SFCFontNameChange writes the ticks back into
    // the settings and would otherwise restore the old ones.
    ApplyMenuEntries(*MenuFormats, entries, [this](QAction *item) {
        if (!m_builder.ApplySavedView(item->text()))
            return;
        for (int index = 0; index < CLRecipeData->Count(); ++index)
            CLRecipeData->SetChecked(index, ExportSettings.Data.testFlag(
                                                TRecipeViewElement(1 << CLRecipeData->ItemObject(index))));
        SFCFontNameChange();
    });
    // With no saved views the menu button stays disabled.
    SBFormats->setEnabled(!MenuFormats->isEmpty());
}

void TExportDocDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // FormShow runs on the first show only. m_shown is set before it, so FormShow's own refresh
    // passes the gate in SFCFontNameChange, while signals raised during construction rebuild
    // nothing.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TExportDocDlg::FormShow()
{
    // Without a recipe the main index is -1, the same value ShowImage uses for no picture.
    m_mainImageIndex = m_builder.Recipe ? m_builder.Recipe->MainImageIndex() : -1;
    m_builder.ImageIndex = m_mainImageIndex;
    LoadExportSettings(ExportSettings);
    SettingsToControls();
    if (recipeKind()) {
        // Sets the picture buttons up and refreshes the preview.
        SBShowMainImageClick();
        return;
    }
    for (QToolButton *button : {SBShowMainImage, SBMainImage, SBPrevImage, SBNextImage})
        button->setVisible(false);
    SFCFontNameChange();
}

void TExportDocDlg::SettingsToControls()
{
    // Each blocker keeps its control's change from running SFCFontNameChange. Without them,
    // ControlsToSettings would copy controls not yet loaded back over ExportSettings in the middle
    // of loading.
    const QSignalBlocker fontSignals(SFCFontName);
    const QSignalBlocker sizeSignals(SEFontSize);
    const QSignalBlocker kindSignals(RBKindAndName);
    const QSignalBlocker weekKindSignals(RBWeekKindAndName);
    const QSignalBlocker weekendSignals(CBInclWeekends);
    const QSignalBlocker supplementSignals(CBSupplements);
    const QSignalBlocker selectedSignals(CBSelectedOnly);
    const QSignalBlocker costSignals(CBCosts);
    // A family the system lacks ("Arial") shows as the family that stands in for it.
    QString family = ExportSettings.FontName;
    if (SFCFontName->findText(family, Qt::MatchFixedString) < 0)
        family = QFontInfo(QFont(family)).family();
    SFCFontName->SetFontName(family);
    SEFontSize->setValue(ExportSettings.FontSize);
    for (int index = 0; index < CLRecipeData->Count(); ++index)
        CLRecipeData->SetChecked(
            index, ExportSettings.Data.testFlag(TRecipeViewElement(1 << CLRecipeData->ItemObject(index))));
    // ShowKind drives both radio pairs, while Supplements and Cost are flags in Data with
    // checkboxes of their own in the week and shopping rows.
    RBKindAndName->setChecked(ExportSettings.ShowKind);
    RBNameOnly->setChecked(!ExportSettings.ShowKind);
    RBWeekKindAndName->setChecked(ExportSettings.ShowKind);
    RBWeekNameOnly->setChecked(!ExportSettings.ShowKind);
    CBInclWeekends->setChecked(ExportSettings.IncludeWeekends);
    CBSupplements->setChecked(ExportSettings.Data.testFlag(TRecipeViewElement::Supplements));
    CBSelectedOnly->setChecked(ExportSettings.OnlySelectedItems);
    CBCosts->setChecked(ExportSettings.Data.testFlag(TRecipeViewElement::Cost));
    SBShowMainImage->setChecked(!ExportSettings.ShowAllImages);
}

void TExportDocDlg::ControlsToSettings()
{
    ExportSettings.FontName = SFCFontName->FontName();
    // The font is written for every kind, so the hidden font row of the CSV week plan and of the
    // tips hands back what SettingsToControls loaded.
    ExportSettings.FontSize = SEFontSize->KeptValue();
    // Only the rows shown for this kind write their values, so a kind never overwrites choices it
    // cannot show. No kind is both a recipe kind and a week kind, so at most one radio pair writes
    // ShowKind.
    if (recipeKind()) {
        for (int index = 0; index < CLRecipeData->Count(); ++index)
            ExportSettings.Data.setFlag(TRecipeViewElement(1 << CLRecipeData->ItemObject(index)),
                                        CLRecipeData->GetChecked(index));
        ExportSettings.ShowKind = RBKindAndName->isChecked();
    }
    if (weekPanelShown()) {
        ExportSettings.IncludeWeekends = CBInclWeekends->isChecked();
        ExportSettings.Data.setFlag(TRecipeViewElement::Supplements, CBSupplements->isChecked());
        ExportSettings.ShowKind = RBWeekKindAndName->isChecked();
    }
    if (shoppingPanelShown()) {
        ExportSettings.OnlySelectedItems = CBSelectedOnly->isChecked();
        ExportSettings.Data.setFlag(TRecipeViewElement::Cost, CBCosts->isChecked());
    }
    // Written for every kind; outside the recipe kinds the button still holds the value
    // SettingsToControls loaded.
    ExportSettings.ShowAllImages = !SBShowMainImage->isChecked();
}

void TExportDocDlg::SFCFontNameChange()
{
    if (!m_shown)
        return;
    ControlsToSettings();
    // With no date chosen the builder keeps its previous week start.
    if (weekPanelShown() && DEWeekStartDate->Date() != TQZDateEdit::NoDate)
        m_builder.WeekStart = dateOf(DEWeekStartDate->Date());
    m_builder.Refresh();
}

void TExportDocDlg::SBShowMainImageClick()
{
    // Checked means main-image mode, with one picture and the navigation buttons; unchecked shows
    // all pictures and hides those buttons.
    ExportSettings.ShowAllImages = !SBShowMainImage->isChecked();
    for (QToolButton *button : {SBMainImage, SBPrevImage, SBNextImage})
        button->setVisible(SBShowMainImage->isChecked());
    // Passing the current index checks it again against the recipe's picture count and sets the
    // buttons.
    ShowImage(m_builder.ImageIndex);
}

void TExportDocDlg::ShowImage(int index)
{
    // In all-pictures mode the index is left as it is and only the preview is rebuilt.
    if (SBShowMainImage->isChecked()) {
        const int count = m_builder.Recipe ? m_builder.Recipe->ImageCount() : 0;
        // An index outside 0..count-1 becomes -1, and with no recipe count is 0, so every index
        // becomes -1. Example: with 3 pictures and main 0, index 2 leaves main and previous
        // enabled and next disabled.
        m_builder.ImageIndex = index >= 0 && index < count ? index : -1;
        SBMainImage->setEnabled(m_builder.ImageIndex != m_mainImageIndex);
        SBPrevImage->setEnabled(m_builder.ImageIndex > 0);
        SBNextImage->setEnabled(m_builder.ImageIndex >= 0 && m_builder.ImageIndex < count - 1);
    }
    SFCFontNameChange();
}

void TExportDocDlg::Closing(int result)
{
    Q_UNUSED(result)
    // The print options keep their own section; only the export settings are written here.
    if (m_shown) {
        // A dialog closed before its first show never loaded the settings into its controls, so it
        // writes nothing.
        ControlsToSettings();
        (void)SaveExportSettings(ExportSettings);
    }
}

void TExportDocDlg::OfferWeekStarts(double first, double last)
{
    DEWeekStartDate->SetDate(first);
    DEWeekStartDate->SetMinDate(first);
    DEWeekStartDate->SetMaxDate(last);
}

double TExportDocDlg::ChosenWeekStart() const
{
    return DEWeekStartDate->Date();
}
