#include "model/StoredPicture.h"

#include "model/PictureRoutines.h"
#include "platform/BoundedPicture.h"
#include "platform/MachineFaults.h"
#include "platform/PictureBudget.h"

namespace {

const char *formatName(const QByteArray &formatAndImage)
{
    if (formatAndImage.isEmpty())
        return nullptr;
    const char format = formatAndImage.front();
    return format == 1 ? "PNG" : format == 0 ? "BMP" : nullptr;
}

} // namespace

TStoredPicture::TStoredPicture(QByteArray formatAndImage, QSize box)
    : TStoredPicture(formatAndImage, 1, formatName(formatAndImage), box)
{
}

TStoredPicture TStoredPicture::Bitmap(QByteArray fileImage, QSize box)
{
    return TStoredPicture(std::move(fileImage), 0, "BMP", box);
}

TStoredPicture::TStoredPicture(QByteArray bytes, qsizetype imageStart, const char *format, QSize box)
    : m_bytes(std::move(bytes))
    , m_imageStart(imageStart)
    , m_format(format)
    , m_box(box)
    , m_refused(true)
{
    if (m_bytes.isEmpty())
        return;
    // Kept whatever follows: the file holds these bytes, the budget counts them.
    const bool charged = TPictureBudget::Charge(m_bytes.size());
    if (!m_format || !charged)
        return;
    const QByteArray image = m_bytes.sliced(m_imageStart);
    switch (KeptPictureUseOf(image, m_format, box, &m_size)) {
    case TKeptPictureUse::Refused:
        return;
    case TKeptPictureUse::DecodedAtEachUse:
        m_refused = false;
        return;
    case TKeptPictureUse::DecodedOnceFitted:
        // Its pixels would cost more than the box at every use: decoded once, now.
        m_fitted = DecodePicture(image, m_format, box);
        m_refused = m_fitted.isNull();
        return;
    }
}

TStoredPicture TStoredPicture::FromOutside(QByteArray fileImage, const char *format, QSize box, bool *tooLarge)
{
    QImage checked;
    {
        const TPictureCheck check;
        checked = DecodePicture(fileImage, format, box, tooLarge);
    }
    if (checked.isNull())
        return {};
    // What is kept is what was checked: nothing after a JPEG picture's end.
    fileImage = PictureBytesDecoded(std::move(fileImage));
    if (KeptPictureUseOf(fileImage, format, box) != TKeptPictureUse::DecodedAtEachUse) {
        // Fitted, or without what its pixels do not need: what is kept is the
        // picture as it is shown, without loss.
        fileImage = EncodePicture(checked, true);
        format = "PNG";
    }
    TStoredPicture kept(std::move(fileImage), 0, format, box);
    if (!kept.m_refused)
        return kept;
    // Its bytes passed what the file's pictures may keep together.
    if (tooLarge)
        *tooLarge = true;
    return {};
}

QImage TStoredPicture::Picture() const
{
    if (m_refused)
        return {};
    if (!m_fitted.isNull())
        return m_fitted;
    PictureDecodeFaults::CheckDecode();
    return DecodePicture(m_bytes.sliced(m_imageStart), m_format, m_box);
}

QImage TStoredPicture::PictureToWrite(TPictureRefusal *refusal) const
{
    if (refusal)
        *refusal = TPictureRefusal::None;
    if (!m_fitted.isNull())
        return m_fitted;
    if (!m_format || m_bytes.isEmpty()) {
        if (refusal)
            *refusal = TPictureRefusal::Unreadable;
        return {};
    }
    const QByteArray image = Image();
    const TPictureBudget own(image.size());
    const TPictureRead read = ReadBoundedPictureBytes(image, m_format, m_box);
    if (refusal)
        *refusal = read.Refusal;
    return read.Picture;
}
