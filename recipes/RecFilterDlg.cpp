/*
 * Builds and runs the recipe filter dialog, which shows a TRecipeFilter in its controls and, in
 * the meal-plan and proposal modes, also edits presets kept in the user settings file. The
 * constructor creates the controls, lays them out, wires them, fills the lists and reads the saved
 * presets, in that order. On showing, FilterToControls copies m_filter into the controls and the
 * mode decides which panels are visible. On closing with OK, ControlsToFilter copies them back,
 * and the presets are written on every close. The Load and Save buttons move the filter between
 * the controls and ".flt" files through TData's shared file dialogs.
 */
#include "recipes/RecFilterDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/CheckListBox.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PaintedRowDelegate.h"
#include "controls/QZDateEdit.h"
#include "controls/TickButton.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "recipes/DialogParts.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each meal-plan preset is one key in this section, so the dialog can read and rewrite them
// without touching other sections of the same file.
const QString FilterSection = QStringLiteral("Recipelist_Filter");
const QString DurationKey = QStringLiteral("Menu_Duration");
// The meal's displayed text is appended to this prefix, so each checked meal gets its own key;
// renaming a list entry means its old setting is no longer found.
const QString MenuTypeKey = QStringLiteral("Menu_MenuType_");
const QString CourseKey = QStringLiteral("Menu_Course_");
const QString AllowDuplicatesKey = QStringLiteral("Menu_AllowDuplicates");
const QString AdviceCountKey = QStringLiteral("Advice_NumAdvices");
const QString FilterFileSection = QStringLiteral("Filter_Settings");
// The filter string uses the "description|pattern" pairs that the file dialog request takes.
const QString FilterFileFilter = QStringLiteral("Filterdateien (*.flt)|*.flt|Alle Dateien (*.*)|*.*");
// The presets a first meal plan starts with.
const QString DefaultMeal = QStringLiteral("Mittagessen");
const QString DefaultCourse = QStringLiteral("Hauptspeise");
constexpr int FilterRowHeight = 18;

// Builds the four buttons in the field order of TCheckListButtons, because the braced list fills
// the fields in order. Object names join a prefix and the list's name; for example, "sbCheckAll" +
// "Groups" gives "sbCheckAllGroups".
TCheckListButtons tickButtons(const QString &list)
{
    const auto button = [&](TCheckListGlyph glyph, const QString &prefix, const QString &hint) {
        return MakeTickButton(glyph, prefix + list, hint);
    };
    return {button(TCheckListGlyph::CheckAll, QStringLiteral("sbCheckAll"),
                   QStringLiteral("Alle Einträge in der Liste aktivieren")),
            button(TCheckListGlyph::CheckSelected, QStringLiteral("sbCheckSelected"),
                   QStringLiteral("Nur die markierten Einträge in der Liste aktivieren")),
            button(TCheckListGlyph::UncheckSelected, QStringLiteral("sbUncheckSelected"),
                   QStringLiteral("Nur die markierten Einträge in der Liste deaktivieren")),
            button(TCheckListGlyph::UncheckAll, QStringLiteral("sbCheckNo"),
                   QStringLiteral("Alle Einträge in der Liste deaktivieren"))};
}

// Makes an edit that takes only whole numbers (zero digits) within the given range, right-aligned
// like a number column.
TEnhancedEdit *numberEdit(const char *name, TNumberRange range)
{
    auto *edit = Named(new TEnhancedEdit, name);
    edit->SetRange(range);
    edit->SetInputFormat(TInputFormat::ifNumber);
    edit->SetDigits(0);
    edit->SetAlignment(TAlignment::taRightJustify);
    return edit;
}

