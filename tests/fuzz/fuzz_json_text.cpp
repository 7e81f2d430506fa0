/*
 * Splits the input at its first newline into a path and JSON text, then calls each TBasicJSON
 * reader with that path. With no newline, the whole input is the text and the path is empty.
 */
#include "FuzzTarget.h"
#include "util/JsonText.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The first line is the path that is read, the rest the JSON text.
KULINARO_FUZZ_TARGET(json_text)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString path = QString::fromUtf8(lineEnd < 0 ? QByteArray() : bytes.first(lineEnd));
    TBasicJSON json;
    json.SetText(lineEnd < 0 ? bytes : bytes.sliced(lineEnd + 1));
    (void)json.IsValid();
    const QString value = json.ReadString(path, QString());
    (void)json.ReadFloat(path, 0);
    (void)json.ReadInteger(path, 0);
    // The same path, split into its parent and its last part, also reaches array elements as well
    // as plain values.
    const QString element =
        json.ReadArrayString(TBasicJSON::ParentPath(path), TBasicJSON::LastPathPart(path), QString());
    if (!value.isEmpty() || !element.isEmpty())
        FuzzReaderReached();
    (void)json.GetObjectText(path);
    (void)json.GetArrayText(json.Text(), path);
    (void)TBasicJSON::CleanValue(json.Text());
    return 0;
}
