/*
 * Builds the dialog for searching recipes, or for search and replace, and keeps its choices
 * between uses in the user settings file. Controls are made in the constructor but filled on the
 * first show: ingredient choices, searchable fields, then the saved histories and settings.
 * m_shown guards both that one-time fill and the write-back in done. The search mode decides at
 * that show which controls and captions appear, and RBSearchTextClick and ComboSearchTextChange
 * then keep enabling in step with the radio choice and the input. TakeSearch and ResultAsList turn
 * the final control state into search options.
 */
#include "recipes/SearchRecDlg.h"

#include "controls/DialogButtons.h"
#include "controls/HistoryCombo.h"
#include "controls/CheckListBox.h"
#include "controls/DropdownCheckList.h"
#include "controls/PlainText.h"
#include "controls/RadioGroup.h"
#include "controls/TickButton.h"
#include "model/FieldCodes.h"
#include "model/RecipeList.h"
#include "recipes/DialogParts.h"
#include "util/IniList.h"
#include "util/NameOrder.h"
#include "util/ProgramFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Section and key names in the user settings file; renaming any of them drops the values already
// saved under the old name.
const QString SearchTextsSection = QStringLiteral("SearchTexts");
const QString ReplaceTextsSection = QStringLiteral("ReplaceTexts");
const QString FieldsSection = QStringLiteral("SearchFields");
const QString FormSection = QStringLiteral("SearchRecDlg");
const QString ReplaceTextKey = QStringLiteral("ComboReplaceText.Text");
const QString SearchTextKey = QStringLiteral("ComboSearchText.Text");
const QString ResultStyleKey = QStringLiteral("RGResultStyle.ItemIndex");
const QString IngredientKey = QStringLiteral("RBSearchIngredient.Checked");
const QString TextKey = QStringLiteral("RBSearchText.Checked");
const QString CaseKey = QStringLiteral("CBCaseSensitive.Checked");
const QString WholeWordKey = QStringLiteral("CBWholeWord.Checked");

// Codes 41 to 73 inclusive are offered, apart from the ones listed below, along with the user
// field range.
constexpr int FirstField = 41;
constexpr int LastField = 73;
// Fields of the range that are not searched as text.
constexpr std::array SkippedFields{44, 46, 48, 52, 53, 55, 59, 60, 61, 62, 64, 65, 69};

// Every history combo is made the same way and given its object name and hint.
QComboBox *historyCombo(const char *name, const QString &hint)
{
    return Named(MakeHistoryCombo(), name, hint);
}

} // namespace

TSearchRecDlg::TSearchRecDlg(const TRecipeList &recipes, TSearchRecHistories &histories, QWidget *opener)
    : TDialogFrame(QStringLiteral("Search"), opener)
    , m_recipes(recipes)
    , m_histories(histories)
{
    setObjectName(QStringLiteral("searchRecDlg"));
    SetPlacementSection(FormSection);
    createControls();
}

TSearchRecDlg::~TSearchRecDlg() = default;