// Extended selection lets the user mark several rows, which the "marked" tick buttons then act on
// together.
TCheckListBox *checkList(const char *name)
{
    auto *list = Named(new TCheckListBox, name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// A caption above a control, both in one column.
QVBoxLayout *captioned(const QString &caption, QWidget *control)
{
    // The control gets stretch 1, so it takes the column's spare height and the caption keeps its
    // natural size.
    auto *column = new QVBoxLayout;
    auto *label = new TPlainLabel(caption);
    // With the label as buddy, the label's mnemonic moves focus to the control.
    label->setBuddy(control);
    column->addWidget(label);
    column->addWidget(control, 1);
    return column;
}

// A check list with its four buttons beside it.
QHBoxLayout *withButtons(TCheckListBox *list, const TCheckListButtons &buttons)
{
    auto *row = new QHBoxLayout;
    row->addWidget(list, 1);
    auto *column = new QVBoxLayout;
    for (QToolButton *button : {buttons.CheckAll, buttons.CheckSelected, buttons.UncheckSelected, buttons.CheckNone})
        column->addWidget(button);
    // The stretch below the buttons keeps them packed at the top beside a tall list.
    column->addStretch(1);
    row->addLayout(column);
    return row;
}

QHBoxLayout *inRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    // The trailing stretch keeps the widgets at their natural width, pushed to the left.
    row->addStretch(1);
    return row;
}

// Paints an owner-drawn combo entry's background: the palette's highlight when the entry is
// selected, its base colour otherwise.
void fillEntry(QPainter &painter, const QRect &rect, TOwnerDrawState state, const QPalette &palette)
{
    const bool selected = state.testFlag(TOwnerDrawStateFlag::odSelected);
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
}

// The shared file dialog on the remembered filter file, which it does not change.
TFileDialogRequest &filterFileRequest(TFileDialogRequest &request, const QString &title)
{
    // Resets the request first, so nothing from an earlier use of the same shared request carries
    // over. The start folder is the remembered file's folder, or empty when no file is remembered.
    request = TFileDialogRequest();
    request.FileName = Settings.Filter_FileName;
    request.InitialDir = Settings.Filter_FileName.isEmpty() ? QString() : QFileInfo(Settings.Filter_FileName).path();
    request.Filter = FilterFileFilter;
    request.Title = title;
    return request;
}

// The four buttons of a list act on its ticks by their order.
void connectTicks(TCheckListBox *list, const TCheckListButtons &buttons)
{
    // Every command checks the list's state before it runs, through ConnectCheckedCommand.
    ConnectCheckedCommand(*buttons.CheckAll, *list, [list] { list->SetAllChecked(true); });
    // Every row ends up checked exactly when it is marked. For example, with rows A, B and C where
    // only B is marked and A is checked, the result is B checked and A and C unchecked.
    ConnectCheckedCommand(*buttons.CheckSelected, *list, [list] {
        for (int row = 0; row < list->count(); ++row)
            list->SetChecked(row, list->item(row)->isSelected());
    });
    // Only marked rows change here: in the example above, A stays checked and B is cleared.
    ConnectCheckedCommand(*buttons.UncheckSelected, *list, [list] {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected())
                list->SetChecked(row, false);
        }
    });
    ConnectCheckedCommand(*buttons.CheckNone, *list, [list] { list->SetAllChecked(false); });
}

} // namespace

// Controls must exist before they are arranged and connected. readSettings sets checks only on the
// entries the lists hold when it runs, so it comes after fillLists.
TRecFilterDlg::TRecFilterDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("RecipeFilter"), opener)
    , m_data(data)
{
    setObjectName(QStringLiteral("recFilterDlg"));
    SetPlacementSection(QStringLiteral("RecFilterDlg"));
    createControls();
    arrangeControls();
    connectControls();
    fillLists();
    readSettings();
}

TRecFilterDlg::~TRecFilterDlg() = default;

