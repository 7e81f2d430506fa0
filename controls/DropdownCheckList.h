#pragma once

#include "ColorRoutines.h"

#include "util/ListEntryPainting.h"

#include <QFlags>
#include <QStringList>
#include <QWidget>

#include <vector>

class QListWidget;
class QListWidgetItem;
class TQZColorButton;
class TQZLabel;
class QPainter;

enum class TButtonStyle { bsDropdown, bsCheckButtons, bsAll };
enum class TDropDownDirection { ddDown, ddUp };
enum class TGlyphStyle { gsGrayScale, gsSelectionGray, gsColored };
enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum class TListboxOption {
    loAutoDisable = 0x01,
    loCollapseOnExit = 0x02,
    loDisplayMultipleItems = 0x04,
    loFlatStyle = 0x08,
    loMultiSelect = 0x10,
    loSingleCheckOnly = 0x20,
};
Q_DECLARE_FLAGS(TListboxOptions, TListboxOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TListboxOptions)

// Several values picked from a short list in the space of one line: collapsed,
// a summary of the checked entries with a drop button; dropped, a popup with
// the check list and buttons to check or uncheck all or the selected entries
// and, with bsAll, to accept or discard. Alt+Down or F4 drops the list, Enter
// accepts and Esc discards; a popup closed by a click elsewhere only closes.
class TDropdownCheckList : public QWidget {
    Q_OBJECT
public:
    explicit TDropdownCheckList(QWidget *parent = nullptr);
    ~TDropdownCheckList() override;

    [[nodiscard]] bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool value);
    [[nodiscard]] bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value) { m_autoSize = value; }
    [[nodiscard]] TColor ButtonColor() const { return m_buttonColor; }
    void SetButtonColor(TColor value);
    [[nodiscard]] TButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TButtonStyle value);
    [[nodiscard]] int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] TDropDownDirection DropDownDirection() const { return m_direction; }
    void SetDropDownDirection(TDropDownDirection value);
    [[nodiscard]] int DroppedDownHeight() const { return m_droppedDownHeight; }
    void SetDroppedDownHeight(int value);
    [[nodiscard]] TGlyphStyle GlyphStyle() const { return m_glyphStyle; }
    void SetGlyphStyle(TGlyphStyle value);
    [[nodiscard]] int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int value);
    [[nodiscard]] TListboxOptions Options() const { return m_options; }
    void SetOptions(TListboxOptions value);
    [[nodiscard]] bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);
    // Owner-drawn entries are painted by OnDrawItem beside their check box;
    // with lbOwnerDrawVariable OnMeasureItem gives each entry's height.
    [[nodiscard]] TListBoxStyle Style() const { return m_style; }
    void SetStyle(TListBoxStyle value);

    // The entries; each may carry a number of the caller's (an item's object).
    [[nodiscard]] QStringList Items() const;
    void SetItems(const QStringList &items);
    void AddItem(const QString &text, int object = 0);
    void ClearItems();
    [[nodiscard]] int Count() const;
    [[nodiscard]] int ItemObject(int index) const;
    // The current entry of the list, -1 when none.
    [[nodiscard]] int ItemIndex() const;
    void SetItemIndex(int index);

    [[nodiscard]] bool GetChecked(int index) const;
    void SetChecked(int index, bool checked);
    [[nodiscard]] Qt::CheckState GetState(int index) const;
    [[nodiscard]] int CheckedCount() const;
    [[nodiscard]] int FirstCheckedIndex() const;
    // The checked entries joined by ", ", each written as the comma-text
    // routines write it, so ParseCommaText gives them back.
    [[nodiscard]] QString GetCheckedText() const;
    // Checks every entry whose text occurs anywhere in text and unchecks the rest.
    void SetCheckedText(const QString &text);
    // mode 2: every entry gets state; mode 1: the selected ones get it, the
    // others the opposite.
    void SetCheckStates(Qt::CheckState state, int mode);
    void ClearChecks() { SetCheckStates(Qt::Unchecked, 2); }
    void UncheckAll() { SetCheckStates(Qt::Unchecked, 2); }

    [[nodiscard]] bool DroppedDown() const { return m_dropped; }
    void DropDown();
    // Closes the list keeping the checks, without accept or cancel.
    void CloseUp();
    // The screen rectangle the open list covers, summary line included.
    [[nodiscard]] QRect DroppedGeometry() const;
    // The summary line's text.
    [[nodiscard]] QString SummaryText() const;

    // Enables the drop button and the summary link only when there are entries,
    // as a form does once its stored items are in.
    void Loaded();

    // Wide enough beside the drop button for the summary of any one entry and
    // of the count; at least for the summary of none, at the control's font.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void OnAccept();
    void OnCancel();
    // After every change of a check, once the summary shows it.
    void OnClickCheck();
    void OnEnter();
    void OnExit();
    void OnDrawItem(QPainter &painter, int index, const QRect &rect, TOwnerDrawState state);
    void OnMeasureItem(int index, int &height);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Button { BtnCheckAll, BtnCheckSelected, BtnUncheckAll, BtnUncheckSelected, BtnAccept, BtnDiscard, BtnDrop, ButtonCount };

    void buttonClick(QObject *sender);
    void accept();
    void discard();
    void updateSummary();
    void updateSelectionButtons();
    void loadButtonGlyphs();
    void arrange();
    // The control with a summary line for a text of that width beside the drop button.
    [[nodiscard]] QSize summaryLineSize(int textWidth) const;
    void popupClosed();
    [[nodiscard]] int droppedHeight() const;
    [[nodiscard]] int droppedWidth() const;
    [[nodiscard]] QListWidgetItem *itemAt(int index) const;

    bool m_allowGrayed = false;
    bool m_autoSize = false;
    TColor m_buttonColor = clBtnFace;
    TButtonStyle m_buttonStyle = TButtonStyle::bsCheckButtons;
    int m_buttonWidth = 22;
    TColor m_color = clWindow;
    TDropDownDirection m_direction = TDropDownDirection::ddDown;
    int m_droppedDownHeight = 132;
    TGlyphStyle m_glyphStyle = TGlyphStyle::gsGrayScale;
    int m_itemHeight = 16;
    TListboxOptions m_options = TListboxOption::loAutoDisable | TListboxOption::loCollapseOnExit
                                | TListboxOption::loMultiSelect;
    bool m_sorted = false;
    TListBoxStyle m_style = TListBoxStyle::lbStandard;

    bool m_dropped = false;
    bool m_updating = false;
    int m_collapsedHeight = 22;
    std::vector<Qt::CheckState> m_savedStates;
    QWidget *m_popup = nullptr;
    QListWidget *m_list = nullptr;
    TQZLabel *m_label = nullptr;
    TQZColorButton *m_buttons[ButtonCount] = {};
};
