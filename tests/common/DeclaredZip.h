/*
 * Builds zip archives for tests by writing real entries with libzip and then editing bytes of the
 * written file. archiveDeclaring rewrites the uncompressed size in each named entry's central and
 * local headers. archiveSharingOneEntry uses it to write one 1 MB entry, then lays ten central
 * records over that same local entry. Failures are reported through gtest ASSERT macros, which
 * return from the helper only, so the caller goes on with whatever file was written.
 */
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
        // With freep 0 libzip does not own the buffer, which must outlive zip_close; entries holds
        // it until then.
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_EQ(zip_close(archive), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // ZIP numbers are little-endian: patch writes four bytes low byte first, and number reads
    // width bytes back the same way.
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
    // Walks every central directory record. Offset 28 holds the name length, 46 the name, 24 the
    // uncompressed size and 42 the local header's offset. The local header's uncompressed size
    // sits 22 bytes in.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
        const QByteArray name = bytes.mid(at + 46, number(at + 28, 2));
        for (const auto &[entryName, content, declared] : entries) {
            if (entryName != name)
                continue;
            patch(at + 24, declared);
            patch(qsizetype(number(at + 42, 4)) + 22, declared);
        }
    }
    // The patched bytes keep their length, so writing them over the start replaces the file in
    // place.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Ten central entries "0.rez" to "9.rez" that all name the one local entry of
// 1 MB; padded, zero bytes between the entry and the directory make the file
// larger than all the data its entries declare.
inline void archiveSharingOneEntry(const QString &path, bool padded)
{
    // The declared size equals the real 1 MB here; only the directory layout is changed.
    archiveDeclaring(path, {{"0.rez", QByteArray(1 << 20, 'z'), 1U << 20}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const auto number = [&bytes](qsizetype at, int width) {
        quint32 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | quint8(bytes[at + i]);
        return value;
    };
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    const qsizetype end = bytes.indexOf("PK\x05\x06");
    ASSERT_GT(central, 0);
    ASSERT_GT(end, central);
    // The single local entry must start at offset 0, since every copy keeps that offset.
    ASSERT_EQ(number(central + 42, 4), 0U);
    const QByteArray entry = bytes.mid(central, end - central);
    QByteArray directory;
    // Each copy replaces the first name byte, giving 0.rez to 9.rez.
    for (char digit = '0'; digit <= '9'; ++digit) {
        QByteArray copy = entry;
        copy[46] = digit;
        directory += copy;
    }
    // The padding is ten times the compressed size read from offset 20 of the record.
    const qsizetype padding = padded ? 10 * qsizetype(number(central + 20, 4)) : 0;
    QByteArray tail = bytes.mid(end);
    const auto patch = [&tail](qsizetype at, quint32 value, int width) {
        for (int i = 0; i < width; ++i)
            tail[at + i] = char((value >> (8 * i)) & 0xff);
    };
    // In the end record, offsets 8 and 10 hold the entry counts on this disk and in total, and 12
    // holds the directory size. Offset 16 holds the directory's offset, moved past the padding.
    patch(8, 10, 2);
    patch(10, 10, 2);
    patch(12, quint32(directory.size()), 4);
    patch(16, quint32(central + padding), 4);
    // The new file is the local entry, the padding, the ten records and the patched end record,
    // written after resize(0).
    const QByteArray shared = bytes.left(central) + QByteArray(padding, '\0') + directory + tail;
    ASSERT_TRUE(file.resize(0));
    ASSERT_EQ(file.write(shared), shared.size());
}
