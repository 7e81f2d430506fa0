// The pages of the settings dialog: its controls and their layouts.
#include "app/SettingsDlg.h"

#include "controls/CheckBoxes.h"
#include "controls/DialogButtons.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/FileNameEdit.h"
#include "controls/PlainText.h"
#include "controls/QZFontComboBox.h"
#include "controls/QZLabel.h"
#include "controls/RangeSpinBox.h"
#include "controls/calendar/HolidayRules.h"
#include "model/PersonEnergy.h"
#include "model/RecipeTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The control's name with its type prefix in lower case, as the program's
// windows name their controls: "CBLogRecipes" becomes "cbLogRecipes".
QString controlObjectName(const char *name)
{
    // Lowers the leading run of capitals except its last letter, which starts the word.
    // "CBLogRecipes": C,B and B,L are capital pairs, so prefix becomes 2 and the result is
    // "cbLogRecipes". "CLBRecipeColumns" gives prefix 3 and "clbRecipeColumns".
    QString text = QString::fromLatin1(name);
    int prefix = 0;
    // The loop stops when the next letter is lower case, so the capital that begins the first word
    // stays capitalised. In "SEMinIngrWeight" the pair M,i ends it at prefix 2, giving
    // "seMinIngrWeight".
    while (prefix + 1 < text.size() && text[prefix].isUpper() && text[prefix + 1].isUpper())
        ++prefix;
    // A single capital before the word ("EditMailServer") is the prefix itself.
    const int lowered = prefix == 0 ? 1 : prefix;
    // With prefix 0, as in "EditMailServer" or "LblHTTPLink", only the first letter is lowered,
    // giving "editMailServer" and "lblHTTPLink".
    for (int i = 0; i < lowered; ++i)
        text[i] = text[i].toLower();
    return text;
}

// Names a freshly created widget and hands it back with its own type, so construction, naming and
// assignment fit in one expression at each call.
template <typename Widget>
Widget *pageControl(Widget *widget, const char *name)
{
    widget->setObjectName(controlObjectName(name));
    return widget;
}

// A check box named after the program's convention; the caption may carry an ampersand mnemonic.
QCheckBox *checkBox(const QString &caption, const char *name, QWidget *parent)
{
    return pageControl(new QCheckBox(caption, parent), name);
}

// Builds a TRangeSpinBox limited to minimum..maximum and returns it through its QSpinBox base. The
// bounds go in as doubles because TNumberRange takes them that way.
QSpinBox *spinBox(int minimum, int maximum, const char *name, QWidget *parent)
{
    return pageControl(new TRangeSpinBox(TNumberRange{double(minimum), double(maximum)}, parent), name);
}

// A caption, a spin box and its unit in one row.
QHBoxLayout *spinRow(const QString &caption, QSpinBox *box, const QString &unit, QWidget *parent)
{
    // Returns an unparented layout that the caller must add. Only the labels are parented to the
    // page.
    auto *row = new QHBoxLayout;
    auto *label = new TPlainLabel(caption, parent);
    // The buddy lets the caption's mnemonic move focus to the spin box.
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    // An empty unit leaves the row with just caption and box, as on a unitless field.
    if (!unit.isEmpty())
        row->addWidget(new TPlainLabel(unit, parent));
    // The trailing stretch keeps the row packed to the left instead of spreading it across the
    // page.
    row->addStretch(1);
    return row;
}

// "Für die Verbindung ... werden die <link> Einstellungen benutzt."
QHBoxLayout *linkRow(TQZLabel *link, QWidget *parent)
{
    // The link's caption must be set before this call. The fixed size below is read after
    // auto-sizing, so a caption set later would keep the old size. buildProgramPage and
    // buildExchangePage both set "HTTP-" or "FTP-" first.
    link->SetFontColor(clBlue);
    link->SetUnderlineOnEnter(true);
    link->SetAutoSize(true);
    // The label sizes itself to its caption; the row keeps that size.
    link->setFixedSize(link->size());
    link->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout;
    // Tight spacing makes the three parts read as one sentence, with the link word in its middle.
    row->setSpacing(4);
    row->addWidget(new TPlainLabel(QStringLiteral("Für die Verbindung zum Tarvos-Server werden die"), parent));
    row->addWidget(link);
    row->addWidget(new TPlainLabel(QStringLiteral("Einstellungen benutzt."), parent));
    row->addStretch(1);
    return row;
}

