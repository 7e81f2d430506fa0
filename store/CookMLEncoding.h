#pragma once

#include <QByteArray>
#include <QString>

// How a CookML file's bytes become text. The markup checks must see the text
// the XML reader sees: an encoding that shifts into other characters (UTF-7,
// HZ) would hide "<!ENTITY" and attributes from a check of the bytes.
struct TCookMLDecoding {
    enum class TKind {
        // UTF-8, or any encoding this program does not know: the bytes are read
        // as they are, and a check of them sees the markup.
        Bytes,
        // Decoded into Text in the declared encoding.
        Text,
        // An encoding that is neither UTF-16 nor leaves ASCII as it is, one
        // this program does not know, one the bytes contradict, or a
        // declaration that names its encoding twice: Reason says which.
        Refused,
    };
    TKind Kind = TKind::Bytes;
    QString Text;
    // The encoding's name as the file gives it.
    QString EncodingName;
    // Why the file is refused, in German.
    QString Reason;
};

// By a byte order mark or UTF-16 markup first, else by the XML declaration.
// The XML reader, given bytes, takes the last of several encodings the
// declaration names, this the first: a declaration that names one twice is
// refused, so both read the same text.
[[nodiscard]] TCookMLDecoding DecodeCookMLBytes(const QByteArray &bytes);
