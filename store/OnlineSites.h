#pragma once

#include "store/ProductPageReaders.h"
#include "util/Settings.h"

#include <QLatin1StringView>
#include <QString>
#include <QUrl>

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
