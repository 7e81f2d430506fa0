/*
 * Supplies the recipe-group texts and fits the generic record list to recipe groups. The
 * constructor adds a second, checkable list below the inherited one, and ModeShown swaps them:
 * edit mode works on the inherited list, while pick mode shows the check list. The check list is
 * built in the constructor from the same rows. In pick mode the caller sets the recipe's name, the
 * main group and the ticked rows before showing the dialog, and reads CheckedGroups after OK.
 * Every call uses row positions. The overrides draw, duplicate and move groups, and take groups
 * over from another recipe file.
 */
#include "foods/DBGroupsDlg.h"

#include "controls/PlainText.h"
#include "foods/ImportDlg.h"
#include "controls/PaintedRowDelegate.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <algorithm>

#include <QFrame>
#include <QListWidget>
#include <QVBoxLayout>

// Only AddedOrOverwritten and Added begin with a space, so they read on from text placed in front
// of them.
TMasterDataTexts RecipeGroupListTexts()
{
    TMasterDataTexts texts;
    texts.Name = QStringLiteral("DBGroups");
    texts.PlacementSection = QStringLiteral("DBGroupsDlg");
    texts.EditCaption = QStringLiteral("Rezeptgruppen bearbeiten");
    texts.ListHint = QStringLiteral("Verfügbare Rezeptgruppen in der aktuellen Datenbank");
    texts.AddHint = QStringLiteral("Eine neue Rezeptgruppe zur Datenbank hinzufügen");
    texts.DeleteHint = QStringLiteral("Die markierten Rezeptgruppen aus der Datenbank löschen");
    texts.EditHint = QStringLiteral("Die markierte Rezeptgruppe bearbeiten");
    texts.DuplicateHint = QStringLiteral("Die markierte Rezeptgruppe duplizieren");
    texts.UpHint = QStringLiteral("Die markierte Rezeptgruppe nach oben verschieben");
    texts.DownHint = QStringLiteral("Die markierte Rezeptgruppe nach unten verschieben");
    texts.ImportHint = QStringLiteral("Gruppen aus einer anderen Rezeptdatenbank übernehmen");
    texts.ClearHint = QStringLiteral("Alle Rezeptgruppen aus der Datenbank löschen");
    texts.DeleteSelectedQuestion = QStringLiteral("Möchten Sie wirklich alle markierten Rezeptgruppen löschen?");
    texts.DeleteAllQuestion = QStringLiteral("Möchten Sie wirklich alle Rezeptgruppen löschen?");
    texts.NoneTakenOver = QStringLiteral("Es wurden keine Rezeptgruppen übernommen.");
    texts.AddedOrOverwritten = QStringLiteral(" Rezeptgruppen wurden hinzugefügt oder überschrieben.");
    texts.Added = QStringLiteral(" Rezeptgruppen wurden hinzugefügt.");
    return texts;
}

// LBGroups is the inherited List under this class's name, not a second widget; the two labels and
// CLBGroups are created here and handed to ListColumn's layout below.
TDBGroupsDlg::TDBGroupsDlg(TData &data, QWidget *opener)
    : TRecordListDlg(data, &TData::RecipeGroups, RecipeGroupListTexts(), TImportKind::RecipeGroups, opener)
    , LBGroups(List)
    , LblDescr(new TPlainLabel(QStringLiteral("Rezept:")))
    , LblDatasetName(new TPlainLabel)
    , CLBGroups(new QListWidget)
{
    setObjectName(QStringLiteral("dbGroupsDlg"));
    LBGroups->setObjectName(QStringLiteral("lbGroups"));
    LblDescr->setObjectName(QStringLiteral("lblDescr"));
    LblDatasetName->setObjectName(QStringLiteral("lblDatasetName"));
    QFont bold = LblDatasetName->font();
    bold.setBold(true);
    LblDatasetName->setFont(bold);
    LblDatasetName->setFrameShape(QFrame::Box);
    LblDatasetName->setAutoFillBackground(true);
    LblDatasetName->setMargin(2);
    CLBGroups->setObjectName(QStringLiteral("clbGroups"));
    const QString checkHint = QStringLiteral("Die in der aktuellen Datenbank verfügbaren Rezeptgruppen");
    CLBGroups->setToolTip(PlainToolTip(checkHint));
    CLBGroups->setStatusTip(checkHint);
    CLBGroups->setUniformItemSizes(true);
    CLBGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    // Check-list rows are painted by this class's DrawItem, so check row i shows the group at
    // position i.
    CLBGroups->setItemDelegate(new TPaintedRowDelegate(
        16,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            DrawItem(painter, rect, state, row);
        },
        CLBGroups));
    // Both lists claim the same minimum space, so swapping them in ModeShown keeps the dialog's
    // size.
    CLBGroups->setMinimumSize(LBGroups->minimumSize());
    // The description and name labels go above the edit list at positions 0 and 1, and the check
    // list goes at the end with stretch 1.
    ListColumn()->insertWidget(0, LblDescr);
    ListColumn()->insertWidget(1, LblDatasetName);
    ListColumn()->addWidget(CLBGroups, 1);
    // These stay hidden until ModeShown(false) shows them for pick mode.
    LblDescr->hide();
    LblDatasetName->hide();
    CLBGroups->hide();

    // The check list is built after Refresh, with one row for each of ItemCount() rows.
    Refresh();
    fillCheckList();
}

