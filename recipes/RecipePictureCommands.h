#pragma once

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

    QMenu *MenuImages;
    QAction *MItemBildHinzufuegen;
    QAction *MItemBildLoeschen;
    QAction *MItemBildHauptbild;
    QAction *MItemBildVerknuepfen;
    QAction *MItemBildExportieren;
    QAction *MItemBildNachVorne;
    QAction *MItemBildNachHinten;
    QAction *MItemBildVorheriges;
    QAction *MItemBildNaechstes;
    QAction *MItemBildGross;
    QAction *MItemBildArbeitsschritt;
    QAction *MItemBildAlleLoeschen;
    // The picture items of the edit menu's "Kopieren" and "Einfügen".
    QAction *MItemBeaKopBild;
    QAction *MItemBeaEinBild;
    QAction *MItemImgKopieren;
    QAction *MItemImgEinfuegen;
    // Takes pictures dropped from a file manager.
    TFileDrag *FileDrag;

private:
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
