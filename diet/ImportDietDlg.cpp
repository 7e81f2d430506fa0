/*
 * Lists the data module's import diet entries in a tree of person, year, month and day rows with
 * the entries as leaves, each row with a check box, and gives the caller the checked entry
 * identifiers and the overwrite choice. FillTree rebuilds the whole tree on every show. It adds
 * entries one by one, finding or creating their date rows, and each day row sums its entries'
 * energy; then TImportDietNode's order sorts the tree. Each row keeps its facts in column 0 under
 * the Role values, and rows are found by these rather than by their texts. m_filling stops the
 * itemChanged handler while code sets check states or data, so only a user's click cascades down a
 * subtree.
 */
#include "diet/ImportDietDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietCalendarRows.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "store/Data.h"
#include "util/DateRoutines.h"
#include "util/DateText.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Section used both for the window placement and for the column widths and radio choices kept in
// the user settings file.
const QString SettingsSection = QStringLiteral("ImportDietDlg");
constexpr int ColumnCount = 3;
constexpr int PersonImage = 8;
const QColor PersonColor(255, 255, 170);

// Each row keeps in column 0 its row kind, its image index (which also tells year, month and day
// rows apart), a day number, an energy in kJ, an entry's identifier and its person's name.
enum Role {
    KindRole = Qt::UserRole,
    ImageRole,
    DayRole,
    EnergyRole,
    IDRole,
    PersonRole,
};

TDietRowKind kindOf(const QTreeWidgetItem &item)
{
    return TDietRowKind(item.data(0, KindRole).toInt());
}

// Persons by name without regard to case; date rows by date; entries by energy.
class TImportDietNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Only siblings are compared. Top-level rows are persons, ordered by name without regard to
    // case. Year and month rows carry the day of the entry that created them, so comparing those
    // days orders them by year and by month. Days order by day number, and the entries under a day
    // by energy. Where a date row meets a row of another kind, the kind's enum value decides.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const TDietRowKind kind = kindOf(*this);
        const TDietRowKind otherKind = kindOf(other);
        if (kind == TDietRowKind::Person || otherKind == TDietRowKind::Person) {
            const int order = data(0, PersonRole).toString().compare(other.data(0, PersonRole).toString(),
                                                                     Qt::CaseInsensitive);
            if (order != 0)
                return order < 0;
        }
        const bool dates = kind == TDietRowKind::Date || otherKind == TDietRowKind::Date;
        if (dates && kind != otherKind)
            return kind < otherKind;
        const int role = dates ? DayRole : EnergyRole;
        return data(0, role).toInt() < other.data(0, role).toInt();
    }
};

QString widthKey(int column)
{
    return QStringLiteral("ListColumnWidth%1").arg(column);
}

// Counts parents: a person row is 0, year 1, month 2, day 3, entry 4.
int levelOf(const QTreeWidgetItem *item)
{
    int levels = 0;
    for (; item && item->parent(); item = item->parent())
        ++levels;
    return levels;
}

// The day's summed energy picks the colour, e.g. entries of 500 and -700 sum to -200 and give
// Deficit; exactly 0 stays white.
QColor dayColor(int energy)
{
    if (energy > 0)
        return DietRow::Surplus;
    return energy < 0 ? DietRow::Deficit : DietRow::White;
}

void paint(QTreeWidgetItem &item, const QColor &color)
{
    for (int column = 0; column < ColumnCount; ++column)
        item.setBackground(column, color);
}


} // namespace

TImportDietDlg::TImportDietDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("ImportDiet"), opener), m_data(data), m_images(DietRowImages())
{
    setObjectName(QStringLiteral("importDietDlg"));
    SetPlacementSection(SettingsSection);
    setWindowTitle(QStringLiteral("Ernährungskalender-Einträge übernehmen"));
    buildControls();
    readSettings();
}

TImportDietDlg::~TImportDietDlg() = default;

