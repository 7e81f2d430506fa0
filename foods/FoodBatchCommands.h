#pragma once

#include "controls/ActionMaker.h"

#include <QObject>

#include <array>
#include <cstddef>
#include <vector>

class QMenu;
class TData;
class TFood;
class TFoodListDlg;
class TFoodTreeModel;

// The food table's edits of one field of all marked foods (group, kind, maker,
// brand, dealer, price, consistency, energy, nutrients, properties, allergens,
// stock), with their entries in the "Lebensmittel" menu and the popup.
class TFoodBatchCommands : public QObject {
public:
    enum class Id {
        MItemLebGattung,
        MItemLebHersteller,
        MItemLebMarke,
        MItemLebHaendlerBearbeiten,
        MItemLebPreis,
        MItemLebKonUnbekannt,
        MItemLebKonGasfoermig,
        MItemLebKonFluessig,
        MItemLebKonFest,
        MItemLebBrennwertBearbeiten,
        MItemLebBrennwertVorhanden,
        MItemLebNaehrAnzeigen,
        MItemLebEigenschaften,
        MItemLebAllergene,
        MItemLebVorVerwalten,
        MItemLebVorMenge,
        Count
    };
    // The two menus that offer the edits.
    enum class Place { MainMenu, Popup };

    TFoodBatchCommands(TFoodListDlg &window, TData &data);

    [[nodiscard]] QAction *Action(Id id) const { return m_actions[id]; }
    // Adds the entries from "Gruppe" to "Vorrat"; the sub-menus' object names start with the prefix.
    void AddEntries(QMenu &menu, Place place, const char *prefix);
    // The group, dealer and nutrient-delete sub-menus from the data.
    void BuildDynamicMenus();
    void RebuildGroupMenus();
    // The entries are enabled together; their ticks show what the marked foods have in common.
    void UpdateStates(bool enabled);

    void MItemGruppeClick(int groupIndex);
    void MItemHaendlerClick(int dealerIndex);
    // -1 clears all nutrient values, a field code only that value; caption names it in the question.
    void MItemLebNaehrLoeschenClick(int fieldCode, const QString &caption);
    void MItemLebGattungClick();
    void MItemLebHerstellerClick();
    void MItemLebMarkeClick();
    // The consistency by its number, 0 "unbekannt" to 3 "fest".
    void MItemLebKonUnbekanntClick(int character);
    void MItemLebPreisClick();
    void MItemLebBrennwertBearbeitenClick();
    // Runs after the item's check mark was toggled.
    void MItemLebBrennwertVorhandenClick();
    void MItemLebNaehrAnzeigenClick();
    void MItemLebEigenschaftenClick();
    void MItemLebAllergeneClick();
    // Runs after the item's check mark was toggled.
    void MItemLebVorVerwaltenClick();
    void MItemLebVorMengeClick();
    void MItemLebHaendlerBearbeitenClick();

private:
    // Ticks the focused food's group or dealer when the sub-menu opens.
    void MItemLebGruppeClick(QMenu &menu);
    void MItemLebHaendlerClick(QMenu &menu);
    void buildDealerMenu(QMenu &menu);
    void buildGroupMenu(QMenu &menu);
    void buildNutrientDeleteMenu(QMenu &menu);
    void askTextOfMarkedFoods(int fieldCode, const QString &title, const QString &label);
    [[nodiscard]] std::vector<TFood *> markedFoods() const;

    TFoodListDlg &m_window;
    TData &m_data;
    TFoodTreeModel &m_tree;
    TActionTable<Id> m_actions;
    std::array<QMenu *, 2> m_groupMenus{};
    std::array<QMenu *, 2> m_dealerMenus{};
    std::array<QMenu *, 2> m_nutrientDeleteMenus{};
    // "Konsistenz", "Brennwert", "Nährwerte" and "Vorrat" of each place.
    std::array<std::array<QMenu *, 4>, 2> m_subMenus{};
};
