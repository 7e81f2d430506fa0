#pragma once

#include "controls/DialogFrame.h"
#include "util/SearchHistory.h"
#include "util/Settings.h"

#include <QStringList>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCheckListBox;
class TDropdownCheckList;
class TRadioGroup;
class TRecipeList;

enum class TSearchRecMode : std::uint8_t { Search = 1, Replace = 8 };

// The two histories as the program run knows them.
struct TSearchRecHistories {
    TSearchHistoryRun Search;
    TSearchHistoryRun Replace;
};

// Asks for a recipe search (a text in chosen fields, or an ingredient) or a
// search and replace. It searches nothing itself: the caller reads the controls
// after OK. The last ten search and replacement texts and the chosen fields
// stay in the per-user settings file.
class TSearchRecDlg : public TDialogFrame {
    Q_OBJECT
public:
    TSearchRecDlg(const TRecipeList &recipes, TSearchRecHistories &histories, QWidget *opener);
    ~TSearchRecDlg() override;

    [[nodiscard]] TSearchRecMode SearchMode() const { return m_searchMode; }
    void SetSearchMode(TSearchRecMode mode) { m_searchMode = mode; }
    // Sets fields[code] to the check of every listed field; other codes stay.
    void GetSearchFields(std::array<bool, SearchFieldCount> &fields) const;
    // The checked ingredient, or empty.
    [[nodiscard]] QString CheckedIngredient() const;
    // The search and replacement histories the drop-downs offer, newest first.
    [[nodiscard]] QStringList SearchHistory() const;
    [[nodiscard]] QStringList ReplaceHistory() const;
    // Whether the hits are marked or listed (search) may be chosen.
    void OfferResultStyle(bool offered);
    // After OK: the text and its fields, or the ticked ingredient as a whole
    // word in the ingredient names; the replacement in replace mode.
    void TakeSearch(TSearchOptions &options) const;
    // The hits are to be listed rather than marked one by one.
    [[nodiscard]] bool ResultAsList() const;

    [[nodiscard]] QString HelpTopic() const override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QRadioButton *RBSearchText;
    QLabel *LblSearchText;
    QComboBox *ComboSearchText;
    QRadioButton *RBSearchIngredient;
    TDropdownCheckList *CLBIngredients;
    QLabel *LblReplaceText;
    QComboBox *ComboReplaceText;
    QWidget *PanelOptions;
    TCheckListBox *CLBFields;
    QToolButton *SBCheckAll;
    QToolButton *SBCheckSelected;
    QToolButton *SBUncheckSelected;
    QToolButton *SBCheckNone;
    QGroupBox *GBOptionen;
    QCheckBox *CBCaseSensitive;
    QCheckBox *CBWholeWord;
    TRadioGroup *RGResultStyle;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void createControls();
    void fillFields();
    void readSettings();
    void writeSettings() const;
    void RBSearchTextClick();
    void RBSearchIngredientClick();
    void ComboSearchTextChange();

    const TRecipeList &m_recipes;
    TSearchRecHistories &m_histories;
    TSearchRecMode m_searchMode = TSearchRecMode::Search;
    bool m_shown = false;
};
