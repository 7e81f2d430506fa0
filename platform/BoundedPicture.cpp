#include "platform/BoundedPicture.h"

#include "platform/BinaryReader.h"
#include "platform/GermanFormat.h"
#include "platform/GifWalk.h"
#include "platform/MachineFaults.h"
#include "platform/PictureBudget.h"
#include "platform/PictureContainers.h"
#include "platform/PictureCost.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

namespace {

std::atomic<qint64> decodedPixels{0};

} // namespace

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
    return QStringLiteral("beim Lesen mehr Arbeitsspeicher als das Achtfache ihrer Datei und %1 MB oder als %2 MB, "
                          "oder eine Seite länger als %3 Bildpunkte")
        .arg(TPictureBudget::Allowance >> 20)
        .arg(MaxPictureCost >> 20)
        .arg(GermanFormat::numberGrouped(MaxPictureSide, 0));
}

QString PictureTooLargeText(const QString &whence)
{
    return QStringLiteral("Die Grafik %1 konnte nicht geladen werden, weil sie zu groß ist (%2).")
        .arg(whence, PictureSizeLimitText());
}

QString PictureOutOfMemoryText(const QString &whence)
{
    return QStringLiteral("Die Grafik %1 konnte nicht geladen werden, weil der Arbeitsspeicher dafür nicht ausreicht.")
        .arg(whence);
}

