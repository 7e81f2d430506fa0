#pragma once

#include "controls/DialogFrame.h"
#include "util/SearchHistory.h"
#include "util/Settings.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TCheckListBox;
class TRadioGroup;

enum class TSearchFoodMode : std::uint8_t { Search = 1, Replace = 8 };

// Asks for a text to search in the food table, in replace mode also the text to
// put in its place, with the fields to search and the options. It searches
// nothing itself: the caller reads the choices after OK. The last ten search
// and replacement texts and the chosen fields stay in the per-user settings file.
class TSearchFoodDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TSearchFoodDlg(QWidget *opener);
    ~TSearchFoodDlg() override;

    [[nodiscard]] TSearchFoodMode Mode() const { return m_mode; }
    void SetMode(TSearchFoodMode mode) { m_mode = mode; }
    // Sets fields[code] to the tick of every listed field; other codes stay.
    void GetSearchFields(std::array<bool, SearchFieldCount> &fields) const;
    // The search text, the fields and the two options into the search options.
    void ReadSearchOptions(TSearchOptions &options) const;
    [[nodiscard]] QString ReplaceText() const;
    // "Ergebnisliste": every hit into the result list instead of one hit after the other.
    [[nodiscard]] bool ListsResults() const;
    // The histories the drop-downs offer, newest first.
    [[nodiscard]] QStringList SearchHistory() const;
    [[nodiscard]] QStringList ReplaceHistory() const;

    [[nodiscard]] QString HelpTopic() const override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *LblSearchText;
    QComboBox *ComboSearchText;
    QLabel *LblReplaceText;
    QComboBox *ComboReplaceText;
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
    void readSettings();
    void writeSettings();
    void ComboSearchTextChange();

    TSearchFoodMode m_mode = TSearchFoodMode::Search;
    // Texts no key can hold are searched but not offered again.
    TSearchHistoryRun m_searchRun;
    TSearchHistoryRun m_replaceRun;
    bool m_shown = false;
};