// Uniform item sizes suit these lists, whose entries are all single-line check items.
QListWidget *checkList(const char *name, QWidget *parent)
{
    auto *list = pageControl(new QListWidget(parent), name);
    list->setUniformItemSizes(true);
    return list;
}

// The captions and object names of a column page's two buttons.
struct TColumnButtons {
    // All/AllName and None/NoneName are the caption and object name of the tick-all and clear-all
    // buttons; the names go through controlObjectName like the other controls.
    QString All;
    const char *AllName;
    QString None;
    const char *NoneName;
};

// "Sichtbare Spalten:", the column check list and below it the buttons that
// tick or clear every entry the user may change; the page's layout, for the
// rest of the page.
QVBoxLayout *columnChoice(QWidget *page, QListWidget *list, const TColumnButtons &names)
{
    // The tick-all button is made first, then clear-all, so they appear in that order left to
    // right.
    auto *row = new QHBoxLayout;
    for (const bool all : {true, false}) {
        auto *button = pageControl(new QPushButton(all ? names.All : names.None, page),
                                   all ? names.AllName : names.NoneName);
        // Both the list and the flag are captured by value, so each button keeps its own mode
        // after this loop ends.
        ConnectCheckedCommand(*button, *list, [list, all] {
            // Entries without Qt::ItemIsEnabled keep their state, so a column the user may not
            // change survives "all" and "none" alike.
            for (int i = 0; i < list->count(); ++i)
                if (QListWidgetItem *item = list->item(i); item->flags().testFlag(Qt::ItemIsEnabled))
                    item->setCheckState(all ? Qt::Checked : Qt::Unchecked);
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    // Constructing the layout with the page installs it as the page's layout. The page must not
    // have one yet. Callers keep adding widgets to the returned layout below the buttons.
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new TPlainLabel(QStringLiteral("Sichtbare Spalten:"), page));
    // Stretch factor 1 gives the column list all spare height, leaving the other rows at their
    // natural size.
    layout->addWidget(list, 1);
    layout->addLayout(row);
    return layout;
}

// The recipe-view boxes in the order of CBData.
struct TRecipeViewBox {
    // Name becomes the object name, Caption the check box text, and Element the recipe-view part
    // that box stands for.
    const char *Name;
    const char *Caption;
    TRecipeViewElement Element;
};
// Fourteen entries, matching CBData's size. Index i is both CBData[i] and RecipeViewBoxElement(i),
// so reordering here reorders the grid and the mapping together.
constexpr std::array<TRecipeViewBox, 14> RecipeViewBoxes{{
    {"CBDataDescription", "Herkunft, Schwierigkeit und Bewertung", TRecipeViewElement::Descriptions},
    {"CBDataTimes", "Vor- und Zubereitungszeiten", TRecipeViewElement::Times},
    {"CBDataImage", "Rezeptbild", TRecipeViewElement::Images},
    {"CBDataSupplements", "Beilagen", TRecipeViewElement::Supplements},
    {"CBDataFlags", "Eigenschaften", TRecipeViewElement::Flags},
    {"CBDataLink", "Link", TRecipeViewElement::Link},
    {"CBDataCaloricValue", "Brennwert", TRecipeViewElement::CaloricValue},
    {"CBDataAlcoholContent", "Alkoholgehalt", TRecipeViewElement::AlcoholContent},
    {"CBDataFoodValues", "Nährwerte", TRecipeViewElement::FoodValues},
    {"CBDataAllergens", "Allergene", TRecipeViewElement::Allergens},
    {"CBDataWeight", "Gewicht", TRecipeViewElement::Weight},
    {"CBDataCost", "Preis", TRecipeViewElement::Cost},
    {"CBDataPersons", "Personen", TRecipeViewElement::Persons},
    {"CBDataLastUsed", "Zuletzt zubereitet", TRecipeViewElement::LastUsed},
}};

} // namespace

TRecipeViewElement RecipeViewBoxElement(std::size_t index)
{
    // at() throws std::out_of_range for an index of 14 or more instead of reading past the table.
    return RecipeViewBoxes.at(index).Element;
}

// Pages are stacked in the order their build functions call this. The page's name is also stored
// as its accessible name.
QWidget *TSettingsDlg::addPage(const QString &name, const QString &objectName)
{
    auto *page = new QWidget(Notebook);
    page->setObjectName(objectName);
    page->setAccessibleName(name);
    Notebook->addWidget(page);
    return page;
}

// Builds the section tree: Programm at the top, seven pages under it, and Verbindungen with
// E-Mail, HTTP and FTP below that. The captions match the names the build functions here pass to
// addPage; Verbindungen is the one caption with no page built here.
void TSettingsDlg::buildSections()
{
    const auto node = [this](QTreeWidgetItem *parent, const QString &caption, QStyle::StandardPixmap icon) {
        // A null parent makes a top-level item in TVSections; otherwise the item hangs under the
        // given node.
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TVSections);
        item->setText(0, caption);
        // Icons come from the current widget style, so they change with the platform theme.
        item->setIcon(0, style()->standardIcon(icon));
        return item;
    };
    QTreeWidgetItem *program = node(nullptr, QStringLiteral("Programm"), QStyle::SP_ComputerIcon);
    node(program, QStringLiteral("Rezeptliste"), QStyle::SP_FileDialogDetailedView);
    node(program, QStringLiteral("Rezeptansicht"), QStyle::SP_FileDialogContentsView);
    node(program, QStringLiteral("Rezeptaustausch"), QStyle::SP_BrowserReload);
    node(program, QStringLiteral("Lebensmitteltabelle"), QStyle::SP_FileDialogListView);
    node(program, QStringLiteral("Speisepläne"), QStyle::SP_FileDialogInfoView);
    node(program, QStringLiteral("Ernährungskalender"), QStyle::SP_FileIcon);
    node(program, QStringLiteral("Einheiten und Maße"), QStyle::SP_ToolBarHorizontalExtensionButton);
    QTreeWidgetItem *connections = node(program, QStringLiteral("Verbindungen"), QStyle::SP_DriveNetIcon);
    node(connections, QStringLiteral("E-Mail"), QStyle::SP_DialogYesButton);
    node(connections, QStringLiteral("HTTP"), QStyle::SP_DriveNetIcon);
    node(connections, QStringLiteral("FTP"), QStyle::SP_DriveNetIcon);
}