void TRecFilterDlg::createControls()
{
    EditName = Named(new QLineEdit, "editName");
    CLBGroups = checkList("clbGroups");
    GroupButtons = tickButtons(QStringLiteral("Groups"));
    CLBOrigins = checkList("clbOrigins");
    OriginButtons = tickButtons(QStringLiteral("Origins"));
    CLBIngredients = checkList("clbIngredients");
    IngredientButtons = tickButtons(QStringLiteral("Ingredients"));
    RBIngredientsIn = Named(new QRadioButton(QStringLiteral("enthalten")), "rbIngredientsIn");
    RBIngredientsOut = Named(new QRadioButton(QStringLiteral("nicht enthalten")), "rbIngredientsOut");
    RBIngredientsAnd = Named(new QRadioButton(QStringLiteral("und")), "rbIngredientsAnd");
    RBIngredientsOr = Named(new QRadioButton(QStringLiteral("oder")), "rbIngredientsOr");
    ComboSupplement = Named(new QComboBox, "comboSupplement");
    // An editable combo, so a side dish can be typed as well as picked.
    ComboSupplement->setEditable(true);
    CLPersons = Named(new TDropdownCheckList, "clPersons");
    CLPersons->SetSorted(true);
    LblTypes = Named(new TPlainLabel(QStringLiteral("Typ:")), "lblTypes");
    CLTypes = checkList("clTypes");
    CLFlags = checkList("clFlags");
    RBFlagsInclude = Named(new QRadioButton(QStringLiteral("erfüllt")), "rbFlagsInclude");
    RBFlagsExclude = Named(new QRadioButton(QStringLiteral("nicht erfüllt")), "rbFlagsExclude");
    CLAllergens = checkList("clAllergens");
    RBAllergensInclude = Named(new QRadioButton(QStringLiteral("enthalten")), "rbAllergensInclude");
    RBAllergensExclude = Named(new QRadioButton(QStringLiteral("nicht enthalten")), "rbAllergensExclude");
    CBMinRating = Named(new QCheckBox(QStringLiteral("Schlechteste Bewertung:")), "cbMinRating");
    ComboMinRating = Named(new TOwnerDrawComboBox, "comboMinRating");
    CBMaxRating = Named(new QCheckBox(QStringLiteral("Beste Bewertung:")), "cbMaxRating");
    ComboMaxRating = Named(new TOwnerDrawComboBox, "comboMaxRating");
    CBMinSkill = Named(new QCheckBox(QStringLiteral("Niedrigste Schwierigkeit:")), "cbMinSkill");
    ComboMinSkill = Named(new TOwnerDrawComboBox, "comboMinSkill");
    CBMaxSkill = Named(new QCheckBox(QStringLiteral("Höchste Schwierigkeit:")), "cbMaxSkill");
    ComboMaxSkill = Named(new TOwnerDrawComboBox, "comboMaxSkill");
    CBMinCalValue = Named(new QCheckBox(QStringLiteral("Brennwert von")), "cbMinCalValue");
    EditMinCalValue = numberEdit("editMinCalValue", NumberRange::EnergyPerPortion);
    CBMaxCalValue = Named(new QCheckBox(QStringLiteral("bis")), "cbMaxCalValue");
    EditMaxCalValue = numberEdit("editMaxCalValue", NumberRange::EnergyPerPortion);
    CBMinCost = Named(new QCheckBox(QStringLiteral("Preis von")), "cbMinCost");
    EditMinCost = numberEdit("editMinCost", NumberRange::Price);
    CBMaxCost = Named(new QCheckBox(QStringLiteral("bis")), "cbMaxCost");
    EditMaxCost = numberEdit("editMaxCost", NumberRange::Price);
    CBMinAlcContent = Named(new QCheckBox(QStringLiteral("Alkohol von")), "cbMinAlcContent");
    EditMinAlcContent = numberEdit("editMinAlcContent", NumberRange::Percent);
    CBMaxAlcContent = Named(new QCheckBox(QStringLiteral("bis")), "cbMaxAlcContent");
    EditMaxAlcContent = numberEdit("editMaxAlcContent", NumberRange::Percent);
    CBTime = Named(new QCheckBox(QStringLiteral("Maximale Vor- und Zubereitungszeit:")), "cbTime");
    EditTime = Named(new TEnhancedEdit, "editTime");
    EditTime->SetInputFormat(TInputFormat::ifDuration);
    EditTime->setPlaceholderText(QStringLiteral("00:00"));
    DEUsedFromDate = Named(new TQZDateEdit, "deUsedFromDate");
    DEUsedToDate = Named(new TQZDateEdit, "deUsedToDate");
    DEEditedFromDate = Named(new TQZDateEdit, "deEditedFromDate");
    DEEditedToDate = Named(new TQZDateEdit, "deEditedToDate");
    CBHasLink = Named(new QCheckBox(QStringLiteral("Link vorhanden")), "cbHasLink");
    CBPublicOnly = Named(new QCheckBox(QStringLiteral("Nur öffentliche Rezepte")), "cbPublicOnly");
    CBModifiedOnly = Named(new QCheckBox(QStringLiteral("Geändert")), "cbModifiedOnly");

    BvDivider = Named(new QFrame, "bvDivider");
    BvDivider->setFrameShape(QFrame::HLine);
    BvDivider->setFrameShadow(QFrame::Sunken);
    PanelMenu = Named(new QWidget, "panelMenu");
    DEStartDate = Named(new TQZDateEdit, "deStartDate");
    DEEndDate = Named(new TQZDateEdit, "deEndDate");
    DCLMenutypes = Named(new TDropdownCheckList, "dclMenutypes");
    DCLCourses = Named(new TDropdownCheckList, "dclCourses");
    // These three drop-down lists show several checked entries at once and take the combo's
    // height, so they line up with the combo in the same rows.
    for (TDropdownCheckList *list : {DCLMenutypes, DCLCourses, CLPersons}) {
        list->SetOptions(list->Options() | TListboxOption::loDisplayMultipleItems);
        list->setFixedHeight(ComboSupplement->sizeHint().height());
    }
    CBAllowDuplicates = Named(new QCheckBox(QStringLiteral("Duplikate erlauben")), "cbAllowDuplicates",
                              QStringLiteral("Der Speiseplan darf ein Menü auch mehrmals enthalten"));
    BtnSettings = Named(new QPushButton(QStringLiteral("&Einstellungen..")), "btnSettings");
    PanelAdvice = Named(new QWidget, "panelAdvice");
    // The proposal count is kept between 1 and 100.
    SEAdviceCount = Named(new TRangeSpinBox(TNumberRange{1, 100}), "seAdviceCount");

    SBLoad = Named(new QToolButton, "sbLoad", QStringLiteral("Einen gespeicherten Rezeptfilter laden"));
    SBLoad->setText(QStringLiteral("Laden.."));
    SBSave = Named(new QToolButton, "sbSave", QStringLiteral("Den Rezeptfilter speichern"));
    SBSave->setText(QStringLiteral("Speichern.."));
    CBFilterActive = Named(new QCheckBox(QStringLiteral("&Filter aktivieren")), "cbFilterActive");
    // As the default button, OK is triggered by Enter.
    BtnOK = Named(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
    BtnOK->setDefault(true);
    BtnCancel = Named(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel");
}

void TRecFilterDlg::arrangeControls()
{
    auto *lists = new QVBoxLayout;
    lists->addLayout(captioned(QStringLiteral("Name:"), EditName), 0);
    lists->addWidget(new TPlainLabel(QStringLiteral("Gruppen:")));
    lists->addLayout(withButtons(CLBGroups, GroupButtons), 1);
    lists->addWidget(new TPlainLabel(QStringLiteral("Länder/Regionen:")));
    lists->addLayout(withButtons(CLBOrigins, OriginButtons), 1);
    lists->addWidget(new TPlainLabel(QStringLiteral("Zutaten:")));
    lists->addLayout(withButtons(CLBIngredients, IngredientButtons), 1);
    // The in/out pair and the and/or pair each get their own parent widget, because auto-exclusive
    // radio buttons form one group per parent; otherwise all four would exclude each other.
    auto *inOut = new QWidget;
    auto *inOutRow = new QHBoxLayout(inOut);
    inOutRow->setContentsMargins(0, 0, 0, 0);
    inOutRow->addWidget(RBIngredientsIn);
    inOutRow->addWidget(RBIngredientsOut);
    auto *andOr = new QWidget;
    auto *andOrRow = new QHBoxLayout(andOr);
    andOrRow->setContentsMargins(0, 0, 0, 0);
    andOrRow->addWidget(RBIngredientsAnd);
    andOrRow->addWidget(RBIngredientsOr);
    lists->addLayout(inRow({inOut, andOr}));

    auto *sets = new QGridLayout;
    sets->addLayout(captioned(QStringLiteral("Beilage:"), ComboSupplement), 0, 0);
    sets->addLayout(captioned(QStringLiteral("Personen:"), CLPersons), 0, 1);
    auto *types = new QVBoxLayout;
    types->addWidget(LblTypes);
    types->addWidget(CLTypes, 1);
    // Types sit in their own column with their label, so showEvent can hide both together in
    // meal-plan mode.
    sets->addLayout(types, 1, 0);
    sets->addLayout(captioned(QStringLiteral("Eigenschaften:"), CLFlags), 1, 1);
    sets->addLayout(inRow({RBFlagsInclude, RBFlagsExclude}), 2, 1);
    sets->addLayout(captioned(QStringLiteral("Allergene:"), CLAllergens), 1, 2);
    sets->addLayout(inRow({RBAllergensInclude, RBAllergensExclude}), 2, 2);
    // Row 1 holds the three check lists, so it takes all the spare height of this grid.
    sets->setRowStretch(1, 1);

    auto *bounds = new QGridLayout;
    // Each bound row is laid out as: min check box, min control, max check box, max control, in
    // columns 0 to 3.
    const auto boundRow = [bounds](int row, QCheckBox *minBox, QWidget *minControl, QCheckBox *maxBox,
                                   QWidget *maxControl) {
        bounds->addWidget(minBox, row, 0);
        bounds->addWidget(minControl, row, 1);
        bounds->addWidget(maxBox, row, 2);
        bounds->addWidget(maxControl, row, 3);
    };
    boundRow(0, CBMinRating, ComboMinRating, CBMaxRating, ComboMaxRating);
    boundRow(1, CBMinSkill, ComboMinSkill, CBMaxSkill, ComboMaxSkill);
    boundRow(2, CBMinCalValue, EditMinCalValue, CBMaxCalValue, EditMaxCalValue);
    boundRow(3, CBMinCost, EditMinCost, CBMaxCost, EditMaxCost);
    boundRow(4, CBMinAlcContent, EditMinAlcContent, CBMaxAlcContent, EditMaxAlcContent);
    // The time box and its edit each span two columns, so together they fill the same four columns
    // as a bound row.
    bounds->addWidget(CBTime, 5, 0, 1, 2);
    bounds->addWidget(EditTime, 5, 2, 1, 2);
    bounds->addWidget(new TPlainLabel(QStringLiteral("Zuletzt gekocht:")), 6, 0);
    bounds->addWidget(DEUsedFromDate, 6, 1);
    bounds->addWidget(new TPlainLabel(QStringLiteral("bis")), 6, 2);
    bounds->addWidget(DEUsedToDate, 6, 3);
    bounds->addWidget(new TPlainLabel(QStringLiteral("Änderungsdatum:")), 7, 0);
    bounds->addWidget(DEEditedFromDate, 7, 1);
    bounds->addWidget(new TPlainLabel(QStringLiteral("bis")), 7, 2);
    bounds->addWidget(DEEditedToDate, 7, 3);
    bounds->addLayout(inRow({CBHasLink, CBPublicOnly, CBModifiedOnly}), 8, 0, 1, 4);

    auto *right = new QVBoxLayout;
    right->addLayout(sets, 1);
    right->addLayout(bounds);

    auto *panelFilter = new QHBoxLayout;
    panelFilter->addLayout(lists, 1);
    // With stretches 1 and 2, the lists get a third of the spare width and the criteria get two
    // thirds.
    panelFilter->addLayout(right, 2);

    auto *menu = new QGridLayout(PanelMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->addWidget(new TPlainLabel(QStringLiteral("Startdatum:")), 0, 0);
    menu->addWidget(DEStartDate, 0, 1);
    menu->addWidget(new TPlainLabel(QStringLiteral("Enddatum:")), 0, 2);
    menu->addWidget(DEEndDate, 0, 3);
    menu->addWidget(CBAllowDuplicates, 0, 4);
    menu->addWidget(new TPlainLabel(QStringLiteral("Menütypen:")), 1, 0);
    menu->addWidget(DCLMenutypes, 1, 1);
    menu->addWidget(new TPlainLabel(QStringLiteral("Menügänge:")), 1, 2);
    menu->addWidget(DCLCourses, 1, 3);
    menu->addWidget(BtnSettings, 1, 4);
    // Only the two date/list columns grow; the labels and the column with the duplicates box and
    // the settings button keep their width.
    menu->setColumnStretch(1, 1);
    menu->setColumnStretch(3, 1);
    auto *advice = new QHBoxLayout(PanelAdvice);
    advice->setContentsMargins(0, 0, 0, 0);
    advice->addWidget(new TPlainLabel(QStringLiteral("Anzahl der Rezeptvorschläge:")));
    advice->addWidget(SEAdviceCount);
    advice->addStretch(1);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(panelFilter, 1);
    layout->addWidget(BvDivider);
    layout->addWidget(PanelMenu);
    layout->addWidget(PanelAdvice);
    layout->addLayout(inRow({SBLoad, SBSave, CBFilterActive}));
    // This is only the starting size; the placement section set in the constructor is the dialog's
    // place for remembered geometry.
    resize(900, 680);
}

void TRecFilterDlg::connectControls()
{
    connectTicks(CLBGroups, GroupButtons);
    connectTicks(CLBOrigins, OriginButtons);
    connectTicks(CLBIngredients, IngredientButtons);

    // A checked bound without a choice starts at the mildest end.
    const auto boundBox = [](QCheckBox *box, QComboBox *combo, bool last) {
        // This listens to clicked, not toggled, so only the user's click reacts; a setChecked from
        // code leaves the combo alone. For example, ticking the max box of a five-entry combo with
        // nothing chosen selects index 4.
        QObject::connect(box, &QCheckBox::clicked, combo, [box, combo, last] {
            if (box->isChecked() && combo->currentIndex() < 0)
                combo->setCurrentIndex(last ? combo->count() - 1 : 0);
        });
    };
    boundBox(CBMinRating, ComboMinRating, false);
    boundBox(CBMaxRating, ComboMaxRating, true);
    boundBox(CBMinSkill, ComboMinSkill, false);
    boundBox(CBMaxSkill, ComboMaxSkill, true);
    // The member pointer selects which of the filter's values the edit shows. For example, for
    // CBMinCost this is MinCost, read from m_filter as it stands when the box is clicked.
    const auto valueBox = [this](QCheckBox *box, TEnhancedEdit *edit, double (TRecipeFilter::*value)() const) {
        connect(box, &QCheckBox::clicked, edit, [this, edit, value] { ShowBound(*edit, (m_filter.*value)()); });
    };
    valueBox(CBMinCalValue, EditMinCalValue, &TRecipeFilter::MinCaloricValue);
    valueBox(CBMaxCalValue, EditMaxCalValue, &TRecipeFilter::MaxCaloricValue);
    valueBox(CBMinCost, EditMinCost, &TRecipeFilter::MinCost);
    valueBox(CBMaxCost, EditMaxCost, &TRecipeFilter::MaxCost);
    valueBox(CBMinAlcContent, EditMinAlcContent, &TRecipeFilter::MinAlcoholContent);
    valueBox(CBMaxAlcContent, EditMaxAlcContent, &TRecipeFilter::MaxAlcoholContent);
    // toggled fires on setChecked from code as well, so the edit's enabled state follows the box
    // however it gets changed.
    connect(CBTime, &QCheckBox::toggled, EditTime, &QWidget::setEnabled);

    // Any change to a date, a meal or a course runs the OK check again, so OK is never left
    // enabled for a plan that has become incomplete.
    for (TQZDateEdit *date : {DEStartDate, DEEndDate})
        connect(date, &TQZDateEdit::OnChange, this, &TRecFilterDlg::DEStartDateChange);
    for (TDropdownCheckList *list : {DCLMenutypes, DCLCourses}) {
        connect(list, &TDropdownCheckList::OnClickCheck, this, &TRecFilterDlg::DEStartDateChange);
        connect(list, &TDropdownCheckList::OnAccept, this, &TRecFilterDlg::DEStartDateChange);
    }
    ConnectCheckedCommand(*BtnSettings, *this, [] {
        // The slot may be unset, so it is tested before it is called; otherwise the button does
        // nothing.
        if (MainWindowSlots().ShowSettingsDialog)
            MainWindowSlots().ShowSettingsDialog(QStringLiteral("Speisepläne"));
    });
    // A filter file is neither read over nor written from a slip: its check comes first, as OK's does.
    ConnectCheckedCommand(*SBLoad, *this, [this] { SBLoadClick(); });
    ConnectCheckedCommand(*SBSave, *this, [this] { SBSaveClick(); });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);

    CLBGroups->setItemDelegate(new TPaintedRowDelegate(
        FilterRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            // ItemObject holds an index into the recipe groups. If it is out of range, the row is
            // drawn without a group and with its text only.
            const TRecipeGroupList &groups = m_data.RecipeGroups();
            const int group = CLBGroups->ItemObject(row);
            DrawRecipeGroupItem(painter, rect, state, CLBGroups->item(row)->text(),
                                group >= 0 && group < groups.Count() ? groups.Items(group) : nullptr);
        },
        CLBGroups));
    CLBOrigins->setItemDelegate(new TPaintedRowDelegate(
        FilterRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            const TOriginList &origins = m_data.Origins();
            const int origin = CLBOrigins->ItemObject(row);
            DrawOriginItem(painter, rect, state, CLBOrigins->item(row)->text(),
                           origin >= 0 && origin < origins.Count() ? origins.Items(origin) : nullptr);
        },
        CLBOrigins));
    // Paints the entry's background first, then the bar for a real entry, inset 2 pixels left and
    // right and 1 pixel top and bottom. An index below 0, as in an empty combo, gets only the
    // background.
    const auto bars = [](TOwnerDrawComboBox *combo, void (*draw)(QPainter &, const QRect &, int, int)) {
        combo->SetDrawItem([combo, draw](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
            fillEntry(painter, rect, state, combo->palette());
            if (index >= 0)
                draw(painter, rect.adjusted(2, 1, -2, -1), index, 0);
        });
    };
    bars(ComboMinRating, DrawRating);
    bars(ComboMaxRating, DrawRating);
    bars(ComboMinSkill, DrawSkill);
    bars(ComboMaxSkill, DrawSkill);
}

void TRecFilterDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The controls are loaded at every showing, so whatever the caller put into Filter() before
    // showing is what the user sees.
    FilterToControls();
    const bool menu = m_mode == TRecFilterMode::MealPlan;
    const bool advice = m_mode == TRecFilterMode::Proposals;
    PanelMenu->setVisible(menu);
    PanelAdvice->setVisible(advice);
    BvDivider->setVisible(menu || advice);
    // Types are hidden in meal-plan mode; courses are chosen in DCLCourses there instead.
    LblTypes->setVisible(!menu);
    CLTypes->setVisible(!menu);
    // Only the list filter can be switched on or off as a whole, so the box appears only in that
    // mode.
    CBFilterActive->setVisible(m_mode == TRecFilterMode::ListFilter);
    switch (m_mode) {
    case TRecFilterMode::ListFilter: setWindowTitle(QStringLiteral("Filter für die Rezeptliste")); break;
    case TRecFilterMode::MealPlan: setWindowTitle(QStringLiteral("Vorgaben für den Speiseplan")); break;
    case TRecFilterMode::Proposals: setWindowTitle(QStringLiteral("Vorgaben für Rezeptvorschläge")); break;
    }
    if (menu) {
        // The end date is rebuilt from the saved duration. For example, a start day of 45000 and a
        // duration of 6 give an end day of 45006. With no start date, the end date is left as it
        // is.
        if (StartDay() != 0)
            DEEndDate->SetDate(StartDay() + m_planDuration);
        // Sets OK's state for the dates just shown, since changing the dates from code here is not
        // relied on to run the check.
        DEStartDateChange();
    }
}

