#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Reads single values out of a JSON text by a slash-separated key path such as
// "offer/price", without building a tree. Path steps are the names of named
// objects and arrays; the outermost object, unnamed objects and array elements
// are no steps. Names compare case-insensitively; leading and trailing "/" are
// ignored. The reader does not validate the text: anything it cannot follow
// gives the default value.
class TBasicJSON
{
public:
    void Clear();

    // The text between the brackets of the array called Name directly inside Fragment.
    [[nodiscard]] QByteArray GetArrayText(QByteArrayView Fragment, const QString &Name) const;
    // The member text ("key": value) of the last path part inside the object at the parent path.
    [[nodiscard]] QByteArray GetRawValue(const QString &Path) const;
    // The member text of Key in the first element of the array at ArrayPath that holds it.
    [[nodiscard]] QByteArray GetRawArrayValue(const QString &ArrayPath, const QString &Key) const;
    [[nodiscard]] static QString LastPathPart(const QString &Path);
    [[nodiscard]] static QString ParentPath(const QString &Path);
    // The text between the braces of the object at Path.
    [[nodiscard]] QByteArray GetObjectText(const QString &Path) const;

    // 0-based positions of the first and last character inside the brackets;
    // Last is First - 1 for an empty array or object.
    bool FindArray(QByteArrayView Fragment, const QString &Name, qsizetype &First, qsizetype &Last) const;
    bool FindObject(const QString &Path, qsizetype &First, qsizetype &Last) const;

    // The member text of Key at the top level of Fragment, or of an element
    // object when Fragment is an array's text. The value ends at the first ","
    // or closing bracket of its own level; commas and brackets inside strings
    // do not count.
    [[nodiscard]] QByteArray FindKeyValue(QByteArrayView Fragment, const QString &Key) const;
    // The value of a member text: a string without its quotes and with its
    // escapes decoded, anything else as written; UTF-8 decoded.
    [[nodiscard]] static QString CleanValue(QByteArrayView Raw);

    // True when the text begins with "{" and ends with "}", nothing trimmed.
    [[nodiscard]] bool IsValid() const;
    // A number by the JSON grammar ("2.4e-06"), also inside a string; any
    // other string read with TextToFloat ("1,99", "500 g"); Default for
    // anything else.
    [[nodiscard]] double ReadFloat(const QString &Path, double Default) const;
    // Read with TextToFloat without decimals, so a price "12.99" gives 1299;
    // a number with an exponent is the number it writes ("1.299E3" gives
    // 1299). Default for a number no 64-bit integer holds.
    [[nodiscard]] std::int64_t ReadInteger(const QString &Path, std::int64_t Default) const;
    // A member holding an empty string gives an empty text, not Default.
    [[nodiscard]] QString ReadString(const QString &Path, const QString &Default) const;
    [[nodiscard]] QString ReadArrayString(const QString &ArrayPath, const QString &Key,
                                          const QString &Default) const;

    // The text as the web service sent it, in UTF-8.
    void SetText(const QByteArray &Value);
    [[nodiscard]] const QByteArray &Text() const { return m_text; }
    [[nodiscard]] qsizetype TextLength() const { return m_textLength; }

private:
    QByteArray m_text;
    qsizetype m_textLength = 0;
};
