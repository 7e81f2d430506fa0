/*
 * Builds the search-and-replace dialog for the food table and keeps its choices in the per-user
 * settings file between runs. The constructor lays out the controls and fills the field list with
 * the searched columns, each row carrying its field code as item object. The first show reads the
 * saved histories, ticks and options, then shows or hides the replace row and the result-style
 * group by the mode, so SetMode must be called before the dialog shows. done writes everything
 * back before closing, and the caller reads the choices through the getters afterwards.
 */
#include "foods/SearchFoodDlg.h"
#include "controls/NamedControl.h"

#include "controls/DialogButtons.h"
#include "controls/HistoryCombo.h"
#include "controls/CheckListBox.h"
#include "controls/PaintedRowDelegate.h"
#include "controls/PlainText.h"
#include "controls/RadioGroup.h"
#include "controls/TickButton.h"
#include "model/FieldCodes.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Section and key names in the per-user settings file; readSettings and writeSettings must use the
// same ones, or saved values are not found on the next run.
const QString SearchTextsSection = QStringLiteral("SearchTexts");
const QString ReplaceTextsSection = QStringLiteral("ReplaceTexts");
const QString FieldsSection = QStringLiteral("SearchFields");
const QString FormSection = QStringLiteral("SearchFoodDlg");
const QString ReplaceTextKey = QStringLiteral("ComboReplaceText.Text");
const QString SearchTextKey = QStringLiteral("ComboSearchText.Text");
const QString ResultStyleKey = QStringLiteral("RGResultStyle.ItemIndex");
const QString CaseKey = QStringLiteral("CBCaseSensitive.Checked");
const QString WholeWordKey = QStringLiteral("CBWholeWord.Checked");
// Height of each row of the field list, handed to the row delegate.
constexpr int FieldRowHeight = 16;

// The text columns of the food table, in the order of their titles.
constexpr std::array SearchedFields{FieldCode::Group, FieldCode::Trademark, FieldCode::Dealer,
                                    FieldCode::Manufacturer, FieldCode::Name};

// Wraps MakeHistoryCombo with namedWithTip so both text drop-downs get their name and hint in one
// call.
QComboBox *historyCombo(const char *name, const QString &hint)
{
    return namedWithTip(MakeHistoryCombo(), name, hint);
}

} // namespace

// Each row's item object is its field code; GetSearchFields indexes the fields array with it and
// the settings keys are derived from it, so the list is filled only after createControls has made
// it.
TSearchFoodDlg::TSearchFoodDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("SearchFood"), opener)
{
    setObjectName(QStringLiteral("searchFoodDlg"));
    // The dialog's placement is kept in the same section as its options.
    SetPlacementSection(FormSection);
    createControls();
    for (const int code : SearchedFields)
        CLBFields->AddItem(FieldCodeTitle(code), code);
}

TSearchFoodDlg::~TSearchFoodDlg() = default;

