// The data module's food data from the web: product pages, their pictures and
// product names by GTIN.
#include "store/Data.h"

#include "model/Food.h"
#include "model/PictureRoutines.h"
#include "store/BusyCursor.h"
#include "store/OnlineSites.h"
#include "store/ProductPageReaders.h"
#include "store/TransferProgress.h"

#include <QUrl>

#include <algorithm>

namespace {

using namespace Qt::Literals::StringLiterals;

// A product picture is small; a larger answer is none.
constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
// A look-up answer names one product in a few lines.
constexpr qint64 MaxProductAnswerBytes = 1024 * 1024;

// EAN-8, UPC-A, EAN-13 and GTIN-14: nothing else may become part of the address.
bool isProductCode(const QString &code)
{
    constexpr qsizetype lengths[] = {8, 12, 13, 14};
    return std::find(std::begin(lengths), std::end(lengths), code.size()) != std::end(lengths)
           && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Invalid when the host setting holds more than a host and a port.
QUrl productLookupAddress(const QString &code, const QString &key)
{
    QUrl address = OnlineSiteAddress(TOnlineSite::ProductLookup);
    if (address.isEmpty())
        return {};
    address.setPath(u"/v2/products/"_s + code);
    address.setQuery(u"apikey="_s + QString::fromLatin1(QUrl::toPercentEncoding(key)));
    return address;
}

}

Net::HttpResponse TData::fetchWebDocument(const QString &url, qint64 maxBytes)
{
    // A cancelled prompt leaves the client the credentials it had; the request still goes out.
    (void)SetupHTTPSProxy();
    Net::HttpOptions options = m_httpsClient;
    options.maxBytes = maxBytes;
    Net::HttpResponse response = Net::httpGet(url, options);
    m_netErrorText = response.result.message;
    m_netError = response.result.error;
    return response;
}

bool TData::ImportFoodFromWeb(const QString &url, TFood &food, TProductPageKind kind, TProductPictures pictures)
{
    TBusyCursor busy;
    // The box's Abbruch also ends the page's picture downloads.
    const TTransferProgress progress(m_httpsClient.connection, u"Internetseite laden"_s,
                                     u"Die Internetseite wird geladen.."_s);
    const Net::HttpResponse page = fetchWebDocument(url, m_httpsClient.maxBytes);
    if (!page.result.ok())
        return false;
    const QUrl pageAddress(page.finalUrl.isEmpty() ? url : page.finalUrl);
    TPictureLoader loadPicture;
    if (pictures == TProductPictures::Load)
        loadPicture = [this, &pageAddress, &progress](const QString &address, TPictureFormat format) {
            const QUrl target = pageAddress.resolved(QUrl(address));
            QImage picture;
            // A page may name any address; only a checked connection fetches from it.
            if (target.scheme() != u"https" || progress.Cancelled())
                return picture;
            const QString text = target.toString(QUrl::FullyEncoded);
            if (!(format == TPictureFormat::Jpeg ? LoadJPEGFromURL(text, picture) : LoadPNGFromURL(text, picture)))
                return QImage();
            return picture;
        };
    const bool read = ReadProductPage(page.body, kind, food, loadPicture, [&progress] { return progress.Cancelled(); });
    if (progress.Cancelled()) {
        m_netError = Net::NetError::Cancelled;
        m_netErrorText = u"Das Laden der Internetseite wurde abgebrochen."_s;
        return false;
    }
    // A picture that did not come is no failure of the import.
    m_netErrorText.clear();
    m_netError = Net::NetError::None;
    return read;
}

bool TData::loadPictureFromURL(const QString &url, const char *format, QImage &image)
{
    const Net::HttpResponse response = fetchWebDocument(url, MaxPictureBytes);
    if (!response.result.ok())
        return false;
    QImage picture = DecodePicture(response.body, format, QSize(TFood::PictureWidth, TFood::PictureHeight));
    if (picture.isNull())
        return false;
    image = std::move(picture);
    return true;
}

bool TData::LoadJPEGFromURL(const QString &url, QImage &image)
{
    return loadPictureFromURL(url, "JPEG", image);
}

bool TData::LoadPNGFromURL(const QString &url, QImage &image)
{
    return loadPictureFromURL(url, "PNG", image);
}

bool TData::GetProductNameByEAN(const QString &code, TItem &item)
{
    TBusyCursor busy;
    ClearItem(item);
    m_netErrorText.clear();
    m_netError = Net::NetError::None;
    const QString key = Settings.WebSites.ProductLookupKey.trimmed();
    if (!isProductCode(code) || key.isEmpty())
        return false;
    const QUrl address = productLookupAddress(code, key);
    if (!address.isValid())
        return false;
    const TTransferProgress progress(m_httpsClient.connection, u"Ware zum EAN-Code suchen"_s,
                                     u"Die Ware zum EAN-Code %1 wird gesucht.."_s.arg(code));
    const Net::HttpResponse answer = fetchWebDocument(address.toString(QUrl::FullyEncoded), MaxProductAnswerBytes);
    // The access key is a secret: no message shows it.
    m_netErrorText.replace(key, u"***"_s).replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), u"***"_s);
    if (!answer.result.ok())
        return false;
    return ReadProductNameAnswer(answer.body, item, &m_netErrorText);
}
