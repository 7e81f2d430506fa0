#include "platform/PictureClipboard.h"

#include "platform/BoundedPicture.h"
#include "platform/QtOutOfMemory.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <array>
#include <new>
#include <utility>

namespace {

// In the order a picture is taken where a program offers it in several kinds.
constexpr std::array<std::pair<const char *, const char *>, 5> PictureTypes{{
    {"image/png", "PNG"},
    {"image/bmp", "BMP"},
    {"image/jpeg", "JPEG"},
    {"image/gif", "GIF"},
    {"image/x-icon", "ICO"},
}};

} // namespace

bool MimeDataHasPicture(const QMimeData *data)
{
    if (!data)
        return false;
    for (const auto &[type, format] : PictureTypes) {
        if (data->hasFormat(QLatin1StringView(type)))
            return true;
    }
    return false;
}

TPictureRead PictureFromMimeData(const QMimeData *data, QSize box)
{
    if (!data)
        return {{}, TPictureRefusal::Unreadable};
    for (const auto &[type, format] : PictureTypes) {
        if (!data->hasFormat(QLatin1StringView(type)))
            continue;
        return ReadBoundedPictureBytes(data->data(QLatin1StringView(type)), format, box);
    }
    return {{}, TPictureRefusal::Unreadable};
}

void CopyPictureToClipboard(const QImage &picture)
{
    if (picture.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Only memory refuses a picture written into memory: the command ends with
    // its message, never as if the picture were copied.
    if (!CallImageWriter(picture, [&] { return picture.save(&buffer, "PNG"); }))
        throw std::bad_alloc();
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    // For Qt's own readers of the clipboard; the program pastes the PNG bytes.
    data->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(data);
}

QString ClipboardPictureErrorText(TPictureRefusal refusal)
{
    const QString whence = QStringLiteral("aus der Zwischenablage");
    if (refusal == TPictureRefusal::TooLarge)
        return PictureTooLargeText(whence);
    if (refusal == TPictureRefusal::OutOfMemory)
        return PictureOutOfMemoryText(whence);
    return QStringLiteral("Die Grafik aus der Zwischenablage konnte nicht geladen werden. Eventuell wird das "
                          "Format nicht unterstützt.");
}
