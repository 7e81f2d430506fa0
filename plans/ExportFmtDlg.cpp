/*
 * Builds the export dialog from format radio buttons, option boxes and a recipe count, and keeps
 * their check states in the user settings file under the section "ExportDlg". On first show it
 * adapts the title and controls to ExportSource, and each click on a format button re-derives
 * which options are visible or enabled. Weiter dispatches to the chosen format's branch, while OK
 * runs the upload to the exchange target. Both restore the recipe list's filter afterwards and
 * close the dialog only when the branch reports success.
 */
#include "plans/ExportFmtDlg.h"
#include "controls/NamedControl.h"
#include "controls/OutOfMemoryGuard.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/ConstantTables.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString SettingsSection = QStringLiteral("ExportDlg");

// The object name doubles as the settings key in readSettings and writeSettings.
QRadioButton *formatButton(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                           QStyle::StandardPixmap picture)
{
    auto *button = named(new QRadioButton(caption, parent), name, hint);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(16, 16));
    return button;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    return named(new QCheckBox(caption, parent), name, hint);
}

// The recipe list's filter is on after an export exactly when it was before.
class TFilterKeeper
{
public:
    // Records the filter and its state at construction; a list without a filter leaves nothing to
    // restore.
    explicit TFilterKeeper(TRecipeList &recipes)
        : m_filter(recipes.Filter())
        , m_active(m_filter && m_filter->Active())
    {
    }
    ~TFilterKeeper()
    {
        // Touches the filter only when its state changed, so an unchanged filter is not set again.
        if (m_filter && m_filter->Active() != m_active)
            m_filter->SetActive(m_active);
    }
    // Copying is deleted, so only one object can restore a given snapshot.
    TFilterKeeper(const TFilterKeeper &) = delete;
    TFilterKeeper &operator=(const TFilterKeeper &) = delete;

private:
    TRecipeFilter *m_filter;
    bool m_active;
};

} // namespace

TExportFmtDlg::TExportFmtDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("Export"), opener)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("Rezepte exportieren"));
    auto *column = new QVBoxLayout(Body());
    column->addWidget(makeFormats());
    CBIngredientGroups = checkBox(Body(), "cbIngredientGroups", QStringLiteral("Rezept-Abschnitte in den Zutaten"),
                                  QStringLiteral("Zutatenliste in Abschnitte aufteilen"));
    CBOperationGroups =
        checkBox(Body(), "cbOperationGroups", QStringLiteral("Rezept-Abschnitte in der Zubereitung"),
                 QStringLiteral("Die Zubereitungsschritte in Abschnitte aufteilen"));
    CBMainImagesOnly = checkBox(Body(), "cbMainImagesOnly", QStringLiteral("Nur die Hauptbilder der Rezepte"),
                                QStringLiteral("Nur die Hauptbilder der Rezepte exportieren"));
    column->addWidget(CBIngredientGroups);
    column->addWidget(CBOperationGroups);
    column->addWidget(CBMainImagesOnly);
    CBSelectedOnly = checkBox(Body(), "cbSelectedOnly", QStringLiteral("Nur &markierte Rezepte"),
                              QStringLiteral("Nur markierte Rezepte exportieren"));
    LblCount = named(new TPlainLabel(Body()), "lblCount", QStringLiteral("Anzahl zu druckender Rezepte"));
    QFont bold = LblCount->font();
    bold.setBold(true);
    LblCount->setFont(bold);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(CBSelectedOnly);
    countRow->addWidget(LblCount);
    countRow->addStretch(1);
    column->addLayout(countRow);
    column->addStretch(1);
    makeButtons();
    // Runs after every control is built, since it loads the state of the buttons it lists.
    readSettings();

    // The exchange target buttons are included because choosing one changes whether OK or Weiter
    // is shown.
    for (QRadioButton *button : {RBText, RBHTML, RBCSV, RBCookML, RBMealMaster, RBRezKonv, RBExchange, RBExchangeSel,
                                 RBExchangeDef, RBPicturesOnly})
        connect(button, &QRadioButton::clicked, this, &TExportFmtDlg::RBTextClick);
    connect(CBSelectedOnly, &QCheckBox::clicked, this, &TExportFmtDlg::CBSelectedOnlyClick);
}

void TExportFmtDlg::done(int result)
{
    // QDialog routes accept and reject through done, so settings are written however the dialog
    // closes.
    WriteSettingsOnClose(*this, [this] { writeSettings(); });
    TDialogFrame::done(result);
}

