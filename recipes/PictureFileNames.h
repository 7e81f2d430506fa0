#pragma once

#include <QString>

#include <cstdint>

// What a picture's file title tells: the recipe name and the day it was taken.
struct TPictureFileName {
    QString Name;
    // -50000 when the title gives no valid date.
    std::int32_t Day = -50000;
};

inline const QString DefaultPictureFileNameFormat = QStringLiteral("$yyyy$$mm$$dd$_$name$");

// Reads a file title (the name without folder and extension) through a pattern
// of "$y$", "$m$", "$d$" (as many letters as digits) and "$name$". The pattern
// is matched from the start of the title: a date token takes exactly its length
// in digits, the name any text, other characters must match; the part after the
// last date token may be missing and text after the match is ignored. Without a
// name token, or when the title does not fit, the name is the whole title.
[[nodiscard]] TPictureFileName ParseFileName(const QString &fileTitle, const QString &pattern);
