#pragma once

#include "controls/CheckCommands.h"
#include "controls/DialogFrame.h"
#include "diet/DietCalendarModel.h"
#include "model/Identifier.h"

#include <QIcon>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TData;
class TDietEntry;

// "Ernährungskalender-Einträge übernehmen": the entries of the data module's
// import diet list under person, year, month and day, each row with a check
// box; the caller takes the checked entries after OK.
class TImportDietDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TImportDietDlg(TData &data, QWidget *opener = nullptr);
    ~TImportDietDlg() override;

    [[nodiscard]] QString HelpTopic() const override { return QStringLiteral("Dlg_DietImport"); }

    void FillTree();
    // Checked entry rows, whatever the states of the rows above them.
    [[nodiscard]] int CheckedEntryCount() const;
    // The identifiers of the checked entry rows in tree order.
    [[nodiscard]] std::vector<TItemID> CheckedEntryIDs() const;
    // "..nach Rückfrage überschreiben": ask before taking an entry that exists.
    [[nodiscard]] bool AskBeforeOverwrite() const;

    using TCheckCommand = TCheckListCommand;
    // Changes the entry rows only.
    void ApplyCheck(TCheckCommand command);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidget *VTEntries;
    QToolButton *SBCheckAll;
    QToolButton *SBCheckNone;
    QToolButton *SBCheckSelected;
    QToolButton *SBUncheckSelected;
    QRadioButton *RBOverwrite;
    QRadioButton *RBNewDatasetsOInly;
    QLabel *LblSelCount;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildControls();
    void addEntryNode(const TDietEntry &entry);
    QTreeWidgetItem *addDayNode(const QString &person, int day, int energy);
    QTreeWidgetItem *personNode(const QString &person);
    QTreeWidgetItem *findDateNode(const QString &person, int value, int level) const;
    void checkToggled(QTreeWidgetItem *item);
    void keepSelectionOnOneLevel(const QTreeWidgetItem *added);
    void updateCount();
    void readSettings();
    void writeSettings();
    template<typename Visit> void forEachEntryNode(Visit visit) const;

    TData &m_data;
    std::array<QIcon, DietRowImageCount> m_images;
    bool m_filling = false;
};