QString TRecFilterDlg::HelpTopic() const
{
    // The list filter has no case of its own and falls through to the general topic below.
    switch (m_mode) {
    case TRecFilterMode::MealPlan: return QStringLiteral("Dlg_MenuFilter");
    case TRecFilterMode::Proposals: return QStringLiteral("Dlg_AdviceFilter");
    case TRecFilterMode::ListFilter: break;
    }
    return QStringLiteral("Dlg_RecipeFilter");
}

void TRecFilterDlg::Closing(int result)
{
    // The filter takes the controls' values only on OK; the presets below are written on Cancel as
    // well.
    if (result == QDialog::Accepted)
        ControlsToFilter();
    writeSettings();
}

void TRecFilterDlg::SetStartDay(std::int32_t day)
{
    // Setting the start date may fire OnChange, which runs the OK check.
    DEStartDate->SetDate(day);
}

bool TRecFilterDlg::AllowDuplicates() const
{
    // The answer is read from the box live, so it is current only while the dialog exists.
    return CBAllowDuplicates->isChecked();
}

int TRecFilterDlg::AdviceCount() const
{
    return SEAdviceCount->value();
}

std::int32_t TRecFilterDlg::StartDay() const
{
    return DateEditDay(*DEStartDate);
}

std::int32_t TRecFilterDlg::EndDay() const
{
    return DateEditDay(*DEEndDate);
}