QString PictureFileRefusalText(const QString &fileName, TPictureRefusal refusal)
{
    const QString whence = QStringLiteral("aus der Datei \"%1\"").arg(fileName);
    switch (refusal) {
    case TPictureRefusal::TooLarge:
        return PictureTooLargeText(whence);
    case TPictureRefusal::OutOfMemory:
        return PictureOutOfMemoryText(whence);
    case TPictureRefusal::Unopened:
        return QStringLiteral("Die Grafik %1 konnte nicht geladen werden, weil sich die Datei nicht öffnen lässt.")
            .arg(whence);
    case TPictureRefusal::None:
    case TPictureRefusal::Unreadable:
        break;
    }
    return QStringLiteral("Die Grafik %1 konnte nicht geladen werden. Eventuell wird das Dateiformat nicht "
                          "unterstützt.")
        .arg(whence);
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

TPictureRead refused(TPictureRefusal refusal)
{
    return {{}, refusal};
}

// A picture as the door measures it before decoding: its size and the pixels
// its decoder walks.
struct TMeasuredPicture {
    QSize Size;
    qint64 WalkedPixels = 0;
};

// What a read through the door asks: the picture fitted into a valid box, or,
// where measured is given, only its measure, with nothing charged or decoded.
// The bytes the picture came in are those its cost may grow with.
struct TPictureRequest {
    QSize Box;
    std::optional<TMeasuredPicture> *Measured = nullptr;
    qint64 SourceBytes = 0;
};

// What one picture may cost: what the pictures of a file of its bytes may keep.
qint64 pictureBound(qint64 sourceBytes)
{
    return std::min(TPictureBudget::BoundOf(sourceBytes), MaxPictureCost);
}

// What the door knows of a picture besides what its reader tells: for a JPEG
// picture its frame, its size where the reader's is not the one decoded, for
// a GIF the pixels its data makes the decoder walk, and the bytes the door
// holds for it while it is decoded.
struct TPictureFacts {
    std::optional<TJpegFrame> Jpeg;
    QSize Size;
    qint64 WalkedPixels = 0;
    qint64 HeldBytes = 0;
};

// Qt's decoders tell no cause: libjpeg and libpng give up on memory they do
// not get as on broken data. A picture the door measured that fails while the
// memory decoding it costs cannot be had now was refused that memory.
bool memoryAvailable(QSize size, qint64 bytes)
{
    if (ImageReaderFaults::Refuses(size))
        return false;
    // Called as a function and kept in a volatile, so that no compiler leaves
    // the allocation out as one whose memory is never used.
    void *volatile held = ::operator new(std::size_t(std::max<qint64>(bytes, 1)), std::nothrow);
    const bool had = held != nullptr;
    ::operator delete(held);
    return had;
}

TPictureRead readMeasured(QImageReader &reader, const TPictureRequest &request, const TPictureFacts &facts = {})
{
    const qint64 bound = pictureBound(request.SourceBytes);
    // Qt's decoders allocate more than the door counts only where they hold
    // it, in no picture larger than one may cost.
    reader.setAllocationLimit(int((bound + (1 << 20) - 1) >> 20));
    const QSize size = facts.Size.isValid() ? facts.Size : reader.size();
    if (!size.isValid() || size.isEmpty())
        return refused(TPictureRefusal::Unreadable);
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return refused(TPictureRefusal::TooLarge);
    // A measure is of the picture fitted, as it is used.
    const QSize box = request.Box;
    const bool shrinks =
        box.isValid() && !box.isEmpty() && (size.width() > box.width() || size.height() > box.height());
    const QSize fitted = shrinks ? size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : size;
    const qint64 pixels = qint64(size.width()) * size.height();
    const TPictureCost cost = PictureCostOf(
        {size, reader.imageFormat(), facts.Jpeg ? facts.Jpeg->Components : 0, facts.Jpeg && facts.Jpeg->OnePass,
         facts.HeldBytes},
        fitted);
    // libjpeg's work: every sample of the frame, however small it decodes it.
    const qint64 frameSamples = facts.Jpeg ? pixels * facts.Jpeg->Components : 0;
    // Walking a pixel costs as much time as decoding one: a GIF whose data
    // walks more than its screen holds is made to cost time.
    if (cost.PeakBytes > bound || frameSamples > MaxJpegFrameSamples
        || facts.WalkedPixels > std::max(pixels, MaxPicturePixels))
        return refused(TPictureRefusal::TooLarge);
    const qint64 walked = std::max(pixels, facts.WalkedPixels);
    if (request.Measured) {
        *request.Measured = TMeasuredPicture{size, walked};
        return {};
    }
    // Charged before any pixel is decoded, so that once the file's budget is
    // spent nothing more is decoded.
    if (!TPictureBudget::ChargeDecoding(std::max({cost.PeakBytes, frameSamples, facts.WalkedPixels * 4}))
        || !TPictureBudget::Charge(cost.KeptBytes))
        return refused(TPictureRefusal::TooLarge);
    if (shrinks && facts.Jpeg)
        reader.setScaledSize(fitted);
    decodedPixels += walked;
    QImage picture;
    if (ImageReaderFaults::Refuses(size) || !reader.read(&picture))
        return refused(memoryAvailable(size, cost.PeakBytes) ? TPictureRefusal::Unreadable
                                                             : TPictureRefusal::OutOfMemory);
    // A decoder may leave pixel indices past a short colour table, which Qt
    // reads unchecked when it scales or converts the picture.
    if (const int colours = picture.depth() <= 8 ? 1 << picture.depth() : 0; picture.colorCount() < colours) {
        QList<QRgb> table = picture.colorTable();
        table.resize(colours, qRgb(0, 0, 0));
        picture.setColorTable(table);
    }
    // Never larger than measured, never enlarged. Turned into the form it is
    // shrunk in here, where it is held once: Qt would turn a copy.
    if (picture.width() > fitted.width() || picture.height() > fitted.height()) {
        picture.convertTo(ScalingFormatOf(picture.format(), picture.hasAlphaChannel()));
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A decoder that kept more per pixel than its header said.
    const qint64 kept = std::max(picture.sizeInBytes(), qint64(picture.width()) * picture.height() * 4);
    if (kept > cost.KeptBytes && !TPictureBudget::Charge(kept - cost.KeptBytes))
        return refused(TPictureRefusal::TooLarge);
    return {picture, TPictureRefusal::None};
}

// The picture on device read by the decoder of its kind only: Qt would
// otherwise hand data its decoder of that kind does not take to whichever
// decoder claims it.
TPictureRead readAs(QIODevice &device, const QByteArray &kind, const TPictureRequest &request,
                    const TPictureFacts &facts = {})
{
    QImageReader reader(&device, kind);
    reader.setAutoDetectImageFormat(false);
    return readMeasured(reader, request, facts);
}

// The picture of kind in bytes the door took out of its file and holds while
// it is decoded; none where they could not be taken.
TPictureRead readHeld(std::optional<QByteArray> bytes, const QByteArray &kind, const TPictureRequest &request,
                      TPictureFacts facts = {})
{
    if (!bytes)
        return refused(TPictureRefusal::Unreadable);
    QBuffer buffer(&*bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return refused(TPictureRefusal::Unreadable);
    facts.HeldBytes = bytes->size();
    return readAs(buffer, kind, request, facts);
}

// "GIF87a" or "GIF89a", then the logical screen's width and height.
constexpr qint64 GifScreenEnd = 10;

int littleEndian16(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Qt's GIF decoder fills a picture of the logical screen, whatever the frames
// hold (it draws only what falls on the screen), while Qt's measure gives the
// first frame's extent for a screen ten times larger than it. Only a side the
// screen gives as 0 is the first frame's extent in both. It walks every pixel
// the first frame's codes make, also past the frame and off the screen.
TPictureRead readGif(QIODevice &device, const TPictureRequest &request)
{
    const QByteArray head = device.peek(GifScreenEnd);
    if (head.size() < GifScreenEnd)
        return refused(TPictureRefusal::Unreadable);
    const qint64 walked = GifFirstFrameWalk(device);
    QImageReader reader(&device, "gif");
    reader.setAutoDetectImageFormat(false);
    const QSize frame = reader.size();
    if (!frame.isValid())
        return refused(TPictureRefusal::Unreadable);
    const int width = littleEndian16(head, 6);
    const int height = littleEndian16(head, 8);
    return readMeasured(reader, request,
                        {{}, QSize(width ? width : frame.width(), height ? height : frame.height()), walked, 0});
}

// "\x89PNG\r\n\x1A\n", then the header chunk's length and type, its width,
// height, bit depth and colour type.
constexpr qint64 PngHeaderEnd = 26;

// A PNG picture as its header gives it: its size and its bits a sample.
struct TPngHeader {
    QSize Size;
    int BitDepth = 0;
};

std::optional<TPngHeader> pngHeaderOf(QIODevice &device)
{
    const QByteArray head = device.peek(PngHeaderEnd);
    if (head.size() < PngHeaderEnd || QByteArrayView(head).sliced(12, 4) != "IHDR")
        return std::nullopt;
    const auto side = [&head](int at) {
        const quint32 value = quint32(static_cast<unsigned char>(head[at])) << 24
                              | quint32(static_cast<unsigned char>(head[at + 1])) << 16
                              | quint32(static_cast<unsigned char>(head[at + 2])) << 8
                              | static_cast<unsigned char>(head[at + 3]);
        return int(std::min<quint32>(value, MaxPictureSide + 1));
    };
    return TPngHeader{QSize(side(16), side(20)), static_cast<unsigned char>(head[24])};
}

// The PNG picture from where device stands.
TPictureRead readPng(QIODevice &device, const TPictureRequest &request)
{
    // Measured by its header before its pixel chunks are read and held: its
    // samples at their depth are the least it decodes to.
    const std::optional<TPngHeader> header = pngHeaderOf(device);
    if (!header)
        return refused(TPictureRefusal::Unreadable);
    const QSize size = header->Size;
    const qint64 mostHeld = device.size() - device.pos();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide
        || qint64(size.width()) * size.height() * header->BitDepth / 8 + mostHeld > pictureBound(request.SourceBytes))
        return refused(TPictureRefusal::TooLarge);
    return readHeld(PngPixelChunks(device), "png", request);
}

// An icon's directory may say 16 x 16 over a picture of any size: what it
// holds is measured, and a PNG picture in it is read as any PNG file.
TPictureRead readIcon(QIODevice &device, const TPictureRequest &request)
{
    const std::optional<TIconPicture> icon = FirstIconPicture(device);
    if (!icon)
        return refused(TPictureRefusal::Unreadable);
    if (icon->PngStart >= 0) {
        if (!device.seek(icon->PngStart))
            return refused(TPictureRefusal::Unreadable);
        return readPng(device, request);
    }
    TPictureFacts facts;
    facts.Size = icon->BitmapSize;
    return readAs(device, "ico", request, facts);
}

TPictureRead readJpeg(QIODevice &device, const TPictureRequest &request)
{
    bool tooManyScans = false;
    TPictureFacts facts;
    facts.Jpeg = JpegFrameOf(device, &tooManyScans);
    if (tooManyScans)
        return refused(TPictureRefusal::TooLarge);
    if (!facts.Jpeg)
        return refused(TPictureRefusal::Unreadable);
    if (facts.Jpeg->MetadataBytes == 0)
        return readAs(device, "jpeg", request, facts);
    // Qt's decoder holds comments, Exif and colour profiles whole and copies
    // them again: it is handed the picture without them, as the program uses
    // none of them, and the door holds that.
    if (facts.Jpeg->Length - facts.Jpeg->MetadataBytes > pictureBound(request.SourceBytes))
        return refused(TPictureRefusal::TooLarge);
    return readHeld(JpegPixelSegments(device), "jpeg", request, facts);
}

TPictureRead readPicture(QImageReader &reader, QIODevice &device, const TPictureRequest &request)
{
    const QByteArray kind = PictureKindOf(device.peek(KindHeadBytes));
    // A reader told one of the kinds reads that kind only, as Qt's would.
    QByteArray named = reader.format().toLower();
    if (named == "jpg")
        named = "jpeg";
    else if (named == "cur")
        named = "ico";
    if (named != kind && isPictureKind(named))
        return refused(TPictureRefusal::Unreadable);
    if (kind == "png")
        return readPng(device, request);
    if (kind == "ico")
        return readIcon(device, request);
    if (kind == "jpeg")
        return readJpeg(device, request);
    if (kind == "gif")
        return readGif(device, request);
    if (kind.isEmpty())
        return refused(TPictureRefusal::Unreadable);
    return readAs(device, kind, request);
}

// The door's one catch: Qt's decoders take what they need beyond the pixels
// from the heap; a picture the machine cannot hold is refused for that. Every
// picture is measured by the bytes it came in first: past the most a picture
// may cost, nothing of it is read.
TPictureRead readGuarded(QImageReader &reader, TPictureRequest request)
{
    QIODevice *device = reader.device();
    // A device without a size cannot be measured before it is read.
    if (!device || device->isSequential())
        return refused(TPictureRefusal::Unreadable);
    try {
        request.SourceBytes = std::max<qint64>(0, device->size() - device->pos());
        if (request.SourceBytes > MaxPictureFileBytes)
            return refused(TPictureRefusal::TooLarge);
        return readPicture(reader, *device, request);
    } catch (const std::bad_alloc &) {
        if (request.Measured)
            request.Measured->reset();
        return refused(TPictureRefusal::OutOfMemory);
    }
}

QImage pictureTelling(const TPictureRead &read, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = read.Refusal == TPictureRefusal::TooLarge || read.Refusal == TPictureRefusal::OutOfMemory;
    return read.Picture;
}

} // namespace

QImage ReadBoundedPicture(QImageReader &reader, QSize box, bool *tooLarge)
{
    return pictureTelling(readGuarded(reader, {box}), tooLarge);
}

QImage ReadBoundedPicture(const QByteArray &bytes, const char *kind, QSize box, bool *tooLarge)
{
    return pictureTelling(ReadBoundedPictureBytes(bytes, kind, box), tooLarge);
}

TPictureRead ReadBoundedPictureBytes(const QByteArray &bytes, const char *kind, QSize box)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return refused(TPictureRefusal::Unreadable);
    QImageReader reader(&buffer, kind);
    return readGuarded(reader, {box});
}

TPictureRead ReadBoundedPictureFile(const QString &fileName, QSize box, const char *kind)
{
    QFile file;
    if (!BinaryReader::openRegularFile(file, fileName))
        return refused(TPictureRefusal::Unopened);
    QImageReader reader(&file, kind);
    return readGuarded(reader, {box});
}

qint64 DecodedPicturePixels()
{
    return decodedPixels;
}

QByteArray PictureBytesDecoded(QByteArray bytes)
{
    const QByteArray kind = PictureKindOf(bytes);
    if (kind == "jpeg") {
        if (const std::optional<TJpegFrame> frame = JpegFrameOf(bytes))
            bytes.truncate(frame->Length);
    } else if (kind == "png") {
        if (const qsizetype length = PngImageLength(bytes); length > 0)
            bytes.truncate(length);
    }
    return bytes;
}

TKeptPictureUse KeptPictureUseOf(const QByteArray &bytes, const char *kind, QSize box, QSize *size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return TKeptPictureUse::Refused;
    QImageReader reader(&buffer, kind);
    std::optional<TMeasuredPicture> measured;
    (void)readGuarded(reader, {box, &measured});
    if (!measured)
        return TKeptPictureUse::Refused;
    if (size)
        *size = measured->Size;
    // A GIF whose data walks more than the box is decoded once too, and so is
    // a picture whose bytes its pixels do not need.
    const bool withinBox = measured->Size.width() <= box.width() && measured->Size.height() <= box.height()
                           && measured->WalkedPixels <= qint64(box.width()) * box.height()
                           && bytes.size() <= MostKeptPictureBytes(measured->Size);
    return withinBox ? TKeptPictureUse::DecodedAtEachUse : TKeptPictureUse::DecodedOnceFitted;
}
