#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes mapped into memory for reading, so that a large file is read
// only where it is looked at and never copied whole. The bytes stay valid while
// the object lives; they are shared with the file, so nobody may write into it
// meanwhile (the program replaces its files by renaming, which leaves a mapped
// file as it was).
class MappedFile
{
public:
    explicit MappedFile(const QString &path);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // False when the file cannot be opened or mapped.
    [[nodiscard]] bool isOpen() const { return m_open; }
    // The file's bytes without a copy; empty for an empty or unopened file.
    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }

private:
    QFile m_file;
    uchar *m_data = nullptr;
    QByteArray m_bytes;
    bool m_open = false;
};
