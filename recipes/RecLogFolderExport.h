#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct TFolderEntry;

// The picture folder as an RTF document: the folder in bold and underlined,
// then per day its date and per picture its thumbnail and its name in bold.
[[nodiscard]] QByteArray FolderRtf(const QString &folder, const std::vector<TFolderEntry *> &entries,
                                   const QString &fontName, int fontSize);