void TSettingsDlg::buildProgramPage()
{
    // "Programm" matches the tree node caption, which is how ShowPage and the section tree can
    // reach this page by name.
    QWidget *page = addPage(QStringLiteral("Programm"), QStringLiteral("tsProgram"));
    CBLogRecipes = checkBox(QStringLiteral("Die &Verwendung der Rezepte protokollieren"), "CBLogRecipes", page);
    CBAutoUpdate = checkBox(QStringLiteral("Automatisch nach &Programmupdates suchen"), "CBAutoUpdate", page);
    CBUsePNGFormat = checkBox(QStringLiteral("Bilder &komprimiert speichern (langsamer, aber kleinere Dateien)"),
                              "CBUsePNGFormat", page);
    CBLoadImages = checkBox(QStringLiteral("Bilder erst bei &Bedarf aus der Rezeptdatei laden"), "CBLoadImages", page);
    CBBackupRecFile = checkBox(QStringLiteral("Beim &Speichern der Rezeptdatenbank automatisch eine Sicherungskopie "
                                              "(.old) der vorherigen Version anlegen."),
                               "CBBackupRecFile", page);
    // The minimum ingredient weight for similar-recipe matching is 1 to 1000 g, the unit shown
    // beside it.
    SEMinIngrWeight = spinBox(1, 1000, "SEMinIngrWeight", page);
    LblHTTPLink = pageControl(new TQZLabel(page), "LblHTTPLink");
    LblHTTPLink->SetCaption(QStringLiteral("HTTP-"));
    // Clicking the link word switches the dialog to the HTTP proxy page, the settings the sentence
    // refers to.
    connect(LblHTTPLink, &TQZLabel::OnClick, this, [this] { ShowPage(QStringLiteral("HTTP")); });

    auto *layout = new QVBoxLayout(page);
    // The HTTP link sentence sits right after the update box, between the two groups of check
    // boxes.
    for (QCheckBox *box : {CBLogRecipes, CBAutoUpdate})
        layout->addWidget(box);
    layout->addLayout(linkRow(LblHTTPLink, page));
    for (QCheckBox *box : {CBUsePNGFormat, CBLoadImages, CBBackupRecFile})
        layout->addWidget(box);
    layout->addLayout(spinRow(QStringLiteral("Mindestgewicht einer Zutat bei ähnlichen Rezepten:"), SEMinIngrWeight,
                              QStringLiteral("g"), page));
    layout->addStretch(1);
}

