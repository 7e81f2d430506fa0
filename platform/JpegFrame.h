#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

class QIODevice;

// libjpeg walks every block of a JPEG frame however small it decodes it: a
// frame of more samples (pixels times components) than the largest camera
// pictures (about 110 million pixels in colour) is made to cost time, not to
// be looked at.
inline constexpr qint64 MaxJpegFrameSamples = 3 * 120'000'000LL;

// libjpeg decodes a picture once for each of its scans. Its own progressive
// scripts take 10 scans for colour and 18 for four components; a picture with
// more scans than this is made to cost time, not to be looked at.
inline constexpr int MaxJpegScans = 32;

// The frame of a JPEG picture as its first markers give it.
struct TJpegFrame {
    int Components = 0;
    // Decoded in one pass: a sequential Huffman frame whose first scan holds
    // every component.
    bool OnePass = false;
    // The picture's bytes through its end marker, or all of them where it is
    // cut short: all that libjpeg reads of them.
    qint64 Length = 0;
    // The bytes of the segments Qt's decoder holds besides the pixels and
    // copies again (comments, Exif, colour profiles: a comment costs it five
    // times its bytes, Exif and a profile three) that its copy leaves out: one
    // within a scan's coded data, where it ends the scan's pixels, stays there
    // as an empty segment.
    qint64 MetadataBytes = 0;
};

// The frame of the JPEG picture bytes begin with, its markers walked to the
// end of the picture; none when they are no JPEG picture or its frame and
// first scan are not among them. tooManyScans, where given, tells whether it
// has more than MaxJpegScans scans, where the walk stops and there is none too.
[[nodiscard]] std::optional<TJpegFrame> JpegFrameOf(QByteArrayView bytes, bool *tooManyScans = nullptr);
// The same for the picture from where device stands, read in pieces and the
// device put back; device must not be sequential.
[[nodiscard]] std::optional<TJpegFrame> JpegFrameOf(QIODevice &device, bool *tooManyScans = nullptr);

// The JPEG picture from where device stands as its decoder needs it: without
// the bytes of MetadataBytes, ended at its end marker, the device put back.
// It decodes to the pixels of the picture as it is.
// None where JpegFrameOf gives none.
[[nodiscard]] std::optional<QByteArray> JpegPixelSegments(QIODevice &device);