void TImportDietDlg::buildControls()
{
    VTEntries = new QTreeWidget;
    VTEntries->setObjectName(QStringLiteral("vTEntries"));
    VTEntries->setColumnCount(ColumnCount);
    VTEntries->setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Verbrauch"), QStringLiteral("Verzehr")});
    VTEntries->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    VTEntries->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    VTEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTEntries->setUniformRowHeights(true);
    VTEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    VTEntries->header()->setSortIndicatorShown(true);
    VTEntries->header()->setSortIndicator(0, Qt::AscendingOrder);
    // itemChanged fires for every text, data or check change, so checkToggled relies on m_filling
    // to ignore the changes made by code.
    connect(VTEntries, &QTreeWidget::itemChanged, this, &TImportDietDlg::checkToggled);
    connect(VTEntries->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &added) {
                if (!added.isEmpty())
                    keepSelectionOnOneLevel(VTEntries->itemFromIndex(added.indexes().constFirst()));
            });

    const TCheckCommandControls checks =
        MakeCheckCommandControls(*this, *VTEntries, [this](TCheckCommand command) { ApplyCheck(command); });
    SBCheckAll = checks.CheckAll;
    SBCheckNone = checks.CheckNone;
    SBCheckSelected = checks.CheckSelected;
    SBUncheckSelected = checks.UncheckSelected;
    // Ctrl+A on the tree checks all entry rows instead of selecting rows.
    auto *selectAll = new QShortcut(QKeySequence::SelectAll, VTEntries, nullptr, nullptr, Qt::WidgetShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] { ApplyCheck(TCheckCommand::All); });

    auto *existing = new QGroupBox(QStringLiteral(" Vorhandene Datensätze.. "));
    existing->setObjectName(QStringLiteral("gBExistingData"));
    RBOverwrite = new QRadioButton(QStringLiteral("..nach Rückfrage ü&berschreiben"), existing);
    RBOverwrite->setObjectName(QStringLiteral("rBOverwrite"));
    RBOverwrite->setChecked(true);
    RBNewDatasetsOInly = new QRadioButton(QStringLiteral("..&nicht importieren"), existing);
    RBNewDatasetsOInly->setObjectName(QStringLiteral("rBNewDatasetsOInly"));
    auto *existingLayout = new QVBoxLayout(existing);
    existingLayout->addWidget(RBOverwrite);
    existingLayout->addWidget(RBNewDatasetsOInly);
    connect(RBOverwrite, &QRadioButton::clicked, this, &TImportDietDlg::updateCount);
    connect(RBNewDatasetsOInly, &QRadioButton::clicked, this, &TImportDietDlg::updateCount);

    LblSelCount = new TPlainLabel;
    LblSelCount->setObjectName(QStringLiteral("lblSelCount"));
    LblSelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    BtnOK = AddOkButton(*this);
    // OK stays disabled until updateCount finds at least one checked entry.
    BtnOK->setEnabled(false);
    BtnOK->setToolTip(
        QStringLiteral("Das Dialogfenster schließen und die ausgewählten Kalendereinträge importieren"));
    BtnCancel = AddCancelButton(*this);

    auto *checkRow = new QHBoxLayout;
    for (QToolButton *button : {SBCheckAll, SBCheckNone, SBCheckSelected, SBUncheckSelected})
        checkRow->addWidget(button);
    checkRow->addStretch();
    checkRow->addWidget(LblSelCount);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VTEntries, 1);
    layout->addLayout(checkRow);
    layout->addWidget(existing);
    resize(600, 460);
}

void TImportDietDlg::readSettings()
{
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    // The first column is wider than the original 200 pixels: Qt indents each level more.
    static const int DefaultWidths[ColumnCount] = {300, 80, 80};
    for (int column = 0; column < ColumnCount; ++column)
        VTEntries->setColumnWidth(column, int(ini.ReadInteger(SettingsSection, widthKey(column),
                                                              DefaultWidths[column])));
    RBOverwrite->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("RBOverwrite"), true));
    RBNewDatasetsOInly->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("RBNewDatasetsOInly"), false));
}

void TImportDietDlg::writeSettings()
{
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        for (int column = 0; column < ColumnCount; ++column)
            ini.WriteInteger(SettingsSection, widthKey(column), VTEntries->columnWidth(column));
        ini.WriteBool(SettingsSection, QStringLiteral("RBOverwrite"), RBOverwrite->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("RBNewDatasetsOInly"), RBNewDatasetsOInly->isChecked());
    });
}

void TImportDietDlg::showEvent(QShowEvent *event)
{
    // Rebuilding on every show makes the tree follow the current import list, and every row starts
    // checked again.
    FillTree();
    TDialogFrame::showEvent(event);
}

void TImportDietDlg::done(int result)
{
    // done runs for both OK and Cancel, so the widths and the radio choice are kept either way.
    writeSettings();
    TDialogFrame::done(result);
}

void TImportDietDlg::FillTree()
{
    // The flag keeps checkToggled from cascading while rows are built; sorting happens once all
    // rows exist, and updateCount only after the flag is cleared.
    m_filling = true;
    VTEntries->clear();
    const TDietList &entries = m_data.ImpDietList();
    for (int i = 0; i < entries.Count(); ++i)
        addEntryNode(*entries.Items(i));
    VTEntries->expandAll();
    VTEntries->sortItems(0, Qt::AscendingOrder);
    m_filling = false;
    updateCount();
}

