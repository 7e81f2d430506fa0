#include "RecipeListsFixture.h"
#include "TestSlots.h"

#include "tests/store/RecordingWindows.h"

#include "controls/DropdownCheckList.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/FieldCodes.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

struct RecipeViewCommands : RecipeListsFixture {
    void OpenQuietly()
    {
        Open();
        QApplication::processEvents();
        prompts.Clear();
    }
    [[nodiscard]] static int Bottom(const QWidget *widget) { return widget->y() + widget->height(); }
    [[nodiscard]] QStringList Items(const QComboBox &combo) const
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }
};

TEST_F(RecipeViewCommands, DescriptionToggleSizesThePanelsAndLegendTheTree)
{
    OpenQuietly();
    editor->resize(1000, 800);
    QApplication::processEvents();
    ASSERT_TRUE(editor->SBShowRecDescription->isChecked());
    EXPECT_EQ(editor->PanelRecDescription->height(), Bottom(editor->EditComment) + 6);
    EXPECT_FALSE(editor->PanelImage->isHidden());

    QList<int> sizes = editor->SplitterMain->sizes();
    const int steps = sizes[2] + 40;
    sizes[1] -= 40;
    sizes[2] = steps;
    editor->SplitterMain->setSizes(sizes);
    // Hiding shows the name alone; showing again remembers the steps' height
    // for the next hiding.
    editor->SBShowRecDescription->trigger();
    EXPECT_EQ(editor->PanelRecDescription->height(), Bottom(editor->EditName) + 6);
    EXPECT_TRUE(editor->PanelImage->isHidden());
    EXPECT_TRUE(editor->EditComment->isHidden());
    const int remembered = editor->SplitterMain->sizes()[2];
    editor->SBShowRecDescription->trigger();
    EXPECT_EQ(editor->PanelRecDescription->height(), Bottom(editor->EditComment) + 6);
    sizes = editor->SplitterMain->sizes();
    sizes[1] += 30;
    sizes[2] -= 30;
    editor->SplitterMain->setSizes(sizes);
    editor->SBShowRecDescription->trigger();
    // The splitter may move its handle by a few pixels to fit its panes.
    EXPECT_NEAR(editor->SplitterMain->sizes()[2], remembered, 8);
    EXPECT_GE(editor->PanelRecIngredients->height(), 100);
    EXPECT_FALSE(editor->SBShowRecDescription->isChecked());

    // The legend takes its width from the tree.
    editor->LBIngrLegend->hide();
    editor->PanelRecIngredients->layout()->activate();
    const int wide = editor->VTIngredients->width();
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_FALSE(editor->MItemAnsLegende->isChecked());
    editor->MItemAnsLegende->trigger();
    EXPECT_LE(editor->VTIngredients->width(), wide - editor->LBIngrLegend->width());
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_TRUE(editor->MItemAnsLegende->isChecked());
    editor->MItemLegAusblenden->trigger();
    editor->PanelRecIngredients->layout()->activate();
    EXPECT_EQ(editor->VTIngredients->width(), wide);

    // The hints take their height from the tree.
    const int tall = editor->VTIngredients->height();
    const bool hintsShown = !editor->PanelIngrHints->isHidden();
    editor->MItemAnsHinweise->trigger();
    EXPECT_EQ(editor->PanelIngrHints->isHidden(), hintsShown);
    EXPECT_EQ(editor->VTIngredients->height() > tall, hintsShown);
}

