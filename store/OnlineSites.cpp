#include "store/OnlineSites.h"

#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

const std::array<TOnlineSiteEntry, 6> sites = {{
    {TOnlineSite::NutritionDatabase, "NutritionDatabaseHost"_L1, &TWebSites::NutritionDatabase,
     TProductPageKind::NutritionSite},
    {TOnlineSite::PriceComparison, "PriceComparisonHost"_L1, &TWebSites::PriceComparison, TProductPageKind::PriceSite},
    {TOnlineSite::Shop, "ShopHost"_L1, &TWebSites::Shop, TProductPageKind::ShopJSON},
    {TOnlineSite::SecondShop, "SecondShopHost"_L1, &TWebSites::SecondShop, TProductPageKind::ShopMarkup},
    {TOnlineSite::Encyclopedia, "EncyclopediaHost"_L1, &TWebSites::Encyclopedia, std::nullopt},
    {TOnlineSite::ProductLookup, "ProductLookupHost"_L1, &TWebSites::ProductLookup, std::nullopt},
}};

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
    segment.replace(QLatin1Char(' '), QLatin1Char('_'));
    return site.toString(QUrl::FullyEncoded) + QStringLiteral("/wiki/Spezial:Suche/")
           + QString::fromLatin1(QUrl::toPercentEncoding(segment));
}
