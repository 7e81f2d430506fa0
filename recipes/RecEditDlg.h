#pragma once

#include "controls/RangeSpinBox.h"
#include "model/ModelPickLists.h"
#include "model/Identifier.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditTreeView.h"
#include "recipes/RecipeRows.h"
#include "util/WindowServices.h"
#include "util/WindowSlotScope.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class TData;
class TDropdownCheckList;
class TEnhancedEdit;
class TFood;
class TIngredient;
class TIngredientList;
class TCellTypingOffer;
class TNodeTreeModel;
struct TNodeData;
class TOperationList;
class TQZDateEdit;
class TQZGradient;
class TQZLabel;
class TRecipe;
class TRecipeGroup;
class TRecipeImageList;
class QMimeData;
class TRecipeEditCommands;
class TRecipeIngredientCommands;
class TRecipePictureCommands;
class TRecipeStepCommands;

// What a tree's list commands follow.
struct TRowSelection {
    bool Any = false;
    bool SectionSelected = false;
    bool FirstHasPrevious = false;
    bool LastHasNext = false;
    bool Single = false;
};

// Whether the shown picture and the selected step can be linked, from either
// side, and whether they are.
struct TPictureLink {
    bool StepSide = false;
    bool PictureSide = false;
    bool Linked = false;
};

// The window in which one recipe is created or changed. It works on its own
// copy of the recipe (Recipe()), which the caller fills before showing it and
// takes over as the window saves (SetTakeOver); everything the user does
// changes only the controls until the form is written into a recipe in one pass
// (FormToRecipe). The save button is enabled exactly while the form holds
// changes that are not saved.
class TRecEditDlg : public QDialog, public TEditorServices {
    Q_OBJECT
public:
    TRecEditDlg(TData &data, QWidget *opener);
    ~TRecEditDlg() override;

    // The working copy: owned by the window, linked to the database's recipe
    // list for its look-ups but never added to it.
    [[nodiscard]] TRecipe &Recipe() const { return *FRecipe; }
    void SetPresetGroup(TRecipeGroup *group) { FPresetGroup = group; }
    void SetPresetKind(const QString &kind) { FPresetKind = kind; }
    // "Rezept hinzufügen" for a new recipe, "Rezept bearbeiten" to edit.
    void SetNewRecipe(bool newRecipe);
    // What saving hands the saved working copy to before the window closes:
    // where it fails the window stays open with its changes, saving enabled.
    void SetTakeOver(std::function<void(const TRecipe &)> takeOver) { m_takeOver = std::move(takeOver); }

    // The binding of every control to a recipe field, both ways.
    void RecipeToForm(TRecipe *recipe);
    void FormToRecipe(TRecipe *recipe);
    void ClearForm();
    // With a caption the form is written into the undo snapshot and undo is
    // offered as "Rückgängig: <caption>"; without one undo is switched off.
    void SaveUndo(const QString &caption);
    // Fills the form from the snapshot; one level only.
    void MItemBeaRueckgaengigClick();
    // Shows picture index of the working pictures; outside them none.
    void ShowImage(int index);
    [[nodiscard]] TRecipeImageList &Images() const { return *FImages; }
    [[nodiscard]] int ImageIndex() const { return FImageIndex; }
    // The value of the portion box, 1 for 0.
    [[nodiscard]] int PortionDivisor() const;
    // The portion-size categories the checked types allow.
    [[nodiscard]] std::uint16_t PortionMask() const;

    // Every change of the form ends here: it enables the save button while
    // the form is not being filled.
    void EditNameChange();
    [[nodiscard]] bool Modified() const;
    // The persons or origins were changed from the editor: the database stays changed
    // whatever becomes of the recipe.
    [[nodiscard]] bool ChangedDatabase() const { return m_changedDatabase; }
    // The save and discard commands.
    void MItemRezSpeichernClick();
    void MItemRezVerwerfenClick();
    void CBByPortionClick();
    void ComboGroupChange();
    void ComboKindGroupChange();
    void ComboKindChange();
    // Shows a kind; one stored before at more than a kind's width keeps its length.
    void ShowKind(const QString &kind);
    // The group chosen in ComboGroup; none for "Keine".
    [[nodiscard]] TRecipeGroup *SelectedGroup() const;
    // The ingredient and step rows of the two trees.
    [[nodiscard]] TRecipeRows &Rows() const { return *m_rows; }

