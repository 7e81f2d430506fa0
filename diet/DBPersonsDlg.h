#pragma once

#include "controls/DialogFrame.h"
#include "util/WindowSlotScope.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TData;
class TDBPersonDlg;
class TPerson;
struct TWindowSlots;

// The persons of the open recipe database. Edit mode ("Personen bearbeiten")
// adds, edits, deletes, takes over and exports them, changing the data
// module's persons list at once; pick mode ("Personen auswählen") offers one
// person to choose and closes with OK.
class TDBPersonsDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TDBPersonsDlg(TData &data, QWidget *opener = nullptr);
    ~TDBPersonsDlg() override;

    [[nodiscard]] bool EditMode() const { return m_editMode; }
    void SetEditMode(bool value);
    // Set by every change that happened since the dialog was shown.
    [[nodiscard]] bool Modified() const { return m_modified; }
    // The names of the selected rows.
    [[nodiscard]] QStringList SelectedNames() const;

    void Add();
    void Edit();
    void Delete();
    void Clear();
    // Takes persons over from another recipe database through the take-over box.
    void TakeOver();
    void ExportCsv();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *LBPersons;
    QToolButton *SBAdd;
    QToolButton *SBDelete;
    QToolButton *SBEdit;
    QToolButton *SBImport;
    QToolButton *SBExport;
    QToolButton *SBClear;
    QLabel *ImgImage;
    QPushButton *BtnClose;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildLayout();
    // The rows in name order; the named person's row becomes current.
    void fillRows(const QString &current = QString());
    void updateState();
    [[nodiscard]] TPerson *personOfRow(int row) const;
    // True when another row than except holds the name, in any letter case.
    [[nodiscard]] bool nameTaken(const QString &name, int except) const;
    // The editor ran with OK on a name nobody else has.
    bool runEditor(TDBPersonDlg &editor, int except);

    TData &m_data;
    QWidget *m_picturePanel;
    bool m_editMode = true;
    bool m_modified = false;
};

// The message for a name another person has.
[[nodiscard]] QString DuplicatePersonText(const QString &name);

// Fills the slots through which the main window and the recipe editor open the
// persons list in edit and in pick mode.
[[nodiscard]] TWindowSlotScope RegisterPersonWindows(TWindowSlots &slots);