void TSettingsDlg::buildRecipeListPage()
{
    QWidget *page = addPage(QStringLiteral("Rezeptliste"), QStringLiteral("tsRecipeList"));
    // The list is only created here; its entries come from fillRecipeColumns.
    CLBRecipeColumns = checkList("CLBRecipeColumns", page);
    QVBoxLayout *layout = columnChoice(page, CLBRecipeColumns,
                                       {QStringLiteral("Alle markieren"), "SBRecCheckAll",
                                        QStringLiteral("Keine markieren"), "SBRecCheckNone"});
    CBRecGroupedList = checkBox(QStringLiteral("Rezepte gruppiert anzeigen"), "CBRecGroupedList", page);
    CBRecGroupByKind = checkBox(QStringLiteral("Rezepte nach Gattung gruppieren"), "CBRecGroupByKind", page);
    CBRecMainGroupsOnly =
        checkBox(QStringLiteral("Rezepte nur in ihrer &Hauptgruppe auflisten"), "CBRecMainGroupsOnly", page);
    // Both grouping boxes share one handler, so a change to either re-runs the same consistency
    // check.
    connect(CBRecGroupedList, &QCheckBox::toggled, this, &TSettingsDlg::CBRecGroupedListChange);
    connect(CBRecGroupByKind, &QCheckBox::toggled, this, &TSettingsDlg::CBRecGroupedListChange);
    // These boxes go into the layout columnChoice installed, below its tick-all and clear-all
    // buttons.
    for (QCheckBox *box : {CBRecGroupedList, CBRecGroupByKind, CBRecMainGroupsOnly})
        layout->addWidget(box);
}

void TSettingsDlg::buildRecipeViewPage()
{
    QWidget *page = addPage(QStringLiteral("Rezeptansicht"), QStringLiteral("tsRecipeView"));
    SFCFontName = pageControl(new TQZFontComboBox(page), "SFCFontName");
    // Font sizes run from 4 to 40 points.
    SEFontSize = spinBox(4, 40, "SEFontSize", page);
    auto *data = new QGridLayout;
    for (std::size_t i = 0; i < RecipeViewBoxes.size(); ++i) {
        CBData[i] = checkBox(QString::fromUtf8(RecipeViewBoxes[i].Caption), RecipeViewBoxes[i].Name, page);
        // Seven boxes per column fill a two-column grid. Index 9 ("Allergene") goes to row 9 % 7 =
        // 2, column 9 / 7 = 1.
        data->addWidget(CBData[i], int(i % 7), int(i / 7));
    }
    // Both radio buttons share the page as parent, so Qt's auto-exclusivity makes choosing one
    // clear the other.
    RBDataNameOnly = pageControl(new QRadioButton(QStringLiteral("Nur Name"), page), "RBDataNameOnly");
    RBDataKindAndName = pageControl(new QRadioButton(QStringLiteral("Gattung und Name"), page), "RBDataKindAndName");
    CBShowAbbreviations =
        checkBox(QStringLiteral("Falls verfügbar Kürzel für Maßeinheiten anzeigen"), "CBShowAbbreviations", page);

    auto *font = new QHBoxLayout;
    auto *fontLabel = new TPlainLabel(QStringLiteral("Schriftart:"), page);
    fontLabel->setBuddy(SFCFontName);
    font->addWidget(fontLabel);
    font->addWidget(SFCFontName, 1);
    font->addLayout(spinRow(QStringLiteral("Größe:"), SEFontSize, QStringLiteral("pt."), page));
    auto *names = new QHBoxLayout;
    names->addWidget(RBDataNameOnly);
    names->addWidget(RBDataKindAndName);
    names->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(font);
    layout->addLayout(data);
    layout->addLayout(names);
    layout->addWidget(CBShowAbbreviations);
    layout->addStretch(1);
}

