#pragma once

#include "controls/DialogFrame.h"

#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

// "Ordner wählen": a folder from the file system's tree, with new sub-folders
// made on the spot. The caller sets the caption and Folder, and reads Folder
// after OK.
class TFolderSelectDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFolderSelectDlg(QWidget *opener);

    // The start folder; after closing the selected one (also after Abbruch).
    QString Folder;

    [[nodiscard]] QString SelectedPath() const;
    // Selects an existing folder in the tree; false when there is none of that path.
    bool SelectFolder(const QString &path);

    void TVFolderChange();
    void BtnCreateFolderClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeView *TVFolder;
    QLabel *LblDirectory;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnCreateFolder;

    void showPath();

    QFileSystemModel *m_model;
    bool m_shown = false;
};

// The folder chooser with the caption, starting at folder; true on OK with
// folder the chosen one.
bool ChooseFolder(const QString &caption, QString &folder, QWidget *opener);