    // The calculations of the recipe's values from the included ingredient
    // rows: with messages after a click, silent from saving or the query.
    // Each writes the rows into the working recipe and marks faulty rows.
    void MItemRezBerAuswahlClick(bool withMessages);
    void MItemRezBerGewichtClick(bool withMessages);
    void MItemRezBerKostenClick(bool withMessages);
    void MItemRezBerBrennwertClick(bool withMessages);
    void MItemRezBerAlkoholgehaltClick(bool withMessages);
    void MItemRezBerEigenschaftenClick(bool withMessages);
    void MItemRezBerAllergeneClick(bool withMessages);
    // Sums the rows' nutrient values per portion into the working recipe;
    // the food windows' nutrient dialog calls it too.
    void RecalculateNutrients(bool withMessages);
    // Portions from the total weight for a portion-size category.
    void MItemPortBerechnenClick(int category);
    // The loaded amounts scaled to the portions shown.
    void MItemRezBerMengenClick();
    // Builds the portions menus when "Berechnen" opens.
    void MItemRezBerechnenClick();
    // After a change of the portions or the rows.
    void SENumPortionsChange();

    // The rest of the menu "Rezept" (RecEditDlgRecipeMenu.cpp). Menu items and
    // the toolbar buttons of the same name share one action; the replacement
    // has its own button, which offers units too.
    void MItemRezGruppenClick();
    void MItemRezNaehrwerteClick();
    void MItemRezHistorieClick();
    void MItemRezZutatenVerknuepfenClick();
    // From the menu only unknown names are offered, from the button units too.
    void MItemRezZutatenErsetzenClick(bool fromMenu);
    // Without messages when nothing needs correcting (the activation question).
    void MItemRezEinheitenKorrigierenClick(bool withMessages);
    void MItemRezLinkOeffnenClick();
    void MItemRezEinkaufslisteClick();
    void MItemRezDruckenClick();
    void MItemRezExportierenClick();

    // The menu "Ansicht", the portion button's menu, the painting of the
    // description's lists and the form's activation (RecEditDlgView.cpp).
    void MItemAnsichtClick();
    void MItemAnsLegendeClick();
    void MItemAnsHinweiseClick();
    void MItemAnsMasseinheitenKuerzelClick();
    void MItemAnsLebensmitteltabelleClick();
    void MItemAnsEinkaufslisteClick();
    void MItemAnsLaenderClick();
    void MItemAnsPersonenClick();
    void MenuMenuPartPopup();

    // Every command's state from the selections, the focus, the shown picture,
    // both clipboards and the slots; run whenever one of them changes.
    void UpdateActions();
    // A command of the window or of one of its command groups.
    [[nodiscard]] QAction *Action(TRecEditAction id) const { return m_actions[id]; }
    // Makes the command of that id on the window; the command groups make theirs through it.
    QAction *MakeCommand(TRecEditAction id, const TActionLook &look);
    // The command groups of the menus "Zutat", "Arbeitsschritt", "Bild" and "Bearbeiten".
    [[nodiscard]] TRecipeIngredientCommands &IngredientCommands() const { return *m_ingredientCommands; }
    [[nodiscard]] TRecipeStepCommands &StepCommands() const { return *m_stepCommands; }
    [[nodiscard]] TRecipePictureCommands &PictureCommands() const { return *m_pictureCommands; }
    [[nodiscard]] TRecipeEditCommands &EditCommands() const { return *m_editCommands; }

