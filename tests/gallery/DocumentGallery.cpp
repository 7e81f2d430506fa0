/*
 * Opens the document export dialog of a given kind on the sample recipes, meal plan and shopping
 * list, and also the print options with a single fixed printer. A dialog subclass stands in for
 * what the plan and shopping-list windows would supply. It owns a plan tree and painter and, for
 * shopping lists, an unshown list window whose text feeds the plan slot. Its destructor clears
 * that slot and the plan source, and the entry's second callback resets UnitsLoaded.
 */
#include "DocumentGallery.h"
#include "ControlLookup.h"
#include "RecipeEditorGallery.h"
#include "TestSlots.h"

#include "controls/QZDateEdit.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/RecipeList.h"
#include "plans/ExportDocDlg.h"
#include "plans/MenuPainter.h"
#include "plans/MenuTree.h"
#include "plans/PrintDlg.h"
#include "plans/ShoppingListDlg.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/slots/PlanSlots.h"

#include <QCheckBox>

#include <cmath>

namespace {

// The dialog with what the meal-plan and shopping-list windows would lend it:
// the plan's tree and painter, and the list's text from an unshown list window.
class GalleryDocumentDlg : public TExportDocDlg {
public:
    GalleryDocumentDlg(TData &data, TDocKind kind)
        : TExportDocDlg(data, kind, nullptr)
        , m_painter(data.MenuList())
    {
        m_tree.Fill(data.MenuList(), QString());
        // The plan source points at members of this object. The destructor resets it before those
        // members are destroyed.
        Builder().Plan = TPlanSource{.Tree = &m_tree, .Painter = &m_painter, .Style = TMenuPaintStyle(),
                                     .TreeWidth = 420};
        if (kind == TDocKind::ShoppingList) {
            m_list = std::make_unique<TShoppingListDlg>(data);
            m_list->FillList(data.ShoppingList());
            // The lambda captures the raw list pointer. It stays valid because the destructor
            // clears this slot before m_list is destroyed.
            TestSlots().Fill(PlanSlots().ShoppingListText, [list = m_list.get()](QStringList &lines, bool marked, bool prices) {
                // Cleared first, so the lines hold only the list window's text and nothing the
                // caller passed in.
                lines.clear();
                list->GetListText(lines, marked, prices);
            });
        }
    }
    ~GalleryDocumentDlg() override
    {
        PlanSlots().ShoppingListText = nullptr;
        Builder().Plan = TPlanSource();
    }

private:
    TMenuTreeModel m_tree;
    TMenuPainter m_painter;
    std::unique_ptr<TShoppingListDlg> m_list;
};

std::unique_ptr<QWidget> openDocument(TGalleryContext &context, TDocKind kind)
{
    TData &data = context.Data;
    (void)OpenSampleRecipes(context);
    (void)data.MenuList().LoadFromFile(context.SampleFile(QStringLiteral("men")));
    data.SetMenuListFileName(context.SampleFile(QStringLiteral("men")));
    (void)data.ShoppingList().LoadFromFile(context.SampleFile(QStringLiteral("shp")));
    // Stays set while the dialog is open and is reset by the entry's second callback.
    UnitsLoaded = true;
    auto dialog = std::make_unique<GalleryDocumentDlg>(data, kind);
    // The recipe with the most ingredients shows the most of a recipe document.
    TRecipe *fullest = nullptr;
    for (int index = 0; index < data.Recipes().Count(); ++index) {
        TRecipe *recipe = data.Recipes().Items(index);
        // The comparison is strictly greater, so among recipes with equal counts the earliest is
        // kept. With no recipes, fullest stays null.
        if (!fullest || recipe->IngredientCount() > fullest->IngredientCount())
            fullest = recipe;
    }
    if (kind == TDocKind::Recipe)
        dialog->Builder().Recipe = fullest;
    if (kind == TDocKind::WeekRtf) {
        const double first = data.MenuList().FirstDate();
        // Dates are day counts from 30 December 1899, and qint64 drops any fraction. For example,
        // if the first plan day is a Thursday, dayOfWeek gives 4 and three days are subtracted to
        // reach that week's Monday.
        const QDate monday = QDate(1899, 12, 30).addDays(qint64(first));
        ControlNamed<TQZDateEdit>(*dialog, "deWeekStartDate").SetDate(first - (monday.dayOfWeek() - 1));
    }
    return dialog;
}

} // namespace

TGalleryWindow DocumentDialogGallery(TDocKind kind, const QString &name)
{
    return {name, QSize(760, 600), [kind](TGalleryContext &context) { return openDocument(context, kind); },
            [](QWidget &) {
                UnitsLoaded = false;
                return true;
            }};
}

TGalleryWindow PrintOptionsGallery()
{
    return {QStringLiteral("PrintDlg"), QSize(), [](TGalleryContext &) -> std::unique_ptr<QWidget> {
                // Installed only while the dialog is constructed, then removed so no later window
                // sees this printer list.
                SetPrinterListSource([] { return QStringList{QStringLiteral("Küchendrucker")}; });
                auto dialog = std::make_unique<TPrintDlg>(nullptr);
                SetPrinterListSource({});
                // Both boxes are shown explicitly so the gallery image includes them.
                ControlNamed<QCheckBox>(*dialog, "cbExcludeImage").setVisible(true);
                ControlNamed<QCheckBox>(*dialog, "cbSetLastUsed").setVisible(true);
                return dialog;
            }};
}
