#pragma once

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"
#include "model/Identifier.h"
#include "store/RecipePictureExport.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QTextBrowser>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTextBlock;
class QToolButton;
class TData;
class TFood;
class TIngredient;

// The viewer's text: it loads nothing from outside, only the pictures the
// rendered document holds.
class TRecipeTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TRecipeTextView(QWidget *parent);

    QVariant loadResource(int type, const QUrl &name) override;
};

// The viewer's commands, named after their controls.
enum class TRecTextAction {
    MItemBeilagenRezept,
    MItemZutatenRezept,
    MItemHauptrezept,
    MItemLebensmittelAnzeigen,
    MItemPortionen,
    MItemEinkaufsliste,
    MItemSpeiseplan,
    MItemLinkOeffnen,
    MItemZubHeute,
    MItemZubHistorie,
    MItemBearbeiten,
    MItemDrucken,
    MItemSpeichernText,
    MItemSpeichernBild,
    MItemSpeichernAndere,
    MItemKopBild,
    MItemKopZutaten,
    MItemKopArbeitsschritte,
    MItemKopRTF,
    MItemKopRezKonv,
    MItemKopAlsBild,
    MItemAnsBild,
    MItemAnsBeilagen,
    MItemAnsBesBewertung,
    MItemAnsBesGewicht,
    MItemAnsBesBrennwert,
    MItemAnsBesAlkoholgehalt,
    MItemAnsBesNaehrwerte,
    MItemAnsBesAllergene,
    MItemAnsBesPreis,
    MItemAnsBesZuletztZubereitet,
    MItemAnsBesLink,
    MItemAnsBesEigenschaften,
    MItemAnsBesAlles,
    MItemAnsBesNichts,
    MItemAnsZeiten,
    MItemAnsPersonen,
    MItemAnsLaden,
    MItemAnsSpeichern,
    MItemAnsLoeschen,
    MItemAnsAlles,
    MItemAnsNichts,
    MItemNamNurName,
    MItemNamGattungundName,
    MItemBild,
    MItemBildNurEins,
    MItemBildAlle,
    MItemBildHauptbild,
    MItemBildVorheriges,
    MItemBildNaechstes,
    MItemBildGross,
    MItemBildExportieren,
    MItemBildKopieren,
    MItemMasseinheitenKuerzel,
    Count
};

// "Rezept": one recipe as formatted text, following the recipe chosen in the
// main list or the meal plan. Everything shown comes from a display copy, so
// changing the portions never touches the database. Non-modal, top-level, one
// at a time; it deletes itself when closed.
class TRecTextDlg : public TDialogFrame, public TRecipeViewerServices {
    Q_OBJECT
public:
    explicit TRecTextDlg(TData &data);
    ~TRecTextDlg() override;

    // TRecipeViewerServices
    void ShowRecipe(TRecipe *recipe) override;
    void UpdateView() override;
    [[nodiscard]] const TRecipe *ShownRecipe() const override { return m_recipe; }
    [[nodiscard]] bool IsVisible() const override { return isVisible(); }
    void ForgetRecipe(const TRecipe *recipe) override;

    // Closes the window by program, when the windows it follows show no recipe;
    // their toggles go up as after any close.
    void CloseView();
    [[nodiscard]] QString HelpTopic() const override;

    [[nodiscard]] const TRecipe &ViewRecipe() const { return *m_viewRecipe; }
    [[nodiscard]] int ImageIndex() const { return m_imageIndex; }
    [[nodiscard]] QAction *Action(TRecTextAction id) const { return m_actions[id]; }
    // Sets up the context menu as it opens at the position in the text.
    void MenuTextViewPopup(const QPoint &position);

    // Commands the main window calls too.
    void MItemDruckenClick();
    void MItemKopRTFClick();
    void MItemKopAlsBildClick();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TRecipeTextView *RERecipe;
    TRangeSpinBox *SENumPortions;
    QLabel *LblNumPortions;
    QToolButton *SBShowMainImage;
    QToolButton *SBMainImage;
    QToolButton *SBPrevImage;
    QToolButton *SBNextImage;
    QPushButton *BtnClose;
    QMenu *MenuTextView;

    void CreateActions();
    void BuildMenu();
    QAction *AddAction(QMenu *menu, TRecTextAction id, const QString &text, const QString &hint = {});

    // Showing and rendering
    void CopyShownRecipe();
    void SBShowMainImageClick();
    void RenderView(int imageIndex);
    void ShowStepImageAt(const QPoint &position);
    // The side-dish and ingredient-recipe items, by identifier; without the
    // recipe that is about to go.
    void BuildLinkedRecipeMenus(const TRecipe *leaving = nullptr);
    [[nodiscard]] int ImageCount() const;
    [[nodiscard]] bool OneImageMode() const;

    // What the context menu was opened on.
    [[nodiscard]] TIngredient *IngredientAtCursor() const;
    [[nodiscard]] TFood *FoodAtCursor() const;

    // Every item's state from the shown recipe, the view settings and the slots.
    void UpdateActions();

    // Commands
    void SetElements(TRecipeViewElements elements, bool on);
    void SENumPortionsChange(int portions);
    // True, after the message of every number field, when the typed portions are beyond their range.
    void MItemPortionenClick();
    void MItemLinkedRecipeClick(TItemID linked);
    void MItemHauptrezeptClick();
    void MItemLebensmittelAnzeigenClick();
    void MItemEinkaufslisteClick();
    void MItemSpeiseplanClick();
    void MItemBearbeitenClick();
    void MItemZubHeuteClick();
    void MItemZubHistorieClick();
    void MItemAnsSpeichernClick();
    void MItemAnsLoeschenClick();
    void LoadViewClick(const QString &caption);
    void MItemMasseinheitenKuerzelClick();
    void AfterUsageChange(bool changed);

    // Output
    void MItemSpeichernTextClick();
    void MItemSpeichernBildClick();
    void MItemSpeichernAndereClick();
    void MItemBildExportierenClick();
    void MItemBildGrossClick();
    void MItemKopBildClick();
    void MItemKopZutatenClick();
    void MItemKopArbeitsschritteClick();
    void MItemKopRezKonvClick();
    [[nodiscard]] QString ProposedExportFile(const QString &extension) const;

    TData &m_data;
    std::unique_ptr<TRecipe> m_viewRecipe;
    TRecipe *m_recipe = nullptr;
    // The recipe a linked one was chosen from, looked up when the user goes back.
    TItemID m_mainRecipe = NoID;
    int m_imageIndex = -1;
    int m_mainImageIndex = -1;
    // The shown recipe when its picture cannot be shown: its print tells.
    TPicturesLeftOut m_picturesLeftOut;
    bool m_unitsKnown = false;
    // Where the context menu was opened in the text.
    int m_popupPosition = -1;
    TActionTable<TRecTextAction> m_actions;
    QMenu *m_sideDishMenu = nullptr;
    QMenu *m_ingredientRecipeMenu = nullptr;
    QMenu *m_viewsMenu = nullptr;
};
