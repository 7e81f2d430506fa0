#pragma once

#include "controls/DialogFrame.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TClickLabel;
struct TFileDialogRequest;

// The editor of a named, coloured group with a 16 x 16 symbol, which the
// recipe groups and the food groups share: the name edit on the group colour,
// the symbol loaded from a picture file, saved as a bitmap or reset, and the
// colour chosen. A subclass names the picture dialogs and its group list,
// adds what its groups have more, and fills and writes back its group.
class TGroupEditorDlg : public TDialogFrame {
    Q_OBJECT
public:
    // groupNoun completes the hints ("Rezeptgruppe": "Der Name der Rezeptgruppe").
    TGroupEditorDlg(const QString &name, const QString &groupNoun, int nameLength, QWidget *opener);
    ~TGroupEditorDlg() override;

    [[nodiscard]] QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    // The group's icon on its colour becomes the symbol.
    template <typename Group>
    void ShowSymbol(const Group &group)
    {
        QImage symbol = blankSymbol(group.Color());
        QPainter painter(&symbol);
        group.DrawIcon(painter, 0, 0);
        painter.end();
        setSymbol(symbol);
    }
    [[nodiscard]] const QImage &Symbol() const { return m_symbol; }

    void LoadSymbol();
    void SaveSymbol();
    void ResetSymbol();
    void ChooseColor();

    // A changed name is refused, with its message, when a group of the list has
    // it, the edited one included: a change of letter case only is refused too.
    void accept() override;

    [[nodiscard]] bool SymbolChanged() const { return m_symbolChanged; }

protected:
    // The group's name, which each kind of group reads and writes itself.
    QLineEdit *EditName;

    [[nodiscard]] virtual TFileDialogRequest &OpenRequest() = 0;
    [[nodiscard]] virtual TFileDialogRequest &SaveRequest() = 0;
    // Whether a group of the list, the edited one included, has the name, without regard to case.
    [[nodiscard]] virtual bool NameTaken(const QString &name) const = 0;
    [[nodiscard]] virtual QString DuplicateNameText(const QString &name) const = 0;

    // The column below the symbol row, for what a subclass shows more.
    [[nodiscard]] QVBoxLayout *Column() const { return m_column; }
    // The picture-file dialogs of this editor; see PictureFiles.h.
    [[nodiscard]] bool OpenPicture(QImage &picture, QSize box);
    void SaveBitmap(const QImage &image);

    void showEvent(QShowEvent *event) override;

private:
    QFrame *ShapeSymbol;
    TClickLabel *ImgSymbol;
    QToolButton *SBLoadSymbol;
    QToolButton *SBSaveSymbol;
    QToolButton *SBDelSymbol;
    QToolButton *SBColor;
    QPushButton *BtnOK;

    [[nodiscard]] static QImage blankSymbol(const QColor &color);
    void setSymbol(const QImage &symbol);
    void renderSymbol();

    QVBoxLayout *m_column;
    QColor m_color;
    QImage m_symbol;
    bool m_symbolChanged = false;
    QString m_initialName;
};