TEST_F(RecipeViewCommands, UnitAbbreviationsRebuildTheRowsUnchanged)
{
    Settings.ShowShortUnitNames = false;
    AddRow(QStringLiteral("Mehl"), 2, QStringLiteral("Esslöffel"), QStringLiteral("Teig"));
    AddRow(QStringLiteral("Milch"), 250, QStringLiteral("Milliliter"));
    AddRow(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    OpenQuietly();
    const QString before = TreeLayout(Ingredients());
    EXPECT_EQ(Row(QStringLiteral("Mehl")).siblingAtColumn(Rows::ColUnit).data().toString(), QStringLiteral("Esslöffel"));
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    ASSERT_TRUE(editor->MItemAnsMasseinheitenKuerzel->isEnabled());
    EXPECT_FALSE(editor->MItemAnsMasseinheitenKuerzel->isChecked());
    editor->MItemAnsMasseinheitenKuerzel->trigger();
    EXPECT_TRUE(Settings.ShowShortUnitNames);
    EXPECT_EQ(TreeLayout(Ingredients()), before);
    EXPECT_EQ(Row(QStringLiteral("Mehl")).siblingAtColumn(Rows::ColUnit).data().toString(), QStringLiteral("EL"));
    EXPECT_EQ(Row(QStringLiteral("Zucker")).siblingAtColumn(Rows::ColUnit).data().toString(), QStringLiteral("g"));
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Mehl")))->Values[Rows::ValAmount], 2.0);
    EXPECT_FALSE(editor->Modified());
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_TRUE(editor->MItemAnsMasseinheitenKuerzel->isChecked());
}

TEST_F(RecipeViewCommands, PortionMenuOffersAmountsOnlyForOtherPortions)
{
    recipe->SetPortions(4);
    OpenQuietly();
    ASSERT_TRUE(editor->SBCalcNumPortions);
    EXPECT_EQ(editor->SBCalcNumPortions->menu(), editor->MenuMenuPart);
    const struct {
        int portions;
        bool enabled;
    } cases[] = {{6, true}, {4, false}, {1, true}};
    for (const auto &c : cases) {
        editor->SENumPortions->setValue(c.portions);
        Q_EMIT editor->MenuMenuPart->aboutToShow();
        EXPECT_EQ(editor->MItemPortMengen->isEnabled(), c.enabled) << c.portions;
        EXPECT_EQ(editor->MItemPortMengen->text(), QStringLiteral("Mengen für %1 Portionen").arg(c.portions));
        EXPECT_EQ(editor->MItemPortMengen->statusTip(),
                  QStringLiteral("Mengen der Zutaten für %1 Portionen berechnen").arg(c.portions));
    }
    // Portions from the weight need a type with portion sizes.
    editor->CLTypes->UncheckAll();
    Q_EMIT editor->MenuMenuPart->aboutToShow();
    EXPECT_FALSE(editor->MItemPortAusGewicht->menuAction()->isEnabled());
    editor->CLTypes->SetChecked(0, true);
    Q_EMIT editor->MenuMenuPart->aboutToShow();
    EXPECT_TRUE(editor->MItemPortAusGewicht->menuAction()->isEnabled());
    EXPECT_FALSE(editor->MItemPortAusGewicht->actions().isEmpty());
}

TEST_F(RecipeViewCommands, KindGroupListsItsKindsAndKeepsTheTypedKind)
{
    TRecipe *cream = data.Recipes().Add();
    cream->SetName(QStringLiteral("Tomatensuppe"));
    cream->AddGroup(soups);
    cream->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Cremesuppe"));
    editor = OpenEditor(soup);
    QApplication::processEvents();
    EXPECT_EQ(Items(*editor->ComboKindGroup), QStringList({QStringLiteral("Schnell"), QStringLiteral("Suppen")}));
    EXPECT_EQ(editor->ComboKind->currentText(), QStringLiteral("Eintopf"));
    editor->ComboKindGroup->setCurrentIndex(1);
    EXPECT_EQ(editor->ComboKind->currentText(), QStringLiteral("Hülsenfrüchte"));
    const QStringList kinds = Items(*editor->ComboKind);
    EXPECT_TRUE(kinds.contains(QStringLiteral("Hülsenfrüchte")));
    EXPECT_TRUE(kinds.contains(QStringLiteral("Cremesuppe")));
    EXPECT_FALSE(kinds.contains(QStringLiteral("Eintopf")));

    editor->ComboKind->setEditText(QStringLiteral("Brühe"));
    EXPECT_TRUE(editor->Modified());
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    QStringList lines;
    stored.GetGroupKinds(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Suppen;Brühe")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Schnell;Eintopf")));
}

