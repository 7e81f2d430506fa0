#pragma once

#include "controls/DialogFrame.h"
#include "util/Settings.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TData;
class TDealer;
class TEnhancedEdit;
class TOwnerDrawComboBox;

// One shopping-list item or one shopping favourite: name, form, dealer and
// goods group, and for items amount, unit and price. The caller sets the
// caption and the controls, shows the dialog and reads the controls back; the
// first entry of the dealer and the group box stands for none.
class TItemEditDlg : public TDialogFrame {
    Q_OBJECT
public:
    TItemEditDlg(TData &data, QWidget *opener);

    // Favourites have no amount, unit or price: the amount panel is hidden
    // when the dialog shows, and the window is shorter by it.
    [[nodiscard]] bool FavoriteMode() const { return m_favoriteMode; }
    void SetFavoriteMode(bool favoriteMode) { m_favoriteMode = favoriteMode; }
    [[nodiscard]] QString HelpTopic() const override;

    // Name, form, dealer and group of an item or favourite.
    void SetItem(const TShoppingItem &item);
    [[nodiscard]] TShoppingItem Item() const;
    // Amount, unit and price of an item; a number left as shown is given back
    // to the last digit.
    void SetAmount(double amount, const QString &unit);
    [[nodiscard]] double Amount() const;
    [[nodiscard]] QString Unit() const;
    void SetCost(double cost);
    [[nodiscard]] double Cost() const;

    // Selects the entry of the name: the first for an empty name, none when
    // the name is not in the box.
    void SelectDealerName(const QString &name);
    void SelectGroupName(const QString &name);
    // The selected entry's name; empty for the first entry or none.
    [[nodiscard]] QString SelectedDealerName() const;
    [[nodiscard]] QString SelectedGroupName() const;
    // Selects the dealer's entry, else the first one.
    void SelectDealer(const TDealer *dealer);

    // Dealer, group and price from the food of the name, when there is one.
    void GetFoodData();
    void EditDealer();
    void EditDealers();
    void ComboDealerChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *ComboName;
    QToolButton *SBGetFoodData;
    QLineEdit *EditForm;
    // Entries carry the dealer's or group's position in its list, -1 for none.
    TOwnerDrawComboBox *ComboDealer;
    QToolButton *SBEditDealer;
    QToolButton *SBEditDealers;
    TOwnerDrawComboBox *ComboGroup;
    QWidget *PanelAmount;
    TEnhancedEdit *EditAmount;
    QComboBox *ComboUnit;
    TEnhancedEdit *EditCost;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void createControls();
    void createLayout();
    void fillNames();
    void fillDealers();
    void fillGroups();
    void fillUnits();
    [[nodiscard]] TDealer *selectedDealer() const;

    TData &m_data;
    bool m_favoriteMode = false;
    double m_shownAmount = 0.0;
    double m_shownCost = 0.0;
};
