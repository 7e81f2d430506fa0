/*
 * Lists the persons of the open recipe database by name and changes them, or lets the user pick
 * one. Edit mode is the default: the list allows several selections and shows the add, edit,
 * delete, clear, take-over and export buttons and the current person's portrait.
 * SetEditMode(false) turns it into a single-selection pick list with OK and Cancel. The list holds
 * only sorted names, and each row's person is looked up in TData's person list by name, so names
 * are kept unique without regard to case. Each change sets Modified(), which the edit window slot
 * reads after the dialog closes.
 */
#include "diet/DBPersonsDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/DialogOwner.h"
#include "controls/PaintedRowDelegate.h"
#include "controls/PlainText.h"
#include "diet/ConsumptionControls.h"
#include "diet/DBPersonDlg.h"
#include "diet/TakeOverMerge.h"
#include "model/PersonList.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ListItemPainters.h"
#include "util/NameOrder.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The recipe database file keeps at most this many persons.
constexpr int MaxPersons = 63;
// Height in pixels of each painted list row.
constexpr int PersonRowHeight = 16;

// Copies a person over another; a changed name is carried into the recipes
// that name the person, which a plain copy would leave behind.
// True when anything changed.
bool assignPerson(TPerson &target, const TPerson &source)
{
    // The rename is detected before SetName, so it still counts when Assign reports no other
    // change; MergeTakenOver also uses this function.
    const bool renamed = target.Name() != source.Name();
    target.SetName(source.Name());
    return target.Assign(source) || renamed;
}

} // namespace

QString DuplicatePersonText(const QString &name)
{
    return QStringLiteral("Eine Person mit dem Namen \"%1\" existiert bereits.").arg(name);
}

// The buttons call the given members directly. BtnClose ends with Rejected; the edit window slot
// ignores the result and reads Modified().
TDBPersonsDlg::TDBPersonsDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("DBPersons"), opener)
    , LBPersons(new QListWidget)
    , SBAdd(MakeListButton(this, QStringLiteral("sbAdd"), QStringLiteral("Hi&nzufügen.."),
                           QStringLiteral("Eine neue Person zur Datenbank hinzufügen"), &TDBPersonsDlg::Add))
    , SBDelete(MakeListButton(this, QStringLiteral("sbDelete"), QStringLiteral("&Löschen"),
                              QStringLiteral("Die markierten Personen aus der Datenbank löschen"),
                              &TDBPersonsDlg::Delete))
    , SBEdit(MakeListButton(this, QStringLiteral("sbEdit"), QStringLiteral("&Bearbeiten.."),
                            QStringLiteral("Die markierte Person bearbeiten"), &TDBPersonsDlg::Edit))
    , SBImport(MakeListButton(this, QStringLiteral("sbImport"), QStringLiteral("Überneh&men.."),
                              QStringLiteral("Personen aus einer anderen Rezeptdatenbank übernehmen"),
                              &TDBPersonsDlg::TakeOver))
    , SBExport(MakeListButton(this, QStringLiteral("sbExport"), QStringLiteral("E&xportieren.."),
                              QStringLiteral("Die Personen als CSV-Datei exportieren"), &TDBPersonsDlg::ExportCsv))
    , SBClear(MakeListButton(this, QStringLiteral("sbClear"), QStringLiteral("&Alle löschen"),
                             QStringLiteral("Alle Personen aus der Datenbank löschen"), &TDBPersonsDlg::Clear))
    , ImgImage(new TPlainLabel)
    , BtnClose(AddCloseButton(*this, QDialog::Rejected))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
    , m_picturePanel(MakePortraitBevel(ImgImage))
{
    setObjectName(QStringLiteral("dbPersonsDlg"));
    SetPlacementSection(QStringLiteral("DBPersonsDlg"));
    LBPersons->setObjectName(QStringLiteral("lbPersons"));
    LBPersons->setStatusTip(QStringLiteral("Verfügbare Personen in der aktuellen Datenbank"));
    LBPersons->setUniformItemSizes(true);
    LBPersons->setMinimumSize(200, 240);
    // Each row is painted from the person found by that row's name; personOfRow gives null for a
    // row without an item or a name that is not found.
    LBPersons->setItemDelegate(new TPaintedRowDelegate(
        PersonRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            DrawPersonItem(painter, rect, state, personOfRow(row));
        },
        LBPersons));
    // The filter turns keys pressed in the list into commands; see eventFilter.
    LBPersons->installEventFilter(this);
    buildLayout();

    connect(LBPersons, &QListWidget::itemSelectionChanged, this, &TDBPersonsDlg::updateState);
    connect(LBPersons, &QListWidget::currentRowChanged, this, &TDBPersonsDlg::updateState);
    // A double-click edits in edit mode and confirms the choice in pick mode, each only while that
    // button is enabled.
    connect(LBPersons, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_editMode && SBEdit->isEnabled())
            Edit();
        else if (!m_editMode && BtnOK->isEnabled())
            accept();
    });
    SetEditMode(true);
    fillRows();
}

