#include "platform/JpegFrame.h"

#include "platform/PictureBytes.h"

#include <QIODevice>

namespace {

constexpr int BaselineFrame = 0xC0;
constexpr int ExtendedSequentialFrame = 0xC1;
constexpr int StartOfScan = 0xDA;
constexpr int StartOfImage = 0xD8;
constexpr int EndOfImage = 0xD9;
// Precision, height, width, then the number of components.
constexpr int FrameHeadBytes = 6;

// SOF0 to SOF15, without DHT, JPG and DAC, which share the range.
bool isFrameMarker(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool isStandaloneMarker(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Comments, Exif and colour profiles: the segments Qt's decoder keeps.
bool isMetadataMarker(int marker)
{
    return marker == 0xFE || marker == 0xE1 || marker == 0xE2;
}

// libjpeg stops decoding a scan at the first marker in its coded data other
// than a restart it expects, decodes the rest of the scan as zeros and reads
// that marker's segment only after the scan. A metadata segment within coded
// data stays in the copy as an empty one, so that the copy decodes to the
// same pixels; one between segments is left out.
constexpr int EmptySegmentBytes = 4;

// Whether a marker within a scan's coded data ends it for good: libjpeg looks
// past a restart and the markers below the frames for the next restart.
bool endsScanData(int marker)
{
    return marker >= BaselineFrame;
}

// The walk over the picture's markers; pixelSegments, where given, gets the
// bytes walked without the metadata segments.
std::optional<TJpegFrame> walkFrame(TPictureBytes &jpeg, bool *tooManyScans, QByteArray *pixelSegments = nullptr)
{
    jpeg.CopyInto(pixelSegments);
    if (jpeg.Next() != 0xFF || jpeg.Next() != StartOfImage)
        return {};
    std::optional<TJpegFrame> frame;
    int frameMarker = 0;
    int scans = 0;
    qint64 metadataBytes = 0;
    // The bytes walked are a scan's coded data.
    bool inScanData = false;
    // A picture is one once its first scan began; it ends where the walk stops.
    const auto walked = [&]() -> std::optional<TJpegFrame> {
        if (scans == 0)
            return std::nullopt;
        frame->Length = jpeg.Passed();
        frame->MetadataBytes = metadataBytes;
        return frame;
    };
    // One walk over the whole data: the scans' coded bytes are passed over as
    // garbage is, so the walk stays linear however many scans there are.
    for (;;) {
        // As libjpeg looks for the next marker: bytes up to a 0xFF are passed
        // over as garbage, then fill bytes; a stuffed zero is garbage too.
        int marker = jpeg.SkipTo('\xFF') ? jpeg.Next() : -1;
        const qint64 markerAt = jpeg.Passed() - 1;
        const qsizetype copiedAt = pixelSegments ? pixelSegments->size() - 1 : 0;
        while (marker == 0xFF)
            marker = jpeg.Next();
        // A picture cut short after its first scan is decoded as far as it goes.
        if (marker < 0)
            return walked();
        if (marker == 0 || isStandaloneMarker(marker))
            continue;
        if (marker == EndOfImage)
            return walked();
        if (marker == StartOfImage)
            return {};
        const int high = jpeg.Next();
        const int low = high < 0 ? -1 : jpeg.Next();
        if (low < 0)
            return walked();
        const int length = high << 8 | low;
        if (length < 2)
            return {};
        int bodyRead = 0;
        if (isFrameMarker(marker) && scans == 0) {
            // libjpeg refuses a frame shorter than its head.
            int head[FrameHeadBytes] = {};
            for (int &byte : head)
                byte = jpeg.Next();
            if (length < 2 + FrameHeadBytes || head[FrameHeadBytes - 1] <= 0)
                return {};
            bodyRead = FrameHeadBytes;
            frame = TJpegFrame{head[FrameHeadBytes - 1], false};
            frameMarker = marker;
        } else if (marker == StartOfScan) {
            const int scanComponents = jpeg.Next();
            if (!frame || scanComponents < 0 || length < 3)
                return {};
            bodyRead = 1;
            // libjpeg keeps the whole picture's coefficients unless the first
            // scan is sequential and holds every component.
            if (scans == 0)
                frame->OnePass = (frameMarker == BaselineFrame || frameMarker == ExtendedSequentialFrame)
                                 && scanComponents == frame->Components;
            // libjpeg walks every block of the picture once for each scan.
            if (++scans > MaxJpegScans) {
                if (tooManyScans)
                    *tooManyScans = true;
                return {};
            }
        }
        const bool metadata = isMetadataMarker(marker);
        const bool withinScanData = inScanData;
        if (endsScanData(marker))
            inScanData = marker == StartOfScan;
        if (metadata)
            jpeg.CopyInto(nullptr);
        // Past the end, the next look for a marker finds the end.
        (void)jpeg.Skip(length - 2 - bodyRead);
        if (metadata) {
            const qint64 kept = withinScanData ? EmptySegmentBytes : 0;
            metadataBytes += jpeg.Passed() - markerAt - kept;
            jpeg.CopyInto(pixelSegments);
            if (pixelSegments) {
                pixelSegments->truncate(copiedAt);
                if (withinScanData) {
                    const char empty[EmptySegmentBytes] = {char(0xFF), char(marker), 0, 2};
                    pixelSegments->append(empty, EmptySegmentBytes);
                }
            }
        }
    }
}

} // namespace

std::optional<TJpegFrame> JpegFrameOf(QByteArrayView bytes, bool *tooManyScans)
{
    if (tooManyScans)
        *tooManyScans = false;
    if (bytes.size() < 4)
        return {};
    TPictureBytes jpeg(bytes);
    return walkFrame(jpeg, tooManyScans);
}

std::optional<TJpegFrame> JpegFrameOf(QIODevice &device, bool *tooManyScans)
{
    if (tooManyScans)
        *tooManyScans = false;
    TPictureBytes jpeg(device);
    return walkFrame(jpeg, tooManyScans);
}

std::optional<QByteArray> JpegPixelSegments(QIODevice &device)
{
    QByteArray pixelSegments;
    TPictureBytes jpeg(device);
    if (!walkFrame(jpeg, nullptr, &pixelSegments))
        return std::nullopt;
    return pixelSegments;
}