void TImportDietDlg::addEntryNode(const TDietEntry &entry)
{
    const QString person = entry.PersonName();
    // The day row is found by person and day number; a further entry of the same day adds its
    // energy to the row's sum and recolours it, e.g. 300 then -500 leaves -200.
    QTreeWidgetItem *day = findDateNode(person, entry.Date(), DietRow::DayImage);
    if (day) {
        const int sum = day->data(0, EnergyRole).toInt() + entry.Energy();
        day->setData(0, EnergyRole, sum);
        paint(*day, dayColor(sum));
    } else {
        day = addDayNode(person, entry.Date(), entry.Energy());
    }
    day->setCheckState(0, Qt::Checked);

    // A TDietRow carries the entry so that the shared calendar helpers give the cell texts in the
    // energy unit set and the icon index.
    TDietRow row;
    row.SetKind(TDietRowKind::Entry);
    row.Data.ImageIndex = int(entry.Kind());
    row.Data.Texts[0] = entry.Description();
    row.Data.Values[0] = entry.Date();
    row.Data.Values[1] = entry.Energy();
    row.Data.Values[2] = entry.Amount();
    row.Data.Values[3] = entry.AmountIsWeight();
    auto *item = new TImportDietNode(day);
    for (int column = 0; column < ColumnCount; ++column)
        item->setText(column, DietCellText(row, column, Settings.CaloricScale, EnergyUnitText));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(0, m_images.at(std::size_t(DietRowImage(row))));
    item->setData(0, KindRole, int(TDietRowKind::Entry));
    item->setData(0, ImageRole, int(entry.Kind()));
    item->setData(0, PersonRole, person);
    item->setData(0, DayRole, entry.Date());
    item->setData(0, EnergyRole, entry.Energy());
    // CheckedEntryIDs reads this back; QVariant::fromValue needs TItemID to be known to Qt's
    // meta-type system.
    item->setData(0, IDRole, QVariant::fromValue(entry.ID()));
    item->setCheckState(0, Qt::Checked);
    paint(*item, DietRow::White);
}

QTreeWidgetItem *TImportDietDlg::addDayNode(const QString &person, int day, int energy)
{
    // Every date row stores the day it was made for, year and month rows too; findDateNode and the
    // sort derive the year and month from it.
    const auto dateNode = [&](QTreeWidgetItem *parent, int image, const QString &text) {
        auto *item = new TImportDietNode(parent);
        item->setText(0, text);
        item->setIcon(0, m_images.at(std::size_t(image)));
        item->setData(0, KindRole, int(TDietRowKind::Date));
        item->setData(0, ImageRole, image);
        item->setData(0, PersonRole, person);
        item->setData(0, DayRole, day);
        item->setCheckState(0, Qt::Checked);
        return item;
    };
    const int year = YearOfDate(day);
    const int month = MonthOfDate(day);
    // Called only when no day row exists, so the month row is looked up first. Only a missing
    // month needs the year row looked up, which itself is created under the person row when
    // absent. The month key is year*100+month, e.g. month 3 of year Y is Y*100+3.
    QTreeWidgetItem *monthNode = findDateNode(person, year * 100 + month, DietRow::MonthImage);
    if (!monthNode) {
        QTreeWidgetItem *yearNode = findDateNode(person, year, DietRow::YearImage);
        if (!yearNode) {
            yearNode = dateNode(personNode(person), DietRow::YearImage, QString::number(year));
            paint(*yearNode, DietRow::YearColor);
        }
        // Month numbers 1 to 12 index the name list from 0.
        monthNode = dateNode(yearNode, DietRow::MonthImage, GermanLongMonthNames.at(std::size_t(month - 1)));
        paint(*monthNode, DietRow::MonthColor);
    }
    QTreeWidgetItem *dayNode =
        dateNode(monthNode, DietRow::DayImage, FormatDateTime(QStringLiteral("dd.mm.yyyy"), day));
    dayNode->setData(0, EnergyRole, energy);
    paint(*dayNode, dayColor(energy));
    return dayNode;
}

QTreeWidgetItem *TImportDietDlg::personNode(const QString &person)
{
    // Persons are matched here by exact name, while the sort ignores case, so names differing only
    // in case get separate rows.
    for (int i = 0; i < VTEntries->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = VTEntries->topLevelItem(i);
        if (item->data(0, PersonRole).toString() == person)
            return item;
    }
    auto *item = new TImportDietNode(VTEntries);
    item->setText(0, person);
    item->setIcon(0, m_images.at(PersonImage));
    item->setData(0, KindRole, int(TDietRowKind::Person));
    item->setData(0, ImageRole, PersonImage);
    item->setData(0, PersonRole, person);
    item->setCheckState(0, Qt::Checked);
    paint(*item, PersonColor);
    return item;
}

