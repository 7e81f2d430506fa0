#pragma once

#include "util/PromptService.h"

// The settings the shared file dialogs start with. Callers change file name,
// filter, folder and title before each use; the dialogs keep what they chose.

// Filter and title for opening a recipe database.
[[nodiscard]] TFileDialogRequest OpenDialogPreset();
// The same for saving, asking before a file is overwritten.
[[nodiscard]] TFileDialogRequest SaveDialogPreset();
// "Bild laden", with the picture formats the program reads.
[[nodiscard]] TFileDialogRequest OpenPictureDialogPreset();
// "Bild speichern", a JPEG picture unless another extension is typed.
[[nodiscard]] TFileDialogRequest SavePictureDialogPreset();

// Where loading a picture starts next: the folder of the picture last saved
// when one was, else the one last loaded, at first the user's pictures folder.
void StartPictureOpenBesideSaved(TFileDialogRequest &open, const QString &savedPicture);
// The folder of the picture just loaded, for the next one.
void RememberPictureFolder(TFileDialogRequest &open);
