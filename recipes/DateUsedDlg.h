#pragma once

#include "controls/DialogFrame.h"
#include "store/Data.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TQZDateEdit;

// The days a recipe was cooked: in history mode the whole list of its usage
// dates from the recipe log, otherwise one last-used date. With stock keeping
// on it also asks for the portions to book off the food stock. The caller
// fills the controls, shows the dialog and applies what it reads after OK.
class TDateUsedDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TDateUsedDlg(QWidget *opener);

    void SetHistoryMode(bool historyMode) { m_historyMode = historyMode; }
    [[nodiscard]] bool HistoryMode() const { return m_historyMode; }
    // The list, kept ascending by day.
    void SetUsageDates(const TUsageDates &dates);
    [[nodiscard]] TUsageDates UsageDates() const;
    void SetDate(double date);
    // 0 when the date was deleted.
    [[nodiscard]] double Date() const;
    void SetNumPortions(int portions);
    [[nodiscard]] int NumPortions() const;

    [[nodiscard]] QString HelpTopic() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *PanelHistory;
    QListWidget *LBDateList;
    QPushButton *SBDelete;
    QPushButton *SBClear;
    QWidget *PanelDate;
    QLabel *LblDate;
    TQZDateEdit *DEDate;
    QToolButton *SBNow;
    QToolButton *SBAdd;
    QToolButton *SBClearDate;
    QWidget *PanelPortions;
    QSpinBox *SENumPortions;
    QLabel *LblNumPortions;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void addDate();
    void addEntry(const QString &text, int day);
    void sortByDay();
    void deleteSelected();
    void clearAll();
    void dateChanged();
    void listClicked();

    bool m_historyMode = false;
};
