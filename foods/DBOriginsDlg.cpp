/*
 * Fits the generic record list to origins. The list is sorted by name and cannot be moved, the
 * duplicate button stays hidden, and a takeover merges the origins read from another recipe file
 * by name. OriginListTexts sets an import caption, but it sets no duplicate, up or down hints.
 */
#include "foods/DBOriginsDlg.h"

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
    : TRecordListDlg(data, &TData::Origins, OriginListTexts(), TImportKind::Origins, opener)
{
    setObjectName(QStringLiteral("dbOriginsDlg"));
    List->setObjectName(QStringLiteral("lbOrigins"));
    // Both settings are made before Refresh fills the list.
    SetMovable(false);
    SetSortedByName(true);
    SBDuplicate->hide();
    Refresh();
}

TDBOriginsDlg::~TDBOriginsDlg() = default;

void TDBOriginsDlg::DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const
{
    const TOrigin *origin = m_data.Origins().Items(index);
    DrawOriginItem(painter, rect, state, origin ? origin->Name() : QString(), origin);
}

// The list offers no duplicating.
int TDBOriginsDlg::DuplicateItem(int)
{
    return -1;
}

TFileResult TDBOriginsDlg::LoadTakeOver(const QString &fileName, bool &outOfMemory)
{
    // Unlike the group takeover, this read passes no import option; the origins are then taken
    // from ImpOrigins.
    const TFileResult result = m_data.LoadRecipeFile(fileName, m_data.ImpRecipes(), nullptr, QString(), QString(), {});
    outOfMemory = m_data.ReadRanOutOfMemory();
    return result;
}

int TDBOriginsDlg::MergeTakeOver(bool overwrite)
{
    TOriginList &origins = m_data.Origins();
    const TOriginList &imported = m_data.ImpOrigins();
    // The recipe list holds back its change events while the origins are merged.
    TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
    return MergeByName(
        imported.Count(), [&](int i) { return origins.FindByName(imported.Items(i)->Name()); },
        [&](int i, TOrigin &existing) { existing.AssignFrom(*imported.Items(i)); },
        [&](int i) { return origins.AddCopy(*imported.Items(i)) != nullptr; }, overwrite);
}

void TDBOriginsDlg::ModeShown(bool)
{
    // Each mode switch hides the duplicate button again, whichever mode is shown.
    SBDuplicate->hide();
}