// Only in mode 1: both dates given, the end not before the start, a meal and a course.
void TRecFilterDlg::DEStartDateChange()
{
    if (m_mode != TRecFilterMode::MealPlan)
        return;
    // Empty fields give day 0 and fail the check. For example, start 45000 and end 44999 disables
    // OK, while start 45000 and end 45000, a one-day plan, passes.
    const bool dates = StartDay() != 0 && EndDay() != 0 && EndDay() >= StartDay();
    BtnOK->setEnabled(dates && DCLMenutypes->CheckedCount() > 0 && DCLCourses->CheckedCount() > 0);
}

std::uint8_t TRecFilterDlg::GetCourses() const
{
    std::uint8_t courses = 0;
    // Only the first eight rows can get a bit. For example, rows 0 and 2 checked give 0b101 = 5.
    for (int i = 0; i < DCLCourses->Count() && i < 8; ++i) {
        if (DCLCourses->GetChecked(i))
            courses |= std::uint8_t(1U << i);
    }
    return courses;
}

std::uint8_t TRecFilterDlg::GetMenuTypes() const
{
    std::uint8_t meals = 0;
    // Row i maps to bit i + 1, so only rows 0 to 6 count. For example, rows 0 and 2 checked give
    // bits 1 and 3, 0b1010 = 10.
    for (int i = 0; i < DCLMenutypes->Count() && i + 1 < 8; ++i) {
        if (DCLMenutypes->GetChecked(i))
            meals |= std::uint8_t(1U << (i + 1));
    }
    return meals;
}

