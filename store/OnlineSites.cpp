/*
 * Maps each online site to its host setting and page kind, and decides which dropped web addresses
 * are product pages. OnlineSiteAddress turns a site's host text from the settings into an https
 * address, or an empty one when unusable. ClassifyDroppedAddress matches a dropped address against
 * that address for each drop site in turn.
 */
#include "store/OnlineSites.h"

#include "util/PromptService.h"

#include <QMimeData>

#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

// OnlineSiteEntry indexes this table by enum value, so entries must stay in enum order.
const std::array<TOnlineSiteEntry, 6> sites = {{
    {TOnlineSite::NutritionDatabase, "NutritionDatabaseHost"_L1, &TWebSites::NutritionDatabase,
     TProductPageKind::NutritionSite},
    {TOnlineSite::PriceComparison, "PriceComparisonHost"_L1, &TWebSites::PriceComparison, TProductPageKind::PriceSite},
    {TOnlineSite::Shop, "ShopHost"_L1, &TWebSites::Shop, TProductPageKind::ShopJSON},
    {TOnlineSite::SecondShop, "SecondShopHost"_L1, &TWebSites::SecondShop, TProductPageKind::ShopMarkup},
    {TOnlineSite::Encyclopedia, "EncyclopediaHost"_L1, &TWebSites::Encyclopedia, std::nullopt},
    {TOnlineSite::ProductLookup, "ProductLookupHost"_L1, &TWebSites::ProductLookup, std::nullopt},
}};

// The sites whose product pages a drop brings in, in the order they are tried,
// with the path their product pages begin with.
struct DropSite {
    TOnlineSite site;
    QLatin1StringView path;
    // Set for the entry that is skipped unless all drop sites are allowed.
    bool secondShop;
};

const std::array<DropSite, 4> dropSites = {{
    {TOnlineSite::NutritionDatabase, "/db/de"_L1, false},
    {TOnlineSite::Shop, ""_L1, false},
    {TOnlineSite::SecondShop, ""_L1, true},
    {TOnlineSite::PriceComparison, ""_L1, false},
}};

int portOf(const QUrl &address)
{
    return address.port(address.scheme() == u"https" ? 443 : 80);
}

bool onSite(const QUrl &address, const DropSite &drop)
{
    const QUrl site = OnlineSiteAddress(drop.site);
    if (site.isEmpty() || address.host().compare(site.host(), Qt::CaseInsensitive) != 0)
        return false;
    // A port is compared only when the host setting names one; a dropped http address without a
    // port counts as 80 and misses a site set to 443.
    if (site.port() != -1 && portOf(address) != site.port())
        return false;
    return address.path(QUrl::FullyEncoded).startsWith(drop.path, Qt::CaseInsensitive);
}

}

std::span<const TOnlineSiteEntry> OnlineSites()
{
    return sites;
}

const TOnlineSiteEntry &OnlineSiteEntry(TOnlineSite site)
{
    return sites[std::size_t(site)];
}

QString OnlineSiteHost(TOnlineSite site)
{
    return (Settings.WebSites.*(OnlineSiteEntry(site).host)).trimmed();
}

QUrl OnlineSiteAddress(TOnlineSite site)
{
    const QUrl address(QStringLiteral("https://") + OnlineSiteHost(site), QUrl::StrictMode);
    // The setting must be a bare host, optionally with a port; any path, query, fragment or user
    // info gives an empty address.
    if (!address.isValid() || address.host().isEmpty() || !address.path().isEmpty() || address.hasQuery()
        || address.hasFragment() || !address.userInfo().isEmpty())
        return {};
    return address;
}

QString EncyclopediaSearchAddress(const QString &name)
{
    const QUrl site = OnlineSiteAddress(TOnlineSite::Encyclopedia);
    if (site.isEmpty())
        return {};
    QString segment = name;
    // Spaces become underscores before percent encoding, so "Rote Bete" is searched as Rote_Bete.
    segment.replace(QLatin1Char(' '), QLatin1Char('_'));
    return site.toString(QUrl::FullyEncoded) + QStringLiteral("/wiki/Spezial:Suche/")
           + QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

std::optional<TDroppedPage> ClassifyDroppedAddress(const QString &address, TDropSites sites)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || !IsWebAddress(url.toString(QUrl::FullyEncoded)))
        return std::nullopt;
    for (const DropSite &drop : dropSites) {
        if (drop.secondShop && sites != TDropSites::All)
            continue;
        if (!onSite(url, drop))
            continue;
        // Product pages are read only over a checked connection.
        QUrl request = url;
        // An explicit port 80 is dropped with the switch to https so the request uses the https
        // default; other explicit ports stay.
        if (request.scheme() != u"https") {
            request.setScheme(u"https"_s);
            if (url.port() == 80)
                request.setPort(-1);
        }
        // Each drop site has a page kind in the sites table, so the optional can be dereferenced.
        return TDroppedPage{*OnlineSiteEntry(drop.site).pageKind, request};
    }
    return std::nullopt;
}

QString DroppedWebAddress(const QMimeData &data)
{
    // Dropped URLs are preferred; the first line of dropped text is tried only when none is a web
    // address.
    for (const QUrl &url : data.urls()) {
        const QString text = url.toString(QUrl::FullyEncoded);
        if (IsWebAddress(text))
            return text;
    }
    if (!data.hasText())
        return {};
    const QString line = data.text().section(QLatin1Char('\n'), 0, 0).trimmed();
    return IsWebAddress(line) ? line : QString();
}
