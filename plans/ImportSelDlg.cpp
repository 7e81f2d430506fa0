#include "plans/ImportSelDlg.h"

#include "controls/HelpRouter.h"
#include "model/Origin.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "plans/RecipeImportWalk.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "store/RecipeRoutines.h"
#include "store/ResultList.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

const QString SettingsSection = QStringLiteral("ImportSelDlg");
const QString HelpTopic = QStringLiteral("Dlg_ImportSel");
constexpr int ColumnCount = 8;
constexpr int ValueRole = Qt::UserRole;
constexpr int RecipeRole = Qt::UserRole + 1;

// Days as the bare number, else hours and minutes of at least two digits each.
QString TotalTimeText(double seconds)
{
    const qint64 whole = std::llround(seconds);
    if (whole % 86400 == 0)
        return QString::number(whole / 86400);
    return QStringLiteral("%1:%2").arg(whole / 3600, 2, 10, QLatin1Char('0')).arg(whole % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// QString's comparison without regard to case, with the common start of plain
// ASCII names compared letter by letter first: sorting tens of thousands of rows
// compares each name many times.
int compareRecipeNames(QStringView a, QStringView b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            break;
        if (lower(x) != lower(y))
            return lower(x) < lower(y) ? -1 : 1;
    }
    return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
}

// Groups before recipes; recipes by the sort column's value or text, groups
// by their image position, then by name. A recipe row keeps only its recipe,
// its name and its check and makes the rest when the view asks: a large import
// lists tens of thousands of recipes, of which the view shows a screenful.
class TImportNode : public QTreeWidgetItem {
public:
    explicit TImportNode(int imageIndex) : m_imageIndex(imageIndex) {}
    TImportNode(TRecipe &recipe, QString name) : m_recipe(&recipe), m_name(std::move(name))
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    [[nodiscard]] bool IsGroup() const { return !m_recipe; }
    [[nodiscard]] const QString &Name() const { return m_name; }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const auto &node = static_cast<const TImportNode &>(other);
        if (IsGroup() != node.IsGroup())
            return IsGroup();
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (IsGroup()) {
            if (m_imageIndex != node.m_imageIndex)
                return m_imageIndex < node.m_imageIndex;
            return text(0).compare(node.text(0), Qt::CaseInsensitive) < 0;
        }
        if (column == 1 || column == 2 || column == 3 || column == 6)
            return data(column, ValueRole).toDouble() < node.data(column, ValueRole).toDouble();
        if (column == 0)
            return compareRecipeNames(m_name, node.m_name) < 0;
        return text(column).compare(node.text(column), Qt::CaseInsensitive) < 0;
    }

    QVariant data(int column, int role) const override
    {
        if (IsGroup())
            return QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return recipeText(column);
        case Qt::CheckStateRole:
            return column == 0 ? QVariant(int(m_check)) : QVariant();
        case ValueRole:
            return recipeValue(column);
        case RecipeRole:
            if (column == 0)
                return QVariant::fromValue(static_cast<void *>(m_recipe));
            return column == 1 || column == 2 || column == 4 ? QVariant(true) : QVariant();
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

    void setData(int column, int role, const QVariant &value) override
    {
        if (IsGroup() || column != 0 || role != Qt::CheckStateRole) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        const auto check = Qt::CheckState(value.toInt());
        if (check == m_check)
            return;
        m_check = check;
        emitDataChanged();
    }

private:
    [[nodiscard]] double totalTime() const { return m_recipe->CookingTime() + m_recipe->PreparationTime(); }
    [[nodiscard]] double day() const { return std::floor(m_recipe->AdditionTime()); }

    [[nodiscard]] QVariant recipeText(int column) const
    {
        switch (column) {
        case 0: return m_name;
        case 1: return QString::number(m_recipe->Rating());
        case 2: return QString::number(m_recipe->Skill());
        case 3: return std::llround(totalTime()) > 0 ? TotalTimeText(totalTime()) : QString();
        case 4: return m_recipe->OriginName();
        case 5: return m_recipe->Source();
        case 6: return day() > 0 ? QLocale().toString(DateTimeValue::toDate(day()), QLocale::ShortFormat) : QString();
        case 7: return m_recipe->User();
        default: return {};
        }
    }

    [[nodiscard]] QVariant recipeValue(int column) const
    {
        switch (column) {
        case 1: return double(m_recipe->Rating());
        case 2: return double(m_recipe->Skill());
        case 3: return double(std::llround(totalTime()));
        case 6: return day();
        default: return {};
        }
    }

    int m_imageIndex = -1;
    TRecipe *m_recipe = nullptr;
    QString m_name;
    Qt::CheckState m_check = Qt::Checked;
};

// The rows in the order sortItems(0, Qt::AscendingOrder) gives them: groups
// first, recipes by name as QString compares without case. The names are
// folded once into one buffer and compared as plain text, instead of the view
// folding both names of every pair it compares.
void sortRowsByName(QList<QTreeWidgetItem *> &rows)
{
    const auto node = [](const QTreeWidgetItem *row) { return static_cast<const TImportNode *>(row); };
    const auto recipes = std::stable_partition(rows.begin(), rows.end(), [&](auto *row) { return node(row)->IsGroup(); });
    std::stable_sort(rows.begin(), recipes, [](auto *a, auto *b) { return *a < *b; });
    struct Keyed {
        qsizetype begin;
        qsizetype size;
        QTreeWidgetItem *row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(rows.end() - recipes));
    std::u16string folded;
    for (auto it = recipes; it != rows.end(); ++it) {
        const QString &name = node(*it)->Name();
        keyed.push_back({qsizetype(folded.size()), name.size(), *it});
        for (const QChar c : name) {
            // QString folds a surrogate together with its partner.
            if (c.isSurrogate()) {
                std::stable_sort(recipes, rows.end(), [](auto *a, auto *b) { return *a < *b; });
                return;
            }
            folded.push_back(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
        }
    }
    const auto key = [&](const Keyed &item) { return std::u16string_view(folded).substr(std::size_t(item.begin), std::size_t(item.size)); };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) { return key(a) < key(b); });
    std::transform(keyed.begin(), keyed.end(), recipes, [](const Keyed &item) { return item.row; });
}

