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

// Loading a picture starts next in the folder of this picture (the one last
// saved, or the one just loaded); a proposed bare name leaves the folder as it
// was, at first the user's pictures folder.
void StartPictureOpenIn(TFileDialogRequest &open, const QString &picture);
