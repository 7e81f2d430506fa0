#pragma once

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "model/FoodTypes.h"
#include "model/Identifier.h"
#include "store/OnlineSites.h"
#include "util/WindowServices.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCheckListBox;
class TData;
class TDealer;
class TEnhancedEdit;
class TFileDrag;
class TFood;
class TFoodGroup;
class TFoodValueGrid;
class TOwnerDrawComboBox;
class TStockAmountEdit;

// The food editor's commands: the picture's pop-up, the flags' and the values' pop-ups.
enum class TFoodEditAction {
    ActImportPicture,
    ActExportPicture,
    ActCopyPicture,
    ActPastePicture,
    ActDeletePicture,
    ActClearFlags,
    ActCopyValues,
    ActClearValues,
    Count
};

// "Lebensmittel bearbeiten": one food of the food table, edited on a private
// copy. The caller fills it with ShowFood, shows it, and after OK writes it
// into the food of its choice with StoreFood: the edited food, a new one, or
// the existing food AssignToExisting names. While it exists it is the food
// editor the data module enables the paste button of.
class TFoodEditDlg : public TDialogFrame, public TEditorServices {
    Q_OBJECT
public:
    TFoodEditDlg(TData &data, QWidget *opener = nullptr);
    ~TFoodEditDlg() override;

    // With withGroupAndKind false the group and kind boxes stay as they are.
    void ShowFood(const TFood &food, bool withGroupAndKind);
    // The food's data for a new food: its name is checked against every food,
    // the shown one's included.
    void ShowFoodAsNew(const TFood &food);
    // Everything but the identifier; with withGroupAndKind false the food
    // keeps its group and kind. The food takes it whole or not at all.
    void StoreFood(TFood &food, bool withGroupAndKind) const;
    // What the food table hands the edit to before the editor closes on OK:
    // where it fails the editor stays open with everything typed.
    void SetTakeOver(std::function<void()> takeOver) { m_takeOver = std::move(takeOver); }
    // The new food a take-over added: a save repeated after the editor failed
    // to close goes to it, so its name is no other food's.
    void SetStoredAsNew(const TFood &food);

    // Callers clear it where no second food of an existing name may arise.
    [[nodiscard]] bool AllowExistingName() const { return m_allowExistingName; }
    void SetAllowExistingName(bool allow) { m_allowExistingName = allow; }
    // The other food of the entered name the user agreed to give the data to, or none.
    [[nodiscard]] TFood *AssignToExisting() const;

    [[nodiscard]] const TFood &WorkFood() const { return *m_workFood; }
    [[nodiscard]] const QImage &PictureBuffer() const { return m_pictureBuffer; }
    [[nodiscard]] bool HasPicture() const;
    [[nodiscard]] TFileDrag &FileDrag() const { return *m_fileDrag; }
    [[nodiscard]] QAction *Action(TFoodEditAction id) const { return m_actions[id]; }

    // The kind list follows the chosen group (all foods' kinds for "[Keine]").
    void ComboGroupChange();
    // A new food's place: the group of that name with its kinds, then the kind.
    void ChooseGroup(const QString &groupName);
    void ChooseKind(const QString &kind);
    void OKClick();

    void CopyFood();
    void PasteFood();
    void CopyValues();
    void ClearValues();
    void EditStock();
    void EditDealer();
    void EditDealers();
    void CalcCost();
    void CalcWeight();

    void ImportPicture();
    // Loads and shows a picture file; false (and reported) when it cannot be read.
    bool LoadPictureFile(const QString &fileName);
    void ExportPicture();
    void CopyPicture();
    void PastePicture();
    void DeletePicture();
    // Shows a picture the user put in, which replaces the food's own.
    void ShowPicture(const QImage &picture);
    // Shows the picture; a null one, which cannot be shown, shows empty.
    void displayPicture(const QImage &picture);

    // Web functions: a site's search for the name, the product name of the
    // EAN code, the mark of data from the nutrition database.
    void SearchSite(TOnlineSite site);
    void FindEAN();
    void ToggleSourceMark();
    // Reads the product page of a dropped address into the editor, asking
    // whether it replaces what is there unless replace is forced (Shift held).
    // False when the page was not taken.
    bool DropWebAddress(const QString &address, bool forceReplace);