// The rating and difficulty bars and the origin's flag.
class TImportRowDelegate : public QStyledItemDelegate {
public:
    TImportRowDelegate(TData &data, QObject *parent) : QStyledItemDelegate(parent), m_data(data) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int column = index.column();
        if (!index.data(RecipeRole).isValid() || (column != 1 && column != 2 && column != 4)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, index);
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        painter->save();
        if (column == 1)
            DrawRating(*painter, cell, index.data(ValueRole).toInt(), 0);
        else if (column == 2)
            DrawSkill(*painter, cell, index.data(ValueRole).toInt(), 0);
        else {
            const QString name = index.data(Qt::DisplayRole).toString();
            if (const TOrigin *origin = m_data.Origins().FindByName(name))
                origin->Draw(*painter, option.rect.left(), option.rect.top() + 1);
            painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
            painter->drawText(option.rect.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        }
        painter->restore();
    }

private:
    TData &m_data;
};

} // namespace

TImportSelDlg::TImportSelDlg(TData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("ImportSelDlg"));
    setWindowTitle(QStringLiteral("Rezepte importieren"));
    buildControls();
    readSettings();
}

void TImportSelDlg::buildControls()
{
    VTRecipes = new QTreeWidget(this);
    VTRecipes->setObjectName(QStringLiteral("VTRecipes"));
    VTRecipes->setToolTip(QStringLiteral("Liste der Rezepte in der ausgewählten Datei"));
    VTRecipes->setColumnCount(ColumnCount);
    VTRecipes->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Bewertung"), QStringLiteral("Schwierigkeit"),
                                QStringLiteral("Zeit"), QStringLiteral("Land/Region"), QStringLiteral("Quelle"),
                                QStringLiteral("Hinzugefügt"), QStringLiteral("Benutzer")});
    VTRecipes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTRecipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTRecipes->setRootIsDecorated(true);
    VTRecipes->setUniformRowHeights(true);
    VTRecipes->setItemDelegate(new TImportRowDelegate(m_data, VTRecipes));
    VTRecipes->setContextMenuPolicy(Qt::CustomContextMenu);
    VTRecipes->header()->setSectionsClickable(true);
    connect(VTRecipes->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { VTRecipes->sortItems(column, Qt::AscendingOrder); });
    connect(VTRecipes->header(), &QHeaderView::sectionHandleDoubleClicked, VTRecipes,
            &QTreeWidget::resizeColumnToContents);
    connect(VTRecipes, &QTreeWidget::itemChanged, this, [this] {
        if (!m_filling)
            updateCount();
    });
    connect(VTRecipes, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *item, int) {
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    const TCheckCommandControls checks =
        MakeCheckCommandControls(*this, *VTRecipes, [this](TCheckCommand command) { ApplyCheck(command); });
    SBCheckAll = checks.CheckAll;
    SBCheckSelected = checks.CheckSelected;
    SBUncheckSelected = checks.UncheckSelected;
    SBCheckNone = checks.CheckNone;
    MenuList = checks.Menu;

    auto *existing = new QGroupBox(QStringLiteral(" Vorhandene Datensätze.. "), this);
    existing->setObjectName(QStringLiteral("GBExistingData"));
    RBOverwrite = new QRadioButton(QStringLiteral("..nach Rückfrage ü&berschreiben"), existing);
    RBOverwrite->setObjectName(QStringLiteral("RBOverwrite"));
    RBOverwrite->setChecked(true);
    RBNewDatasetsOInly = new QRadioButton(QStringLiteral("..&nicht importieren"), existing);
    RBNewDatasetsOInly->setObjectName(QStringLiteral("RBNewDatasetsOInly"));
    CBCompleteData = new QCheckBox(QStringLiteral("&Fehlende Daten in bereits vorhandene Rezepte übernehmen"), existing);
    CBCompleteData->setObjectName(QStringLiteral("CBCompleteData"));
    CBCompleteData->setChecked(true);
    auto *existingLayout = new QVBoxLayout(existing);
    existingLayout->addWidget(RBOverwrite);
    existingLayout->addWidget(RBNewDatasetsOInly);
    existingLayout->addWidget(CBCompleteData);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(RBOverwrite),
                                    static_cast<QAbstractButton *>(RBNewDatasetsOInly),
                                    static_cast<QAbstractButton *>(CBCompleteData)})
        connect(button, &QAbstractButton::clicked, this, &TImportSelDlg::duplicateRuleChanged);

    LblSelCount = new QLabel(this);
    LblSelCount->setObjectName(QStringLiteral("LblSelCount"));
    LblSelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CBImportUnits = new QCheckBox(QStringLiteral("&Maßeinheiten importieren"), this);
    CBImportUnits->setObjectName(QStringLiteral("CBImportUnits"));
    CBImportUnits->setToolTip(QStringLiteral("Maßeinheiten importieren"));
    CBImportUnits->setVisible(false);
    connect(CBImportUnits, &QCheckBox::clicked, this, &TImportSelDlg::updateCount);

    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnOK->setEnabled(false);
    BtnOK->setToolTip(QStringLiteral("Das Dialogfenster schließen und die ausgewählten Rezepte importieren"));
    BtnCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->setToolTip(QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"));
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        ImportCheckedRecipes();
        accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [] { HelpRouter().ShowTopic(HelpTopic); });

    auto *checkRow = new QHBoxLayout;
    for (QToolButton *button : {SBCheckAll, SBCheckSelected, SBUncheckSelected, SBCheckNone})
        checkRow->addWidget(button);
    checkRow->addStretch();
    checkRow->addWidget(LblSelCount);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnHelp);
    buttons->addWidget(CBImportUnits);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(VTRecipes, 1);
    layout->addLayout(checkRow);
    layout->addWidget(existing);
    layout->addLayout(buttons);
    resize(720, 480);
}

