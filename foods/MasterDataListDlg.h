#pragma once

#include "controls/DialogFrame.h"
#include "model/DataList.h"
#include "model/FileResult.h"
#include "store/ListItemPainters.h"

#include <QString>

#include <vector>

class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;
enum class TImportKind : std::uint8_t;

// The texts by which the master-data lists differ.
struct TMasterDataTexts {
    // The dialog's name ("DBGroups": help topic "Dlg_DBGroups") and its placement section.
    QString Name;
    QString PlacementSection;
    QString EditCaption;
    QString ListHint;
    QString AddHint;
    QString DeleteHint;
    QString EditHint;
    QString DuplicateHint;
    QString UpHint;
    QString DownHint;
    QString ImportHint;
    QString ImportCaption = QStringLiteral("Überneh&men..");
    QString ClearHint;
    // Asked before two or more rows and before all rows are deleted.
    QString DeleteSelectedQuestion;
    QString DeleteAllQuestion;
    // The take-over's report: nothing taken over, and the texts after the count.
    QString NoneTakenOver;
    QString AddedOrOverwritten;
    QString Added;
    int RowHeight = 18;
};

// The pattern the master-data lists (recipe groups, origins, food groups,
// dealers) share: a list of painted rows beside the speed buttons to add,
// edit, duplicate, delete, move, take over from another file and delete all,
// with Alt+Enter, Del, Ins, Esc and F1 in edit mode. The data list is changed
// in place at each confirmed step; a subclass names the items, paints them,
// runs the item editor and does the take-over's loading and merging, and
// calls Refresh() once its constructor has set up the data list. The item
// operations take the item's position in the data list; the rows show the
// items in that order, or sorted by name (SetSortedByName), when row and
// position differ.
//
// In edit mode exec() gives Accepted when the list was changed (Modified(), or
// a take-over that added or overwrote something), else Rejected. Pick mode
// (EditMode() off) hides the speed buttons and shows OK and Cancel; a subclass
// that offers it shows its own pick controls in ModeShown().
class TMasterDataListDlg : public TDialogFrame {
    Q_OBJECT
public:
    TMasterDataListDlg(const TMasterDataTexts &texts, TImportKind importKind, QWidget *opener);
    ~TMasterDataListDlg() override;

    [[nodiscard]] bool EditMode() const { return m_editMode; }
    void SetEditMode(bool value) { m_editMode = value; }
    // Set by every confirmed change except a take-over; cleared when shown.
    [[nodiscard]] bool Modified() const { return m_modified; }

    // Fills the list anew from the data list. In data order the current row
    // number stays when the list still has that row, else the first row
    // becomes current; sorted by name the current item stays current while
    // its position is still in the data list, else no row is current.
    void Refresh();
    // Sets the enabled state of the speed buttons from the rows (edit mode).
    void UpdateActions();

    void Add();
    void Edit();
    void Duplicate();
    void Delete();
    void MoveUp();
    void MoveDown();
    void TakeOver();
    void Clear();

    void done(int result) override;

protected:
    // The list and the buttons the kinds of data fill or hide.
    QListWidget *List;
    QToolButton *SBDuplicate;
    QToolButton *SBClear;

    // The data list; each item by its position.
    [[nodiscard]] virtual int ItemCount() const = 0;
    [[nodiscard]] virtual QString ItemName(int index) const = 0;
    virtual void DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const = 0;
    // Whether the data list takes one more item (duplicating needs room).
    [[nodiscard]] virtual bool CanAddItem() const { return true; }
    // Runs the editor on a new item and adds it on OK; its position, -1 when nothing was added.
    virtual int AddItem() = 0;
    // Runs the editor on the item; true when it changed the item.
    virtual bool EditItem(int index) = 0;
    // Adds a copy of the item at once and runs the editor on it; the copy's
    // position when confirmed, else -1. A copy cancelled in the editor stays.
    virtual int DuplicateItem(int index) = 0;
    virtual void DeleteItem(int index) = 0;
    virtual void ClearItems() = 0;
    // Lists that keep an order of their own move items; others hide the move buttons.
    virtual void MoveItem(int from, int to);
    // The take-over: loads the file into the data module's import copy, then
    // merges the imported items by name; the number added or overwritten.
    // outOfMemory tells a read that stopped for want of memory.
    virtual TFileResult LoadTakeOver(const QString &fileName, bool &outOfMemory) = 0;
    virtual int MergeTakeOver(bool overwrite) = 0;
    // Closing in edit mode after a confirmed change or a take-over that took
    // items: the data module learns of it.
    virtual void CommitModified() {}
    // The mode has been shown; pick-mode controls follow it here.
    virtual void ModeShown(bool editMode);

    // The column holding the list, where a subclass adds its pick controls.
    [[nodiscard]] QVBoxLayout *ListColumn() const { return m_listColumn; }
    // The rows of the list in ascending order.
    [[nodiscard]] std::vector<int> SelectedRows() const;
    [[nodiscard]] int CurrentRow() const;
    // The position in the data list of the item a row shows, and the row of a position; -1 for none.
    [[nodiscard]] int ItemOfRow(int row) const;
    [[nodiscard]] int RowOfItem(int index) const;
    void SetMovable(bool movable);
    // Rows sorted by the shared name order instead of the data list's order.
    void SetSortedByName(bool sorted) { m_sortedByName = sorted; }
    // A speed button of the subclass, placed above "before" in the button column.
    void InsertSpeedButton(QToolButton *button, QToolButton *before);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *SBAdd;
    QToolButton *SBDelete;
    QToolButton *SBEdit;
    QToolButton *SBUp;
    QToolButton *SBDown;
    QToolButton *SBImport;
    QPushButton *BtnClose;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    QToolButton *makeSpeedButton(const QString &name, const QString &text, const QString &hint,
                                 void (TMasterDataListDlg::*command)());
    void setCurrentRow(int row);

    TMasterDataTexts m_texts;
    TImportKind m_importKind;
    QVBoxLayout *m_listColumn;
    QVBoxLayout *m_commands;
    // The data-list position of each row.
    std::vector<int> m_rowItems;
    bool m_editMode = true;
    bool m_modified = false;
    bool m_takenOver = false;
    bool m_movable = true;
    bool m_sortedByName = false;
};

// Merges imported items into a data list by name (without regard to case): a
// name already there takes the imported item's data when overwrite is on, a new
// name is added while the list takes it. The number added or overwritten.
template <typename Find, typename Assign, typename AddCopy>
int MergeByName(int importedCount, Find find, Assign assign, AddCopy addCopy, bool overwrite)
{
    int count = 0;
    for (int i = 0; i < importedCount; ++i) {
        if (auto *existing = find(i)) {
            if (overwrite) {
                assign(i, *existing);
                ++count;
            }
        } else if (addCopy(i)) {
            ++count;
        }
    }
    return count;
}

// The editors' message for a name another item has; item names it with its
// article ("Eine Rezeptgruppe").
[[nodiscard]] QString NameTakenText(const QString &item, const QString &name);

// Whether an item of the list has the name, without regard to case, the
// edited item included: the editors check a changed name only, so a name that
// differs from the item's own only in letter case is refused as a duplicate.
template <typename List>
bool NameTaken(const List &list, const QString &name)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (SameItemName(list.Items(i)->Name(), name))
            return true;
    }
    return false;
}
