#pragma once

#include "model/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

// The ".tip" file of the tips window: the 21-byte header, a 16-bit count, one
// 532-byte record per tip (group and name as string[255], date and identifier
// as 10-byte Extended), then a 64-bit length and the RTF text block holding
// the bodies of all tips.

struct TTipRecord {
    // Empty for a tip without group.
    QString Group;
    QString Name;
    // Creation, or the last change of name or group.
    double Date = 0.0;
    // The creation time; the body's marker line carries it.
    double ID = 0.0;
};

struct TTipsFileContent {
    std::vector<TTipRecord> Tips;
    QByteArray Text;
};

inline constexpr int TipRecordSize = 532;
inline constexpr int TipTextWidth = 255;
// The count is stored in 16 bits.
inline constexpr int MaxTipCount = 65535;

// WrongKind when the first 11 bytes are not "TippsTricks", WriteError (7) when
// the bytes end early or a count or length does not fit into what remains.
// Content is filled only on Success. A date that is no finite number reads as
// 0, such an identifier as a new one that no other tip of the file has.
[[nodiscard]] TFileResult ReadTipsFile(const QByteArray &bytes, TTipsFileContent &content);
// As ReadTipsFile on the file's bytes; CannotCreate (5) when it cannot be
// opened. Meant for a read through the door of model/WholeRead.h: a buffer
// refused its memory throws std::bad_alloc.
[[nodiscard]] TFileResult LoadTipsFile(const QString &fileName, TTipsFileContent &content);

// At most MaxTipCount records are written; texts longer than 255 bytes are cut.
[[nodiscard]] QByteArray TipsFileBytes(const std::vector<TTipRecord> &tips, QByteArrayView text);
// Written through a temporary file: CannotCreate or WriteError keep the old file.
[[nodiscard]] TFileResult SaveTipsFile(const QString &fileName, const std::vector<TTipRecord> &tips,
                                       QByteArrayView text);
