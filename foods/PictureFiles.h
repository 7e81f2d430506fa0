#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class TData;
struct TFileDialogRequest;

// Pictures the master-data editors load from and save to files through the
// data module's picture dialogs.

// A symbol's side: SymbolOnWhite shrinks a picture to a square of it.
inline constexpr int PictureSymbolSize = 16;

// Runs the picture-open dialog and reads the chosen file with the model's
// memory bound, fitted into the box it is kept at (ReadPictureFile); a file
// that cannot be read is reported with its cause. False when nothing was read.
[[nodiscard]] bool OpenPictureFile(TData &data, QImage &picture, QSize box);
// The same through a picture-open dialog of the caller's own.
[[nodiscard]] bool OpenPictureFile(TFileDialogRequest &request, QImage &picture, QSize box);
// The picture painted onto white (transparent parts become white) and shrunk
// smoothly to a 16 x 16 symbol.
[[nodiscard]] QImage SymbolOnWhite(const QImage &picture);
// Runs the picture-save dialog, proposing the name as ProposedPictureFile
// does when it is not empty, and writes the image as a bitmap file through a
// temporary file; a failed write is reported.
void SaveBitmapFile(TData &data, const QImage &image, const QString &name);
// The same through a picture-save dialog of the caller's own.
void SaveBitmapFile(TFileDialogRequest &request, const QImage &image, const QString &name);

// The file a symbol or picture is proposed to be saved as: the folder of the
// previous file and the name cleaned for a file name, its extension replaced
// by ".bmp" ("Brot.Kuchen" gives "Brot.bmp").
[[nodiscard]] QString ProposedPictureFile(const QString &previousFile, const QString &name);
// The message of a picture that cannot be saved.
[[nodiscard]] QString FileSaveErrorText(const QString &fileName);
