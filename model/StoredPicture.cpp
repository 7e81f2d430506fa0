#include "model/StoredPicture.h"

#include "model/PictureRoutines.h"
#include "platform/BoundedPicture.h"
#include "platform/PictureBudget.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>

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
    if (!format)
        return;
    const QByteArray image = m_bytes.sliced(1);
    QBuffer buffer;
    buffer.setData(image);
    if (!buffer.open(QIODevice::ReadOnly))
        return;
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return;
    if (!charged || !WithinPictureCap(reader, size))
        return;
    m_refused = false;
    if (size.width() <= box.width() && size.height() <= box.height())
        return;
    // Its pixels would cost more than the box at every use: decoded once, now.
    m_fitted = DecodePicture(image, format, box);
    m_refused = m_fitted.isNull();
}

QImage TStoredPicture::Picture() const
{
    if (m_refused)
        return {};
    if (!m_fitted.isNull())
        return m_fitted;
    return DecodePicture(m_bytes.sliced(1), formatName(m_bytes.front()), m_box);
}
