/*
 * List window for the open food table's food groups, built on the record-list template together
 * with the food-group editor. Its captions and hints come from FoodGroupListTexts. The overrides
 * draw the items, duplicate a group, and take groups over from another food table. CommitModified
 * marks the foods as modified, because the groups are loaded and stored as part of the food table.
 */
#include "foods/FoodGroupsDlg.h"

#include "foods/ImportDlg.h"
#include "model/DataList.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"

#include <QListWidget>

TMasterDataTexts FoodGroupListTexts()
{
    TMasterDataTexts texts;
    texts.Name = QStringLiteral("FoodGroups");
    texts.PlacementSection = QStringLiteral("FoodGroupsDlg");
    texts.EditCaption = QStringLiteral("Lebensmittelgruppen bearbeiten");
    texts.ListHint = QStringLiteral("Verfügbare Gruppen in der aktuellen Lebensmitteltabelle");
    texts.AddHint = QStringLiteral("Eine neue Gruppe zur Lebensmitteltabelle hinzufügen");
    texts.DeleteHint = QStringLiteral("Die markierten Gruppen aus der Lebensmitteltabelle löschen");
    texts.EditHint = QStringLiteral("Die markierte Lebensmittelgruppe bearbeiten");
    texts.DuplicateHint = QStringLiteral("Die markierte Lebensmittelgruppe duplizieren");
    texts.ImportHint = QStringLiteral("Gruppen aus einer anderen Lebensmitteltabelle übernehmen");
    texts.ImportCaption = QStringLiteral("Ü&bernehmen..");
    texts.ClearHint = QStringLiteral("Alle Gruppen aus der Lebensmitteltabelle löschen");
    texts.DeleteSelectedQuestion = QStringLiteral("Möchten Sie wirklich alle markierten Lebensmittelgruppen löschen?");
    texts.DeleteAllQuestion = QStringLiteral("Möchten Sie wirklich alle Lebensmittelgruppen löschen?");
    texts.NoneTakenOver = QStringLiteral("Es wurden keine Lebensmittelgruppen übernommen.");
    texts.AddedOrOverwritten = QStringLiteral(" Lebensmittelgruppen wurden hinzugefügt oder überschrieben.");
    texts.Added = QStringLiteral(" Lebensmittelgruppen wurden hinzugefügt.");
    return texts;
}

// Movability and name sorting are set before Refresh, so the first fill of the list already shows
// the groups sorted by name.
TFoodGroupsDlg::TFoodGroupsDlg(TData &data, QWidget *opener)
    : TRecordListDlg(data, &TData::FoodGroups, FoodGroupListTexts(), TImportKind::FoodGroups, opener)
{
    setObjectName(QStringLiteral("foodGroupsDlg"));
    List->setObjectName(QStringLiteral("lbGroups"));
    SetMovable(false);
    SetSortedByName(true);
    Refresh();
}

TFoodGroupsDlg::~TFoodGroupsDlg() = default;

void TFoodGroupsDlg::DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const
{
    const TFoodGroup *group = m_data.FoodGroups().Items(index);
    // A missing group is drawn with an empty name and a null group pointer.
    DrawFoodGroupItem(painter, rect, state, group ? group->Name() : QString(), group);
}

// A copy is added only when the source exists. EditCopy receives null when there is no source or
// when Add fails.
int TFoodGroupsDlg::DuplicateItem(int index)
{
    const TFoodGroup *source = Records().Items(index);
    TFoodGroup *copy = source ? Records().Add() : nullptr;
    if (copy)
        copy->AssignFrom(*source);
    return EditCopy(copy);
}

TFileResult TFoodGroupsDlg::LoadTakeOver(const QString &fileName, bool &outOfMemory)
{
    // Reads the other food table into the data's import lists, from which MergeTakeOver then takes
    // ImpFoodGroups.
    return m_data.LoadFoodTable(fileName, m_data.ImpFoods(), false, &outOfMemory);
}

int TFoodGroupsDlg::MergeTakeOver(bool overwrite)
{
    TFoodGroupList &groups = m_data.FoodGroups();
    const TFoodGroupList &imported = m_data.ImpFoodGroups();
    // The food list stays inside the update bracket for the whole merge; the bracket is released
    // when it leaves scope.
    TUpdateBracket<TFoodList> bracket(m_data.Foods());
    // The lambdas give MergeByName the import count, a look-up by name in the open table, an
    // overwrite that assigns the imported group onto the existing one, and an add that copies the
    // imported group and reports whether it succeeded.
    return MergeByName(
        imported.Count(), [&](int i) { return groups.FindByName(imported.Items(i)->Name()); },
        [&](int i, TFoodGroup &existing) { existing.AssignFrom(*imported.Items(i)); },
        [&](int i) { return groups.AddCopy(imported.Items(i)) != nullptr; }, overwrite);
}

void TFoodGroupsDlg::CommitModified()
{
    m_data.SetFoodsModified(true);
}
