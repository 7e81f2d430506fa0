#include "platform/BoundedPicture.h"

#include "platform/GermanFormat.h"
#include "platform/GifWalk.h"
#include "platform/PictureBudget.h"
#include "platform/PictureContainers.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <new>

namespace {

std::atomic<qint64> decodedPixels{0};

constexpr unsigned char BaselineFrame = 0xC0;
constexpr unsigned char ExtendedSequentialFrame = 0xC1;
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char StartOfImage = 0xD8;
constexpr unsigned char EndOfImage = 0xD9;

unsigned char byteAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// SOF0 to SOF15, without DHT, JPG and DAC, which share the range.
bool isFrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool isStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<TJpegFrame> JpegFrameOf(QByteArrayView bytes, bool *tooManyScans)
{
    if (tooManyScans)
        *tooManyScans = false;
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8)
        return {};
    std::optional<TJpegFrame> frame;
    unsigned char frameMarker = 0;
    int scans = 0;
    qsizetype at = 2;
    // One walk over the whole data: the scans' coded bytes are passed over as
    // garbage is, so the walk stays linear however many scans there are.
    for (;;) {
        // As libjpeg looks for the next marker: bytes up to a 0xFF are passed
        // over as garbage, then fill bytes; a stuffed zero is garbage too.
        while (at < bytes.size() && byteAt(bytes, at) != 0xFF)
            ++at;
        while (at < bytes.size() && byteAt(bytes, at) == 0xFF)
            ++at;
        // A picture cut short after its first scan is decoded as far as it goes.
        if (at >= bytes.size())
            return scans > 0 ? frame : std::nullopt;
        const unsigned char marker = byteAt(bytes, at++);
        if (marker == 0 || isStandaloneMarker(marker))
            continue;
        if (marker == EndOfImage)
            return scans > 0 ? frame : std::nullopt;
        if (marker == StartOfImage)
            return {};
        if (at + 2 > bytes.size())
            return scans > 0 ? frame : std::nullopt;
        const int length = byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
        const qsizetype body = at + 2;
        if (length < 2)
            return {};
        if (isFrameMarker(marker) && scans == 0) {
            // Precision, height, width, then the number of components.
            if (body + 6 > bytes.size() || byteAt(bytes, body + 5) == 0)
                return {};
            frame = TJpegFrame{byteAt(bytes, body + 5), false};
            frameMarker = marker;
        } else if (marker == StartOfScan) {
            if (!frame || body >= bytes.size())
                return {};
            // libjpeg keeps the whole picture's coefficients unless the first
            // scan is sequential and holds every component.
            if (scans == 0)
                frame->OnePass = (frameMarker == BaselineFrame || frameMarker == ExtendedSequentialFrame)
                                 && byteAt(bytes, body) == frame->Components;
            // libjpeg walks every block of the picture once for each scan.
            if (++scans > MaxJpegScans) {
                if (tooManyScans)
                    *tooManyScans = true;
                return {};
            }
        }
        at += length;
    }
}

QByteArray PictureKindOf(QByteArrayView bytes)
{
    // The signatures Qt's decoders of these kinds look for themselves.
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xFF\xD8"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (bytes.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    // An icon or a cursor: reserved zero, then its type.
    if (bytes.startsWith(QByteArrayView("\0\0\1\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\2\0", 4)))
        return QByteArrayLiteral("ico");
    return {};
}

const QStringList &PictureFileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("ico"),
                                      QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("png")};
    return suffixes;
}

