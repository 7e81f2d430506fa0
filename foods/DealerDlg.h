#pragma once

#include "controls/DialogFrame.h"

#include <QImage>

class QLineEdit;
class QPushButton;
class QToolButton;
class TClickLabel;
class TData;
class TDealer;

// "Händlerdaten bearbeiten": the name, address, contact, opening hours and
// 16 x 16 logo of one dealer. A caller fills it from a dealer (FillFrom)
// or leaves it empty for a new one, shows it and on OK writes it back
// (WriteTo). Names need not be unique, so OK closes without a test.
class TDealerDlg : public TDialogFrame {
    Q_OBJECT
public:
    TDealerDlg(TData &data, QWidget *opener = nullptr);
    ~TDealerDlg() override;

    // The nine texts, and the logo when the dealer has one.
    void FillFrom(const TDealer &dealer);
    // The texts through the dealer's setters, which cut them to their field
    // widths, then the shown logo, or none.
    void WriteTo(TDealer &dealer) const;
    // The dealer's logo drawn on white becomes the shown logo.
    void ShowSymbol(const TDealer &dealer);
    [[nodiscard]] bool HasSymbol() const;
    [[nodiscard]] const QImage &Symbol() const { return m_symbol; }

    void LoadSymbol();
    void SaveSymbol();
    void ClearSymbol();
    void SendMail();
    void OpenURL();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *EditName;
    QLineEdit *EditStreet;
    QLineEdit *EditNumber;
    QLineEdit *EditPostcode;
    QLineEdit *EditCity;
    QLineEdit *EditPhoneNumber;
    QLineEdit *EditEMail;
    QToolButton *SBSendMail;
    QLineEdit *EditURL;
    QToolButton *SBOpenURL;
    QLineEdit *EditOpeningHours;
    TClickLabel *ImgDealer;
    QToolButton *SBLoadSymbol;
    QToolButton *SBSaveSymbol;
    QToolButton *SBClearSymbol;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    QWidget *createBody();
    void setSymbol(const QImage &symbol);
    void updateLinkButtons();

    TData &m_data;
    QImage m_symbol;
    // Only a logo the user loaded or deleted replaces the dealer's, which may
    // be one that cannot be shown.
    bool m_symbolChanged = false;
};