void TSettingsDlg::buildExchangePage()
{
    QWidget *page = addPage(QStringLiteral("Rezeptaustausch"), QStringLiteral("tsExchange"));
    CBExchAutomatic = checkBox(QStringLiteral("Beim Programmstart automatisch nach neuen Rezepten suchen"),
                               "CBExchAutomatic", page);
    RBExchLocalFolder = pageControl(new QRadioButton(QStringLiteral("Rezepte über einen lokalen Ordner austauschen:"), page),
                              "RBExchLocalFolder");
    DEExchFolder = pageControl(new TDirectoryEdit(page), "DEExchFolder");
    DEExchFolder->SetDialogTitle(QStringLiteral("Austauschordner wählen"));
    RBExchTarvos = pageControl(new QRadioButton(QStringLiteral("Rezepte über Tarvos austauschen"), page), "RBExchTarvos");
    // Checking the Tarvos choice at build time means one of the two exchange ways is selected
    // before any setting is copied in.
    RBExchTarvos->setChecked(true);
    EditCSVSeparator = pageControl(new QLineEdit(page), "EditCSVSeparator");
    // The CSV separator is a single character.
    EditCSVSeparator->setMaxLength(1);
    EditCSVSeparator->setFixedWidth(40);
    LblFTPLink = pageControl(new TQZLabel(page), "LblFTPLink");
    LblFTPLink->SetCaption(QStringLiteral("FTP-"));
    connect(LblFTPLink, &TQZLabel::OnClick, this, [this] { ShowPage(QStringLiteral("FTP")); });
    // The two exchange radio buttons are exclusive, so choosing either one toggles this button
    // too. One connection therefore catches both.
    connect(RBExchLocalFolder, &QRadioButton::toggled, this, &TSettingsDlg::RBExchLocalFolderClick);

    auto *separator = new QHBoxLayout;
    auto *separatorLabel = new TPlainLabel(QStringLiteral("Feld-Trennzeichen beim CSV-Export:"), page);
    separatorLabel->setBuddy(EditCSVSeparator);
    separator->addWidget(separatorLabel);
    separator->addWidget(EditCSVSeparator);
    separator->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CBExchAutomatic);
    layout->addWidget(RBExchLocalFolder);
    layout->addWidget(DEExchFolder);
    layout->addWidget(RBExchTarvos);
    layout->addLayout(linkRow(LblFTPLink, page));
    layout->addLayout(separator);
    layout->addStretch(1);
}

void TSettingsDlg::buildFoodTablePage()
{
    QWidget *page = addPage(QStringLiteral("Lebensmitteltabelle"), QStringLiteral("tsFoodTable"));
    // Filled by fillFoodColumns; the stock column is later reached by its row, FoodStockColumn.
    CLBFoodColumns = checkList("CLBFoodColumns", page);
    QVBoxLayout *layout = columnChoice(
        page, CLBFoodColumns, {QStringLiteral("Alle"), "SBFoodCheckAll", QStringLiteral("Keine"), "SBFoodCheckNone"});
    CBFoodGroupedList = checkBox(QStringLiteral("Lebensmittel gruppiert anzeigen"), "CBFoodGroupedList", page);
    // The similarity tolerance runs from 1 to 99 percent.
    SEFVSimilarity = spinBox(1, 99, "SEFVSimilarity", page);
    CBManageFoodStocks = checkBox(QStringLiteral("Lebensmittel-Vorräte verwalten"), "CBManageFoodStocks", page);
    CBEmptyStockWarning = checkBox(QStringLiteral("Warnung bei leeren Vorräten"), "CBEmptyStockWarning", page);
    // item() returns null for a row the list does not have, so an unfilled column list is left
    // alone. The consistency handler runs in every case, also while loading.
    connect(CBManageFoodStocks, &QCheckBox::toggled, this, [this](bool managed) {
        // A change by the user shows the stock column along with it.
        if (!m_loading)
            if (QListWidgetItem *stock = CLBFoodColumns->item(FoodStockColumn))
                stock->setCheckState(managed ? Qt::Checked : Qt::Unchecked);
        CBManageFoodStocksChange();
    });
    layout->addWidget(CBFoodGroupedList);
    layout->addLayout(spinRow(QStringLiteral("Toleranz für Lebensmittel mit ähnlichen Nährwerten:"), SEFVSimilarity,
                              QStringLiteral("%"), page));
    layout->addWidget(CBManageFoodStocks);
    layout->addWidget(CBEmptyStockWarning);
}

