/*
 * Runs the program-settings dialog: a section tree on the left and a stack of pages on the right,
 * linked by matching a tree item's text with a page widget's accessible name. RunSettingsDialog
 * fixes the order of calls. The constructor builds the pages and fills the column and person
 * lists, then CopyIn loads Settings and the view state into the controls. The dialog then runs,
 * and only on acceptance does Apply write the controls back to Settings, the TData object and the
 * view state. On showing, FormShow runs each enabling handler so dependent controls match their
 * boxes, then opens the requested page. Course ticks for each meal are buffered in m_courses until
 * Apply.
 */
#include "app/SettingsDlg.h"

#include "controls/CheckBoxes.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/FileNameEdit.h"
#include "controls/HelpRouter.h"
#include "controls/QZFontComboBox.h"
#include "model/PersonList.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/SystemProxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

#include <cmath>

namespace {

// Used by Apply when the typed portion weight rounds to 0 or exceeds 65535.
constexpr int DefaultPortionWeight = 250;

// Removes exactly one pair of enclosing double quotes: "abc" becomes abc. A lone quote, or a text
// quoted on one side only, is returned unchanged.
QString withoutQuotes(QString text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

// The field code is kept in Qt::UserRole. The background is set only when ColumnItemColor returns
// a valid colour; other items keep the list's default.
QListWidgetItem *addColumnItem(QListWidget *list, const QString &text, int fieldCode, bool checked)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, fieldCode);
    if (const QColor colour = ColumnItemColor(fieldCode); colour.isValid())
        item->setBackground(colour);
    return item;
}

// A column the user may not switch: ticked and disabled.
void fixItem(QListWidgetItem *item)
{
    item->setCheckState(Qt::Checked);
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
}

// The row must exist, because the item is dereferenced without a check.
bool isChecked(const QListWidget *list, int row)
{
    return list->item(row)->checkState() == Qt::Checked;
}

} // namespace

// Three fixed field-code ranges get colours: 13–16 light blue, 17–24 light green and 25–37 light
// yellow. So code 20 gives green. Any other code returns an invalid QColor, which addColumnItem
// treats as "no background".
QColor ColumnItemColor(int fieldCode)
{
    if (fieldCode >= 13 && fieldCode <= 16)
        return {218, 233, 255};
    if (fieldCode >= 17 && fieldCode <= 24)
        return {192, 255, 192};
    if (fieldCode >= 25 && fieldCode <= 37)
        return {255, 255, 170};
    return {};
}