TDBPersonsDlg::~TDBPersonsDlg() = default;

void TDBPersonsDlg::buildLayout()
{
    auto *commands = new QVBoxLayout;
    commands->setSpacing(2);
    for (QToolButton *button : {SBAdd, SBEdit, SBDelete, SBClear, SBImport, SBExport})
        commands->addWidget(button);
    commands->addStretch(1);
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(LBPersons, 1);
    layout->addWidget(m_picturePanel, 0, Qt::AlignTop);
    layout->addLayout(commands);
}

void TDBPersonsDlg::SetEditMode(bool value)
{
    m_editMode = value;
    setWindowTitle(value ? QStringLiteral("Personen bearbeiten") : QStringLiteral("Personen auswählen"));
    // Pick mode allows one selection, so SelectedNames holds at most one name there.
    LBPersons->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    for (QToolButton *button : {SBAdd, SBEdit, SBDelete, SBClear, SBImport, SBExport})
        button->setVisible(value);
    m_picturePanel->setVisible(value);
    BtnClose->setVisible(value);
    BtnOK->setVisible(!value);
    BtnCancel->setVisible(!value);
}

// The list is refilled on each show because the person list may have changed while the dialog was
// hidden. Pick mode starts with nothing selected, so OK starts disabled, and Modified() counts
// only changes made during this showing.
void TDBPersonsDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    fillRows();
    if (!m_editMode) {
        HelpButton()->hide();
        LBPersons->clearSelection();
    }
    updateState();
    m_modified = false;
}