TEST_F(RecipeViewCommands, EnterInTheGroupBoxSavesEscapeDiscards)
{
    OpenQuietly();
    QTest::keyClick(editor->ComboGroup, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    editor->EditName->setText(QStringLiteral("Marmorkuchen"));
    editor->EditNameChange();
    QTest::keyClick(editor->ComboGroup, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), int(QDialog::Accepted));
    EXPECT_EQ(editor->Recipe().Name(), QStringLiteral("Marmorkuchen"));

    OpenQuietly();
    QTest::keyClick(editor->ComboGroup, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), int(QDialog::Rejected));
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(RecipeViewCommands, OriginsAndPersonsAreRefilledAfterTheirDialogs)
{
    std::function<void()> changeOrigins;
    TestSlots().Fill(WindowSlots().Foods.EditOrigins, [&] { changeOrigins(); });
    TestSlots().Fill(WindowSlots().Diet.EditPersons, [&](QWidget *) {
        data.PersonList().Add()->SetName(QStringLiteral("Dora"));
        return true;
    });
    editor = OpenEditor(soup);
    QApplication::processEvents();
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_TRUE(editor->MItemAnsLaender->isEnabled());
    EXPECT_TRUE(editor->MItemAnsPersonen->isEnabled());
    ASSERT_EQ(editor->ComboOrigin->currentText(), QStringLiteral("Italien"));

    changeOrigins = [this] { data.Origins().Add()->SetName(QStringLiteral("Spanien")); };
    editor->MItemAnsLaender->trigger();
    EXPECT_EQ(Items(*editor->ComboOrigin), QStringList({QStringLiteral("Kein"), QStringLiteral("Frankreich"),
                                                        QStringLiteral("Italien"), QStringLiteral("Spanien")}));
    EXPECT_EQ(editor->ComboOrigin->currentText(), QStringLiteral("Italien"));
    changeOrigins = [this] { italy->SetName(QStringLiteral("Italia")); };
    EXPECT_TRUE(editor->findChild<QWidget *>(QStringLiteral("sbEditOrigins")));
    editor->MItemAnsLaender->trigger();
    EXPECT_EQ(editor->ComboOrigin->currentIndex(), 0);

    editor->MItemAnsPersonen->trigger();
    EXPECT_TRUE(editor->CLPersons->Items().contains(QStringLiteral("Dora")));
    QStringList checked = editor->CLPersons->GetCheckedText().split(QStringLiteral(", "));
    checked.sort();
    EXPECT_EQ(checked, QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));

    WindowSlots().Foods.EditOrigins = nullptr;
    WindowSlots().Diet.EditPersons = nullptr;
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_FALSE(editor->MItemAnsLaender->isEnabled());
    EXPECT_FALSE(editor->MItemAnsPersonen->isEnabled());
}

TEST_F(RecipeViewCommands, FoodTableAndShoppingListOpenThroughTheirSlots)
{
    OpenQuietly();
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_FALSE(editor->MItemAnsLebensmitteltabelle->isChecked());
    EXPECT_EQ(editor->MItemAnsLebensmitteltabelle->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
    EXPECT_EQ(editor->MItemAnsEinkaufsliste->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
    editor->MItemAnsLebensmitteltabelle->trigger();
    editor->MItemAnsEinkaufsliste->trigger();
    EXPECT_EQ(slotCalls, QStringList({QStringLiteral("ShowFoodTable()"), QStringLiteral("ShowShoppingList()")}));
    // No field's mnemonic takes the two keys away.
    slotCalls.clear();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::keyClick(editor->EditName, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(editor->EditName, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(slotCalls, QStringList({QStringLiteral("ShowFoodTable()"), QStringLiteral("ShowShoppingList()")}));

    WindowSlots().Foods.ShowFoodTable = nullptr;
    Q_EMIT editor->MItemAnsicht->aboutToShow();
    EXPECT_FALSE(editor->MItemAnsLebensmitteltabelle->isEnabled());
}

TEST_F(RecipeViewCommands, UserFieldsSplitTheirPanelInHalves)
{
    OpenQuietly();
    ASSERT_FALSE(editor->PanelRecUser->isHidden());
    for (const int width : {600, 601}) {
        editor->PanelRecUser->resize(width, editor->PanelRecUser->height());
        EXPECT_EQ(editor->PanelRecUserLeft->width(), width / 2);
    }
}

TEST_F(RecipeViewCommands, DescriptionListsPaintTheirEntries)
{
    editor = OpenEditor(soup);
    QApplication::processEvents();
    for (QComboBox *combo : {editor->ComboGroup, editor->ComboKindGroup, editor->ComboRating, editor->ComboSkill,
                             editor->ComboOrigin}) {
        auto *painted = qobject_cast<TOwnerDrawComboBox *>(combo);
        ASSERT_TRUE(painted) << combo->objectName().toStdString();
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painted->DrawItem(painter, image.rect(), painted->count() - 1, {});
        painter.end();
        // The entry's background covers the whole cell.
        EXPECT_NE(image.pixel(199, 0), QColor(Qt::magenta).rgb()) << combo->objectName().toStdString();
    }
}

}
