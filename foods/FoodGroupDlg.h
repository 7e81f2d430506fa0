#pragma once

#include "controls/DialogFrame.h"
#include "util/PromptService.h"

#include <QColor>
#include <QImage>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TData;
class TFoodGroup;

// "Lebensmittelgruppe bearbeiten": the name, colour and 16 x 16 symbol of one
// food group, with picture dialogs of its own. A caller fills it from a group
// (FillFromGroup) or leaves it empty for a new one, shows it and on OK writes
// it back (WriteToGroup); the icon changes only when a symbol was loaded or
// reset. A changed name must differ, without regard to case, from the other groups.
class TFoodGroupDlg : public TDialogFrame {
    Q_OBJECT
public:
    TFoodGroupDlg(TData &data, QWidget *opener = nullptr);
    ~TFoodGroupDlg() override;

    void FillFromGroup(const TFoodGroup &group);
    void WriteToGroup(TFoodGroup &group) const;

    [[nodiscard]] QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    // The group's icon on its colour becomes the symbol.
    void ShowSymbol(const TFoodGroup &group);
    [[nodiscard]] const QImage &Symbol() const { return m_symbol; }

    void LoadSymbol();
    void SaveSymbol();
    void ResetSymbol();
    void ChooseColor();

    void accept() override;

    QLineEdit *EditName;
    QFrame *ShapeSymbol;
    QLabel *ImgSymbol;
    QToolButton *SBLoadSymbol;
    QToolButton *SBSaveSymbol;
    QToolButton *SBDelSymbol;
    QToolButton *SBColor;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    TFileDialogRequest OpenPicDlg;
    TFileDialogRequest SavePicDlg;
    bool SymbolChanged = false;
    QString InitialName;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renderSymbol();

    TData &m_data;
    const TFoodGroup *m_group = nullptr;
    QColor m_color;
    QImage m_symbol;
};

// The message for a name another food group has.
[[nodiscard]] QString DuplicateFoodGroupText(const QString &name);
