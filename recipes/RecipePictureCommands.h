#pragma once

#include "recipes/RecEditActions.h"

#include <QObject>

#include <optional>

#include "model/Identifier.h"

class QAction;
class QImage;
class QMenu;
class TData;
class TFileDrag;
class TRecEditDlg;

// The recipe editor's commands on its pictures: the menu "Bild", the picture
// panel's popup and buttons, the picture items of copy and paste and pictures
// dropped from a file manager. Main menu and popup share the items.
class TRecipePictureCommands : public QObject {
public:
    TRecipePictureCommands(TRecEditDlg &editor, TData &data);

    // The items' states from the shown picture, the step selection and the clipboard.
    void UpdateActions();
    // Links the focused step with the shown picture, or unlinks it.
    void ToggleStepLink();

private:
    // The editor's command of that id; this group's own are made through the editor.
    [[nodiscard]] QAction *Action(TRecEditAction id) const;
    QMenu *MenuImages;
    // Takes pictures dropped from a file manager.
    TFileDrag *FileDrag;

    void CreateActions();
    void BuildMenus();
    void ConnectButtons();
    // Adds a picture to the working pictures and shows it.
    void AddPicture(const QImage &picture);
    // Every step row linked to the picture (any picture: none) loses its link.
    void UnlinkSteps(std::optional<TItemID> pictureID);
    // After a change of the pictures: the step list's link states and the modified form.
    void PicturesChanged();

    void MItemBildHinzufuegenClick();
    void MItemBildLoeschenClick();
    void MItemBildHauptbildClick();
    void MItemBildExportierenClick();
    void MItemBildNachVorneClick();
    void MItemBildNachHintenClick();
    void MItemBildVorherigesClick();
    void MItemBildNaechstesClick();
    void MItemBildGrossClick();
    void MItemBildArbeitsschrittClick();
    void MItemBildAlleLoeschenClick();
    void MItemBeaKopBildClick();
    void MItemBeaEinBildClick();
    void FileDragDrop();

    TRecEditDlg &m_editor;
    TData &m_data;
};