QString PictureFilesFilter()
{
    QStringList patterns;
    for (const QString &suffix : PictureFileSuffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    const QString joined = patterns.join(u';');
    return QStringLiteral("Bilder (") + joined + QStringLiteral(")|") + joined;
}

QString PictureSizeLimitText()
{
    return QStringLiteral("mehr als %1 Millionen Bildpunkte oder eine Seite länger als %2 Bildpunkte")
        .arg(MaxPicturePixels / 1000000)
        .arg(GermanFormat::numberGrouped(MaxPictureSide, 0));
}

namespace {

// The bytes that tell a picture's kind.
constexpr qint64 KindHeadBytes = 8;

// Whether Qt names one of the program's kinds of picture so.
bool isPictureKind(const QByteArray &name)
{
    static const QByteArrayList kinds{"bmp", "gif", "ico", "jpeg", "png"};
    return kinds.contains(name);
}

void refuseAsTooLarge(bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = true;
}

bool withinPixelCap(QSize size, qint64 weight)
{
    return size.width() <= MaxPictureSide && size.height() <= MaxPictureSide && weight <= MaxPicturePixels;
}

// A picture deeper than 32 bits a pixel counts as several.
qint64 depthFactorOf(QImage::Format format)
{
    return std::max(1, (QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32);
}

// What a picture of the format counts while it is scaled: Qt scales a
// 16-bit grey picture through a copy of 64 bits a pixel.
qint64 scaledDepthFactorOf(QImage::Format format)
{
    return format == QImage::Format_Grayscale16 ? depthFactorOf(QImage::Format_RGBA64) : depthFactorOf(format);
}

// A picture as the door measures it before decoding: its size and the pixels
// its decoder walks.
struct TMeasuredPicture {
    QSize Size;
    qint64 WalkedPixels = 0;
};

// What a read through the door asks: the picture fitted into a valid box,
// whether it was refused as too large, and, where measured is given, only its
// measure, with nothing charged or decoded.
struct TPictureRequest {
    QSize Box;
    bool *TooLarge = nullptr;
    std::optional<TMeasuredPicture> *Measured = nullptr;
};

// The picture of a reader whose bytes were measured: its size (the reader's
// own unless the caller knows better), for a JPEG picture its frame, and for
// a GIF the pixels its data makes the decoder walk, where that is known.
QImage readMeasured(QImageReader &reader, const TPictureRequest &request, std::optional<TJpegFrame> jpegFrame,
                    QSize size = {}, qint64 walkedPixels = 0)
{
    reader.setAllocationLimit(PictureAllocationLimitMB);
    if (!size.isValid())
        size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // A measure is of the picture decoded whole.
    const QSize box = request.Measured ? QSize() : request.Box;
    const bool shrinks =
        box.isValid() && !box.isEmpty() && (size.width() > box.width() || size.height() > box.height());
    // Only libjpeg shrinks a one-pass picture before it holds it whole; every
    // other picture is decoded whole and scaled after (Qt's PNG decoder, asked
    // to shrink, shrinks a one-bit picture into black and white).
    const bool onePassJpeg = jpegFrame && jpegFrame->OnePass;
    const bool shrinksWhileDecoding = shrinks && onePassJpeg;
    const qint64 pixels = qint64(size.width()) * size.height();
    const QImage::Format format = reader.imageFormat();
    const qint64 depthFactor = shrinks && !shrinksWhileDecoding ? scaledDepthFactorOf(format) : depthFactorOf(format);
    qint64 weight = shrinksWhileDecoding ? 0 : pixels * depthFactor;
    if (jpegFrame && !onePassJpeg)
        weight = std::max(weight, pixels * jpegFrame->Components);
    // libjpeg's work: every sample of the frame, however small it decodes it.
    const qint64 frameSamples = jpegFrame ? pixels * jpegFrame->Components : 0;
    // Walking a pixel costs as much as decoding one: a GIF whose data walks
    // more than a picture may hold is made to cost time.
    const qint64 walked = std::max(pixels, walkedPixels);
    if (!withinPixelCap(size, weight) || frameSamples > MaxJpegFrameSamples || walkedPixels > MaxPicturePixels) {
        refuseAsTooLarge(request.TooLarge);
        return {};
    }
    if (request.Measured) {
        *request.Measured = TMeasuredPicture{size, walked};
        return {};
    }
    const QSize fitted = shrinks ? size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : size;
    // Charged before any pixel is decoded, so that once the file's budget is
    // spent nothing more is decoded. Readers keep pictures in 32 bits whatever
    // their depth.
    const qint64 charged = qint64(fitted.width()) * fitted.height() * 4 * depthFactor;
    if (!TPictureBudget::ChargeDecoding(std::max({charged, weight * 4, frameSamples, walkedPixels * 4}))
        || !TPictureBudget::Charge(charged)) {
        refuseAsTooLarge(request.TooLarge);
        return {};
    }
    if (shrinks && jpegFrame)
        reader.setScaledSize(fitted);
    decodedPixels += walked;
    QImage picture;
    if (!reader.read(&picture))
        return {};
    // A decoder may leave pixel indices past a short colour table, which Qt
    // reads unchecked when it scales or converts the picture.
    if (const int colours = picture.depth() <= 8 ? 1 << picture.depth() : 0; picture.colorCount() < colours) {
        QList<QRgb> table = picture.colorTable();
        table.resize(colours, qRgb(0, 0, 0));
        picture.setColorTable(table);
    }
    // Never larger than measured, never enlarged. Qt shrinks a one-bit
    // picture into black and white, so it is shrunk in 32 bits, as Qt shrinks
    // any picture of fewer.
    if (picture.width() > fitted.width() || picture.height() > fitted.height()) {
        if (picture.depth() == 1)
            picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A decoder that kept more per pixel than its header said.
    const qint64 kept = std::max(picture.sizeInBytes(), qint64(picture.width()) * picture.height() * 4);
    if (kept > charged && !TPictureBudget::Charge(kept - charged)) {
        refuseAsTooLarge(request.TooLarge);
        return {};
    }
    return picture;
}

// The picture on device read by the decoder of its kind only: Qt would
// otherwise hand data its decoder of that kind does not take to whichever
// decoder claims it.
QImage readAs(QIODevice &device, const QByteArray &kind, const TPictureRequest &request,
              std::optional<TJpegFrame> jpegFrame = {}, QSize size = {})
{
    QImageReader reader(&device, kind);
    reader.setAutoDetectImageFormat(false);
    return readMeasured(reader, request, jpegFrame, size);
}

// All that is left on device, left unread: a JPEG's scans and a GIF's codes
// run to its end.
QByteArray peekRest(QIODevice &device)
{
    return device.peek(std::max(device.size() - device.pos(), device.bytesAvailable()));
}

// "GIF87a" or "GIF89a", then the logical screen's width and height.
constexpr qint64 GifScreenEnd = 10;

int littleEndian16(QByteArrayView bytes, qsizetype at)
{
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

// Qt's GIF decoder fills a picture of the logical screen, whatever the frames
// hold (it draws only what falls on the screen), while Qt's measure gives the
// first frame's extent for a screen ten times larger than it. Only a side the
// screen gives as 0 is the first frame's extent in both. It walks every pixel
// the first frame's codes make, also past the frame and off the screen.
QImage readGif(QIODevice &device, const TPictureRequest &request)
{
    const QByteArray head = device.peek(GifScreenEnd);
    if (head.size() < GifScreenEnd)
        return {};
    QImageReader reader(&device, "gif");
    reader.setAutoDetectImageFormat(false);
    const QSize frame = reader.size();
    if (!frame.isValid())
        return {};
    const int width = littleEndian16(head, 6);
    const int height = littleEndian16(head, 8);
    return readMeasured(reader, request, {}, QSize(width ? width : frame.width(), height ? height : frame.height()),
                        GifFirstFrameWalk(peekRest(device)));
}

QImage readPng(QIODevice &device, const TPictureRequest &request)
{
    std::optional<QByteArray> bytes = PngPixelChunks(device);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return readAs(buffer, "png", request);
}

// An icon's directory may say 16 x 16 over a picture of any size: what it
// holds is measured, and a PNG picture in it is read as any PNG file.
QImage readIcon(QIODevice &device, const TPictureRequest &request)
{
    std::optional<TIconPicture> icon = FirstIconPicture(device);
    if (!icon)
        return {};
    if (!icon->Png.isEmpty()) {
        QBuffer buffer(&icon->Png);
        if (!buffer.open(QIODevice::ReadOnly))
            return {};
        return readPng(buffer, request);
    }
    return readAs(device, "ico", request, {}, icon->BitmapSize);
}

QImage readPicture(QImageReader &reader, const TPictureRequest &request)
{
    QIODevice *device = reader.device();
    if (!device)
        return {};
    const QByteArray kind = PictureKindOf(device->peek(KindHeadBytes));
    // A reader told one of the kinds reads that kind only, as Qt's would.
    QByteArray named = reader.format().toLower();
    if (named == "jpg")
        named = "jpeg";
    else if (named == "cur")
        named = "ico";
    if (named != kind && isPictureKind(named))
        return {};
    if (kind == "png")
        return readPng(*device, request);
    if (kind == "ico")
        return readIcon(*device, request);
    if (kind == "jpeg") {
        bool tooManyScans = false;
        const std::optional<TJpegFrame> jpegFrame = JpegFrameOf(peekRest(*device), &tooManyScans);
        if (tooManyScans)
            refuseAsTooLarge(request.TooLarge);
        if (!jpegFrame)
            return {};
        return readAs(*device, kind, request, jpegFrame);
    }
    if (kind == "gif")
        return readGif(*device, request);
    if (kind.isEmpty())
        return {};
    return readAs(*device, kind, request);
}

// The door's one catch: Qt's decoders take what they need beyond the pixels
// from the heap; a picture the machine cannot hold is one too large.
QImage readGuarded(QImageReader &reader, const TPictureRequest &request)
{
    if (request.TooLarge)
        *request.TooLarge = false;
    try {
        return readPicture(reader, request);
    } catch (const std::bad_alloc &) {
        refuseAsTooLarge(request.TooLarge);
        if (request.Measured)
            request.Measured->reset();
        return {};
    }
}

} // namespace

QImage ReadBoundedPicture(QImageReader &reader, QSize box, bool *tooLarge)
{
    return readGuarded(reader, {box, tooLarge});
}

QImage ReadBoundedPicture(const QByteArray &bytes, const char *kind, QSize box, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, kind);
    return ReadBoundedPicture(reader, box, tooLarge);
}

qint64 DecodedPicturePixels()
{
    return decodedPixels;
}

TKeptPictureUse KeptPictureUseOf(const QByteArray &bytes, const char *kind, QSize box, QSize *size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return TKeptPictureUse::Refused;
    QImageReader reader(&buffer, kind);
    std::optional<TMeasuredPicture> measured;
    (void)readGuarded(reader, {{}, nullptr, &measured});
    if (!measured)
        return TKeptPictureUse::Refused;
    if (size)
        *size = measured->Size;
    // A GIF whose data walks more than the box is decoded once too.
    const bool withinBox = measured->Size.width() <= box.width() && measured->Size.height() <= box.height()
                           && measured->WalkedPixels <= qint64(box.width()) * box.height();
    return withinBox ? TKeptPictureUse::DecodedAtEachUse : TKeptPictureUse::DecodedOnceFitted;
}
