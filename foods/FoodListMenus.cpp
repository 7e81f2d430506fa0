// The food table window's enabled states and its dynamic sub-menus.
#include "foods/FoodListDlg.h"

#include "foods/FoodTableCells.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/NameOrder.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace {

using A = TFoodListAction;

constexpr int FirstNutrientCode = 12;
constexpr int LastNutrientCode = 37;

// The field's title without its part up to the first "-": "Vitamin D", "Sulfat".
QString nutrientCaption(int code)
{
    const QString title = FieldCodeTitle(code);
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    return dash < 0 ? title : title.mid(dash + 1);
}

// Empties the sub-menu, freeing its items from the last, and its radio groups.
void clearMenu(QMenu &menu)
{
    const QList<QAction *> items = menu.actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        menu.removeAction(items[i]);
        delete items[i];
    }
    qDeleteAll(menu.findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
}

QAction *addItem(QMenu &menu, const QString &caption, int tag, const QString &hint = {})
{
    QAction *item = menu.addAction(caption);
    item->setData(tag);
    item->setStatusTip(hint);
    return item;
}

// The entries as (name, list index), in the shared name order.
template <typename List>
QList<std::pair<QString, int>> sortedNames(const List &list)
{
    QList<std::pair<QString, int>> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.append({list.Items(i)->Name(), i});
    SortByName(entries, [](const auto &entry) { return entry.first; });
    return entries;
}

QString assignHint(const char *what, const QString &caption)
{
    return QStringLiteral("Allen ausgewählten Lebensmitteln %1 \"%2\" zuweisen").arg(QString::fromUtf8(what), caption);
}

} // namespace

void TFoodListDlg::BuildDynamicMenus()
{
    for (int i = 0; i < 2; ++i) {
        buildDealerMenu(*m_dealerMenus[std::size_t(i)]);
        buildGroupMenu(*m_groupMenus[std::size_t(i)]);
        buildNutrientDeleteMenu(*m_nutrientDeleteMenus[std::size_t(i)]);
        buildSimilarMenu(*m_similarMenus[std::size_t(i)]);
        buildSortMenu(*m_sortMenus[std::size_t(i)]);
    }
}

void TFoodListDlg::rebuildGroupMenus()
{
    buildGroupMenu(*m_groupMenus[0]);
    buildGroupMenu(*m_groupMenus[1]);
}

void TFoodListDlg::buildDealerMenu(QMenu &menu)
{
    clearMenu(menu);
    auto *radio = new QActionGroup(&menu);
    const QString none = QStringLiteral("Keiner");
    radio->addAction(addItem(menu, none, -1, assignHint("den Händler", none)))->setCheckable(true);
    const QList<QImage> &logos = m_data.ILDealers();
    for (const auto &[name, index] : sortedNames(m_data.Dealers())) {
        QAction *item = addItem(menu, name, index, assignHint("den Händler", name));
        item->setCheckable(true);
        if (index < logos.size())
            item->setIcon(QIcon(QPixmap::fromImage(logos.at(index))));
        radio->addAction(item);
    }
    for (QAction *item : menu.actions())
        connect(item, &QAction::triggered, this, [this, tag = item->data().toInt()] { MItemHaendlerClick(tag); });
}

void TFoodListDlg::buildGroupMenu(QMenu &menu)
{
    clearMenu(menu);
    auto *radio = new QActionGroup(&menu);
    const QString none = QStringLiteral("Keine");
    radio->addAction(addItem(menu, none, -1, assignHint("die Gruppe", none)))->setCheckable(true);
    const int defaults = int(m_data.ILDefault().size());
    for (const auto &[name, index] : sortedNames(m_data.FoodGroups())) {
        QAction *item = addItem(menu, name, index, assignHint("die Gruppe", name));
        item->setCheckable(true);
        if (defaults + index < m_listImages.size())
            item->setIcon(QIcon(QPixmap::fromImage(m_listImages.at(defaults + index))));
        radio->addAction(item);
    }
    for (QAction *item : menu.actions())
        connect(item, &QAction::triggered, this, [this, tag = item->data().toInt()] { MItemGruppeClick(tag); });
}

