/*
 * Turns a food name into search addresses on the configured online sites. The host comes from
 * OnlineSiteAddress, and an empty address gives an empty result. The term is the name before its
 * last "(", percent-encoded, and each site case sets its own path and its own query or fragment.
 * The finished URL is written out fully encoded. The encyclopedia and product-lookup sites have no
 * search and return empty.
 */
#include "foods/FoodSearchAddresses.h"

#include "util/ProgramUtilities.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The second shop's fixed search token.
constexpr auto SecondShopToken = "9E51B47D"_L1;

// Every character but the unreserved ones encoded, so a name holding "&", "#"
// or "?" cannot change the request.
QString encoded(const QString &text)
{
    // Encodes the UTF-8 bytes: "Äpfel & Co" becomes "%C3%84pfel%20%26%20Co".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString withPathAndQuery(QUrl site, const QString &path, const QString &query)
{
    site.setPath(path);
    // StrictMode keeps the already encoded term as it is, so "%26" is not read as a separator.
    site.setQuery(query, QUrl::StrictMode);
    return site.toString(QUrl::FullyEncoded);
}

}

QString FoodSearchTerm(const QString &name)
{
    const qsizetype bracket = name.lastIndexOf(u'(');
    // "Milch (3,5 %)" gives "Milch " with its trailing blank, which is then encoded as "%20"; a
    // name without "(" is used whole.
    return bracket < 0 ? name : name.left(bracket);
}

QString FoodSearchAddress(TOnlineSite site, const QString &name, const QString &dealerName)
{
    const QUrl address = OnlineSiteAddress(site);
    if (address.isEmpty())
        return {};
    const QString term = encoded(FoodSearchTerm(name));
    switch (site) {
    case TOnlineSite::NutritionDatabase:
        return withPathAndQuery(address, u"/db/de/suche/"_s, u"udd=0&cat=site-de&search="_s + term);
    case TOnlineSite::Shop:
        return withPathAndQuery(address, u"/productList"_s, u"search="_s + term);
    case TOnlineSite::SecondShop: {
        // The shop searches in its start page's fragment.
        QUrl search = address;
        search.setPath(u"/"_s);
        search.setFragment(u"search:stoken="_s + SecondShopToken + u"&lang=0&cl=search&query="_s + term
                               + u"&returnResultsForLandingpages=true"_s,
                           QUrl::StrictMode);
        return search.toString(QUrl::FullyEncoded);
    }
    case TOnlineSite::PriceComparison: {
        // The dealer parameter is added only when NormalizeDealerName returns a non-empty name.
        const QString dealer = NormalizeDealerName(dealerName);
        QString query = u"s="_s + term;
        if (!dealer.isEmpty())
            query += u"&d="_s + encoded(dealer);
        return withPathAndQuery(address, u"/suche.php"_s, query);
    }
    case TOnlineSite::Encyclopedia:
    case TOnlineSite::ProductLookup:
        break;
    }
    return {};
}

QString OnlineSiteStartPage(TOnlineSite site)
{
    const QUrl address = OnlineSiteAddress(site);
    // The start page is the address with a "/" appended.
    return address.isEmpty() ? QString() : address.toString(QUrl::FullyEncoded) + u'/';
}
