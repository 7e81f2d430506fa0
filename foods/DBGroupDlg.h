#pragma once

#include "foods/GroupEditorDlg.h"
#include "foods/PictureFiles.h"

#include <QColor>
#include <QImage>
#include <QString>

class QLabel;
class QToolButton;
class TData;
class TRecipeGroup;

// "Rezeptgruppe bearbeiten": the name, colour, 16 x 16 symbol and picture of
// one recipe group. A caller fills it from a group (FillFrom) or leaves it
// empty for a new one, shows it and on OK writes it back (WriteTo). A
// changed name must differ, without regard to case, from every group of the
// database, the edited one included.
class TDBGroupDlg : public TGroupEditorDlg {
    Q_OBJECT
public:
    TDBGroupDlg(TData &data, QWidget *opener = nullptr);
    ~TDBGroupDlg() override;

    void FillFrom(const TRecipeGroup &group);
    void WriteTo(TRecipeGroup &group) const;

    // Takes the picture as the group picture: fitted into Picture() unless
    // it has its size, shown fitted into 200 x 150.
    void SetPicture(const QImage &picture);
    [[nodiscard]] bool HasPicture() const;

    void LoadImage();
    void SaveImage();
    void DeleteImage();
    void PasteImage();
    void CopyImage();

    // The picture being edited; 400 x 300 until a picture of other proportions arrives.
    [[nodiscard]] const QImage &Picture() const { return m_picture; }
    [[nodiscard]] bool PictureChanged() const { return m_pictureChanged; }

protected:
    TFileDialogRequest &OpenRequest() override;
    TFileDialogRequest &SaveRequest() override;
    [[nodiscard]] bool NameTaken(const QString &name) const override;
    [[nodiscard]] QString DuplicateNameText(const QString &name) const override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *ImgImage;
    QToolButton *SBLoadImage;
    QToolButton *SBSaveImage;
    QToolButton *SBDelImage;
    QToolButton *SBPasteImage;
    QToolButton *SBCopyImage;

    void addPictureRow();

    TData &m_data;

    QImage m_picture;
    bool m_pictureChanged = false;
};

// The message for a name a group has.
[[nodiscard]] QString DuplicateRecipeGroupText(const QString &name);