void TRecFilterDlg::readSettings()
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // A file that exists but fails to load is not reported; every key then falls back to its
    // default.
    if (QFileInfo(file).isFile())
        (void)ini.LoadFromFile(file);
    m_planDuration = int(ini.ReadInteger(FilterSection, DurationKey, 1));
    for (int i = 0; i < DCLMenutypes->Count(); ++i) {
        const QString meal = DCLMenutypes->Items().at(i);
        // With no saved key, only the entry equal to DefaultMeal starts checked.
        DCLMenutypes->SetChecked(i, ini.ReadBool(FilterSection, MenuTypeKey + meal, meal == DefaultMeal));
    }
    for (int i = 0; i < DCLCourses->Count(); ++i) {
        const QString course = DCLCourses->Items().at(i);
        DCLCourses->SetChecked(i, ini.ReadBool(FilterSection, CourseKey + course, course == DefaultCourse));
    }
    CBAllowDuplicates->setChecked(ini.ReadBool(FilterSection, AllowDuplicatesKey, false));
    // The count of 1 is the default without a saved key; the spin box's range bounds whatever
    // value is read.
    SEAdviceCount->setValue(int(ini.ReadInteger(FilterSection, AdviceCountKey, 1)));
}

// The section is shared with the main window's filter keys: only these keys change.
void TRecFilterDlg::writeSettings() const
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // A file that exists but cannot be read is not overwritten, since saving would drop the other
    // keys it holds.
    if (QFileInfo(file).isFile() && !ini.LoadFromFile(file))
        return;
    // In meal-plan mode, the duration is the span of the two dates on screen (45000 to 45006
    // stores 6). In other modes, the value read at construction is written back unchanged.
    const int duration = m_mode == TRecFilterMode::MealPlan ? EndDay() - StartDay() : m_planDuration;
    ini.WriteInteger(FilterSection, DurationKey, duration);
    for (int i = 0; i < DCLMenutypes->Count(); ++i)
        ini.WriteBool(FilterSection, MenuTypeKey + DCLMenutypes->Items().at(i), DCLMenutypes->GetChecked(i));
    for (int i = 0; i < DCLCourses->Count(); ++i)
        ini.WriteBool(FilterSection, CourseKey + DCLCourses->Items().at(i), DCLCourses->GetChecked(i));
    ini.WriteBool(FilterSection, AllowDuplicatesKey, CBAllowDuplicates->isChecked());
    // KeptValue rather than value() is what gets stored for the count.
    ini.WriteInteger(FilterSection, AdviceCountKey, SEAdviceCount->KeptValue());
    // Creates the settings folder when it is missing, so the first save can succeed.
    QDir().mkpath(QFileInfo(file).path());
    ini.SetUtf8(true);
    (void)ini.SaveToFile(file);
}

