#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// A deflated archive of the entries whose declared unpacked sizes are then
// changed in both headers, as a hostile archive would declare them.
using TDeclaredEntry = std::tuple<QByteArray, QByteArray, quint32>; // name, content, declared size

inline void archiveDeclaring(const QString &path, const std::vector<TDeclaredEntry> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto &[name, content, declared] : entries) {
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_EQ(zip_close(archive), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const auto patch = [&bytes](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    const auto number = [&bytes](qsizetype at, int width) {
        quint32 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | quint8(bytes[at + i]);
        return value;
    };
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
        const QByteArray name = bytes.mid(at + 46, number(at + 28, 2));
        for (const auto &[entryName, content, declared] : entries) {
            if (entryName != name)
                continue;
            patch(at + 24, declared);
            patch(qsizetype(number(at + 42, 4)) + 22, declared);
        }
    }
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
