/*
 * Lets the user pick which recipes from the data module's import list go into the database.
 * TImportSelModel holds the listed recipes and their check states, and the tree shows them through
 * a delegate that paints rating and difficulty bars and origin flags. Each showing, and each
 * change of the duplicate controls, rebuilds the list with FillList from the same duplicate rule
 * that OK later passes to ImportRecipesIntoDatabase. The constructor restores the controls from
 * the user settings file, and done writes them back.
 */
#include "plans/ImportSelDlg.h"

#include "controls/ActionMaker.h"
#include "controls/ColumnFit.h"
#include "controls/CompactRowDelegate.h"
#include "controls/DialogButtons.h"
#include "controls/HelpRouter.h"
#include "controls/PlainText.h"
#include "model/Origin.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/ImportSelModel.h"
#include "plans/RecipeImportWalk.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "store/ResultList.h"
#include "util/CommandEnd.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

// The settings are read and written under this one section, column widths included.
const QString SettingsSection = QStringLiteral("ImportSelDlg");
const QString HelpTopic = QStringLiteral("Dlg_ImportSel");

// The rating and difficulty bars and the origin's flag, in compact rows.
class TImportRowDelegate : public TCompactRowDelegate {
public:
    TImportRowDelegate(TData &data, QObject *parent) : TCompactRowDelegate(parent), m_data(data) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int column = index.column();
        // Cells the model does not flag with PaintedRole get the standard item painting; only
        // flagged cells are drawn here.
        if (!index.data(TImportSelModel::PaintedRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell's background and selection without its text, which the
        // base class's paint would put back.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyle *style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        // The bars get a 2-pixel inset on every side so they stay clear of the cell's border and
        // selection frame.
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        // Saved and restored so the pen set for the origin name does not carry over into the next
        // cell's painting.
        painter->save();
        // Column 1 holds the rating and column 2 the difficulty, both taken as an int from
        // ValueRole; any other flagged column shows an origin.
        if (column == 1)
            DrawRating(*painter, cell, index.data(TImportSelModel::ValueRole).toInt(), 0);
        else if (column == 2)
            DrawSkill(*painter, cell, index.data(TImportSelModel::ValueRole).toInt(), 0);
        else {
            const QString name = index.data(Qt::DisplayRole).toString();
            // A name with no matching origin still gets its text, shifted by the same 20 pixels,
            // only without a flag.
            if (const TOrigin *origin = m_data.Origins().FindByName(name))
                origin->Draw(*painter, option.rect.left(), option.rect.top() + 1);
            // The background was drawn with its selection state above, so the text colour has to
            // follow that state to stay readable.
            painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
            // The 20-pixel shift leaves room for the flag, which is drawn at the cell's left edge.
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
    setObjectName(QStringLiteral("importSelDlg"));
    setWindowTitle(QStringLiteral("Rezepte importieren"));
    buildControls();
    // Must follow buildControls, because it sets the widgets and column widths that buildControls
    // creates.
    readSettings();
}

void TImportSelDlg::buildControls()
{
    m_rows = new TImportSelModel(m_data, this);
    VTRecipes = new QTreeView(this);
    VTRecipes->setObjectName(QStringLiteral("vTRecipes"));
    VTRecipes->setToolTip(QStringLiteral("Liste der Rezepte in der ausgewählten Datei"));
    VTRecipes->setModel(m_rows);
    VTRecipes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTRecipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTRecipes->setRootIsDecorated(true);
    VTRecipes->setUniformRowHeights(true);
    VTRecipes->setItemDelegate(new TImportRowDelegate(m_data, VTRecipes));
    VTRecipes->setContextMenuPolicy(Qt::CustomContextMenu);
    // The recipes' names and values show whole, but in a column the user sized.
    KeepColumnsFitted(*VTRecipes, -1);
    VTRecipes->header()->setSectionsClickable(true);
    // Sorting is done by the model's SortBy; the indicator is set to ascending on every click,
    // whatever order SortBy applies.
    connect(VTRecipes->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_rows->SortBy(column);
        VTRecipes->header()->setSortIndicator(column, Qt::AscendingOrder);
    });
    connect(VTRecipes->header(), &QHeaderView::sectionHandleDoubleClicked, VTRecipes,
            &QTreeView::resizeColumnToContents);
    // Any change in the model, such as a toggled check box, refreshes the count label and OK's
    // enabled state.
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &TImportSelDlg::updateCount);
    // A double-click anywhere in a row toggles that row's column-0 check box, but only if that
    // cell is user-checkable. A checked box becomes unchecked; any other state becomes checked.
    connect(VTRecipes, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        const QModelIndex check = index.siblingAtColumn(0);
        if (m_rows->flags(check) & Qt::ItemIsUserCheckable) {
            const bool checked = check.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            m_rows->setData(check, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    });

    const TCheckCommandControls checks =
        MakeCheckCommandControls(*this, *VTRecipes, [this](TCheckCommand command) { ApplyCheck(command); });
    SBCheckAll = checks.CheckAll;
    SBCheckSelected = checks.CheckSelected;
    SBUncheckSelected = checks.UncheckSelected;
    SBCheckNone = checks.CheckNone;

    auto *existing = new QGroupBox(QStringLiteral(" Vorhandene Datensätze.. "), this);
    existing->setObjectName(QStringLiteral("gBExistingData"));
    RBOverwrite = new QRadioButton(QStringLiteral("..nach Rückfrage ü&berschreiben"), existing);
    RBOverwrite->setObjectName(QStringLiteral("rBOverwrite"));
    RBOverwrite->setChecked(true);
    RBNewDatasetsOInly = new QRadioButton(QStringLiteral("..&nicht importieren"), existing);
    RBNewDatasetsOInly->setObjectName(QStringLiteral("rBNewDatasetsOInly"));
    CBCompleteData = new QCheckBox(QStringLiteral("&Fehlende Daten in bereits vorhandene Rezepte übernehmen"), existing);
    CBCompleteData->setObjectName(QStringLiteral("cBCompleteData"));
    CBCompleteData->setChecked(true);
    auto *existingLayout = new QVBoxLayout(existing);
    existingLayout->addWidget(RBOverwrite);
    existingLayout->addWidget(RBNewDatasetsOInly);
    existingLayout->addWidget(CBCompleteData);
    // All three duplicate controls refill the list, since the rule decides which import recipes
    // are listed at all.
    for (QRadioButton *button : {RBOverwrite, RBNewDatasetsOInly})
        connect(button, &QRadioButton::clicked, this, &TImportSelDlg::duplicateRuleChanged);
    connect(CBCompleteData, &QCheckBox::clicked, this, &TImportSelDlg::duplicateRuleChanged);

    LblSelCount = new TPlainLabel(this);
    LblSelCount->setObjectName(QStringLiteral("lblSelCount"));
    LblSelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CBImportUnits = new QCheckBox(QStringLiteral("&Maßeinheiten importieren"), this);
    CBImportUnits->setObjectName(QStringLiteral("cBImportUnits"));
    CBImportUnits->setToolTip(QStringLiteral("Maßeinheiten importieren"));
    // Stays hidden until showEvent finds that the scale units are not loaded.
    CBImportUnits->setVisible(false);
    // Clicking it can enable OK with no recipe checked.
    connect(CBImportUnits, &QCheckBox::clicked, this, &TImportSelDlg::updateCount);

    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    // Disabled until updateCount finds a checked row or a visible, checked units box.
    BtnOK->setEnabled(false);
    BtnOK->setToolTip(QStringLiteral("Das Dialogfenster schließen und die ausgewählten Rezepte importieren"));
    BtnCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHelp->setObjectName(QStringLiteral("btnHelp"));
    BtnHelp->setToolTip(QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"));
    // An import that stopped part-way ends as after a Cancel in its question:
    // the dialog closes on what came in, and the memory message follows.
    ConnectCheckedCommand(*BtnOK, *this,
                          [this] { RunThenEnd([this] { ImportCheckedRecipes(); }, [this] { accept(); }); });
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*BtnHelp, *this, [] { HelpRouter().ShowTopic(HelpTopic); });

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
    ReadUserColumnWidths(*VTRecipes, ini, SettingsSection, QStringLiteral("ListColumnWidth"));
    RBOverwrite->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("RBOverwrite"), true));
    RBNewDatasetsOInly->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("RBNewDatasetsOInly"), false));
    CBCompleteData->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("CBCompleteData"), true));
    CBImportUnits->setChecked(ini.ReadBool(SettingsSection, QStringLiteral("CBImportUnits"), false));
    // The complete-data box is enabled only under the new-only rule, as in duplicateRuleChanged.
    // With the defaults (overwrite) it starts out disabled.
    CBCompleteData->setEnabled(RBNewDatasetsOInly->isChecked());
}