void TImportSelDlg::readSettings()
{
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    static const int DefaultWidths[ColumnCount] = {150, 80, 80, 60, 100, 100, 80, 100};
    for (int column = 0; column < ColumnCount; ++column)
        VTRecipes->setColumnWidth(column, int(ini.ReadInteger(SettingsSection, QStringLiteral("ListColumnWidth%1").arg(column),
                                                              DefaultWidths[column])));
    RBOverwrite->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("RBOverwrite"), true));
    RBNewDatasetsOInly->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("RBNewDatasetsOInly"), false));
    CBCompleteData->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("CBCompleteData"), true));
    CBImportUnits->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("CBImportUnits"), false));
    CBCompleteData->setEnabled(RBNewDatasetsOInly->isChecked());
}

void TImportSelDlg::writeSettings()
{
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        for (int column = 0; column < ColumnCount; ++column)
            ini.WriteInteger(SettingsSection, QStringLiteral("ListColumnWidth%1").arg(column),
                             VTRecipes->columnWidth(column));
        ini.WriteBool(SettingsSection, QStringLiteral("RBOverwrite"), RBOverwrite->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("RBNewDatasetsOInly"), RBNewDatasetsOInly->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("CBCompleteData"), CBCompleteData->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("CBImportUnits"), CBImportUnits->isChecked());
    });
}