void TFoodListDlg::buildNutrientDeleteMenu(QMenu &menu)
{
    clearMenu(menu);
    addItem(menu, QStringLiteral("Alle"), -1, QStringLiteral("Die Nährwerte in allen ausgewählten Lebensmitteln löschen"));
    menu.addSeparator();
    for (int code = FirstNutrientCode; code <= LastNutrientCode; ++code) {
        const QString caption = nutrientCaption(code);
        addItem(menu, caption, code,
                QStringLiteral("Den Anteil von %1 in allen ausgewählten Lebensmitteln löschen").arg(caption));
    }
    for (QAction *item : menu.actions()) {
        if (!item->isSeparator())
            connect(item, &QAction::triggered, this, [this, tag = item->data().toInt(), caption = item->text()] {
                MItemLebNaehrLoeschenClick(tag, caption);
            });
    }
}

void TFoodListDlg::buildSimilarMenu(QMenu &menu)
{
    clearMenu(menu);
    for (int code = FirstNutrientCode; code <= LastNutrientCode; ++code) {
        const QString caption = nutrientCaption(code);
        QAction *item = addItem(
            menu, caption, code,
            QStringLiteral("Alle Lebensmittel anzeigen, die einen ähnlichen Anteil von %1 enthalten").arg(caption));
        connect(item, &QAction::triggered, this, [this, code] { MItemLstAehnlicheClick(code); });
    }
}

void TFoodListDlg::buildSortMenu(QMenu &menu)
{
    clearMenu(menu);
    auto *radio = new QActionGroup(&menu);
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        QAction *item = addItem(menu, m_tree->headerData(column, Qt::Horizontal).toString(), column);
        item->setCheckable(true);
        radio->addAction(item);
        connect(item, &QAction::triggered, this, [this, column] { MItemDBSortClick(column); });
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
    updateHandOffStates();
    updateViewStates();
}

// The toolbar's first commands, the clipboard and the "Liste" menu.
void TFoodListDlg::updateEditStates()
{
    const QModelIndexList rows = SelectedNodes();
    const bool oneFood = rows.size() == 1 && SelectedKind() == std::uint8_t(TFoodNodeKind::Food);
    m_actions[A::MItemLebBearbeiten]->setEnabled(rows.size() == 1);
    m_actions[A::MItemLebLoeschen]->setEnabled(!rows.isEmpty());
    // The popup copies any selection; the toolbar and the menu one food or kind row.
    const bool copyable =
        m_popupOpen ? !rows.isEmpty() : rows.size() == 1 && m_tree->KindOf(rows.first()) != TFoodNodeKind::Group;
    m_actions[A::MItemBeaKopieren]->setEnabled(copyable);
    m_actions[A::MItemBeaAusschneiden]->setEnabled(copyable);
    // The popup always offers to paste; the command itself checks the clipboard.
    m_actions[A::MItemBeaEinfuegen]->setEnabled(m_popupOpen || m_canPaste);

    m_actions[A::MItemLstGruppiertAnzeigen]->setChecked(CBGroupedList->isChecked());
    // The settings dialog registers its slot at start, after this window may exist.
    m_actions[A::MItemLstSpalten]->setEnabled(bool(WindowSlots().Main.ShowSettingsDialog));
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
    const TFood *focused = GetFocusedFood();
    m_actions[A::MItemLebHaendlerBearbeiten]->setVisible(focused && focused->Dealer());
    // The popup offers the batch edits only on food rows.
    updateBatchStates(m_popupOpen ? deletable && isFood : deletable);
}

void TFoodListDlg::MItemLstSortierenClick(QMenu &menu)
{
    const int column = SortColumn();
    for (QAction *item : menu.actions())
        item->setChecked(item->data().toInt() == column);
}
