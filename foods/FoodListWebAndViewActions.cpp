// The actions of the take-over, the web, the view switches and the table
// maintenance, and their states by the selection, the slots and the settings.
#include "foods/FoodListDlg.h"

#include "controls/HelpRouter.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using A = TFoodListAction;

} // namespace

void TFoodListDlg::createWebAndViewActions()
{
    const auto make = [this](A id, const TActionLook &look, auto command) { return makeAction(id, look, command); };
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    using W = TFoodListDlg;
    make(A::MItemLebNachschlagen, {text("Im Lexikon nachschlagen"), {}, Qt::Key_F1},
         &W::MItemLebNachschlagenClick);
    make(A::MItemLebImportieren,
         {text("Importieren.."), {}, QKeySequence(Qt::CTRL | Qt::Key_I)},
         &W::MItemLebImportierenClick);
    const std::array<TActionLook, 4> sites{{
        {text("Nährwert-Datenbank"), text("Die Nährwert-Datenbank im Web-Browser öffnen")},
        {text("Online-Supermarkt"), text("Den Online-Supermarkt im Web-Browser öffnen")},
        {text("Online-Frischemarkt"),
         text("Den Online-Frischemarkt im Web-Browser öffnen")},
        {text("Preisvergleich"),
         text("Die Preisvergleichs-Seite im Web-Browser öffnen")},
    }};
    for (int site = 0; site < 4; ++site)
        make(A(int(A::MItemLebOnlineNaehrwerte) + site), sites[std::size_t(site)], [this, site] { OpenOnlineSite(site); });

    make(A::MItemAnsBrnJoule, {text("Joule (kJ)")}, [this] { MItemAnsBrnJouleClick(0); })
        ->setCheckable(true);
    make(A::MItemAnsBrnKalorien, {text("Kalorien (kCal)")}, [this] { MItemAnsBrnJouleClick(1); })
        ->setCheckable(true);
    make(A::MItemAnsEinheitenKuerzel, {text("Maßeinheiten-Kürzel")},
         &W::MItemAnsEinheitenKuerzelClick)
        ->setCheckable(true);
}

void TFoodListDlg::updateWebAndViewStates()
{
    const QModelIndexList rows = SelectedNodes();
    m_actions[A::MItemLebNachschlagen]->setEnabled(rows.size() == 1 && SelectedKind() == std::uint8_t(TFoodNodeKind::Food));
    m_actions[A::MItemTabGruppen]->setEnabled(bool(FoodSlots().EditFoodGroups));
    m_actions[A::MItemTabHaendler]->setEnabled(bool(FoodSlots().EditDealers));
    m_actions[A::MItemTabEigenschaften]->setEnabled(bool(MainWindowSlots().ShowFoodFileInfo));
    m_actions[A::MItemHlfHilfe]->setVisible(HelpAvailable());
    // Without the help pages the menu bar shows no empty "Hilfe".
    if (auto *help = menuBar()->findChild<QMenu *>(QStringLiteral("menuHelp"), Qt::FindDirectChildrenOnly))
        help->menuAction()->setVisible(HelpAvailable());
    QAction *shortNames = m_actions[A::MItemAnsEinheitenKuerzel];
    shortNames->setEnabled(ScaleUnitsLoaded);
    shortNames->setChecked(ScaleUnitsLoaded && Settings.ShowShortUnitNames);
    m_actions[A::MItemAnsBrnJoule]->setChecked(Settings.CaloricScale == 0);
    m_actions[A::MItemAnsBrnKalorien]->setChecked(Settings.CaloricScale == 1);
}

void TFoodListDlg::MItemAnsBrnJouleClick(int tag)
{
    m_data.SetEnergyUnit(tag == 1 ? TCaloricScale::csCalories : TCaloricScale::csJoule);
    RepaintFoodTree();
}

void TFoodListDlg::MItemAnsEinheitenKuerzelClick()
{
    m_data.SetShortUnitNames(!Settings.ShowShortUnitNames);
    RepaintFoodTree();
}
