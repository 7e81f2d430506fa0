#pragma once

#include "model/FileResult.h"

#include <QByteArrayView>
#include <QString>

// Writes a data file whole through a temporary file that replaces it, so a
// failed write leaves the old file as it was: 5 when no file can be made at
// that place, 7 when writing it failed.
[[nodiscard]] TFileResult WriteDataFile(const QString &fileName, QByteArrayView bytes);
