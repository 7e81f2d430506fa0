#pragma once

#include "controls/DialogFrame.h"
#include "diet/WeightChart.h"

#include <QImage>

#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TData;
class TEnergyUnitMenu;
class TPerson;
class TQZDateEdit;

// "Person bearbeiten": name, portrait, height, birthday, gender and weight
// history of a working person, with the body-mass index and the basal energy
// need on the selected weighing and a chart of the weights. The caller copies
// a person into Person() before showing and reads it back after OK.
class TDBPersonDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TDBPersonDlg(TData &data, QWidget *opener = nullptr);
    ~TDBPersonDlg() override;

    [[nodiscard]] TPerson &Person() const { return *m_person; }
    // The controls from Person(); showing the dialog does it too.
    void ShowPerson();
    // The controls into the person.
    void StorePerson(TPerson &person) const;
    // The calendar's person keeps the name it is chosen by.
    void FixName();

    // The weight rows as they stand, oldest first.
    [[nodiscard]] const std::vector<TWeightRow> &WeightRows() const { return m_rows; }
    // The portrait shown, null while there is none.
    [[nodiscard]] const QImage &ShownPicture() const { return m_picture; }
    // Takes a picture as the portrait, resampled to PortraitSize.
    void SetShownPicture(const QImage &picture);

    void AddWeight();
    void EditWeight();
    void DeleteWeight();
    void ClearWeights();
    void OpenImage();
    void DeleteImage();
    void ExportImage();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *EditName;
    QListWidget *LBWeights;
    QToolButton *SBAddWeight;
    QToolButton *SBEditWeight;
    QToolButton *SBDelWeight;
    QToolButton *SBClearWeights;
    QDoubleSpinBox *SEHeight;
    TQZDateEdit *DEBirthday;
    QComboBox *ComboGender;
    QLabel *ImgImage;
    QToolButton *SBOpenImage;
    QToolButton *SBDeleteImage;
    QToolButton *SBExportImage;
    QLabel *LblBaseMetabolicRate;
    QLabel *LblScaleUnit;
    QLabel *LblBMI;
    TEnergyUnitMenu *MenuScaleUnit;
    QWidget *PBWeightHistory;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildLayout();
    QWidget *buildPictureColumn();
    void fillWeightRows();
    // Asks for a weighing: a new row, or the selected one replaced.
    void runWeightDialog(bool edit);
    void weightsChanged();
    void personDataChanged();
    void weightClicked();
    void updateEnergyValues();
    void updateNameState();
    void showPicture();
    [[nodiscard]] int selectedWeightRow() const;

    TData &m_data;
    std::unique_ptr<TPerson> m_person;
    std::vector<TWeightRow> m_rows;
    QImage m_picture;
    // Only a picture the user opened or deleted replaces the person's, which
    // may be one that cannot be shown.
    bool m_pictureChanged = false;
};

// A 60 x 80 portrait label, hidden, in a bevel of its own; the bevel.
[[nodiscard]] QWidget *MakePortraitBevel(QLabel *image);
// The picture fitted into the label, which is hidden for a null picture.
void ShowPortrait(QLabel *image, const QImage &picture);

// The message of a picture file that cannot be written.
[[nodiscard]] QString PictureSaveErrorText(const QString &fileName);
