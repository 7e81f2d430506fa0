#pragma once

#include "controls/DialogFrame.h"
#include "foods/PictureFiles.h"

#include <QColor>
#include <QImage>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TData;
class TRecipeGroup;

// "Rezeptgruppe bearbeiten": the name, colour, 16 x 16 symbol and picture of
// one recipe group. A caller fills it from a group (FillFromGroup) or leaves it
// empty for a new one, shows it and on OK writes it back (WriteToGroup). A
// changed name must differ, without regard to case, from the other groups of
// the database.
class TDBGroupDlg : public TDialogFrame {
    Q_OBJECT
public:
    TDBGroupDlg(TData &data, QWidget *opener = nullptr);
    ~TDBGroupDlg() override;

    void FillFromGroup(const TRecipeGroup &group);
    void WriteToGroup(TRecipeGroup &group) const;

    [[nodiscard]] QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    // The group's icon on its colour becomes the symbol.
    void ShowSymbol(const TRecipeGroup &group);
    [[nodiscard]] const QImage &Symbol() const { return m_symbol; }
    // Takes the picture as the group picture: fitted into PictureBitmap unless
    // it has PictureBitmap's size, shown fitted into 200 x 150.
    void SetPicture(const QImage &picture);
    [[nodiscard]] bool HasPicture() const;

    void LoadSymbol();
    void SaveSymbol();
    void ResetSymbol();
    void ChooseColor();
    void LoadImage();
    void SaveImage();
    void DeleteImage();
    void PasteImage();
    void CopyImage();

    void accept() override;

    QLineEdit *EditName;
    QFrame *ShapeSymbol;
    QLabel *ImgSymbol;
    QToolButton *SBLoadSymbol;
    QToolButton *SBSaveSymbol;
    QToolButton *SBDelSymbol;
    QToolButton *SBColor;
    QLabel *ImgImage;
    QToolButton *SBLoadImage;
    QToolButton *SBSaveImage;
    QToolButton *SBDelImage;
    QToolButton *SBPasteImage;
    QToolButton *SBCopyImage;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    // The picture being edited; 400 x 300 until a picture of other proportions arrives.
    QImage PictureBitmap;
    bool SymbolChanged = false;
    bool PictureChanged = false;
    QString InitialName;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createBody();
    void renderSymbol();

    TData &m_data;
    const TRecipeGroup *m_group = nullptr;
    QColor m_color;
    QImage m_symbol;
};

// The message for a name another group has.
[[nodiscard]] QString DuplicateRecipeGroupText(const QString &name);