// The names are collected and sorted, so row order can differ from the person list's own order.
// Signals are blocked during the rebuild, and updateState runs once at the end. A non-empty
// current name is selected again if it is still present, such as a person just added or renamed.
void TDBPersonsDlg::fillRows(const QString &current)
{
    QStringList names;
    const TPersonList &persons = m_data.PersonList();
    for (int i = 0; i < persons.Count(); ++i)
        names.append(persons.Items(i)->Name());
    SortNames(names);
    const QSignalBlocker blocker(LBPersons);
    LBPersons->clear();
    LBPersons->addItems(names);
    if (!current.isEmpty()) {
        const int row = int(names.indexOf(current));
        if (row >= 0)
            LBPersons->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    updateState();
}

// Looks the person up by item text, so it depends on unique names; a row out of range gives null.
TPerson *TDBPersonsDlg::personOfRow(int row) const
{
    const QListWidgetItem *item = LBPersons->item(row);
    return item ? m_data.PersonList().FindByName(item->text()) : nullptr;
}

// Names come in display order.
QStringList TDBPersonsDlg::SelectedNames() const
{
    QStringList names;
    for (int row = 0; row < LBPersons->count(); ++row) {
        if (LBPersons->item(row)->isSelected())
            names.append(LBPersons->item(row)->text());
    }
    return names;
}

void TDBPersonsDlg::updateState()
{
    // In pick mode counted stays 0, so no portrait shows and the hidden edit buttons are disabled;
    // selected still controls OK.
    const int selected = int(SelectedNames().size());
    // A pick list shows no portrait, and its buttons are hidden anyway.
    const int counted = m_editMode ? selected : 0;
    const TPerson *focused = counted > 0 ? personOfRow(LBPersons->currentRow()) : nullptr;
    ShowPortrait(ImgImage, focused && focused->HasPicture() ? focused->Picture() : QImage());
    // The add button is disabled once the list has MaxPersons names.
    SBAdd->setEnabled(LBPersons->count() < MaxPersons);
    SBDelete->setEnabled(counted >= 1);
    // Editing needs exactly one selection; deleting needs one or more.
    SBEdit->setEnabled(counted == 1);
    SBClear->setEnabled(LBPersons->count() > 0);
    // Without the take-over box there is nothing to take over with.
    SBImport->setEnabled(bool(FoodSlots().AskTakeOverFile));
    BtnOK->setEnabled(selected > 0);
}

// Compares uppercase forms, so "anna" clashes with "Anna". The row given as except is skipped, so
// a person keeping its own name is no clash; -1 checks every row.
bool TDBPersonsDlg::nameTaken(const QString &name, int except) const
{
    const QString upper = name.toUpper();
    for (int row = 0; row < LBPersons->count(); ++row) {
        if (row != except && LBPersons->item(row)->text().toUpper() == upper)
            return true;
    }
    return false;
}

// If another row already has the name, an error is shown and the whole edit is dropped; the list
// is not touched.
bool TDBPersonsDlg::runEditor(TDBPersonDlg &editor, int except)
{
    if (ExecInPlace(editor) != QDialog::Accepted)
        return false;
    const QString name = editor.Person().Name();
    if (nameTaken(name, except)) {
        PromptService().ShowError(DuplicatePersonText(name));
        return false;
    }
    return true;
}

void TDBPersonsDlg::Add()
{
    TDBPersonDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Person hinzufügen"));
    if (!runEditor(editor, -1))
        return;
    // The editor's person is copied into the database, and the refilled list shows it selected.
    m_data.PersonList().AddCopy(editor.Person());
    m_modified = true;
    fillRows(editor.Person().Name());
}

void TDBPersonsDlg::Edit()
{
    if (SelectedNames().isEmpty())
        return;
    // The current row's person is edited, and that row is left out of the name check.
    const int row = LBPersons->currentRow();
    TPerson *person = personOfRow(row);
    if (!person)
        return;
    TDBPersonDlg editor(m_data, this);
    // The editor works on a copy, so Cancel or a name clash leaves the stored person unchanged.
    editor.Person().Assign(*person);
    editor.ShowPerson();
    // A person confirmed unchanged is no change of the database.
    if (!runEditor(editor, row) || !assignPerson(*person, editor.Person()))
        return;
    m_modified = true;
    fillRows(person->Name());
}

void TDBPersonsDlg::Delete()
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return;
    // A single person is deleted without asking; two or more need Yes.
    if (names.size() >= 2
        && PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle markierten Personen löschen?"))
               != TModalResult::mrYes)
        return;
    m_modified = true;
    TPersonList &persons = m_data.PersonList();
    // Each name is looked up again before it is deleted, so indices shifted by earlier deletions
    // do not matter.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        persons.Delete(persons.IndexOfName(*name));
    fillRows();
}