TDBGroupsDlg::~TDBGroupsDlg() = default;

void TDBGroupsDlg::fillCheckList()
{
    // Every row starts enabled, checkable and unchecked, in list order, so a row's index is the
    // group's position, the index that SetCheckedGroups and CheckedGroups use.
    CLBGroups->clear();
    for (int row = 0; row < ItemCount(); ++row) {
        auto *item = new QListWidgetItem(ItemName(row), CLBGroups);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TDBGroupsDlg::SetDatasetName(const QString &name, const QColor &color)
{
    LblDatasetName->setText(name);
    QPalette palette = LblDatasetName->palette();
    palette.setColor(QPalette::Window, color.isValid() ? color : this->palette().color(QPalette::Window));
    LblDatasetName->setPalette(palette);
}

void TDBGroupsDlg::SetMainGroup(int row)
{
    // Only the row equal to row loses its enabled and checkable flags, and every other row gets
    // them back. For example, SetMainGroup(2) greys out row 2, and a later SetMainGroup(0) enables
    // row 2 again; -1 matches no row. Check states are left alone, so a ticked row stays ticked
    // while disabled.
    for (int i = 0; i < CLBGroups->count(); ++i) {
        QListWidgetItem *item = CLBGroups->item(i);
        const Qt::ItemFlags enabled = Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
        item->setFlags(i == row ? item->flags() & ~enabled : item->flags() | enabled);
    }
}

void TDBGroupsDlg::SetCheckedGroups(const std::vector<int> &rows)
{
    // Ticks exactly the listed rows and unticks all others; entries outside 0..count-1 match no
    // row, and a repeated entry has the same effect as one.
    for (int i = 0; i < CLBGroups->count(); ++i)
        CLBGroups->item(i)->setCheckState(std::find(rows.begin(), rows.end(), i) != rows.end() ? Qt::Checked
                                                                                                 : Qt::Unchecked);
}

std::vector<int> TDBGroupsDlg::CheckedGroups() const
{
    std::vector<int> rows;
    // Rows come back in ascending order, and a ticked main group is included.
    for (int i = 0; i < CLBGroups->count(); ++i) {
        if (CLBGroups->item(i)->checkState() == Qt::Checked)
            rows.push_back(i);
    }
    return rows;
}

void TDBGroupsDlg::DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) const
{
    // When Items yields no group, the row is drawn with an empty name and a null group.
    const TRecipeGroup *group = m_data.RecipeGroups().Items(row);
    DrawRecipeGroupItem(painter, rect, state, group ? group->Name() : QString(), group);
}

int TDBGroupsDlg::DuplicateItem(int row)
{
    const TRecipeGroup *source = Records().Items(row);
    // Add appends a new record, which then gets the source's data. A row without a group adds
    // nothing, and EditCopy receives null.
    TRecipeGroup *copy = source ? Records().Add() : nullptr;
    if (copy)
        copy->AssignData(*source);
    return EditCopy(copy);
}

void TDBGroupsDlg::MoveItem(int from, int to)
{
    // Moves the group in the data directly; the caller refreshes the list.
    m_data.RecipeGroups().Move(from, to);
}

TFileResult TDBGroupsDlg::LoadTakeOver(const QString &fileName, bool &outOfMemory)
{
    // The file is read into the import recipe set with only the recipe-group option. outOfMemory
    // is taken from the data after the read, whatever the result.
    const TFileResult result = m_data.LoadRecipeFile(fileName, m_data.ImpRecipes(), nullptr, QString(), QString(),
                                                     TImportOption::RecipeGroups);
    outOfMemory = m_data.ReadRanOutOfMemory();
    return result;
}

int TDBGroupsDlg::MergeTakeOver(bool overwrite)
{
    TRecipeGroupList &groups = m_data.RecipeGroups();
    const TRecipeGroupList &imported = m_data.ImpRecipeGroups();
    // The recipe list holds back its change events until every group is in.
    TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
    // MergeByName gets the import count and three steps: find a current group of the imported
    // name, overwrite a found one with AssignData, or add a copy, which succeeds when AddCopy
    // returns non-null. The overwrite flag and the returned count are handled inside it.
    return MergeByName(
        imported.Count(), [&](int i) { return groups.FindByName(imported.Items(i)->Name()); },
        [&](int i, TRecipeGroup &existing) { existing.AssignData(*imported.Items(i)); },
        [&](int i) { return groups.AddCopy(imported.Items(i)) != nullptr; }, overwrite);
}

void TDBGroupsDlg::CommitModified()
{
    // Group changes are recorded as a change to the recipe data.
    m_data.SetRecipesModified(true);
}

void TDBGroupsDlg::ModeShown(bool editMode)
{
    // Pick mode shows the labels and the check list in place of the edit list, retitles the window
    // and focuses the check list. Edit mode leaves the title as it is.
    LblDescr->setVisible(!editMode);
    LblDatasetName->setVisible(!editMode);
    CLBGroups->setVisible(!editMode);
    LBGroups->setVisible(editMode);
    if (!editMode) {
        setWindowTitle(QStringLiteral("Rezeptgruppe auswählen"));
        CLBGroups->setFocus();
    }
}