    void SetPasteEnabled(bool enabled) override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void Closing(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *ComboName;
    TOwnerDrawComboBox *ComboGroup;
    QComboBox *ComboKind;
    TOwnerDrawComboBox *ComboDealer;
    QToolButton *SBEditDealer;
    QToolButton *SBEditDealers;
    QLineEdit *EditManufacturer;
    QLineEdit *EditTrademark;
    TEnhancedEdit *EditCost;
    QToolButton *SBCalcCost;
    TEnhancedEdit *EditWeightPerUnit;
    QToolButton *SBCalcWeight;
    TOwnerDrawComboBox *ComboCharacter;
    QRadioButton *RBFoodValues;
    QRadioButton *RBNoFoodValues;
    TEnhancedEdit *EditCaloricValue;
    QLabel *LblCaloricScale;
    TEnhancedEdit *EditAlcoholContent;
    QLineEdit *EditEAN;
    QToolButton *SBFindEAN;
    QToolButton *SBSourceMark;
    QToolButton *SBNutritionDatabase;
    QToolButton *SBShop;
    QToolButton *SBSecondShop;
    QToolButton *SBPriceComparison;
    TCheckListBox *CLFlags;
    TCheckListBox *CLAllergens;
    TFoodValueGrid *GridValues;
    QFrame *BvValues;
    QLineEdit *EditComment;
    QWidget *PanelImage;
    QLabel *ImgImage;
    QWidget *PanelStock;
    QCheckBox *CBManageStock;
    QLabel *LblStockDescr;
    TStockAmountEdit *Stock;
    QToolButton *SBEditStock;
    QPushButton *BtnCopy;
    QPushButton *BtnPaste;
    QToolButton *SBCopy;
    QToolButton *BtnClear;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void createControls();
    QWidget *createBody();
    QWidget *createStockPanel();
    QWidget *createPicturePanel();
    void createWebControls();
    QLayout *createSiteButtons();
    void CreateActions();
    void fillNames();
    void fillGroups();
    void fillDealers();
    void selectDealer(const TDealer *dealer);
    void showFood(const TFood &food, bool withGroupAndKind);
    [[nodiscard]] bool nameTaken(const QString &name, TFood *&other) const;
    // What StoreFood gives a food, written into food: the group and kind given
    // unless withGroupAndKind takes the shown ones.
    void fillEdited(TFood &food, const TFoodGroup *group, const QString &kind, bool withGroupAndKind) const;
    [[nodiscard]] bool pasteWebText();
    [[nodiscard]] double shownEnergy(double kilojoules) const;
    [[nodiscard]] double storedEnergy(double shown) const;
    void updateValuesEnabling();
    void updateStockEnabling();
    void updateDealerEnabling();
    void updatePiecesEnabling();
    void updatePictureActions();
    void updatePasteEnabled();
    void updateWebEnabling();
    void showSourceMark();
    // False with the reason of a failed fetch, when there was one, and whether
    // the user stopped it with the progress box's Abbruch.
    [[nodiscard]] bool readDroppedPage(const QString &address, TFood &page, QString &reason, bool &cancelled);
    [[nodiscard]] bool handleWebDrop(QEvent *event);

    TActionTable<TFoodEditAction> m_actions;
    QMenu *m_pictureMenu = nullptr;
    TData &m_data;
    std::unique_ptr<TFood> m_workFood;
    QImage m_pictureBuffer;
    // Only a picture the user imports, pastes or deletes replaces the food's
    // own, which stays as it is stored, even where it cannot be shown.
    bool m_pictureReplaced = false;
    TFileDrag *m_fileDrag;
    QString m_nameAtShow;
    // The stock box as the food filled it; left so, the food keeps its own stock.
    std::pair<TStockUnit, double> m_stockShown{TStockUnit::Gram, 0.0};
    QString m_sourceURL;
    TItemID m_shownID = NoID;
    bool m_newFromShown = false;
    bool m_allowExistingName = true;
    // Kept by identifier: the foods may change while the question waits.
    TItemID m_assignToID = NoID;
    std::function<void()> m_takeOver;
};

// "Ein Lebensmittel mit dem Namen "<name>" existiert bereits." with the
// question whether to give it the data, or with the request for another name.
[[nodiscard]] QString ExistingFoodQuestion(const QString &name);
[[nodiscard]] QString ExistingFoodError(const QString &name);