    // What the command groups work on.
    [[nodiscard]] TNodeTreeModel &IngredientModel() const { return *m_ingredientModel; }
    [[nodiscard]] TNodeTreeModel &StepModel() const { return *m_operationModel; }
    // The recipe copy that pasting and the text copies fill.
    [[nodiscard]] TRecipe &ScratchRecipe() const { return *FScratchRecipe; }
    [[nodiscard]] QModelIndexList SelectedRows(const TRecEditTreeView &view) const;
    [[nodiscard]] TRowSelection IngredientSelection() const;
    [[nodiscard]] TRowSelection StepSelection() const;
    [[nodiscard]] TPictureLink PictureLink() const { return m_pictureLink; }
    // Rows are edited in place after adding them.
    [[nodiscard]] bool QuickEditing() const;
    // The recipe's name as entered and the chosen group's colour (invalid
    // without a group), for the dialogs the editor opens.
    [[nodiscard]] QString EnteredName() const;
    [[nodiscard]] QColor GroupColor() const;
    // The units-replace dialog in its mode (0 units, 1 names, 2 both) and its ticked rows applied.
    void RunUnitsReplace(int mode, bool withMessages);
    // Row commands both trees share; itemKinds are the kinds a section takes.
    // Each is false when it changed nothing.
    // The selected rows move into the asked section (empty: out of theirs).
    bool AssignRowsToSection(TRecEditTreeView &view, TNodeTreeModel &tree,
                             std::initializer_list<TRecipeRowKind> itemKinds);
    // Each selected row before its previous sibling; a first row of a section to the top.
    bool MoveRowsUp(TRecEditTreeView &view, TNodeTreeModel &tree);
    // Each selected row after its next sibling; a last row of a section stays.
    bool MoveRowsDown(TRecEditTreeView &view, TNodeTreeModel &tree);
    // Deletes the selected rows; selected sections go with their rows when the
    // question, asked only for them, is answered "Ja", else only their rows
    // move out. The names of the selected sections; withRows the answer.
    QStringList DeleteRows(TRecEditTreeView &view, TNodeTreeModel &tree, const QString &question, bool &withRows);
    // The sections of these names in the tree go with their rows, or only their rows move out.
    void RemoveSections(TNodeTreeModel &tree, const QStringList &names, bool withRows);

    // TEditorServices
    void SetPasteEnabled(bool enabled) override;

    void done(int result) override;

    // The trees' handlers: list buttons after a selection change, the after-edit
    // rules, drops of rows within a tree and of foods from the food table.
    void VTIngredientsChange();
    void VTOperationsChange();
    void VTIngredientsEdited(const QModelIndex &cell);
    void VTOperationsEdited(const QModelIndex &cell);
    // The foods of food drag data become ingredient rows at the target.
    void DropFoods(const QMimeData &data, const QModelIndex &target);
    // Each food, asked for in the ingredient dialog, becomes a row after the
    // first selected ingredient row (so a top-level row gets them in reverse
    // order); the list keeps the foods added, the last added row is selected.
    void AddFoodsAsIngredients(QList<TFood *> &foods);
    // Colour marks off and the legend hidden.
    void MItemAnsMarkierungAufhebenClick();

    // The side-dish commands of the menu "Beilage", the list's popup, its
    // buttons, keys and mouse (RecEditDlgSideDishes.cpp). The list buttons
    // follow the selection.
    void LBSupplementsClick();
    void MItemBeilNeuClick();
    void MItemBeilLoeschenClick();
    void MItemBeilBearbeitenClick();
    void MItemBeilRezeptAnzeigenClick();
    void MItemBeilEinkaufslisteClick();

Q_SIGNALS:
    // A portion-size category was chosen in a portion sub-menu.
    void PortionCategoryChosen(int category);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the close box close through the door the discard has: a
    // refusal there, the save that "Ja" asks for included, stops that close
    // alone and keeps the editor with everything typed.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The command groups are parts of this window in files of their own: they
    // build its menus and list buttons.
    friend class TRecipeEditCommands;
    friend class TRecipeIngredientCommands;
    friend class TRecipePictureCommands;
    friend class TRecipeStepCommands;

