#include "foods/DBOriginsDlg.h"

#include "foods/DBOriginDlg.h"
#include "foods/ImportDlg.h"
#include "model/DataList.h"
#include "model/Origin.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QListWidget>
#include <QToolButton>

TMasterDataTexts OriginListTexts()
{
    TMasterDataTexts texts;
    texts.Name = QStringLiteral("DBOrigins");
    texts.PlacementSection = QStringLiteral("DBOriginsDlg");
    texts.EditCaption = QStringLiteral("Länder/Regionen bearbeiten");
    texts.ListHint = QStringLiteral("Verfügbare Länder und Regionen in der aktuellen Datenbank");
    texts.AddHint = QStringLiteral("Ein neues Land zur Datenbank hinzufügen");
    texts.DeleteHint = QStringLiteral("Die markierten Länder aus der Datenbank löschen");
    texts.EditHint = QStringLiteral("Das markierte Land bearbeiten");
    texts.ImportHint = QStringLiteral("Länder/Regionen aus einer anderen Rezeptdatenbank übernehmen");
    texts.ImportCaption = QStringLiteral("Ü&bernehmen..");
    texts.ClearHint = QStringLiteral("Alle Länder aus der Datenbank löschen");
    texts.DeleteSelectedQuestion = QStringLiteral("Möchten Sie wirklich alle markierten Länder/Regionen löschen?");
    texts.DeleteAllQuestion = QStringLiteral("Möchten Sie wirklich alle Länder/Regionen löschen?");
    texts.NoneTakenOver = QStringLiteral("Es wurden keine Länder/Regionen übernommen.");
    texts.AddedOrOverwritten = QStringLiteral(" Länder/Regionen wurden hinzugefügt oder überschrieben.");
    texts.Added = QStringLiteral(" Länder/Regionen wurden hinzugefügt.");
    return texts;
}

TDBOriginsDlg::TDBOriginsDlg(TData &data, QWidget *opener)
    : TMasterDataListDlg(OriginListTexts(), TImportKind::Origins, opener)
    , m_data(data)
{
    setObjectName(QStringLiteral("dbOriginsDlg"));
    List->setObjectName(QStringLiteral("lbOrigins"));
    SetMovable(false);
    SetSortedByName(true);
    SBDuplicate->hide();
    Refresh();
}

TDBOriginsDlg::~TDBOriginsDlg() = default;

int TDBOriginsDlg::ItemCount() const
{
    return m_data.Origins().Count();
}

QString TDBOriginsDlg::ItemName(int index) const
{
    const TOrigin *origin = m_data.Origins().Items(index);
    return origin ? origin->Name() : QString();
}

void TDBOriginsDlg::DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const
{
    const TOrigin *origin = m_data.Origins().Items(index);
    DrawOriginItem(painter, rect, state, origin ? origin->Name() : QString(), origin);
}

bool TDBOriginsDlg::CanAddItem() const
{
    return m_data.Origins().Count() < TOriginList::MaxCount;
}

int TDBOriginsDlg::AddItem()
{
    TDBOriginDlg editor(m_data, this);
    if (editor.exec() != QDialog::Accepted)
        return -1;
    TOrigin *origin = m_data.Origins().Add();
    if (!origin)
        return -1;
    editor.WriteToOrigin(*origin);
    return m_data.Origins().IndexOf(origin);
}

bool TDBOriginsDlg::EditItem(int index)
{
    TOrigin *origin = m_data.Origins().Items(index);
    if (!origin)
        return false;
    TDBOriginDlg editor(m_data, this);
    editor.FillFromOrigin(*origin);
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.WriteToOrigin(*origin);
    return true;
}

// The list offers no duplicating.
int TDBOriginsDlg::DuplicateItem(int)
{
    return -1;
}

void TDBOriginsDlg::DeleteItem(int index)
{
    if (TOrigin *origin = m_data.Origins().Items(index))
        origin->Delete();
}

void TDBOriginsDlg::ClearItems()
{
    m_data.Origins().Clear();
}

TFileResult TDBOriginsDlg::LoadTakeOver(const QString &fileName)
{
    return m_data.LoadRecipeFile(fileName, m_data.ImpRecipes(), nullptr, QString(), QString(), {});
}

int TDBOriginsDlg::MergeTakeOver(bool overwrite)
{
    TOriginList &origins = m_data.Origins();
    const TOriginList &imported = m_data.ImpOrigins();
    TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
    return MergeByName(
        imported.Count(), [&](int i) { return origins.FindByName(imported.Items(i)->Name()); },
        [&](int i, TOrigin &existing) { existing.AssignFrom(*imported.Items(i)); },
        [&](int i) { return origins.AddCopy(*imported.Items(i)) != nullptr; }, overwrite);
}

void TDBOriginsDlg::ModeShown(bool)
{
    SBDuplicate->hide();
}