void TRecFilterDlg::SBLoadClick()
{
    // The shared open dialog of TData is reused, so its state is reset by filterFileRequest before
    // each use.
    TFileDialogRequest &request = filterFileRequest(m_data.OpenDlg(), QStringLiteral("Filtereinstellungen laden"));
    if (!PromptService().OpenFileDialog(request))
        return;
    // The group mask of an older file must not outlive the file it came from.
    m_filter.SetGroupMask(0);
    if (!m_filter.LoadFromFile(request.FileName, FilterFileSection)) {
        PromptService().ShowError(ReadErrorText(request.FileName));
        return;
    }
    // A group mask that is still set after loading is turned into the matching group IDs of the
    // current data, so the filter works with IDs from here on.
    if (m_filter.GroupMask() > 0) {
        TIDList groups;
        m_data.RecipeGroups().GroupIDsFromMask(groups, m_filter.GroupMask());
        m_filter.AssignGroupIDs(groups);
    }
    // Shows the loaded filter at once; the caller receives it only if the dialog then closes with
    // OK.
    FilterToControls();
}

void TRecFilterDlg::SBSaveClick()
{
    TFileDialogRequest &request = filterFileRequest(m_data.SaveDlg(), QStringLiteral("Filtereinstellungen speichern"));
    // A name typed without an extension gets ".flt".
    request.DefaultExt = QStringLiteral("flt");
    if (!PromptService().SaveFileDialog(request))
        return;
    // The controls are copied into the filter first, so the file holds what is on screen rather
    // than the filter as it was opened.
    ControlsToFilter();
    if (!m_filter.SaveToFile(request.FileName, FilterFileSection))
        PromptService().ShowError(QStringLiteral("Fehler beim Speichern der Datei \"%1\".").arg(request.FileName));
}
