#pragma once

#include "store/ImportOptions.h"
#include "util/ConstantTables.h"
#include "util/WindowSlotScope.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;
class TData;
class TFileNameEdit;
struct TWindowSlots;

// "Rezepte importieren": the source of a recipe import (a recipe file, or the
// new files of the exchange folder) and its options. Weiter loads the source
// into the import lists and hands over to the selection; the result is the
// selection's, or Cancel after an error.
class TImportRecDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportRecDlg(TData &data, QWidget *parent = nullptr);

    // The file to import, for the file mode.
    void SetImportFile(const QString &fileName);
    // The exchange files to import, with the text above the options.
    void SetExchangeMode(const QStringList &files, const QString &sourceText);

    [[nodiscard]] QString SourceFileName() const { return m_sourceFileName; }
    [[nodiscard]] TRecipeFormat FileFormat() const { return m_fileFormat; }
    // The option bits the controls give.
    [[nodiscard]] TImportOptions ChosenOptions() const;
    // Loads the source into the import lists; the last error text, empty on success.
    [[nodiscard]] QString LoadSource(QString &mainRecipeName);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *LblSource;
    QWidget *PanelSource;
    TFileNameEdit *FEFileName;
    QLabel *LblFileFormat;
    QRadioButton *RBRecNoGrpImport;
    QRadioButton *RBRecGrpImport;
    QRadioButton *RBRecUseGrp;
    QWidget *PanelRecGroup;
    QRadioButton *RBRecCreateGroup;
    QLineEdit *EditRecGroupName;
    QRadioButton *RBRecExistingGroup;
    QListWidget *LBRecGroups;
    QCheckBox *CBConvertUnits;
    QCheckBox *CBSetSource;
    QLineEdit *EditSource;
    QCheckBox *CBAllowSections;
    QCheckBox *CBImportFoods;
    QWidget *PanelFoods;
    QRadioButton *RBFoodNoGrpImport;
    QRadioButton *RBFoodGrpImport;
    QRadioButton *RBFoodUseGrp;
    QWidget *PanelFoodGroup;
    QRadioButton *RBFoodCreateGroup;
    QLineEdit *EditFoodGroupName;
    QRadioButton *RBFoodExistingGroup;
    QListWidget *LBFoodGroups;
    QPushButton *BtnStart;
    QPushButton *BtnCancel;
    QPushButton *BtnHelp;

    void buildControls();
    QWidget *buildGroupChoice(bool foods);
    void fileNameChanged();
    void updateControls();
    void start();
    [[nodiscard]] QString chosenGroup(bool foods) const;
    void readSettings();
    void writeSettings() const;
    void showHelp();

    TData &m_data;
    QString m_sourceFileName;
    TRecipeFormat m_fileFormat = TRecipeFormat::Unknown;
    QStringList m_exchangeFiles;
    bool m_exchangeMode = false;
};

// Fills the window slots of the recipe import: the dialog on a recipe file or
// the exchange files, and the selection on the import list alone.
[[nodiscard]] TWindowSlotScope RegisterRecipeImport(TWindowSlots &slots);