void TDBPersonsDlg::Clear()
{
    if (PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle Personen löschen?")) != TModalResult::mrYes)
        return;
    m_modified = true;
    m_data.PersonList().Clear();
    fillRows();
}

void TDBPersonsDlg::TakeOver()
{
    QString fileName;
    bool overwrite = false;
    const auto &ask = FoodSlots().AskTakeOverFile;
    if (!ask || !ask(TTakeOverKind::Persons, fileName, overwrite, this))
        return;
    // A file name wrapped in double quotes loses them: "x.db" in quotes becomes x.db.
    if (fileName.size() >= 2 && fileName.startsWith(QLatin1Char('"')) && fileName.endsWith(QLatin1Char('"')))
        fileName = fileName.mid(1, fileName.size() - 2);
    // Starts as a read error, so unless the load succeeds the count stays 0 and the read error is
    // reported.
    TFileResult result = TFileResult::ReadError;
    int count = 0;
    {
        // The busy cursor covers only loading and merging and is gone before any message box
        // opens.
        TBusyCursor busy;
        TPersonList &loaded = m_data.ImpPersonList();
        // The file is loaded into TData's import lists. MergeTakenOver then merges the loaded
        // persons into the database's list, using the user's overwrite choice and assignPerson as
        // the copy, and returns the count that TakeOverReport shows.
        result = m_data.LoadRecipeFile(fileName, m_data.ImpRecipes(), &loaded, QString(), QString(), {});
        if (result == TFileResult::Success)
            count = MergeTakenOver(m_data.PersonList(), loaded, overwrite, assignPerson);
    }
    if (result != TFileResult::Success) {
        PromptService().ShowError(m_data.DatabaseReadErrorText(fileName));
        return;
    }
    fillRows();
    // The dialog counts as modified only when the merge took over at least one person.
    m_modified = m_modified || count > 0;
    PromptService().ShowInformation(
        TakeOverReport(count, overwrite, QStringLiteral("Personen"), QStringLiteral("Person(en)")));
}

void TDBPersonsDlg::ExportCsv()
{
    // The CSV file name from the settings is proposed, and its folder, if it has a slash, is the
    // start folder. The chosen name is saved to the settings before writing, whatever the write's
    // result. The file gets a header line and then one line per person in the person list's own
    // order, with the separator from the settings.
    TFileDialogRequest &request = m_data.SaveDlg();
    request.Title = QStringLiteral("Personen exportieren");
    request.FileName = Settings.CSV_FileName;
    request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");
    request.FilterIndex = 1;
    request.DefaultExt = QStringLiteral("csv");
    const qsizetype slash = Settings.CSV_FileName.lastIndexOf(QLatin1Char('/'));
    request.InitialDir = slash >= 0 ? Settings.CSV_FileName.left(slash) : QString();
    if (!PromptService().SaveFileDialog(request))
        return;
    Settings.CSV_FileName = request.FileName;
    const QChar separator = Settings.CSVSeparator;
    const TPersonList &persons = m_data.PersonList();
    QStringList lines{TPersonList::HeaderText(separator)};
    for (int i = 0; i < persons.Count(); ++i)
        lines.append(persons.Items(i)->ToText(separator));
    if (SaveExchangeLines(request.FileName, lines))
        PromptService().ShowInformation(QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    else
        PromptService().ShowError(
            MessageWithReason(QStringLiteral("Fehler beim Export der Daten!"), WriteErrorText(request.FileName)));
}

bool TDBPersonsDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LBPersons && event->type() == QEvent::KeyPress) {
        // Ins adds whatever the count and the mode.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
            Add();
            return true;
        }
        // Other keys work the add, edit and delete buttons only in edit mode, where those buttons
        // are visible; events not handled here go to the base filter.
        if (m_editMode && PressButtonForListKey(*event, SBAdd, SBEdit, SBDelete))
            return true;
    }
    return TDialogFrame::eventFilter(watched, event);
}

// Fills the edit and choose slots with functions that each build a new dialog on the open data.
TWindowSlotScope RegisterPersonWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Diet.EditPersons, [](QWidget *opener) {
        TDBPersonsDlg dialog(Data(), DialogOwner(opener));
        ExecInPlace(dialog);
        // Editing returns true only when the database changed; the main window's filter and recipe
        // lists are refilled only when both of those slots are filled.
        if (!dialog.Modified())
            return false;
        // Recipes name their persons: a renamed or deleted one changes the main
        // window's person filter and list, whichever window opened the dialog.
        if (MainWindowSlots().FillFilterLists && MainWindowSlots().FillRecipeList) {
            MainWindowSlots().FillFilterLists();
            MainWindowSlots().FillRecipeList(true);
        }
        return true;
    });
    scope.Fill(slots.Diet.ChoosePerson, [](QString &person, QWidget *opener) {
        TDBPersonsDlg dialog(Data(), opener);
        dialog.SetEditMode(false);
        if (ExecInCommand(dialog) != QDialog::Accepted)
            return false;
        // The chosen name goes back through person; with no selection it is empty.
        const QStringList names = dialog.SelectedNames();
        person = names.isEmpty() ? QString() : names.front();
        return true;
    });
    return scope;
}