TSettingsDlg::TSettingsDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("Settings"), opener)
    , TVSections(new QTreeWidget(Body()))
    , Notebook(new QStackedWidget(Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_data(data)
{
    setWindowTitle(QStringLiteral("Programmeinstellungen ändern"));
    TVSections->setObjectName(QStringLiteral("tvSections"));
    TVSections->setHeaderHidden(true);
    TVSections->setFixedWidth(215);
    Notebook->setObjectName(QStringLiteral("notebook"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    ConnectCheckedCommand(*BtnOK, *this, [this] {
        // The courses of the meal shown last are stored before the dialog closes.
        LBMenuTypesClick();
        // A refused number on any page brings its page forward, and the section tree follows.
        if (TypedValuesInRange(*this))
            accept();
    });
    ConnectCancelCommand(*BtnCancel, *this);

    // The pages must be built before the connections below, because buildProxyPage creates the
    // HTTP and FTP boxes that are connected next.
    buildSections();
    buildProgramPage();
    buildRecipeListPage();
    buildRecipeViewPage();
    buildExchangePage();
    buildFoodTablePage();
    buildMealPlanPage();
    buildDietPage();
    buildUnitsPage();
    buildMailPage();
    buildProxyPage(HTTP, QStringLiteral("HTTP"),
                   QStringLiteral("Die Einstellungen für HTTP-Verbindungen werden für die Abfrage von "
                                  "Programm-Updates benötigt."));
    buildProxyPage(FTP, QStringLiteral("FTP"),
                   QStringLiteral("Die Einstellungen für FTP-Verbindungen werden für den Austausch von Rezepten "
                                  "benötigt."));
    connect(HTTP.CBUseProxy, &TCheckBoxBase::OnChange, this, &TSettingsDlg::CBHTTPUseProxyClick);
    connect(FTP.CBUseProxy, &TCheckBoxBase::OnChange, this, &TSettingsDlg::CBFTPUseProxyClick);
    connect(TVSections, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { TVSectionsChange(node); });
    // When the page changes by other means, the tree item follows. Setting that item calls
    // ShowPage for the page already shown; the index does not change, so no further signal is
    // emitted.
    connect(Notebook, &QStackedWidget::currentChanged, this, [this] {
        if (QTreeWidgetItem *node = findSection(CurrentPageName()))
            TVSections->setCurrentItem(node);
    });

    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(TVSections);
    layout->addWidget(Notebook, 1);
    resize(680, 500);

    // The lists are filled by row position, and CopyIn and Apply index them by that same position.
    // m_ready is set last, so tree changes during construction never switch pages.
    fillRecipeColumns();
    fillFoodColumns();
    for (int i = 0; i < m_data.PersonList().Count(); ++i)
        CLBDietPersons->AddItem(m_data.PersonList().Items(i)->Name());
    CLBDietPersons->Loaded();
    Notebook->setCurrentIndex(0);
    m_ready = true;
}

TSettingsDlg::~TSettingsDlg() = default;

// Tags 100–105 are user fields, and their caption comes from GetUserFieldCaption(tag - 100); for
// example, tag 102 asks for user field 2. When that caption is empty, the item uses the column
// title and is disabled.
void TSettingsDlg::fillRecipeColumns()
{
    const TRecipeList &recipes = m_data.Recipes();
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        const int tag = RecipeListColumns()[std::size_t(i)].Tag;
        const bool userField = tag >= 100 && tag <= 105;
        const QString caption = userField ? recipes.GetUserFieldCaption(tag - 100) : QString();
        QListWidgetItem *item =
            addColumnItem(CLBRecipeColumns, caption.isEmpty() ? RecipeListColumnTitle(i) : caption, tag, false);
        // A user field without a caption has no column to show.
        if (userField && caption.isEmpty())
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
}

void TSettingsDlg::fillFoodColumns()
{
    for (const TFoodTableColumn &column : FoodTableColumns())
        addColumnItem(CLBFoodColumns, QString::fromUtf8(column.Title), column.FieldCode, false);
}

// m_loading stays on while the controls are filled. CBLoadImages is the inverse of AutoLoadImages:
// a ticked box means images are not loaded automatically.
void TSettingsDlg::CopyIn(const TSettingsViewState &state, const QString &page)
{
    m_loading = true;
    CBLogRecipes->setChecked(Settings.LogRecipes);
    CBAutoUpdate->setChecked(Settings.AutomatischesUpdate);
    CBUsePNGFormat->setChecked(Settings.UsePNGImageFormat);
    CBLoadImages->setChecked(!Settings.AutoLoadImages);
    CBBackupRecFile->setChecked(Settings.CreateBackupOnSaving);
    SEMinIngrWeight->setValue(Settings.MinimumIngredientWeight);

    for (int i = 0; i < RecipeListColumnCount; ++i)
        CLBRecipeColumns->item(i)->setCheckState(state.RecipeColumns[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
    // Runs after the loop, so a stored false for the group column cannot leave it unticked.
    fixItem(CLBRecipeColumns->item(GroupColumn));
    CBRecGroupedList->setChecked(state.Grouping.Grouped);
    CBRecGroupByKind->setChecked(state.Grouping.GroupByKind);
    CBRecMainGroupsOnly->setChecked(state.Grouping.MainGroupsOnly);

    SFCFontName->SetFontName(Settings.RecipeView.FontName);
    SEFontSize->setValue(Settings.RecipeView.FontSize);
    for (std::size_t i = 0; i < CBData.size(); ++i)
        CBData[i]->setChecked(Settings.RecipeView.Data.testFlag(RecipeViewBoxElement(i)));
    (Settings.RecipeView.ShowKind ? RBDataKindAndName : RBDataNameOnly)->setChecked(true);
    CBShowAbbreviations->setChecked(Settings.ShowShortUnitNames);

    CBExchAutomatic->setChecked(Settings.AutoImportRecipes);
    // When LocalRecipeExchange is false, no radio button is set here, and the exchange buttons
    // keep the state they were built with.
    if (Settings.LocalRecipeExchange)
        RBExchLocalFolder->setChecked(true);
    DEExchFolder->SetText(Settings.ExchangeFolder);
    EditCSVSeparator->setText(Settings.CSVSeparator);

    for (int i = 0; i < FoodTableColumnCount; ++i)
        CLBFoodColumns->item(i)->setCheckState(Settings.FoodColumnsVisible[std::size_t(i)] ? Qt::Checked
                                                                                           : Qt::Unchecked);
    fixItem(CLBFoodColumns->item(FoodGroupColumn));
    CBFoodGroupedList->setChecked(state.FoodGrouped);
    CBFoodGroupedList->setEnabled(state.FoodGroupingAvailable);
    SEFVSimilarity->setValue(Settings.FoodValueSimilarity);
    CBManageFoodStocks->setChecked(Settings.ManageFoodStocks);
    CBEmptyStockWarning->setChecked(Settings.EmptyStockWarnings);

    m_courses = Settings.Courses;
    // Box i maps to flag bit 1 << i; for example, box 2 maps to 4. Apply uses the same mapping.
    for (std::size_t i = 0; i < CBMenuData.size(); ++i)
        CBMenuData[i]->setChecked(Settings.MenuShow.testFlag(TMenuShowItem(1 << i)));

    ComboMetbolicCalcType->setCurrentIndex(Settings.MetabolicCalculationType);
    ComboGermanState->setCurrentIndex(Settings.Bundesland);
    // A non-empty auto-add file ticks the box and is shown. Otherwise the edit shows the general
    // diet list file, ready for when the box gets ticked.
    CBAddToDietList->setChecked(!Settings.AutoAddDietlist_FileName.isEmpty());
    FEDietList->SetFileName(Settings.AutoAddDietlist_FileName.isEmpty() ? Settings.Dietlist_FileName
                                                                       : Settings.AutoAddDietlist_FileName);
    CLBDietPersons->SetCheckedText(Settings.AutoAddDietlist_Persons);

    EditPortionWeight->SetValueInt(Settings.PortionWeight);
    (Settings.CaloricScale == 1 ? RBCaloricCalories : RBCaloricJoule)->setChecked(true);
    CBUnitOriginEurope->setChecked(Settings.UnitOrigin.testFlag(TUnitOrigin::Europe));
    CBUnitOriginUSA->setChecked(Settings.UnitOrigin.testFlag(TUnitOrigin::USA));

    const TMailSettings &mail = Settings.EMail;
    EditMailServer->setText(mail.Servername);
    EditMailPort->setValue(mail.Serverport);
    EditMailAccount->setText(mail.Username);
    EditMailPassword->setText(mail.Password);
    EditMailSender->setText(mail.Sender_Adress);
    CBMailTLS->setChecked(mail.UseTLS);
    CBMailRequestPW->setChecked(mail.Request_Password);
    proxyBoxesFromSettings(HTTP, Settings.HTTPSettings);
    proxyBoxesFromSettings(FTP, Settings.FTPSettings);

    m_page = page;
    // A requested page locks the section tree, so the user stays on that page.
    TVSections->setEnabled(page.isEmpty());
    m_loading = false;
}

// The stored value equals at most one of System and Given, so at most one of the two boxes is
// ticked; None leaves both unticked.
void TSettingsDlg::proxyBoxesFromSettings(TProxyPage &proxy, const TOnlineSettings &settings)
{
    proxy.CBSystemSettings->SetChecked(settings.ProxyServerBenutzen == TProxyUse::System);
    proxy.CBUseProxy->SetChecked(settings.ProxyServerBenutzen == TProxyUse::Given);
    proxy.EditProxyName->setText(settings.ProxyName);
    proxy.EditProxyPort->setValue(settings.ProxyPort);
    proxy.CBProxyAuth->setChecked(settings.ProxyAuthentifizierung);
    proxy.EditProxyUsername->setText(settings.ProxyBenutzer);
    proxy.EditProxyPassword->setText(settings.ProxyPasswort);
    proxy.CBRequestProxyData->setChecked(settings.ProxyDatenAbfragen);
}

void TSettingsDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    FormShow();
}

// The handlers run with m_loading on, so they only adjust enabled and visible states. If m_page
// names no section, the first top-level item is opened. TVSectionsChange is called directly,
// because setCurrentItem emits currentItemChanged only when the current item actually changes.
void TSettingsDlg::FormShow()
{
    TVSections->expandItem(TVSections->topLevelItem(0));
    m_loading = true;
    RBExchLocalFolderClick();
    CBRecGroupedListChange();
    CBManageFoodStocksChange();
    LBMenuTypesClick();
    CBAddToDietListClick();
    CBMailRequestPWClick();
    CBHTTPUseProxyClick();
    CBFTPUseProxyClick();
    systemProxyAvailability(HTTP, QStringLiteral("http"));
    systemProxyAvailability(FTP, QStringLiteral("ftp"));
    m_loading = false;

    QTreeWidgetItem *node = findSection(m_page);
    if (!node)
        node = TVSections->topLevelItem(0);
    TVSections->expandItem(node->parent() ? node->parent() : TVSections->topLevelItem(0));
    TVSections->setCurrentItem(node);
    TVSectionsChange(node);
}

// Only the return value of GetSystemProxy is used here; the enabled, host and port outputs are
// ignored.
void TSettingsDlg::systemProxyAvailability(TProxyPage &proxy, const QString &scheme)
{
    bool enabled = false;
    QString host;
    std::int32_t port = 0;
    const bool answers = GetSystemProxy(scheme, enabled, host, port);
    proxy.CBSystemSettings->setEnabled(answers);
    // A system proxy that cannot be used is not left chosen, for FTP as for HTTP.
    if (!answers && proxy.CBSystemSettings->Checked())
        proxy.CBSystemSettings->SetChecked(false);
}

// Qt::MatchFixedString matches the whole text without regard to case, and Qt::MatchRecursive
// searches every level of the tree; the first match wins. An empty caption returns null without
// searching.
QTreeWidgetItem *TSettingsDlg::findSection(const QString &caption) const
{
    if (caption.isEmpty())
        return nullptr;
    const auto found = TVSections->findItems(caption, Qt::MatchFixedString | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void TSettingsDlg::TVSectionsChange(QTreeWidgetItem *node)
{
    if (m_ready && node)
        ShowPage(node->text(0));
}

// An unknown name leaves the current page unchanged. If several pages share a name, the last one
// is shown.
void TSettingsDlg::ShowPage(const QString &name)
{
    for (int i = 0; i < Notebook->count(); ++i)
        if (Notebook->widget(i)->accessibleName() == name)
            Notebook->setCurrentIndex(i);
}

QString TSettingsDlg::CurrentPageName() const
{
    // The stack must hold at least one page, because currentWidget is dereferenced.
    return Notebook->currentWidget()->accessibleName();
}

// A page whose accessible name is N gives the topic Dlg_Settings#N.
QString TSettingsDlg::HelpTopic() const
{
    return QStringLiteral("Dlg_Settings#") + CurrentPageName();
}

void TSettingsDlg::CBRecGroupedListChange()
{
    CBRecGroupByKind->setEnabled(CBRecGroupedList->isChecked());
    CBRecMainGroupsOnly->setEnabled(CBRecGroupedList->isChecked());
}

void TSettingsDlg::RBExchLocalFolderClick()
{
    DEExchFolder->setEnabled(RBExchLocalFolder->isChecked());
}

// The stock column can only be switched while stock management is ticked.
void TSettingsDlg::CBManageFoodStocksChange()
{
    const bool managed = CBManageFoodStocks->isChecked();
    CBEmptyStockWarning->setEnabled(managed);
    QListWidgetItem *stock = CLBFoodColumns->item(FoodStockColumn);
    stock->setFlags(managed ? stock->flags() | Qt::ItemIsEnabled : stock->flags() & ~Qt::ItemIsEnabled);
}

// Course row i is stored as bit 1 << i, so ticks on rows 0 and 2 give 5. The shown meal's ticks
// are saved before the new meal's ticks are loaded, so changing meals loses nothing.
void TSettingsDlg::LBMenuTypesClick()
{
    const int selected = LBMenuTypes->currentRow();
    LblCourses->setVisible(selected >= 0);
    CLBCourses->setVisible(selected >= 0);
    // The shown meal's ticks are kept even when the selection stays, since OK
    // runs this to store them.
    if (m_shownMeal >= 0) {
        std::int32_t courses = 0;
        for (int i = 0; i < CLBCourses->count(); ++i)
            if (isChecked(CLBCourses, i))
                courses |= 1 << i;
        m_courses[std::size_t(m_shownMeal)] = courses;
    }
    // Reloading here would overwrite the ticks just saved with identical bits, so it is skipped.
    if (selected == m_shownMeal)
        return;
    if (selected >= 0)
        for (int i = 0; i < CLBCourses->count(); ++i)
            CLBCourses->item(i)->setCheckState(m_courses[std::size_t(selected)] & (1 << i) ? Qt::Checked
                                                                                         : Qt::Unchecked);
    m_shownMeal = selected;
}

void TSettingsDlg::CBAddToDietListClick()
{
    const bool adding = CBAddToDietList->isChecked();
    FEDietList->setEnabled(adding);
    LblDietPersons->setEnabled(adding);
    CLBDietPersons->setEnabled(adding);
}

void TSettingsDlg::CBMailRequestPWClick()
{
    EditMailPassword->setEnabled(!CBMailRequestPW->isChecked());
}

void TSettingsDlg::CBHTTPUseProxyClick()
{
    HTTP.PanelProxy->setVisible(HTTP.CBUseProxy->Checked());
}

void TSettingsDlg::CBFTPUseProxyClick()
{
    FTP.PanelProxy->setVisible(FTP.CBUseProxy->Checked());
}

// The controls are read in the same groups that CopyIn filled them in.
void TSettingsDlg::Apply(TSettingsViewState &state)
{
    Settings.CreateBackupOnSaving = CBBackupRecFile->isChecked();
    m_data.SetUsePNGImageFormat(CBUsePNGFormat->isChecked());
    Settings.AutoLoadImages = !CBLoadImages->isChecked();

    // The log is written only when logging is switched on now. The check compares with the old
    // flag, so it must run before the flag is overwritten.
    if (CBLogRecipes->isChecked() && !Settings.LogRecipes)
        m_data.SaveRecipeLog(Settings.Current_FileName, true);
    Settings.LogRecipes = CBLogRecipes->isChecked();
    Settings.AutomatischesUpdate = CBAutoUpdate->isChecked();
    Settings.MinimumIngredientWeight = std::uint16_t(SEMinIngrWeight->value());

    for (int i = 0; i < RecipeListColumnCount; ++i)
        state.RecipeColumns[std::size_t(i)] = isChecked(CLBRecipeColumns, i);
    state.Grouping.Grouped = CBRecGroupedList->isChecked();
    state.Grouping.GroupByKind = CBRecGroupByKind->isChecked();
    state.Grouping.MainGroupsOnly = CBRecMainGroupsOnly->isChecked();

    // The divider has no box: the viewer switches it, and it stays as it was.
    TRecipeViewElements data = Settings.RecipeView.Data & TRecipeViewElement::Divider;
    for (std::size_t i = 0; i < CBData.size(); ++i)
        if (CBData[i]->isChecked())
            data |= RecipeViewBoxElement(i);
    Settings.RecipeView.Data = data;
    Settings.RecipeView.ShowKind = RBDataKindAndName->isChecked();
    Settings.RecipeView.FontName = SFCFontName->FontName();
    Settings.RecipeView.FontSize = SEFontSize->value();

    Settings.LocalRecipeExchange = RBExchLocalFolder->isChecked();
    Settings.ExchangeFolder = withoutQuotes(DEExchFolder->Text());
    Settings.AutoImportRecipes = CBExchAutomatic->isChecked();

    // When stock management is toggled, the stock column's tick follows it before the visibility
    // is read. Turning management on therefore shows the column, and turning it off hides it.
    if (CBManageFoodStocks->isChecked() != Settings.ManageFoodStocks)
        CLBFoodColumns->item(FoodStockColumn)->setCheckState(CBManageFoodStocks->isChecked() ? Qt::Checked
                                                                                           : Qt::Unchecked);
    for (int i = 0; i < FoodTableColumnCount; ++i)
        Settings.FoodColumnsVisible[std::size_t(i)] = isChecked(CLBFoodColumns, i);
    state.FoodGrouped = CBFoodGroupedList->isChecked();
    Settings.ManageFoodStocks = CBManageFoodStocks->isChecked();
    Settings.EmptyStockWarnings = CBEmptyStockWarning->isChecked();
    Settings.FoodValueSimilarity = std::uint16_t(SEFVSimilarity->value());

    Settings.Courses = m_courses;
    Settings.MenuShow = {};
    for (std::size_t i = 0; i < CBMenuData.size(); ++i)
        if (CBMenuData[i]->isChecked())
            Settings.MenuShow |= TMenuShowItem(1 << i);

    const QString separator = EditCSVSeparator->text();
    // Only the first character is kept, and an empty field falls back to ';'.
    Settings.CSVSeparator = separator.isEmpty() ? QLatin1Char(';') : separator.front();
    // A combo with no selection reports -1, which is clamped to 0.
    Settings.MetabolicCalculationType = std::uint8_t(std::max(0, ComboMetbolicCalcType->currentIndex()));
    Settings.Bundesland = std::uint8_t(std::max(0, ComboGermanState->currentIndex()));

    Settings.AutoAddDietlist_FileName = CBAddToDietList->isChecked() ? withoutQuotes(FEDietList->Text()) : QString();
    Settings.AutoAddDietlist_Persons = CLBDietPersons->GetCheckedText();

    m_data.SetEnergyUnit(RBCaloricCalories->isChecked() ? TCaloricScale::csCalories : TCaloricScale::csJoule);

    TUnitOrigins origins;
    origins.setFlag(TUnitOrigin::Europe, CBUnitOriginEurope->isChecked());
    origins.setFlag(TUnitOrigin::USA, CBUnitOriginUSA->isChecked());
    Settings.UnitOrigin = origins;

    // The typed value's absolute value is rounded, so -249.6 gives 250. A result of 0, or one
    // above 65535 such as 70000, falls back to 250, which keeps the value within std::uint16_t.
    const long weight = std::lround(std::fabs(EditPortionWeight->Value()));
    Settings.PortionWeight = weight == 0 || weight > 65535 ? DefaultPortionWeight : std::uint16_t(weight);

    TMailSettings &mail = Settings.EMail;
    mail.Servername = EditMailServer->text();
    mail.Serverport = EditMailPort->value();
    mail.Username = EditMailAccount->text();
    mail.Password = EditMailPassword->text();
    mail.Sender_Adress = EditMailSender->text();
    mail.UseTLS = CBMailTLS->isChecked();
    mail.Request_Password = CBMailRequestPW->isChecked();

    proxySettingsFromBoxes(HTTP, Settings.HTTPSettings);
    proxySettingsFromBoxes(FTP, Settings.FTPSettings);

    m_data.SetShortUnitNames(CBShowAbbreviations->isChecked());
}

// The two checks run in order, so when both boxes are ticked, Given overrides System.
void TSettingsDlg::proxySettingsFromBoxes(const TProxyPage &proxy, TOnlineSettings &settings) const
{
    settings.ProxyServerBenutzen = TProxyUse::None;
    if (proxy.CBSystemSettings->Checked())
        settings.ProxyServerBenutzen = TProxyUse::System;
    if (proxy.CBUseProxy->Checked())
        settings.ProxyServerBenutzen = TProxyUse::Given;
    settings.ProxyName = proxy.EditProxyName->text();
    settings.ProxyPort = proxy.EditProxyPort->value();
    settings.ProxyAuthentifizierung = proxy.CBProxyAuth->isChecked();
    settings.ProxyBenutzer = proxy.EditProxyUsername->text();
    settings.ProxyPasswort = proxy.EditProxyPassword->text();
    settings.ProxyDatenAbfragen = proxy.CBRequestProxyData->isChecked();
}

// Returns true only when the dialog was accepted. Settings and state are changed only in that
// case.
bool RunSettingsDialog(TData &data, QWidget *opener, const QString &page, TSettingsViewState &state)
{
    TSettingsDlg dialog(data, opener);
    dialog.CopyIn(state, page);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    dialog.Apply(state);
    return true;
}