QWidget *TExportFmtDlg::makeFormats()
{
    auto *panel = new QWidget(Body());
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    RBText = formatButton(panel, "rbText", QStringLiteral("&Textdokument (Rich Text Format)"),
                          QStringLiteral("Rezepte als Textdokument(e) im Rich Text Format exportieren"),
                          QStyle::SP_FileIcon);
    RBHTML = formatButton(panel, "rbHTML", QStringLiteral("HTM&L-Dokument(e)"),
                          QStringLiteral("Rezepte als HTML-Seiten exportieren"), QStyle::SP_FileLinkIcon);
    RBCSV = formatButton(panel, "rbCSV", QStringLiteral("Te&xtdatei (CSV)"),
                         QStringLiteral("Rezepte in eine Textdatei mit Komma-separierten Werten exportieren"),
                         QStyle::SP_FileDialogDetailedView);
    RBCookML = formatButton(panel, "rbCookML", QStringLiteral("&CookML-Datei"),
                            QStringLiteral("Rezepte ins CookML-Format exportieren"), QStyle::SP_FileDialogContentsView);
    RBMealMaster = formatButton(panel, "rbMealMaster", QStringLiteral("&Meal Master-Datei"),
                                QStringLiteral("Rezepte ins Meal Master-Format exportieren"),
                                QStyle::SP_FileDialogListView);
    RBRezKonv = formatButton(panel, "rbRezKonv", QStringLiteral("&RezKonv-Datei"),
                             QStringLiteral("Rezepte ins RezKonv-Format exportieren"), QStyle::SP_FileDialogInfoView);
    RBExchange = formatButton(panel, "rbExchange", QStringLiteral("Rezept-Au&stauschformat"),
                              QStringLiteral("Rezepte in den Austauschordner exportieren"), QStyle::SP_DriveNetIcon);
    RBPicturesOnly = formatButton(panel, "rbPicturesOnly", QStringLiteral("Nur Rezept&bilder"),
                                  QStringLiteral("Nur die Rezeptbilder in einen ausgewählten Ordner exportieren"),
                                  QStyle::SP_DesktopIcon);
    RBExchangeSel = named(new QRadioButton(QStringLiteral("Or&dner auswählen"), panel), "rbExchangeSel");
    RBExchangeDef = named(new QRadioButton(QStringLiteral("A&ustauschordner"), panel), "rbExchangeDef");
    // Two separate exclusive groups keep the exchange target choice apart from the format choice.
    auto *formats = new QButtonGroup(panel);
    for (QRadioButton *button : {RBText, RBHTML, RBCSV, RBCookML, RBMealMaster, RBRezKonv, RBExchange, RBPicturesOnly})
        formats->addButton(button);
    auto *targets = new QButtonGroup(panel);
    targets->addButton(RBExchangeSel);
    targets->addButton(RBExchangeDef);
    // Defaults that readSettings may replace; the exchange target is not stored and so always
    // starts at choosing a folder.
    RBText->setChecked(true);
    RBExchangeSel->setChecked(true);

    int row = 0;
    // RBPicturesOnly is placed after the target row so that row sits right under RBExchange.
    for (QRadioButton *button : {RBText, RBHTML, RBCSV, RBCookML, RBMealMaster, RBRezKonv, RBExchange})
        grid->addWidget(button, row++, 0, 1, 2);
    auto *targetRow = new QHBoxLayout;
    targetRow->setContentsMargins(24, 0, 0, 0);
    targetRow->addWidget(RBExchangeSel);
    targetRow->addWidget(RBExchangeDef);
    targetRow->addStretch(1);
    grid->addLayout(targetRow, row++, 0, 1, 2);
    grid->addWidget(RBPicturesOnly, row, 0, 1, 2);
    return panel;
}

void TExportFmtDlg::makeButtons()
{
    BtnStart = named(Buttons()->addButton(QStringLiteral("&Weiter"), QDialogButtonBox::ActionRole), "btnStart");
    BtnOK = named(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::ActionRole), "btnOK",
                  QStringLiteral("Das Dialogfenster schließen und den Export starten"));
    BtnCancel = named(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel");
    BtnStart->setDefault(true);
    // Only Weiter reacts to Enter; RBTextClick shows either OK or Weiter, never both.
    BtnOK->setAutoDefault(false);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*BtnStart, *this, [this] { BtnStartClick(); });
    ConnectCheckedCommand(*BtnOK, *this, [this] { BtnOKClick(); });
}

QString TExportFmtDlg::HelpTopic() const
{
    return QStringLiteral("Dlg_Export");
}

void TExportFmtDlg::readSettings()
{
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    // In an exclusive group an unchecked setting on the checked button is ignored, so the last
    // format button read as true ends up checked.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             CBSelectedOnly, RBCookML, RBHTML, RBMealMaster, RBRezKonv, RBText, CBOperationGroups, CBIngredientGroups,
             RBExchange, CBMainImagesOnly, RBPicturesOnly, RBCSV})
        button->setChecked(ini.ReadBool(SettingsSection, button->objectName(), button->isChecked()));
}

void TExportFmtDlg::writeSettings() const
{
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
                 CBSelectedOnly, RBCookML, RBHTML, RBMealMaster, RBRezKonv, RBText, CBOperationGroups,
                 CBIngredientGroups, RBExchange, CBMainImagesOnly, RBPicturesOnly, RBCSV})
            ini.WriteBool(SettingsSection, button->objectName(), button->isChecked());
    });
}

void TExportFmtDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Only the first show adapts the dialog; later shows keep what the user changed.
    if (m_shown)
        return;
    m_shown = true;
    switch (ExportSource) {
    case TExportSource::Recipe: setWindowTitle(QStringLiteral("Rezept exportieren")); break;
    case TExportSource::RecipeList:
    case TExportSource::MealPlan: setWindowTitle(QStringLiteral("Rezepte exportieren")); break;
    case TExportSource::MealPlanRecipe: setWindowTitle(QStringLiteral("Speiseplan exportieren")); break;
    case TExportSource::ShoppingList: setWindowTitle(QStringLiteral("Einkaufsliste exportieren")); break;
    }
    // A remembered text format that has been disabled falls back to HTML.
    if (RBText->isChecked() && !RBText->isEnabled())
        RBHTML->setChecked(true);
    CBSelectedOnlyClick();
    RBTextClick();
}

bool TExportFmtDlg::selectedOnly() const
{
    // Counts as checked only while the box is checked, enabled through OfferMarkedOnly and visible
    // for list sources.
    return CBSelectedOnly->isChecked() && CBSelectedOnly->isEnabled() && !CBSelectedOnly->isHidden();
}

void TExportFmtDlg::RBTextClick()
{
    const bool exchange = RBExchange->isChecked();
    // The exchange folder target is offered when a server is used, or when a local exchange folder
    // is set.
    RBExchangeDef->setEnabled(exchange && (!Settings.LocalRecipeExchange || !Settings.ExchangeFolder.isEmpty()));
    RBExchangeSel->setEnabled(exchange);
    if (RBExchangeDef->isChecked() && !RBExchangeDef->isEnabled())
        RBExchangeSel->setChecked(true);
    CBSelectedOnly->setVisible(ExportSource == TExportSource::RecipeList || ExportSource == TExportSource::MealPlan);
    const bool sections = RBMealMaster->isChecked() || RBRezKonv->isChecked();
    CBIngredientGroups->setEnabled(sections);
    CBOperationGroups->setEnabled(sections);
    CBIngredientGroups->setVisible(!RBPicturesOnly->isChecked());
    CBOperationGroups->setVisible(!RBPicturesOnly->isChecked());
    CBMainImagesOnly->setVisible(RBPicturesOnly->isChecked());
    // OK appears only for export to the exchange folder and starts exportToExchange; every other
    // choice uses Weiter.
    const bool toExchange = exchange && RBExchangeDef->isChecked();
    BtnOK->setVisible(toExchange);
    BtnStart->setVisible(!toExchange);
    CBSelectedOnlyClick();
}

void TExportFmtDlg::CBSelectedOnlyClick()
{
    const int count = selectedOnly() ? SelectedCount : TotalCount;
    // Example: 1 gives "1 Rezept", 3 gives "3 Rezepte".
    LblCount->setText(QString::number(count) + (count == 1 ? QStringLiteral(" Rezept") : QStringLiteral(" Rezepte")));
}

// List sources ask the CollectRecipes callback, passing whether only marked recipes count; other
// sources yield the single Recipe, or nothing when none is set. The result list of m_data is
// refilled with the same recipes, replacing what it held.
std::vector<TRecipe *> TExportFmtDlg::CollectExportRecipes()
{
    std::vector<TRecipe *> recipes;
    const bool list = ExportSource == TExportSource::RecipeList || ExportSource == TExportSource::MealPlan;
    if (list && CollectRecipes)
        CollectRecipes(recipes, selectedOnly());
    else if (!list && Recipe)
        recipes.push_back(Recipe);
    TResultList &results = m_data.ResultList();
    results.Clear();
    for (TRecipe *recipe : recipes)
        results.Add(recipe);
    return recipes;
}

void TExportFmtDlg::BtnStartClick()
{
    // Whatever a branch does to the list's filter, its state is restored when this method returns.
    const TFilterKeeper keeper(m_data.Recipes());
    bool done = false;
    if (RBText->isChecked())
        done = exportRtf();
    else if (RBHTML->isChecked())
        done = ExportSource == TExportSource::RecipeList || ExportSource == TExportSource::MealPlan
                   ? exportHtmlFolder()
                   : exportHtmlRecipe();
    else if (RBCSV->isChecked())
        done = exportCsv();
    else if (RBCookML->isChecked())
        done = exportText(TRecipeFormat::CookML);
    else if (RBMealMaster->isChecked())
        done = exportText(TRecipeFormat::MealMaster);
    else if (RBRezKonv->isChecked())
        done = exportText(TRecipeFormat::RezKonv);
    else if (RBExchange->isChecked())
        done = exportExchangeFiles();
    else if (RBPicturesOnly->isChecked())
        done = exportPictures();
    // False keeps the dialog open after a cancelled prompt or a failure.
    if (done)
        accept();
}

void TExportFmtDlg::BtnOKClick()
{
    const TFilterKeeper keeper(m_data.Recipes());
    if (exportToExchange())
        accept();
}

void TExportFmtDlg::OfferMarkedOnly(bool offered)
{
    // Only enables or disables the box; its visibility follows ExportSource in RBTextClick.
    CBSelectedOnly->setEnabled(offered);
}