QTreeWidgetItem *TImportDietDlg::findDateNode(const QString &person, int value, int level) const
{
    // Walks the whole tree. The image index gives the date level, and the stored day is reduced to
    // that level's key before comparing: the day itself, year*100+month, or the year.
    for (QTreeWidgetItemIterator it(VTEntries); *it; ++it) {
        const QTreeWidgetItem &item = **it;
        if (kindOf(item) != TDietRowKind::Date || item.data(0, ImageRole).toInt() != level
            || item.data(0, PersonRole).toString() != person)
            continue;
        const int day = item.data(0, DayRole).toInt();
        const int found = level == DietRow::DayImage     ? day
                          : level == DietRow::MonthImage ? YearOfDate(day) * 100 + MonthOfDate(day)
                                                         : YearOfDate(day);
        if (found == value)
            return *it;
    }
    return nullptr;
}

// A check goes down to every row below, never up.
void TImportDietDlg::checkToggled(QTreeWidgetItem *item)
{
    // Checks set by code, including those in the loop below, come back here through itemChanged
    // and are ignored.
    if (m_filling)
        return;
    m_filling = true;
    const Qt::CheckState state = item->checkState(0);
    // The iterator goes depth-first, so the item's descendants follow it in one run; the first row
    // without item among its ancestors ends the subtree and the loop. Rows above item keep their
    // state.
    QTreeWidgetItemIterator it(item);
    for (++it; *it; ++it) {
        QTreeWidgetItem *below = (*it)->parent();
        while (below && below != item)
            below = below->parent();
        if (!below)
            break;
        (*it)->setCheckState(0, state);
    }
    m_filling = false;
    updateCount();
}

// Selections span one level, that of the rows selected last.
void TImportDietDlg::keepSelectionOnOneLevel(const QTreeWidgetItem *added)
{
    const int level = levelOf(added);
    const QList<QTreeWidgetItem *> selected = VTEntries->selectedItems();
    // Blocking the selection model's signals keeps the deselecting from re-entering the
    // selectionChanged handler, which also keeps the view from hearing of it, hence the manual
    // repaint.
    const QSignalBlocker blocker(VTEntries->selectionModel());
    for (QTreeWidgetItem *item : selected) {
        if (levelOf(item) != level)
            item->setSelected(false);
    }
    VTEntries->viewport()->update();
}

template<typename Visit>
void TImportDietDlg::forEachEntryNode(Visit visit) const
{
    // Entry rows are the leaves; person and date rows are skipped.
    for (QTreeWidgetItemIterator it(VTEntries); *it; ++it) {
        if (kindOf(**it) == TDietRowKind::Entry)
            visit(**it);
    }
}

void TImportDietDlg::ApplyCheck(TCheckCommand command)
{
    // Only entry rows change, so person and date rows keep their check states; the flag stops each
    // change from running checkToggled.
    m_filling = true;
    forEachEntryNode([command](QTreeWidgetItem &item) {
        // CheckedAfter decides from the command, whether the row is selected and whether it is
        // checked now.
        const bool checked = CheckedAfter(command, item.isSelected(), item.checkState(0) == Qt::Checked);
        item.setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    });
    m_filling = false;
    updateCount();
}

int TImportDietDlg::CheckedEntryCount() const
{
    int count = 0;
    forEachEntryNode([&count](const QTreeWidgetItem &item) { count += item.checkState(0) == Qt::Checked; });
    return count;
}

std::vector<TItemID> TImportDietDlg::CheckedEntryIDs() const
{
    std::vector<TItemID> ids;
    // Tree order, which after FillTree's sort is by person, then date, then energy.
    forEachEntryNode([&ids](const QTreeWidgetItem &item) {
        if (item.checkState(0) == Qt::Checked)
            ids.push_back(item.data(0, IDRole).value<TItemID>());
    });
    return ids;
}

bool TImportDietDlg::AskBeforeOverwrite() const
{
    return RBOverwrite->isChecked();
}

void TImportDietDlg::updateCount()
{
    // The total counts every row the iterator visits, while the chosen number counts checked entry
    // rows only.
    int all = 0;
    for (QTreeWidgetItemIterator it(VTEntries); *it; ++it)
        ++all;
    const int checked = CheckedEntryCount();
    LblSelCount->setText(QStringLiteral("%1 von %2 Datensätzen ausgewählt").arg(checked).arg(all));
    BtnOK->setEnabled(checked > 0);
}
