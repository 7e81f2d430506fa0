#pragma once

#include "store/OnlineSites.h"

#include <QString>

// The part of a food's name the outside sites are searched for: the text
// before the last "(", a blank before it included.
[[nodiscard]] QString FoodSearchTerm(const QString &name);
// The search of a site with product pages for the food's name, over https,
// with the term percent-encoded as UTF-8. The price-comparison site also gets
// the dealer when it is a chain the site knows. Empty when the site's host
// setting is no host or the site has no search.
[[nodiscard]] QString FoodSearchAddress(TOnlineSite site, const QString &name, const QString &dealerName);
// The site's start page over https; empty when its host setting is no host.
[[nodiscard]] QString OnlineSiteStartPage(TOnlineSite site);
