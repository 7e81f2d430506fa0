#include "model/StoredPicture.h"

#include "model/PictureRoutines.h"
#include "platform/BoundedPicture.h"
#include "platform/PictureBudget.h"

namespace {

const char *formatName(char format)
{
    return format == 1 ? "PNG" : format == 0 ? "BMP" : nullptr;
}

} // namespace

TStoredPicture::TStoredPicture(QByteArray formatAndImage, QSize box)
    : m_bytes(std::move(formatAndImage))
    , m_box(box)
    , m_refused(true)
{
    if (m_bytes.isEmpty())
        return;
    // Kept whatever follows: the file holds these bytes, the budget counts them.
    const bool charged = TPictureBudget::Charge(m_bytes.size());
    const char *format = formatName(m_bytes.front());
    if (!format || !charged)
        return;
    const QByteArray image = m_bytes.sliced(1);
    switch (KeptPictureUseOf(image, format, box)) {
    case TKeptPictureUse::Refused:
        return;
    case TKeptPictureUse::DecodedAtEachUse:
        m_refused = false;
        return;
    case TKeptPictureUse::DecodedOnceFitted:
        // Its pixels would cost more than the box at every use: decoded once, now.
        m_fitted = DecodePicture(image, format, box);
        m_refused = m_fitted.isNull();
        return;
    }
}

QImage TStoredPicture::Picture() const
{
    if (m_refused)
        return {};
    if (!m_fitted.isNull())
        return m_fitted;
    return DecodePicture(m_bytes.sliced(1), formatName(m_bytes.front()), m_box);
}