void TSettingsDlg::buildMealPlanPage()
{
    QWidget *page = addPage(QStringLiteral("Speisepläne"), QStringLiteral("tsMealPlans"));
    LBMenuTypes = pageControl(new QListWidget(page), "LBMenuTypes");
    // Meals are numbered from 1, so list row r holds meal r + 1.
    for (int meal = 1; meal <= MenuTypeCount; ++meal)
        LBMenuTypes->addItem(MealName(meal));
    LblCourses = pageControl(new TPlainLabel(QStringLiteral("Gänge für diesen Menütyp:"), page), "LblCourses");
    CLBCourses = checkList("CLBCourses", page);
    // Row index equals the TRecipeType value, which ties a checked row to a course type.
    for (int course = 0; course < RecipeTypeCount; ++course) {
        auto *item = new QListWidgetItem(RecipeTypeName(TRecipeType(course)), CLBCourses);
        // The flags leave out ItemIsSelectable, so rows can only be ticked, not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An explicit check state makes Qt draw the check indicator; without it the item shows no
        // box.
        item->setCheckState(Qt::Unchecked);
    }
    // currentRowChanged carries the new row, which the handler does not take; Qt drops the extra
    // argument.
    connect(LBMenuTypes, &QListWidget::currentRowChanged, this, &TSettingsDlg::LBMenuTypesClick);
    auto *extra = pageControl(new QGroupBox(QStringLiteral(" Zusätzliche Daten im Speiseplan: "), page), "GBMenuData");
    // names, captions and CBMenuData are parallel; entry i of each belongs to the same box, four
    // in all.
    const char *names[] = {"CBMenuDataSupplements", "CBMenuDataComment", "CBMenuDataCaloricValue", "CBMenuDataCost"};
    const QString captions[] = {QStringLiteral("Beilagen"), QStringLiteral("Kommentar"),
                                QStringLiteral("Brennwert pro Portion"), QStringLiteral("Preis")};
    auto *extraLayout = new QVBoxLayout(extra);
    for (std::size_t i = 0; i < CBMenuData.size(); ++i) {
        CBMenuData[i] = checkBox(captions[i], names[i], extra);
        extraLayout->addWidget(CBMenuData[i]);
    }

    auto *types = new QVBoxLayout;
    auto *typesLabel = new TPlainLabel(QStringLiteral("Menütyp:"), page);
    typesLabel->setBuddy(LBMenuTypes);
    types->addWidget(typesLabel);
    types->addWidget(LBMenuTypes);
    auto *courses = new QVBoxLayout;
    courses->addWidget(LblCourses);
    courses->addWidget(CLBCourses);
    auto *lists = new QHBoxLayout;
    lists->addLayout(types);
    lists->addLayout(courses);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addWidget(extra);
}

