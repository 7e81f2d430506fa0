#include "foods/FoodGroupsDlg.h"

#include "foods/FoodGroupDlg.h"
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

TFoodGroupsDlg::TFoodGroupsDlg(TData &data, QWidget *opener)
    : TMasterDataListDlg(FoodGroupListTexts(), TImportKind::FoodGroups, opener)
    , m_data(data)
{
    setObjectName(QStringLiteral("foodGroupsDlg"));
    List->setObjectName(QStringLiteral("lbGroups"));
    SetMovable(false);
    SetSortedByName(true);
    Refresh();
}

TFoodGroupsDlg::~TFoodGroupsDlg() = default;

int TFoodGroupsDlg::ItemCount() const
{
    return m_data.FoodGroups().Count();
}

QString TFoodGroupsDlg::ItemName(int index) const
{
    const TFoodGroup *group = m_data.FoodGroups().Items(index);
    return group ? group->Name() : QString();
}

void TFoodGroupsDlg::DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const
{
    const TFoodGroup *group = m_data.FoodGroups().Items(index);
    DrawFoodGroupItem(painter, rect, state, group ? group->Name() : QString(), group);
}

bool TFoodGroupsDlg::CanAddItem() const
{
    return m_data.FoodGroups().Count() < TFoodGroupList::MaxCount;
}

int TFoodGroupsDlg::AddItem()
{
    TFoodGroupDlg editor(m_data, this);
    if (editor.exec() != QDialog::Accepted)
        return -1;
    TFoodGroup *group = m_data.FoodGroups().Add();
    if (!group)
        return -1;
    editor.WriteToGroup(*group);
    return m_data.FoodGroups().IndexOf(group);
}

bool TFoodGroupsDlg::EditItem(int index)
{
    TFoodGroup *group = m_data.FoodGroups().Items(index);
    if (!group)
        return false;
    TFoodGroupDlg editor(m_data, this);
    editor.FillFromGroup(*group);
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.WriteToGroup(*group);
    return true;
}

int TFoodGroupsDlg::DuplicateItem(int index)
{
    TFoodGroupList &groups = m_data.FoodGroups();
    const TFoodGroup *source = groups.Items(index);
    TFoodGroup *copy = source ? groups.Add() : nullptr;
    if (!copy)
        return -1;
    copy->AssignFrom(*source);
    TFoodGroupDlg editor(m_data, this);
    editor.FillFromGroup(*copy);
    if (editor.exec() != QDialog::Accepted)
        return -1;
    editor.WriteToGroup(*copy);
    return groups.IndexOf(copy);
}

void TFoodGroupsDlg::DeleteItem(int index)
{
    m_data.FoodGroups().Delete(index);
}

void TFoodGroupsDlg::ClearItems()
{
    m_data.FoodGroups().Clear();
}

TFileResult TFoodGroupsDlg::LoadTakeOver(const QString &fileName)
{
    return m_data.LoadFoodTable(fileName, m_data.ImpFoods(), false);
}

int TFoodGroupsDlg::MergeTakeOver(bool overwrite)
{
    TFoodGroupList &groups = m_data.FoodGroups();
    const TFoodGroupList &imported = m_data.ImpFoodGroups();
    TUpdateBracket<TFoodList> bracket(m_data.Foods());
    const int count = MergeByName(
        imported.Count(), [&](int i) { return groups.FindByName(imported.Items(i)->Name()); },
        [&](int i, TFoodGroup &existing) { existing.AssignFrom(*imported.Items(i)); },
        [&](int i) { return groups.AddCopy(imported.Items(i)) != nullptr; }, overwrite);
    // An overwritten group tells no food list, yet the food table stores it.
    if (count > 0)
        m_data.SetFoodsModified(true);
    return count;
}

void TFoodGroupsDlg::CommitModified()
{
    m_data.SetFoodsModified(true);
}