void TImportSelDlg::showEvent(QShowEvent *event)
{
    BtnHelp->setVisible(HelpAvailable());
    CBImportUnits->setVisible(!ScaleUnitsLoaded);
    FillList();
    updateCount();
    QDialog::showEvent(event);
}

void TImportSelDlg::done(int result)
{
    writeSettings();
    QDialog::done(result);
}

void TImportSelDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && BtnHelp->isVisible()) {
        HelpRouter().ShowTopic(HelpTopic);
        return;
    }
    if (event->matches(QKeySequence::SelectAll) && VTRecipes->hasFocus()) {
        ApplyCheck(TCheckCommand::All);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportSelDlg::FillList()
{
    m_filling = true;
    VTRecipes->setUpdatesEnabled(false);
    VTRecipes->setSortingEnabled(false);
    VTRecipes->clear();
    const TRecipeImportRules rules{RBOverwrite->isChecked() ? TDuplicateRule::AskOverwrite : TDuplicateRule::NewOnly,
                                   CBCompleteData->isChecked(), Options, MainRecipeName, QString()};
    // The rows go into the tree at once, each group's with it.
    QList<QTreeWidgetItem *> topLevel;
    QHash<const TRecipeGroup *, QList<QTreeWidgetItem *>> groupRows;
    QHash<const TRecipeGroup *, QTreeWidgetItem *> groupNodes;
    const TRecipeList &recipes = m_data.ImpRecipes();
    for (int i = 0; i < recipes.Count(); ++i) {
        TRecipe &recipe = *recipes.Items(i);
        if (!ListedForImport(recipe, m_data.Recipes(), rules))
            continue;
        auto *node = new TImportNode(recipe, RecipeListName(recipe, QString(), Settings.RecipeView));
        const TRecipeGroup *group = recipe.MainGroup();
        if (!group) {
            topLevel.append(node);
            continue;
        }
        if (!groupNodes.contains(group)) {
            QTreeWidgetItem *groupNode = makeGroupNode(*group);
            groupNodes.insert(group, groupNode);
            topLevel.append(groupNode);
        }
        groupRows[group].append(node);
    }
    for (auto group = groupNodes.cbegin(); group != groupNodes.cend(); ++group) {
        QList<QTreeWidgetItem *> &rows = groupRows[group.key()];
        sortRowsByName(rows);
        group.value()->addChildren(rows);
        group.value()->setText(1, QStringLiteral("[%1]").arg(rows.size()));
    }
    // The rows go in sorted, as sortItems would leave them.
    sortRowsByName(topLevel);
    VTRecipes->addTopLevelItems(topLevel);
    VTRecipes->expandAll();
    VTRecipes->header()->setSortIndicator(0, Qt::AscendingOrder);
    VTRecipes->setUpdatesEnabled(true);
    m_filling = false;
}

QTreeWidgetItem *TImportSelDlg::makeGroupNode(const TRecipeGroup &group) const
{
    const int defaults = int(m_data.ILDefault().size());
    const bool images = m_data.ILGroups().size() > defaults;
    const int imageIndex = images ? group.GetIndex() + defaults : 0;
    auto *node = new TImportNode(imageIndex);
    node->setText(0, group.Name());
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    node->setBackground(0, group.Color());
    if (images && imageIndex < m_data.ILGroups().size())
        node->setIcon(0, QIcon(QPixmap::fromImage(m_data.ILGroups().at(imageIndex))));
    return node;
}

template<typename Visit>
void TImportSelDlg::forEachRecipeNode(Visit visit) const
{
    for (QTreeWidgetItemIterator it(VTRecipes); *it; ++it)
        if ((*it)->flags() & Qt::ItemIsUserCheckable)
            visit(**it);
}

void TImportSelDlg::ApplyCheck(TCheckCommand command)
{
    m_filling = true;
    forEachRecipeNode([command](QTreeWidgetItem &node) {
        const bool checked = CheckedAfter(command, node.isSelected(), node.checkState(0) == Qt::Checked);
        node.setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    });
    m_filling = false;
    updateCount();
}

int TImportSelDlg::CheckedCount() const
{
    int count = 0;
    forEachRecipeNode([&count](const QTreeWidgetItem &node) { count += node.checkState(0) == Qt::Checked; });
    return count;
}

void TImportSelDlg::updateCount()
{
    int all = 0;
    for (QTreeWidgetItemIterator it(VTRecipes); *it; ++it)
        ++all;
    const int checked = CheckedCount();
    LblSelCount->setText(QStringLiteral("%1 von %2 Datensätzen ausgewählt").arg(checked).arg(all));
    BtnOK->setEnabled(checked > 0 || (CBImportUnits->isVisible() && CBImportUnits->isChecked()));
}

void TImportSelDlg::duplicateRuleChanged()
{
    CBCompleteData->setEnabled(RBNewDatasetsOInly->isChecked());
    FillList();
    updateCount();
}

TRecipe *TImportSelDlg::GetFirstCheckedRecipe() const
{
    for (QTreeWidgetItemIterator it(VTRecipes, QTreeWidgetItemIterator::Checked); *it; ++it)
        if ((*it)->flags() & Qt::ItemIsUserCheckable)
            return static_cast<TRecipe *>((*it)->data(0, RecipeRole).value<void *>());
    return nullptr;
}

void TImportSelDlg::ImportCheckedRecipes()
{
    const TBusyCursor busy;
    std::vector<TRecipe *> checked;
    forEachRecipeNode([&checked](const QTreeWidgetItem &node) {
        if (node.checkState(0) == Qt::Checked)
            checked.push_back(static_cast<TRecipe *>(node.data(0, RecipeRole).value<void *>()));
    });
    if (checked.empty())
        return;
    const TRecipeImportRules rules{RBOverwrite->isChecked() ? TDuplicateRule::AskOverwrite : TDuplicateRule::NewOnly,
                                   CBCompleteData->isChecked(), Options, MainRecipeName, Settings.Import_FileName};
    TPromptService &prompts = PromptService();
    TProgressBox *progress = prompts.ShowProgress(QStringLiteral("Rezepte importieren"), int(checked.size()));
    const TRecipeImportOutcome outcome = ImportRecipesIntoDatabase(
        m_data, checked, rules,
        [&prompts](const QString &name) {
            return prompts.Ask(DuplicateRecipeQuestion(name),
                               TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All);
        },
        progress);
    prompts.CloseProgress();
    prompts.ShowInformation(RecipeImportReport(m_data.ResultList().Count(), outcome.WithoutGroupOrOrigin));
}
