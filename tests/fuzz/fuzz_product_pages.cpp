#include "FuzzTarget.h"
#include "model/Food.h"
#include "store/ProductPageReaders.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// The first byte picks the reader: page kinds 0 to 3, or 4 for a product
// look-up answer; the rest is the page. Every picture address gets a small picture.
KULINARO_FUZZ_TARGET(product_pages)(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray page(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const int reader = data[0] % 5;
    if (reader == 4) {
        TItem item;
        if (ReadProductNameAnswer(page, item))
            FuzzReaderReached();
        return 0;
    }
    const TPictureLoader loadPicture = [](const QString &, TPictureFormat) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::green);
        return picture;
    };
    TFood food;
    if (ReadProductPage(page, TProductPageKind(reader), food, loadPicture))
        FuzzReaderReached();
    return 0;
}