    // The form's controls; tests find them by their object names.
    QToolButton *SBCalcNumPortions = nullptr;
    QMenu *MenuMenuPart = nullptr;
    QMenu *MItemPortAusGewicht = nullptr;
    QToolBar *Toolbar;
    TQZGradient *GradToolbar;
    QMenu *MItemRezept;
    QMenu *MItemRezBerechnen;
    QMenu *MItemPortPortionen;
    QMenu *MItemBearbeiten;
    QMenu *MItemZutat;
    QMenu *MItemArbeitsschritt;
    QMenu *MItemBeilage;
    QMenu *MItemBild;
    QMenu *MItemAnsicht;
    QMenu *MItemHilfe;
    QSplitter *SplitterMain;
    QWidget *PanelRecDescription;
    QWidget *PanelNameL;
    QLineEdit *EditName;
    QComboBox *ComboGroup;
    QToolButton *SBEditGroups;
    QComboBox *ComboKindGroup;
    QComboBox *ComboKind;
    QComboBox *ComboRating;
    QComboBox *ComboSkill;
    QComboBox *ComboOrigin;
    QLineEdit *EditSource;
    QComboBox *ComboUser;
    QCheckBox *CBPublic;
    TDropdownCheckList *CLTypes;
    TDropdownCheckList *CLFlags;
    TDropdownCheckList *CLAllergens;
    TDropdownCheckList *CLPersons;
    TEnhancedEdit *EditPreparationTime;
    TEnhancedEdit *EditCookingTime;
    TQZDateEdit *DELastUsed;
    QToolButton *SBHistory;
    QLineEdit *EditLink;
    QToolButton *SBOpenLink;
    QLabel *LblWeight;
    TEnhancedEdit *EditCost;
    TEnhancedEdit *EditCaloricValue;
    QLabel *LblCaloricValue;
    TEnhancedEdit *EditAlcoholContent;
    QToolButton *SBCheckAlcohol;
    QToolButton *SBCalcWeight;
    QToolButton *SBCalcCost;
    QToolButton *SBCalcCaloricValue;
    QToolButton *SBCalcAlcoholicContent;
    QToolButton *SBCalcFlags;
    QToolButton *SBCalcAllergens;
    QCheckBox *CBByPortion;
    TRangeSpinBox *SENumPortions;
    QLabel *LblModifiedDate;
    QLabel *LblAdditionDate;
    QLabel *LblID;
    QPlainTextEdit *EditComment;
    QWidget *PanelImage;
    QLabel *ImgImage;
    QLabel *LblImgNumber;
    QToolButton *SBImageAdd;
    QToolButton *SBImageDelete;
    QToolButton *SBImageMain;
    QToolButton *SBImageMoveTop;
    QToolButton *SBImageMoveBottom;
    QToolButton *SBImageLink;
    QToolButton *SBImageClear;
    QToolButton *SBImagePrev;
    QToolButton *SBImageNext;
    QWidget *PanelRecUser;
    QWidget *PanelRecUserLeft;
    std::array<QLabel *, 6> LblUserField;
    std::array<QLineEdit *, 6> EditUserField;
    QWidget *PanelRecIngredients;
    TRecEditTreeView *VTIngredients;
    QListWidget *LBIngrLegend;
    QWidget *PanelIngrHints;
    QLabel *LblUnknownUnits;
    QWidget *PanelRecOperations;
    TRecEditTreeView *VTOperations;
    QListWidget *LBSupplements;
    QToolButton *SBAddIngredient;
    QToolButton *SBAddText = nullptr;
    QToolButton *SBCopyIngredient;
    QToolButton *SBSetGroupIngredient;
    QToolButton *SBShoppingListIngredient;
    QToolButton *SBDeleteIngredient;
    QToolButton *SBMoveUpIngredient;
    QToolButton *SBMoveDownIngredient;
    QToolButton *SBEditIngredient;
    QToolButton *SBAddOperation;
    QToolButton *SBCopyOperation;
    QToolButton *SBSetGroupOperation;
    QToolButton *SBDeleteOperation;
    QToolButton *SBMoveUpOperation;
    QToolButton *SBMoveDownOperation;
    QToolButton *SBEditOperation;
    QToolButton *SBLinkOperation;
    QMenu *MenuLegend;
    QMenu *MenuSupplements;
    QToolButton *SBAddSupplement;
    QToolButton *SBDeleteSupplement;
    QToolButton *SBEditSupplement;