void TSearchFoodDlg::createControls()
{
    LblSearchText = namedWithTip(new TPlainLabel(QStringLiteral("Text suchen:")), "lblSearchText");
    ComboSearchText = historyCombo("comboSearchText", QStringLiteral("Diesen Text in den Lebensmitteln suchen"));
    LblSearchText->setBuddy(ComboSearchText);
    LblReplaceText = namedWithTip(new TPlainLabel(QStringLiteral("Ersetzen durch :")), "lblReplaceText");
    ComboReplaceText =
        historyCombo("comboReplaceText", QStringLiteral("Den gefundenen Text durch diesen Text ersetzen"));
    LblReplaceText->setBuddy(ComboReplaceText);
    CLBFields = namedWithTip(new TCheckListBox, "clbFields",
                      QStringLiteral("Datenfelder auswählen, die durchsucht werden sollen"));
    // Extended selection lets the check-selected and uncheck-selected buttons act on several rows
    // at once.
    CLBFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delegate fills each row with the base colour and draws its item text on one line,
    // vertically centred and inset by 2 on each side; the owner-draw state is ignored, so selected
    // rows are painted like the others.
    CLBFields->setItemDelegate(new TPaintedRowDelegate(
        FieldRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState, int row) {
            painter.fillRect(rect, CLBFields->palette().base());
            painter.setPen(CLBFields->palette().color(QPalette::Text));
            painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             CLBFields->item(row)->text());
        },
        CLBFields));
    SBCheckAll = MakeTickButton(TCheckListGlyph::CheckAll, QStringLiteral("sbCheckAll"),
                                QStringLiteral("Alle Einträge in der Liste aktivieren"));
    SBCheckSelected = MakeTickButton(TCheckListGlyph::CheckSelected, QStringLiteral("sbCheckSelected"),
                                     QStringLiteral("Nur die markierten Einträge in der Liste aktivieren"));
    SBUncheckSelected = MakeTickButton(TCheckListGlyph::UncheckSelected, QStringLiteral("sbUncheckSelected"),
                                       QStringLiteral("Nur die markierten Einträge in der Liste deaktivieren"));
    SBCheckNone = MakeTickButton(TCheckListGlyph::UncheckAll, QStringLiteral("sbCheckNone"),
                                 QStringLiteral("Alle Einträge in der Liste deaktivieren"));
    GBOptionen = namedWithTip(new QGroupBox(QStringLiteral(" Optionen: ")), "gbOptionen");
    CBCaseSensitive = namedWithTip(new QCheckBox(QStringLiteral("&Groß- und Kleinschreibung beachten")), "cbCaseSensitive",
                            QStringLiteral("Die Groß- und Kleinschreibung des gesuchten Textes beachten"));
    CBWholeWord = namedWithTip(new QCheckBox(QStringLiteral("Nur als ganzes &Wort suchen")), "cbWholeWord",
                        QStringLiteral("Den gesuchten Text nur als ganzes Wort suchen"));
    RGResultStyle = namedWithTip(new TRadioGroup(QStringLiteral(" Suchergebnis: "),
                                          {QStringLiteral("Das gefundene Lebensmittel in der Gesamtliste &markieren"),
                                           QStringLiteral("Eine &Liste aller gefundenen Lebensmittel anzeigen")}),
                          "rgResultStyle",
                          QStringLiteral("Anzeige des Suchergebnisses als Liste oder durch Markierung der "
                                         "Datensätze"));
    // Index 0 marks the found food in the overall list; readSettings replaces this on the first
    // show.
    RGResultStyle->SetItemIndex(0);
    BtnOK = namedWithTip(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
    BtnOK->setDefault(true);
    // OK stays disabled while the search text is empty; ComboSearchTextChange keeps it in step
    // with every edit.
    BtnOK->setEnabled(false);
    BtnCancel = namedWithTip(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel");

    auto *options = new QVBoxLayout(GBOptionen);
    options->addWidget(CBCaseSensitive);
    options->addWidget(CBWholeWord);
    auto *ticks = new QVBoxLayout;
    for (QToolButton *button : {SBCheckAll, SBCheckSelected, SBUncheckSelected, SBCheckNone})
        ticks->addWidget(button);
    ticks->addStretch(1);
    // Labels sit in column 0, the drop-downs span columns 1 and 2, and the field list spans 0 and
    // 1 with the tick buttons in column 2; row 3 and column 1 take any extra space.
    auto *grid = new QGridLayout(Body());
    grid->setContentsMargins(8, 8, 8, 0);
    grid->addWidget(LblSearchText, 0, 0);
    grid->addWidget(ComboSearchText, 0, 1, 1, 2);
    grid->addWidget(LblReplaceText, 1, 0);
    grid->addWidget(ComboReplaceText, 1, 1, 1, 2);
    grid->addWidget(new TPlainLabel(QStringLiteral("Diese Datenfelder durchsuchen:")), 2, 0, 1, 3);
    grid->addWidget(CLBFields, 3, 0, 1, 2);
    grid->addLayout(ticks, 3, 2);
    grid->addWidget(GBOptionen, 4, 0, 1, 3);
    grid->addWidget(RGResultStyle, 5, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    resize(420, 420);

    connect(ComboSearchText, &QComboBox::editTextChanged, this, &TSearchFoodDlg::ComboSearchTextChange);
    ConnectCheckedCommand(*SBCheckAll, *CLBFields, [this] { CLBFields->SetAllChecked(true); });
    ConnectCheckedCommand(*SBCheckNone, *CLBFields, [this] { CLBFields->SetAllChecked(false); });
    // Ticks the selected rows and unticks all others: with rows A, B and C and only B selected,
    // only B ends up ticked.
    ConnectCheckedCommand(*SBCheckSelected, *CLBFields, [this] {
        for (int row = 0; row < CLBFields->count(); ++row)
            CLBFields->SetChecked(row, CLBFields->item(row)->isSelected());
    });
    // Unticks the selected rows and ticks all others: with only B of A, B and C selected, A and C
    // end up ticked.
    ConnectCheckedCommand(*SBUncheckSelected, *CLBFields, [this] {
        for (int row = 0; row < CLBFields->count(); ++row)
            CLBFields->SetChecked(row, !CLBFields->item(row)->isSelected());
    });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

// Runs on every show, but settings are read and the mode applied only the first time, so a mode
// set after the first show is not reflected in the controls.
void TSearchFoodDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_shown)
        return;
    readSettings();
    // Set only after readSettings, because writeSettings uses it to tell whether the controls hold
    // read values.
    m_shown = true;
    const bool replace = m_mode == TSearchFoodMode::Replace;
    LblReplaceText->setVisible(replace);
    ComboReplaceText->setVisible(replace);
    RGResultStyle->setVisible(!replace);
    setWindowTitle(replace ? QStringLiteral("Text suchen und ersetzen") : QStringLiteral("Lebensmittel durchsuchen"));
    ComboSearchText->setFocus();
    // Brings the OK button in line with the search text that readSettings restored.
    ComboSearchTextChange();
}

// Any mode other than Search gets the replace topic.
QString TSearchFoodDlg::HelpTopic() const
{
    return m_mode == TSearchFoodMode::Search ? QStringLiteral("Dlg_SearchFood") : QStringLiteral("Dlg_ReplaceFood");
}

// Settings are written for OK and cancel alike, before the base class closes the dialog.
void TSearchFoodDlg::done(int result)
{
    writeSettings();
    TDialogFrame::done(result);
}

void TSearchFoodDlg::ComboSearchTextChange()
{
    BtnOK->setEnabled(!ComboSearchText->currentText().isEmpty());
}

// A row whose item object is at or above SearchFieldCount would index past the array, so only
// codes below it may be listed.
void TSearchFoodDlg::GetSearchFields(std::array<bool, SearchFieldCount> &fields) const
{
    for (int row = 0; row < CLBFields->count(); ++row)
        fields[std::size_t(CLBFields->ItemObject(row))] = CLBFields->Checked(row);
}

void TSearchFoodDlg::ReadSearchOptions(TSearchOptions &options) const
{
    options.SearchText = ComboSearchText->currentText();
    // Cleared first so that codes not in the list read false instead of keeping the caller's
    // values.
    options.Fields = {};
    GetSearchFields(options.Fields);
    options.WholeWord = CBWholeWord->isChecked();
    options.CaseSensitive = CBCaseSensitive->isChecked();
}

QString TSearchFoodDlg::ReplaceText() const
{
    return ComboReplaceText->currentText();
}

bool TSearchFoodDlg::ListsResults() const
{
    // Index 1 is the option that lists all found foods.
    return RGResultStyle->ItemIndex() == 1;
}

QStringList TSearchFoodDlg::SearchHistory() const
{
    return ComboItems(*ComboSearchText);
}

QStringList TSearchFoodDlg::ReplaceHistory() const
{
    return ComboItems(*ComboReplaceText);
}

// Without a settings file, or when loading fails (its result is ignored), every read falls back to
// its default: all fields ticked, empty texts, result style 0 and both options off.
void TSearchFoodDlg::readSettings()
{
    TIniList ini;
    const QString file = UserSettingsFile();
    if (QFileInfo(file).isFile())
        (void)ini.LoadFromFile(file);
    SetComboItems(*ComboSearchText, ReadSearchHistory(ini, SearchTextsSection, m_searchRun));
    SetComboItems(*ComboReplaceText, ReadSearchHistory(ini, ReplaceTextsSection, m_replaceRun));
    for (int row = 0; row < CLBFields->count(); ++row)
        CLBFields->SetChecked(row, ini.ReadBool(FieldsSection, FieldCodeKey(CLBFields->ItemObject(row)), true));

    ComboSearchText->setEditText(ini.ReadString(FormSection, SearchTextKey, QString()));
    ComboReplaceText->setEditText(ini.ReadString(FormSection, ReplaceTextKey, QString()));
    // A stored style outside 0..1 is pulled into range, so 5 becomes 1 and -3 becomes 0; the clamp
    // is done on the 64-bit value ReadInteger returns before narrowing to int.
    RGResultStyle->SetItemIndex(int(std::clamp<std::int64_t>(ini.ReadInteger(FormSection, ResultStyleKey, 0), 0, 1)));
    CBCaseSensitive->setChecked(ini.ReadBool(FormSection, CaseKey, false));
    CBWholeWord->setChecked(ini.ReadBool(FormSection, WholeWordKey, false));
}

void TSearchFoodDlg::writeSettings()
{
    // Nothing was read into a dialog that never showed.
    if (!m_shown)
        return;
    TIniList ini;
    const QString file = UserSettingsFile();
    // An existing file that fails to load is left untouched, since saving would replace it with
    // only this dialog's sections.
    if (QFileInfo(file).isFile() && !ini.LoadFromFile(file))
        return;
    QStringList searches = SearchHistory();
    // The current search text joins the history on every close.
    AddToSearchHistory(searches, ComboSearchText->currentText());
    WriteSearchHistory(ini, SearchTextsSection, searches, m_searchRun);
    QStringList replacements = ReplaceHistory();
    // The replacement text joins its history only in replace mode, where its field is visible.
    if (m_mode == TSearchFoodMode::Replace)
        AddToSearchHistory(replacements, ComboReplaceText->currentText());
    WriteSearchHistory(ini, ReplaceTextsSection, replacements, m_replaceRun);
    for (int row = 0; row < CLBFields->count(); ++row)
        ini.WriteBool(FieldsSection, FieldCodeKey(CLBFields->ItemObject(row)), CLBFields->Checked(row));

    // The edit texts are kept apart from the histories so the next show can restore exactly what
    // was typed.
    ini.WriteString(FormSection, SearchTextKey, ComboSearchText->currentText());
    ini.WriteString(FormSection, ReplaceTextKey, ComboReplaceText->currentText());
    ini.WriteInteger(FormSection, ResultStyleKey, RGResultStyle->ItemIndex());
    ini.WriteBool(FormSection, CaseKey, CBCaseSensitive->isChecked());
    ini.WriteBool(FormSection, WholeWordKey, CBWholeWord->isChecked());
    // Creates the settings folder for the first save.
    QDir().mkpath(QFileInfo(file).path());
    ini.SetUtf8(true);
    (void)ini.SaveToFile(file);
}
