#pragma once

#include "util/WindowSlotScope.h"

#include <QDialog>
#include <QFrame>

struct TWindowSlots;

class QLabel;
class QPushButton;
class TData;
class TQZGradient;
class TQZLabel;

// One data file of the file information: its caption, its name and the facts
// about it, two counts of what is loaded of it.
class TFileInfoPanel : public QFrame {
    Q_OBJECT
public:
    TFileInfoPanel(const QString &caption, const QString &countCaption, QWidget *parent);

    // Fills the labels from the file; missingText goes into "Erstellt am:"
    // when the file does not exist.
    void ShowFile(const QString &fileName, const QString &missingText);
    void ShowCounts(int count, int groups);
    // The full path as the file name's hint.
    void ShowPathHint(const QString &path);
    // A file not yet saved is of this program's version.
    void ShowVersion(const QString &version);
    void ClearCounts();

private:
    TQZLabel *LblFileName;
    QLabel *LblCreated;
    QLabel *LblModified;
    QLabel *LblAccessed;
    QLabel *LblSize;
    QLabel *LblVersion;
    QLabel *LblCount;
    QLabel *LblGroups;
};

// "Dateiinfo": the recipe database and its food table. The caller hides a
// panel it does not want before showing; the panels and the close button
// stack from the top.
class TFileInfoDlg : public QDialog {
    Q_OBJECT
public:
    TFileInfoDlg(TData &data, QWidget *opener);

    // Only the food table's panel, for the food table window.
    void ShowFoodFileOnly();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TQZGradient *GradVerlauf;
    TFileInfoPanel *PanelRecFile;
    TFileInfoPanel *PanelFoodFile;
    QPushButton *BtnClose;

    void fill();
    void arrange();

    TData &m_data;
};

// The look the small dialogs of the database menu share: the side gradient
// from white and the close button with its hint.
void SetUpSmallDialog(QDialog &dialog, const QString &name, const QString &title, TQZGradient &strip,
                      QPushButton &closeButton);

// "Letzte Änderung:" of a file: the later of creation and last write, the
// write time where the file system keeps no creation time; -50000 for none.
[[nodiscard]] double LastChangeTime(double created, double written);

// Fills the slots of the file information of the food table and of the energy converter.
[[nodiscard]] TWindowSlotScope RegisterFileInfoDialogs(TWindowSlots &slots);