    void CreateActions();
    // Every change a command's state follows runs UpdateActions.
    void ConnectActionUpdates();
    // The slots through which the food windows reach this editor (RecEditDlgSlots.cpp).
    void FillOpenEditorSlots();
    // Writes the form into the working recipe, after the recalculation query
    // when the portions changed.
    // False, after telling the user, when the name is empty or a typed value out of range.
    [[nodiscard]] bool SaveForm();
    void CreateCalcActions();
    void ConnectCalcButtons();
    // The calculation buttons and items from the rows, the units and the portions.
    void UpdateCalcButtons();
    // The recipe menu's items and buttons from the form and the slots.
    void UpdateRecipeActions();
    // The side-dish items and buttons from the list's selection.
    void UpdateSupplementActions();
    // The frame of a calculation: the rows written into the working recipe
    // and visited; noFood when a row has no entry in the food table.
    [[nodiscard]] QList<TRecipeRows::TRowGrams> VisitRows(bool &noFood);
    // Grams times a row's value per some grams, summed over the rows; rows
    // without the value get the missing bit. None when a row has no food entry.
    struct TRowSum {
        double Sum = 0;
        QStringList WithoutValue;
        QStringList WithoutGrams;
    };
    [[nodiscard]] std::optional<TRowSum> SumRows(double (TRecipeRows::*valueOf)(const TNodeData &) const, double per,
                                                 int missingBit);
    // With rows left out the user decides whether the sum is taken.
    [[nodiscard]] static bool TakeRowSum(const TRowSum &sum, const QString &missing, const QString &closingWithoutValue,
                                         const QString &closingWithoutGrams, const QString &question);
    // The sum of the rows' rounded grams; none when a row has no food entry.
    [[nodiscard]] std::optional<double> TotalGrams(QStringList &withoutGrams);
    void CreateMenus();
    void CreateToolbar();
    // Toolbar buttons show short texts, so that the toolbar keeps to the window's width.
    struct TToolbarButton {
        QAction *Action;
        const char *Name;
        QString Text;
    };
    // A separator, then a button for each action, named for tests and the walk.
    void AddToolbarButtons(std::initializer_list<TToolbarButton> buttons);
    QWidget *CreateDescription();
    QWidget *CreateUserFields();
    QWidget *CreateIngredients();
    QWidget *CreateOperations();
    QWidget *CreateImagePanel();
    void ConnectChanges();

    void FormShow();
    void FillChoiceLists();
    void SetupUserFields();
    void FillGroupNames();
    void UpdateUndoActions(bool enabled, const QString &caption);
    void ShowPerPortionValues();
    // A value typed into a shown-value field becomes the value per portion.
    void TakeTypedValue(const TEnhancedEdit &edit, double &perPortion);
    [[nodiscard]] double ShownFactor() const;
    void RebuildPortionMenu();
    void SBShowRecDescriptionClick();
    // The recipe menu's and the view menu's parts.
    void CreateRecipeCommands();
    void CreateViewCommands();
    void SetupItemPainting();
    // The link and unit-correction buttons and the commands whose windows are missing.
    void UpdateRecipeButtons();
    // Asked once per activation while units are unknown.
    void AskUnknownUnits();
    bool m_unitsQuestionPosted = false;
    bool m_askingUnits = false;
    bool m_deactivatedWhileAsking = false;
    void LoadEditorSettings();
    void SaveEditorSettings();