void TImportSelDlg::writeSettings()
{
    // Writes the same keys that readSettings reads.
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        WriteUserColumnWidths(*VTRecipes, ini, SettingsSection, QStringLiteral("ListColumnWidth"));
        ini.WriteBool(SettingsSection, QStringLiteral("RBOverwrite"), RBOverwrite->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("RBNewDatasetsOInly"), RBNewDatasetsOInly->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("CBCompleteData"), CBCompleteData->isChecked());
        ini.WriteBool(SettingsSection, QStringLiteral("CBImportUnits"), CBImportUnits->isChecked());
    });
}

void TImportSelDlg::showEvent(QShowEvent *event)
{
    BtnHelp->setVisible(HelpAvailable());
    // The units box is offered only when the scale units are not loaded yet.
    CBImportUnits->setVisible(!ScaleUnitsLoaded);
    // The list is rebuilt on each show, so Options and MainRecipeName must be set before the
    // dialog is shown.
    FillList();
    updateCount();
    QDialog::showEvent(event);
}

void TImportSelDlg::done(int result)
{
    // Runs on every way the dialog closes, so the settings are saved after Cancel as well as after
    // OK.
    writeSettings();
    QDialog::done(result);
}

void TImportSelDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 opens help only while the help button is visible, matching the button itself.
    if (event->key() == Qt::Key_F1 && BtnHelp->isVisible()) {
        HelpRouter().ShowTopic(HelpTopic);
        return;
    }
    // In the tree, the select-all shortcut checks every row instead of only selecting them.
    if (event->matches(QKeySequence::SelectAll) && VTRecipes->hasFocus()) {
        ApplyCheck(TCheckCommand::All);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportSelDlg::FillList()
{
    // For listing only, the rules carry no file name; ImportCheckedRecipes builds the same rule
    // with the file name and exchange flag added.
    const TRecipeImportRules rules{RBOverwrite->isChecked() ? TDuplicateRule::AskOverwrite : TDuplicateRule::NewOnly,
                                   CBCompleteData->isChecked(), Options, MainRecipeName, QString()};
    std::vector<TRecipe *> listed;
    const TRecipeList &recipes = m_data.ImpRecipes();
    listed.reserve(std::size_t(recipes.Count()));
    // Only the import recipes that ListedForImport accepts against the database's recipes reach
    // the model; the pointers still refer to items of ImpRecipes.
    for (int i = 0; i < recipes.Count(); ++i)
        if (ListedForImport(*recipes.Items(i), m_data.Recipes(), rules))
            listed.push_back(recipes.Items(i));
    m_rows->Fill(std::move(listed));
    // Group nodes start expanded, and the indicator is reset to column 0 ascending.
    VTRecipes->expandAll();
    VTRecipes->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void TImportSelDlg::ApplyCheck(TCheckCommand command)
{
    m_rows->ApplyCheck(command, VTRecipes->selectionModel()->selection());
}

int TImportSelDlg::CheckedCount() const
{
    return m_rows->CheckedCount();
}

void TImportSelDlg::updateCount()
{
    const int checked = CheckedCount();
    // For example, 3 checked rows out of 10 model nodes read "3 von 10 Datensätzen ausgewählt".
    LblSelCount->setText(QStringLiteral("%1 von %2 Datensätzen ausgewählt").arg(checked).arg(m_rows->NodeCount()));
    // A units box that is hidden counts for nothing here, even when its saved setting is checked.
    BtnOK->setEnabled(checked > 0 || (CBImportUnits->isVisible() && CBImportUnits->isChecked()));
}

void TImportSelDlg::duplicateRuleChanged()
{
    // The same enabling rule readSettings applies at start.
    CBCompleteData->setEnabled(RBNewDatasetsOInly->isChecked());
    FillList();
    updateCount();
}

TRecipe *TImportSelDlg::GetFirstCheckedRecipe() const
{
    return m_rows->FirstCheckedRecipe();
}

void TImportSelDlg::ImportCheckedRecipes()
{
    const TBusyCursor busy;
    const std::vector<TRecipe *> checked = m_rows->CheckedRecipes();
    // This is reached when OK was enabled only by the units box: there is no import and no report,
    // yet RunThenEnd still accepts the dialog afterwards.
    if (checked.empty())
        return;
    const TRecipeImportRules rules{RBOverwrite->isChecked() ? TDuplicateRule::AskOverwrite : TDuplicateRule::NewOnly,
                                   CBCompleteData->isChecked(), Options, MainRecipeName, Settings.Import_FileName,
                                   FromExchangeFiles};
    TPromptService &prompts = PromptService();
    // The progress scope lives inside this lambda, so the progress box closes before the report
    // appears.
    const TRecipeImportOutcome outcome = [&] {
        const TProgressScope progress(QStringLiteral("Rezepte importieren"), int(checked.size()));
        return ImportRecipesIntoDatabase(
            m_data, checked, rules,
            [&prompts](const QString &name) {
                // Asked for each duplicate name; ImportRecipesIntoDatabase decides what Yes, No,
                // Cancel or All does with it.
                return prompts.Ask(DuplicateRecipeQuestion(name),
                                   TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All);
            },
            &progress.Box());
    }();
    // The report counts the entries in the result list, the outcome's recipes without a group or
    // origin, and the pictures the import dropped.
    prompts.ShowInformation(RecipeImportReport(m_data.ResultList().Count(), outcome.WithoutGroupOrOrigin,
                                               m_data.ImportDroppedPictures()));
}
