// The food table window's enabled states and its dynamic sub-menus.
#include "foods/FoodListDlg.h"

#include "foods/FoodBatchCommands.h"
#include "foods/FoodHandOffCommands.h"
#include "foods/FoodMenuItems.h"
#include "foods/FoodTableCells.h"
#include "foods/FoodTreeView.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>

namespace {

using A = TFoodListAction;

} // namespace

void TFoodListDlg::BuildDynamicMenus()
{
    m_batch->BuildDynamicMenus();
    for (std::size_t i = 0; i < 2; ++i) {
        buildSimilarMenu(*m_similarMenus[i]);
        buildSortMenu(*m_sortMenus[i]);
    }
}

void TFoodListDlg::buildSimilarMenu(QMenu &menu)
{
    ClearFoodMenu(menu);
    for (int code = FirstNutrientMenuCode; code <= LastNutrientMenuCode; ++code) {
        const QString caption = NutrientMenuCaption(code);
        QAction *item = AddFoodMenuItem(
            menu, caption, code,
            QStringLiteral("Alle Lebensmittel anzeigen, die einen ähnlichen Anteil von %1 enthalten").arg(caption));
        ConnectActionCommand(item, this, [this, code] { MItemLstAehnlicheClick(code); });
    }
}

void TFoodListDlg::buildSortMenu(QMenu &menu)
{
    ClearFoodMenu(menu);
    auto *radio = new QActionGroup(&menu);
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        QAction *item = AddFoodMenuItem(menu, m_tree->headerData(column, Qt::Horizontal).toString(), column);
        item->setCheckable(true);
        radio->addAction(item);
        ConnectActionCommand(item, this, [this, column] { MItemDBSortClick(column); });
    }
}

void TFoodListDlg::SetPasteEnabled(bool enabled)
{
    m_canPaste = enabled;
    UpdateActions();
}

void TFoodListDlg::UpdateActions()
{
    updateEditStates();
    updateFoodMenuStates();
    m_handOffs->UpdateStates();
    updateWebAndViewStates();
}

// The toolbar's first commands, the clipboard and the "Liste" menu.
void TFoodListDlg::updateEditStates()
{
    const QModelIndexList rows = SelectedNodes();
    const bool oneFood = rows.size() == 1 && SelectedKind() == std::uint8_t(TFoodNodeKind::Food);
    for (const A edit : {A::MItemLebBearbeiten, A::MItemListeBearbeiten})
        m_actions[edit]->setEnabled(rows.size() == 1);
    m_actions[A::MItemLebLoeschen]->setEnabled(!rows.isEmpty());
    // The toolbar and the menu copy one food or kind row; the popup any selection.
    const bool copyable = rows.size() == 1 && m_tree->KindOf(rows.first()) != TFoodNodeKind::Group;
    m_actions[A::MItemBeaKopieren]->setEnabled(copyable);
    m_actions[A::MItemBeaAusschneiden]->setEnabled(copyable);
    m_actions[A::MItemListeKopieren]->setEnabled(!rows.isEmpty());
    m_actions[A::MItemListeAusschneiden]->setEnabled(!rows.isEmpty());
    m_actions[A::MItemBeaEinfuegen]->setEnabled(m_canPaste);
    // The popup always offers to paste; the command itself checks the clipboard.
    m_actions[A::MItemListeEinfuegen]->setEnabled(true);

    m_actions[A::MItemLstGruppiertAnzeigen]->setChecked(CBGroupedList->isChecked());
    // The settings dialog registers its slot at start, after this window may exist.
    m_actions[A::MItemLstSpalten]->setEnabled(bool(MainWindowSlots().ShowSettingsDialog));
    m_actions[A::MItemLstFilterZuruecksetzen]->setEnabled(m_data.Foods().Filter().Active());
    for (QMenu *menu : m_similarMenus)
        menu->setEnabled(oneFood);
    m_exportMenus[0]->setEnabled(m_tree->rowCount() > 0);
    m_exportMenus[1]->setEnabled(!rows.isEmpty() && SelectedKind() == std::uint8_t(TFoodNodeKind::Food));
    m_actions[A::MItemLstExpAusgewaehlte]->setEnabled(CountSelectedOfKind(TFoodNodeKind::Food) > 0);
}

void TFoodListDlg::updateFoodMenuStates()
{
    const QModelIndexList rows = SelectedNodes();
    const std::uint8_t kind = SelectedKind();
    const bool isFood = kind == std::uint8_t(TFoodNodeKind::Food);
    const bool deletable = !rows.isEmpty();
    m_actions[A::MItemLebDuplizieren]->setEnabled(rows.size() == 1 && isFood);
    m_actions[A::MItemLebGattungLoeschen]->setVisible(deletable && kind == std::uint8_t(TFoodNodeKind::Kind));
    m_actions[A::MItemLebGruppeLoeschen]->setVisible(deletable && kind == std::uint8_t(TFoodNodeKind::Group));
    // The popup offers the batch edits only on food rows; its rule is the
    // narrower, so an entry clicked in it is still enabled once it closed.
    m_batch->UpdateStates(m_popupOpen ? deletable && isFood : deletable);
}

void TFoodListDlg::MItemLstSortierenClick(QMenu &menu)
{
    const int column = SortColumn();
    for (QAction *item : menu.actions())
        item->setChecked(item->data().toInt() == column);
}