    void SetupTrees();
    QWidget *CreateListButtons(bool ingredients);
    void SetupLegend();
    // What the trees' models show beyond the records' texts; none for the record's own.
    [[nodiscard]] QVariant CellData(const QModelIndex &index, int role) const;
    bool TreeEditing(const TRecEditTreeView &view, const QModelIndex &cell);
    // The keys both trees share; true when the key was used.
    bool ListKeyDown(QKeyEvent &event, TRecEditTreeView &view, bool ingredients);
    bool TypeToEdit(QKeyEvent &event);
    bool IngredientMouseDown(QMouseEvent &event);
    void IngredientMouseMove(QMouseEvent &event);
    void IngredientDoubleClick();
    // Offers the other tree's section of the old name the new name too.
    void OfferSectionRename(TNodeTreeModel &other, const QString &newName, const QString &otherList);

    // Step rows wrap their text within the width of column 0.
    [[nodiscard]] TRecipeRows::TStepTextMetrics StepTextMetrics() const;
    // The ingredient dialog for one food or recipe; false when cancelled.
    bool AskIngredient(const TFood *food, const TRecipe *recipe, TIngredient &ingredient);

    // The side-dish commands' parts.
    void CreateSupplementCommands();
    // The recipe an entry names; none for a free side dish or a recipe gone.
    [[nodiscard]] TRecipe *SupplementRecipe(const QListWidgetItem *entry) const;
    // The side-dish dialog on an entry (none: a new one); false when cancelled
    // or nothing was chosen, else title and recipe of the new entry.
    bool AskSupplement(const QListWidgetItem *entry, QString &title, TItemID &recipeID);
    bool SupplementKeyDown(const QKeyEvent &event);
    void SupplementMouse(const QMouseEvent &event);

    TData &m_data;
    QString FEditGroupName;
    int FWeight = 0;
    int FImageIndex = -1;
    int FSavedPortions = 0;
    int FStepsPanelHeight = 0;
    int FPortions = 0;
    bool FUnitsKnown = false;
    bool FEventsOn = false;
    QStringList FGroupKinds;
    std::unique_ptr<TRecipe> FScratchRecipe;
    std::unique_ptr<TRecipe> FUndoRecipe;
    std::unique_ptr<TIngredientList> FOrigIngredients;
    TIDList FGroupIDs;
    QImage FImageBitmap;
    std::unique_ptr<TRecipeImageList> FImages;
    std::uint8_t FPortionCategory = 0;
    std::unique_ptr<TRecipe> FRecipe;
    TRecipeGroup *FPresetGroup = nullptr;
    QString FPresetKind;

    // Weight, cost and energy per portion, kept apart from the shown texts so
    // that switching the per-portion box never loses a typed or computed value.
    double m_weightPerPortion = 0;
    double m_costPerPortion = 0;
    double m_energyPerPortion = 0;
    std::array<bool, 6> m_userFieldShown{};
    TNodeTreeModel *m_ingredientModel;
    TNodeTreeModel *m_operationModel;
    std::unique_ptr<TRecipeRows> m_rows;
    std::unique_ptr<TModelPickLists> m_pickLists;
    bool m_shown = false;
    bool m_changedDatabase = false;
    std::function<void(const TRecipe &)> m_takeOver;
    // Typing into a cell offers the save.
    TCellTypingOffer *m_cellTyping = nullptr;
    TPictureLink m_pictureLink;
    // Sets the link buttons of the picture panel and the step list.
    void ShowPictureLink();
    std::unique_ptr<TRecipeIngredientCommands> m_ingredientCommands;
    std::unique_ptr<TRecipePictureCommands> m_pictureCommands;
    std::unique_ptr<TRecipeStepCommands> m_stepCommands;
    std::unique_ptr<TRecipeEditCommands> m_editCommands;
    TRecEditActions m_actions;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