void TSearchRecDlg::createControls()
{
    RBSearchText = Named(new QRadioButton(QStringLiteral("&Text suchen:")), "rbSearchText");
    RBSearchText->setChecked(true);
    LblSearchText = Named(new TPlainLabel(QStringLiteral("Text suchen:")), "lblSearchText");
    ComboSearchText = historyCombo("comboSearchText", QStringLiteral("Diesen Text in den Rezepten suchen"));
    RBSearchIngredient = Named(new QRadioButton(QStringLiteral("&Zutat suchen:")), "rbSearchIngredient");
    CLBIngredients = Named(new TDropdownCheckList, "clbIngredients",
                           QStringLiteral("Rezepte mit diesen Zutaten suchen"));
    // Only one ingredient can be ticked and none multi-selected, which matches CheckedIngredient
    // reading just the first ticked entry.
    CLBIngredients->SetOptions((CLBIngredients->Options() & ~TListboxOptions(TListboxOption::loMultiSelect))
                               | TListboxOption::loSingleCheckOnly);
    // Given the search combo's height so the two input rows line up.
    CLBIngredients->setFixedHeight(ComboSearchText->sizeHint().height());
    LblReplaceText = Named(new TPlainLabel(QStringLiteral("Ersetzen durch :")), "lblReplaceText");
    ComboReplaceText = historyCombo("comboReplaceText", QStringLiteral("Den gefundenen Text durch diesen Text ersetzen"));
    PanelOptions = Named(new QWidget, "panelOptions");
    CLBFields = Named(new TCheckListBox, "clbFields");
    CLBFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SBCheckAll = MakeTickButton(TCheckListGlyph::CheckAll, QStringLiteral("sbCheckAll"),
                                QStringLiteral("Alle Einträge in der Liste aktivieren"));
    SBCheckSelected = MakeTickButton(TCheckListGlyph::CheckSelected, QStringLiteral("sbCheckSelected"),
                                     QStringLiteral("Nur die markierten Einträge in der Liste aktivieren"));
    SBUncheckSelected = MakeTickButton(TCheckListGlyph::UncheckSelected, QStringLiteral("sbUncheckSelected"),
                                       QStringLiteral("Nur die markierten Einträge in der Liste deaktivieren"));
    SBCheckNone = MakeTickButton(TCheckListGlyph::UncheckAll, QStringLiteral("sbCheckNone"),
                                 QStringLiteral("Alle Einträge in der Liste deaktivieren"));
    GBOptionen = Named(new QGroupBox(QStringLiteral(" Optionen: ")), "gbOptionen");
    CBCaseSensitive = Named(new QCheckBox(QStringLiteral("&Groß- und Kleinschreibung beachten")), "cbCaseSensitive");
    CBWholeWord = Named(new QCheckBox(QStringLiteral("Nur als ganzes &Wort suchen")), "cbWholeWord");
    RGResultStyle = Named(new TRadioGroup(QString(), {QString(), QString()}), "rgResultStyle");
    // The captions are left empty here and set on the first show, once the mode is known.
    RGResultStyle->SetItemIndex(0);
    BtnOK = Named(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
    BtnOK->setDefault(true);
    // OK starts disabled; ComboSearchTextChange enables it once there is something to search for.
    BtnOK->setEnabled(false);
    BtnCancel = Named(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel");

    auto *options = new QVBoxLayout(GBOptionen);
    options->addWidget(CBCaseSensitive);
    options->addWidget(CBWholeWord);
    auto *ticks = new QVBoxLayout;
    for (QToolButton *button : {SBCheckAll, SBCheckSelected, SBUncheckSelected, SBCheckNone})
        ticks->addWidget(button);
    ticks->addStretch(1);
    auto *fields = new QGridLayout(PanelOptions);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(new TPlainLabel(QStringLiteral("Diese Datenfelder durchsuchen:")), 0, 0);
    fields->addWidget(CLBFields, 1, 0);
    fields->addLayout(ticks, 1, 1);
    fields->addWidget(GBOptionen, 2, 0, 1, 2);
    fields->setRowStretch(1, 1);

    auto *grid = new QGridLayout(Body());
    grid->setContentsMargins(8, 8, 8, 0);
    grid->addWidget(RBSearchText, 0, 0);
    // The radio button and the plain label share cell 0,0, and the show handler makes only one of
    // them visible for the mode.
    grid->addWidget(LblSearchText, 0, 0);
    grid->addWidget(ComboSearchText, 0, 1);
    grid->addWidget(RBSearchIngredient, 1, 0);
    grid->addWidget(CLBIngredients, 1, 1);
    grid->addWidget(LblReplaceText, 2, 0);
    grid->addWidget(ComboReplaceText, 2, 1);
    grid->addWidget(PanelOptions, 3, 0, 1, 2);
    grid->addWidget(RGResultStyle, 4, 0, 1, 2);
    // Row 3, the field panel, takes the extra height, and column 1, the inputs, takes the extra
    // width.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    resize(460, 520);

    connect(RBSearchText, &QRadioButton::clicked, this, &TSearchRecDlg::RBSearchTextClick);
    connect(RBSearchIngredient, &QRadioButton::clicked, this, &TSearchRecDlg::RBSearchIngredientClick);
    connect(ComboSearchText, &QComboBox::editTextChanged, this, &TSearchRecDlg::ComboSearchTextChange);
    // Ticking an ingredient runs the same OK check as typing a text.
    connect(CLBIngredients, &TDropdownCheckList::OnClickCheck, this, &TSearchRecDlg::ComboSearchTextChange);
    ConnectCheckedCommand(*SBCheckAll, *CLBFields, [this] { CLBFields->SetAllChecked(true); });
    ConnectCheckedCommand(*SBCheckNone, *CLBFields, [this] { CLBFields->SetAllChecked(false); });
    // Every row is set, so unselected rows are unticked; the next handler is the mirror, ticking
    // each unselected row and unticking the selected ones.
    ConnectCheckedCommand(*SBCheckSelected, *CLBFields, [this] {
        for (int row = 0; row < CLBFields->count(); ++row)
            CLBFields->SetChecked(row, CLBFields->item(row)->isSelected());
    });
    ConnectCheckedCommand(*SBUncheckSelected, *CLBFields, [this] {
        for (int row = 0; row < CLBFields->count(); ++row)
            CLBFields->SetChecked(row, !CLBFields->item(row)->isSelected());
    });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

void TSearchRecDlg::fillFields()
{
    TNameList fields;
    // A field whose title comes back empty is not offered.
    const auto offer = [&](int code) {
        const QString title = m_recipes.GetFieldTitle(code);
        if (!title.isEmpty())
            fields.push_back({title, code});
    };
    for (int code = FirstField; code <= LastField; ++code) {
        if (std::find(SkippedFields.begin(), SkippedFields.end(), code) == SkippedFields.end())
            offer(code);
    }
    for (int code = FieldCode::FirstUserField; code <= FieldCode::LastUserField; ++code)
        offer(code);
    // Sorted by title, so list order does not follow the field codes; each item keeps its code as
    // item data for GetSearchFields and the settings keys.
    SortByName(fields, [](const TNameEntry &field) { return field.Name; });
    CLBFields->clear();
    for (const TNameEntry &field : fields)
        CLBFields->AddItem(field.Name, field.Index);
}

void TSearchRecDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Everything below runs only on the first show, so a later show of the same dialog keeps the
    // user's changes.
    if (m_shown)
        return;
    TNameList ingredients;
    m_recipes.DistinctValues(FieldCode::IngredientName, ingredients);
    SortByName(ingredients, [](const TNameEntry &entry) { return entry.Name; });
    CLBIngredients->ClearItems();
    for (const TNameEntry &ingredient : ingredients)
        CLBIngredients->AddItem(ingredient.Name);
    CLBIngredients->Loaded();
    fillFields();
    // Settings are read after fillFields because the field ticks are looked up for each list row.
    readSettings();
    m_shown = true;

    // In replace mode the radio choice and ingredient list are hidden and the plain label and
    // replace combo shown; search mode is the reverse.
    const bool replace = m_searchMode == TSearchRecMode::Replace;
    RBSearchText->setVisible(!replace);
    RBSearchIngredient->setVisible(!replace);
    CLBIngredients->setVisible(!replace);
    LblSearchText->setVisible(replace);
    LblReplaceText->setVisible(replace);
    ComboReplaceText->setVisible(replace);
    if (replace) {
        setWindowTitle(QStringLiteral("Text suchen und ersetzen"));
        RGResultStyle->setTitle(QStringLiteral(" Änderungsvorgang: "));
        RGResultStyle->Button(0)->setText(QStringLiteral("&Manuell: Jede Änderung einzeln bestätigen"));
        RGResultStyle->Button(1)->setText(QStringLiteral("A&utomatisch: Alle geänderten Rezepte anzeigen"));
    } else {
        setWindowTitle(QStringLiteral("Rezepte durchsuchen"));
        RGResultStyle->setTitle(QStringLiteral(" Suchergebnis: "));
        RGResultStyle->Button(0)->setText(QStringLiteral("Das gefundene Rezept in der Gesamtliste &markieren"));
        RGResultStyle->Button(1)->setText(QStringLiteral("Eine &Liste aller gefundenen Rezepte anzeigen"));
    }
    // Replacing starts with the text to find, as searching for a text does.
    if (replace || (RBSearchText->isVisible() && RBSearchText->isChecked()))
        ComboSearchText->setFocus();
    // Applies the enabling rules for the radio choice just read from the settings, which also sets
    // OK's state.
    RBSearchTextClick();
}

QString TSearchRecDlg::HelpTopic() const
{
    return m_searchMode == TSearchRecMode::Search ? QStringLiteral("Dlg_Search") : QStringLiteral("Dlg_Replace");
}

void TSearchRecDlg::done(int result)
{
    // Settings are written on every close, accepted or cancelled.
    writeSettings();
    TDialogFrame::done(result);
}

void TSearchRecDlg::RBSearchTextClick()
{
    const bool replace = m_searchMode == TSearchRecMode::Replace;
    const bool text = replace || RBSearchText->isChecked();
    ComboSearchText->setEnabled(text);
    PanelOptions->setVisible(text);
    // Switching back to text closes the ingredient dropdown, but only after the first show.
    if (!replace && text && m_shown)
        CLBIngredients->CloseUp();
    // The ingredient list is usable only when searching with the ingredient choice ticked.
    CLBIngredients->setEnabled(!replace && RBSearchIngredient->isChecked());
    ComboSearchTextChange();
}

void TSearchRecDlg::RBSearchIngredientClick()
{
    if (m_shown && RBSearchIngredient->isChecked())
        CLBIngredients->DropDown();
    RBSearchTextClick();
}

void TSearchRecDlg::ComboSearchTextChange()
{
    // Example: searching by ingredient with none ticked keeps OK off; in replace mode only the
    // search text counts, whatever state the hidden radio buttons are in.
    if (m_searchMode == TSearchRecMode::Search && RBSearchIngredient->isChecked())
        BtnOK->setEnabled(CLBIngredients->CheckedCount() > 0);
    else
        BtnOK->setEnabled(!ComboSearchText->currentText().isEmpty());
}

void TSearchRecDlg::GetSearchFields(std::array<bool, SearchFieldCount> &fields) const
{
    for (int row = 0; row < CLBFields->count(); ++row) {
        const int code = CLBFields->ItemObject(row);
        // Codes outside 0 to SearchFieldCount - 1 are skipped, and array entries for fields not
        // listed keep their old value; TakeSearch clears the array first.
        if (code >= 0 && code < SearchFieldCount)
            fields[std::size_t(code)] = CLBFields->Checked(row);
    }
}

QString TSearchRecDlg::CheckedIngredient() const
{
    const int checked = CLBIngredients->FirstCheckedIndex();
    // Empty when nothing is ticked.
    return checked < 0 ? QString() : CLBIngredients->Items().at(checked);
}

QStringList TSearchRecDlg::SearchHistory() const
{
    return ComboItems(*ComboSearchText);
}

QStringList TSearchRecDlg::ReplaceHistory() const
{
    return ComboItems(*ComboReplaceText);
}

void TSearchRecDlg::readSettings()
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // With no settings file, or one that fails to load, every read below falls back to its
    // default.
    if (QFileInfo(file).isFile())
        (void)ini.LoadFromFile(file);
    SetComboItems(*ComboSearchText, ReadSearchHistory(ini, SearchTextsSection, m_histories.Search));
    SetComboItems(*ComboReplaceText, ReadSearchHistory(ini, ReplaceTextsSection, m_histories.Replace));
    for (int row = 0; row < CLBFields->count(); ++row)
        CLBFields->SetChecked(row, ini.ReadBool(FieldsSection, m_recipes.GetFieldKey(CLBFields->ItemObject(row)), true));

    ComboSearchText->setEditText(ini.ReadString(FormSection, SearchTextKey, QString()));
    ComboReplaceText->setEditText(ini.ReadString(FormSection, ReplaceTextKey, QString()));
    // Clamped so that any stored value still picks a valid button. Example: a stored 5 selects
    // button 1, and -2 selects button 0.
    RGResultStyle->SetItemIndex(int(std::clamp<std::int64_t>(ini.ReadInteger(FormSection, ResultStyleKey, 0), 0, 1)));
    // Ingredient search comes back only when it was saved as on and text search as off; with
    // missing keys, text search is chosen.
    const bool ingredient = ini.ReadBool(FormSection, IngredientKey, false) && !ini.ReadBool(FormSection, TextKey, true);
    RBSearchIngredient->setChecked(ingredient);
    RBSearchText->setChecked(!ingredient);
    CBCaseSensitive->setChecked(ini.ReadBool(FormSection, CaseKey, false));
    CBWholeWord->setChecked(ini.ReadBool(FormSection, WholeWordKey, false));
}

void TSearchRecDlg::writeSettings() const
{
    // Nothing was read into a dialog that never showed.
    if (!m_shown)
        return;
    TIniList ini;
    const QString file = UserSettingsFile();
    // An existing file that cannot be read is left as it is rather than overwritten with only this
    // dialog's keys.
    if (QFileInfo(file).isFile() && !ini.LoadFromFile(file))
        return;
    QStringList searches = SearchHistory();
    // The current search text always joins its history, but the replace text joins only in replace
    // mode; both histories are written back.
    AddToSearchHistory(searches, ComboSearchText->currentText());
    WriteSearchHistory(ini, SearchTextsSection, searches, m_histories.Search);
    QStringList replacements = ReplaceHistory();
    if (m_searchMode == TSearchRecMode::Replace)
        AddToSearchHistory(replacements, ComboReplaceText->currentText());
    WriteSearchHistory(ini, ReplaceTextsSection, replacements, m_histories.Replace);
    for (int row = 0; row < CLBFields->count(); ++row)
        ini.WriteBool(FieldsSection, m_recipes.GetFieldKey(CLBFields->ItemObject(row)), CLBFields->Checked(row));

    ini.WriteString(FormSection, SearchTextKey, ComboSearchText->currentText());
    ini.WriteString(FormSection, ReplaceTextKey, ComboReplaceText->currentText());
    ini.WriteInteger(FormSection, ResultStyleKey, RGResultStyle->ItemIndex());
    ini.WriteBool(FormSection, IngredientKey, RBSearchIngredient->isChecked());
    ini.WriteBool(FormSection, TextKey, RBSearchText->isChecked());
    ini.WriteBool(FormSection, CaseKey, CBCaseSensitive->isChecked());
    ini.WriteBool(FormSection, WholeWordKey, CBWholeWord->isChecked());
    QDir().mkpath(QFileInfo(file).path());
    // Saved as UTF-8 so non-ASCII characters in the histories and texts are kept.
    ini.SetUtf8(true);
    (void)ini.SaveToFile(file);
}

void TSearchRecDlg::OfferResultStyle(bool offered)
{
    // Callers can hide the result choice; ResultAsList still reads the group's index.
    RGResultStyle->setVisible(offered);
}

void TSearchRecDlg::TakeSearch(TSearchOptions &options) const
{
    const bool replace = m_searchMode == TSearchRecMode::Replace;
    // All fields are cleared first, so only the ticked fields, or the ingredient field alone, end
    // up set.
    options.Fields.fill(false);
    if (replace || RBSearchText->isChecked()) {
        options.SearchText = ComboSearchText->currentText();
        GetSearchFields(options.Fields);
        options.WholeWord = CBWholeWord->isChecked();
        options.CaseSensitive = CBCaseSensitive->isChecked();
    } else {
        // An ingredient search looks for the ticked name as a whole, case-sensitive word in the
        // ingredient field only; with none ticked, the text is empty.
        options.SearchText = CheckedIngredient();
        options.Fields[FieldCode::IngredientName] = true;
        options.WholeWord = true;
        options.CaseSensitive = true;
    }
    // Outside replace mode, ReplaceText keeps whatever the caller's options held.
    if (replace)
        options.ReplaceText = ComboReplaceText->currentText();
}

bool TSearchRecDlg::ResultAsList() const
{
    // In replace mode the second button means the automatic change, so a list result applies only
    // to searching.
    return m_searchMode == TSearchRecMode::Search && RGResultStyle->ItemIndex() == 1;
}