void TSettingsDlg::buildDietPage()
{
    QWidget *page = addPage(QStringLiteral("Ernährungskalender"), QStringLiteral("tsDietCalendar"));
    ComboMetbolicCalcType = pageControl(new QComboBox(page), "ComboMetbolicCalcType");
    // Combo index equals the TEnergyNeedMethod value.
    for (int method = 0; method < EnergyNeedMethodCount; ++method)
        ComboMetbolicCalcType->addItem(EnergyNeedMethodName(TEnergyNeedMethod(method)));
    ComboGermanState = pageControl(new QComboBox(page), "ComboGermanState");
    // Combo index equals the German region number that HolidayRules uses.
    for (int state = 0; state < HolidayRules::RegionCount(TState::stGermany); ++state)
        ComboGermanState->addItem(HolidayRules::RegionNameOf(TState::stGermany, state));
    CBAddToDietList = checkBox(QStringLiteral("Zubereitete Rezepte zu diesem Ernährungskalender hinzufügen:"),
                               "CBAddToDietList", page);
    FEDietList = pageControl(new TFileNameEdit(page), "FEDietList");
    FEDietList->SetDialogTitle(QStringLiteral("Ernährungskalender wählen"));
    FEDietList->SetFilter(QStringLiteral("Ernährungskalender (*.dlf)|*.dlf|Alle Dateien (*.*)|*.*"));
    // The default extension applies when a diet calendar file name is typed without one.
    FEDietList->SetDefaultExt(QStringLiteral("dlf"));
    LblDietPersons = pageControl(new TPlainLabel(QStringLiteral("Personen:"), page), "LblDietPersons");
    CLBDietPersons = pageControl(new TDropdownCheckList(page), "CLBDietPersons");
    connect(CBAddToDietList, &QCheckBox::toggled, this, &TSettingsDlg::CBAddToDietListClick);

    auto *form = new QFormLayout;
    // Wrapping every row puts each long caption above its combo box instead of beside it.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Berechnungsformel für Energie-Grundumsatz:"), ComboMetbolicCalcType);
    form->addRow(QStringLiteral("Bundesland für die Berechnung von Feiertagen:"), ComboGermanState);
    auto *persons = new QHBoxLayout;
    persons->addWidget(LblDietPersons);
    persons->addWidget(CLBDietPersons, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(CBAddToDietList);
    layout->addWidget(FEDietList);
    layout->addLayout(persons);
    layout->addStretch(1);
}

void TSettingsDlg::buildUnitsPage()
{
    QWidget *page = addPage(QStringLiteral("Einheiten und Maße"), QStringLiteral("tsUnits"));
    EditPortionWeight = pageControl(new TEnhancedEdit(page), "EditPortionWeight");
    // The number range comes from NumberRange::PortionWeight; no digits and whole numbers only
    // make it a plain gram count.
    EditPortionWeight->SetRange(NumberRange::PortionWeight);
    EditPortionWeight->SetInputFormat(TInputFormat::ifNumber);
    EditPortionWeight->SetDigits(0);
    EditPortionWeight->SetWholeNumbers(true);
    EditPortionWeight->setFixedWidth(80);
    auto *scale = pageControl(new QGroupBox(QStringLiteral(" Einheit für Brennwert:"), page), "RGCaloricScale");
    // Parented to the group box, the two unit choices are exclusive only among themselves, apart
    // from the page's other radio buttons.
    RBCaloricJoule = pageControl(new QRadioButton(QStringLiteral("&Joule (kJ)"), scale), "RBCaloricJoule");
    RBCaloricCalories = pageControl(new QRadioButton(QStringLiteral("&Kalorien (kcal)"), scale), "RBCaloricCalories");
    auto *scaleLayout = new QVBoxLayout(scale);
    scaleLayout->addWidget(RBCaloricJoule);
    scaleLayout->addWidget(RBCaloricCalories);
    auto *origins = pageControl(new QGroupBox(QStringLiteral(" Erlaubte Maßeinheiten: "), page), "GBUnitOrigins");
    // Check boxes, not radio buttons: both origins may be allowed at once.
    CBUnitOriginEurope = checkBox(QStringLiteral("&deutsch/europäisch"), "CBUnitOriginEurope", origins);
    CBUnitOriginUSA = checkBox(QStringLiteral("&englisch/amerikanisch"), "CBUnitOriginUSA", origins);
    auto *originsLayout = new QVBoxLayout(origins);
    originsLayout->addWidget(CBUnitOriginEurope);
    originsLayout->addWidget(CBUnitOriginUSA);

    auto *weight = new QHBoxLayout;
    auto *weightLabel = new TPlainLabel(QStringLiteral("Gewicht einer Portion eines Rezepts:"), page);
    weightLabel->setBuddy(EditPortionWeight);
    weight->addWidget(weightLabel);
    weight->addWidget(EditPortionWeight);
    weight->addWidget(new TPlainLabel(QStringLiteral("g"), page));
    weight->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(weight);
    layout->addWidget(scale);
    layout->addWidget(origins);
    layout->addStretch(1);
}

void TSettingsDlg::buildMailPage()
{
    QWidget *page = addPage(QStringLiteral("E-Mail"), QStringLiteral("tsMail"));
    EditMailSender = pageControl(new QLineEdit(page), "EditMailSender");
    EditMailServer = pageControl(new QLineEdit(page), "EditMailServer");
    // SMTP ports run from 1 to 65535.
    EditMailPort = spinBox(1, 65535, "EditMailPort", page);
    CBMailTLS = checkBox(QStringLiteral("SSL/TLS"), "CBMailTLS", page);
    EditMailAccount = pageControl(new QLineEdit(page), "EditMailAccount");
    EditMailPassword = pageControl(new QLineEdit(page), "EditMailPassword");
    // Password echo hides the typed mail password.
    EditMailPassword->setEchoMode(QLineEdit::Password);
    CBMailRequestPW = checkBox(QStringLiteral("&Passwort bei Verbindungsaufbau abfragen"), "CBMailRequestPW", page);
    // Toggling the request box re-runs the mail page's consistency check.
    connect(CBMailRequestPW, &QCheckBox::toggled, this, &TSettingsDlg::CBMailRequestPWClick);

    auto *port = new QHBoxLayout;
    port->addWidget(EditMailPort);
    port->addWidget(CBMailTLS);
    port->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Absenderadresse:"), EditMailSender);
    form->addRow(QStringLiteral("SMTP-Server:"), EditMailServer);
    form->addRow(QStringLiteral("Portnummer:"), port);
    form->addRow(QStringLiteral("Kontoname:"), EditMailAccount);
    form->addRow(QStringLiteral("Passwort:"), EditMailPassword);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(CBMailRequestPW);
    layout->addStretch(1);
}

void TSettingsDlg::buildProxyPage(TProxyPage &proxy, const QString &scheme, const QString &purpose)
{
    // Page and control names derive from the scheme. For "HTTP" the page is "tsHTTP", the boxes
    // "cbHTTPIEProxySettings" and "cbHTTPUseProxy", and the fields "editHTTPProxyName" and so on.
    QWidget *page = addPage(scheme, QStringLiteral("ts") + scheme);
    // The two boxes share a parent of their own, so that at most one is ticked.
    auto *choice = new QWidget(page);
    proxy.CBSystemSettings = new TEnhancedCheckBox(choice);
    proxy.CBSystemSettings->setObjectName(QStringLiteral("cb%1IEProxySettings").arg(scheme));
    proxy.CBSystemSettings->SetCaption(QStringLiteral("&System-Einstellungen für Proxyserver benutzen"));
    proxy.CBUseProxy = new TEnhancedCheckBox(choice);
    proxy.CBUseProxy->setObjectName(QStringLiteral("cb%1UseProxy").arg(scheme));
    proxy.CBUseProxy->SetCaption(QStringLiteral("&Proxyserver für %1-Verbindungen benutzen: ").arg(scheme));
    for (TEnhancedCheckBox *box : {proxy.CBSystemSettings, proxy.CBUseProxy}) {
        box->SetAutoSize(true);
        // The box sizes itself to its caption; the layout keeps that size.
        box->setMinimumSize(box->size());
        box->SetAllowAllUnchecked(true);
        box->SetGrouped(true);
    }
    auto *choiceLayout = new QVBoxLayout(choice);
    // Zero margins line the two boxes up with the other widgets of the page.
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    choiceLayout->addWidget(proxy.CBSystemSettings);
    choiceLayout->addWidget(proxy.CBUseProxy);

    // All detail fields are children of this one panel, placed under the choice boxes.
    proxy.PanelProxy = new QWidget(page);
    proxy.PanelProxy->setObjectName(QStringLiteral("panel%1Proxy").arg(scheme));
    QWidget *panel = proxy.PanelProxy;
    // scheme is captured by reference; that is enough because the lambda runs only within this
    // function.
    const auto edit = [panel, &scheme](const QString &field) {
        auto *line = new QLineEdit(panel);
        line->setObjectName(QStringLiteral("edit%1%2").arg(scheme, field));
        return line;
    };
    proxy.EditProxyName = edit(QStringLiteral("ProxyName"));
    // Unlike the mail port, proxy ports start at 0.
    proxy.EditProxyPort = new TRangeSpinBox(TNumberRange{0, 65535}, panel);
    proxy.EditProxyPort->setObjectName(QStringLiteral("edit%1ProxyPort").arg(scheme));
    proxy.CBProxyAuth = new QCheckBox(QStringLiteral("&Server erfordert Authentifizierung:"), panel);
    proxy.CBProxyAuth->setObjectName(QStringLiteral("cb%1ProxyAuth").arg(scheme));
    proxy.EditProxyUsername = edit(QStringLiteral("ProxyUsername"));
    proxy.EditProxyPassword = edit(QStringLiteral("ProxyPassword"));
    proxy.EditProxyPassword->setEchoMode(QLineEdit::Password);
    proxy.CBRequestProxyData = new QCheckBox(QStringLiteral("&Benutzerdaten bei Bedarf abfragen"), panel);
    proxy.CBRequestProxyData->setObjectName(QStringLiteral("cb%1RequestProxyData").arg(scheme));
    auto *form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Name:"), proxy.EditProxyName);
    form->addRow(QStringLiteral("Portnummer:"), proxy.EditProxyPort);
    // A widget-only row spans both form columns, so the box stands alone across the form.
    form->addRow(proxy.CBProxyAuth);
    form->addRow(QStringLiteral("Benutzer:"), proxy.EditProxyUsername);
    form->addRow(QStringLiteral("Kennwort:"), proxy.EditProxyPassword);
    form->addRow(proxy.CBRequestProxyData);

    // The purpose text is passed in by the caller and wraps to the page width above the choice
    // boxes.
    auto *text = new TPlainLabel(purpose, page);
    text->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(choice);
    layout->addWidget(proxy.PanelProxy);
    layout->addStretch(1);
}
