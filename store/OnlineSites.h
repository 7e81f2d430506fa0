#pragma once

#include "store/ProductPageReaders.h"
#include "util/Settings.h"

#include <QLatin1StringView>
#include <QString>
#include <QUrl>

class QMimeData;

#include <optional>
#include <span>

// The outside web sites the program reaches. Their hosts are settings, so that
// a moved site needs no new program.
enum class TOnlineSite : std::uint8_t {
    NutritionDatabase,
    PriceComparison,
    Shop,       // the shop that embeds its products as JSON
    SecondShop, // the shop with product markup properties
    Encyclopedia,
    ProductLookup,
};

struct TOnlineSiteEntry
{
    TOnlineSite site;
    // The key of the host in section "Online"; the default is TWebSites's.
    QLatin1StringView key;
    QString TWebSites::*host;
    // The reader of the site's product pages; none for a site without them.
    std::optional<TProductPageKind> pageKind;
};

inline constexpr QLatin1StringView OnlineSection("Online");
// The key of TWebSites::ProductLookupKey in section "Online".
inline constexpr QLatin1StringView ProductLookupKeyName("ProductLookupKey");

// Every outside site, one row each, in the order of TOnlineSite.
[[nodiscard]] std::span<const TOnlineSiteEntry> OnlineSites();
[[nodiscard]] const TOnlineSiteEntry &OnlineSiteEntry(TOnlineSite site);
// The site's host from the program settings, trimmed; may carry a port.
[[nodiscard]] QString OnlineSiteHost(TOnlineSite site);
// "https://" and the site's host when the setting holds a host (with a port)
// and nothing more; an empty address otherwise.
[[nodiscard]] QUrl OnlineSiteAddress(TOnlineSite site);
// The encyclopedia's search for a name: blanks become "_", and the name is one
// percent-encoded path segment behind "/wiki/Spezial:Suche/", so no character
// of it changes the address. Empty when the host setting is no host.
[[nodiscard]] QString EncyclopediaSearchAddress(const QString &name);

// Which sites a window takes product pages of when their address is dropped.
enum class TDropSites : std::uint8_t {
    WithoutSecondShop, // the food table
    All,               // the food editor
};

// A dropped address of a site with product pages: the kind of page and the
// address to request, always over https.
struct TDroppedPage {
    TProductPageKind kind;
    QUrl address;
};

// The site a dropped address belongs to, or none. The address is parsed: its
// scheme is http or https, its host the site's (any letter case; the port too
// when the setting names one) and its path begins with the site's path, which
// for the nutrition database is "/db/de" in any letter case.
[[nodiscard]] std::optional<TDroppedPage> ClassifyDroppedAddress(const QString &address, TDropSites sites);
// The http or https address of a drop: the first of its URL list, else the
// first line of its text. Empty when the drop holds none (local files are not
// web addresses).
[[nodiscard]] QString DroppedWebAddress(const QMimeData &data);
