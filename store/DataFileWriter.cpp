/*
 * Writes bytes to a data file, answering CannotCreate first when the name is empty, names a
 * folder, or lies in a missing folder.
 */
#include "DataFileWriter.h"

#include "platform/BinaryWriter.h"

#include <QDir>
#include <QFileInfo>

TFileResult WriteDataFile(const QString &fileName, QByteArrayView bytes)
{
    const QFileInfo target(fileName);
    if (fileName.isEmpty() || target.isDir() || !target.absoluteDir().exists())
        return TFileResult::CannotCreate;
    return BinaryWriter::saveFile(fileName, bytes) ? TFileResult::Success : TFileResult::WriteError;
}
