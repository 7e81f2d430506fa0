#pragma once

#include "controls/ActionMaker.h"
#include "model/RecipeTypes.h"
#include "recipes/RecipeSetDlg.h"

#include <QList>

class QToolButton;

// What the recipe properties dialog is shown for.
enum class TRecFlagsMode : std::uint8_t {
    // "Eigenschaften ändern": all eight properties and the action group.
    Change = 0,
    // "Eigenschaften ermitteln": the four properties foods carry, to be derived
    // from the ingredients; OK only while one is ticked.
    Determine = 1,
};

// The property list's pop-up commands.
enum class TRecFlagsAction {
    MItemFlgAlles,
    MItemFlgNichts,
    Count
};

// The recipe properties: changed for the marked recipes, chosen for deriving
// from the ingredients, or shown read-only for one recipe.
class TRecFlagsDlg : public TRecipeSetDlg {
    Q_OBJECT
public:
    explicit TRecFlagsDlg(QWidget *opener);
    ~TRecFlagsDlg() override;

    // Refills the list for the mode; its ticks are cleared.
    void SetMode(TRecFlagsMode mode);
    [[nodiscard]] TRecFlagsMode Mode() const { return m_mode; }
    // Shows one recipe's properties: clicks change no tick, only "S&chließen" closes.
    void SetDisplayOnly(bool displayOnly) { m_displayOnly = displayOnly; }
    [[nodiscard]] bool DisplayOnly() const { return m_displayOnly; }

    [[nodiscard]] TRecipeFlags GetFlags() const;
    void SetFlags(TRecipeFlags flags);

    [[nodiscard]] QString HelpTopic() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TCheckListBox *CLFlags;
    TActionTable<TRecFlagsAction> m_actions;
    QToolButton *SBCheckSelectedGroups;
    QToolButton *SBUncheckSelectedGroups;
    QLabel *LblHint;
    QPushButton *BtnClose;

    void clickCheck(int row);
    void checkAll(bool checked);
    void enableOK();

    TRecFlagsMode m_mode = TRecFlagsMode::Change;
    bool m_displayOnly = false;
    QList<bool> m_savedChecks;
};
