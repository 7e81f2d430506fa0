#pragma once

#include "controls/CheckCommands.h"
#include "store/ImportOptions.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeView;
class TData;
class TImportSelModel;
class TRecipe;

// "Rezepte importieren": the recipes of the data module's import list under
// their groups, each with a check box; OK takes the checked ones into the
// database and reports them. The result is OK after an import, also when the
// user stopped it part-way.
class TImportSelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportSelDlg(TData &data, QWidget *parent = nullptr);

    // Bit Foods makes the import add the foods the database lacks.
    TImportOptions Options;
    // The recipe of a single-recipe exchange file, as its loader gave it.
    QString MainRecipeName;
    // The import recipes come from exchange files: the recipes taken keep their identifiers.
    bool FromExchangeFiles = false;

    // Lists the import recipes by the duplicate rule.
    void FillList();
    // The import recipe of the first checked row in tree order; none when none is.
    [[nodiscard]] TRecipe *GetFirstCheckedRecipe() const;
    [[nodiscard]] int CheckedCount() const;
    void ImportCheckedRecipes();

    using TCheckCommand = TCheckListCommand;
    void ApplyCheck(TCheckCommand command);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeView *VTRecipes;
    QToolButton *SBCheckAll;
    QToolButton *SBCheckSelected;
    QToolButton *SBUncheckSelected;
    QToolButton *SBCheckNone;
    QRadioButton *RBOverwrite;
    QRadioButton *RBNewDatasetsOInly;
    QCheckBox *CBCompleteData;
    QLabel *LblSelCount;
    QCheckBox *CBImportUnits;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnHelp;

    void buildControls();
    void updateCount();
    void duplicateRuleChanged();
    void readSettings();
    void writeSettings();

    TData &m_data;
    TImportSelModel *m_rows;
};
