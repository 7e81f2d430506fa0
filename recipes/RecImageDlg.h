#pragma once

#include "controls/ActionMaker.h"

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TData;
class TQZGradient;
class TQZLabel;
class TRecipe;

// The picture pop-up's commands.
enum class TRecImageAction {
    MItemPrev,
    MItemNext,
    MItemKopieren,
    MItemExportieren,
    Count
};

// "Rezeptbild": a recipe's pictures one at a time at their stored size, with
// the text of the step each one belongs to; the shown picture can be copied to
// the clipboard and exported as a JPEG file. Without a recipe it shows the one
// picture and name the caller put in (SetPicture, ShowRecipeName).
class TRecImageDlg : public QDialog {
    Q_OBJECT
public:
    TRecImageDlg(TData &data, QWidget *opener);
    ~TRecImageDlg() override;

    // Set before the dialog is shown; the recipe stays the caller's.
    void SetRecipe(TRecipe *recipe) { m_recipe = recipe; }
    [[nodiscard]] TRecipe *Recipe() const { return m_recipe; }
    void SetCurrentIndex(int index) { m_currentIndex = index; }
    [[nodiscard]] int CurrentIndex() const { return m_currentIndex; }
    // The picture shown without a recipe.
    void SetPicture(const QImage &picture);
    [[nodiscard]] const QImage &Picture() const { return m_picture; }
    // The name shown under the picture without a recipe.
    void ShowRecipeName(const QString &name);

    // Shows picture index of the recipe; an index outside its pictures changes nothing.
    void ShowImageAt(int index);

    // While it runs, the window that opened it is not freed.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TQZGradient *GradVerlauf;
    TQZLabel *LblRecipeName;
    QFrame *BvImage;
    QLabel *ImgImage;
    TQZLabel *LblOperation;
    QToolButton *SBPrev;
    QToolButton *SBNext;
    QPushButton *BtnClose;
    QMenu *MenuImage;
    TActionTable<TRecImageAction> m_actions;

    void CreateActions();
    void MItemKopierenClick();
    void MItemExportierenClick();
    void FormShow();
    // The arrows and the popup's items from the shown picture.
    void UpdateActions();
    // The step label, the close button and the height follow what is shown.
    void Arrange();

    TData &m_data;
    TRecipe *m_recipe = nullptr;
    int m_currentIndex = 0;
    QImage m_picture;
};
