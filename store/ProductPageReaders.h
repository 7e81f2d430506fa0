#pragma once

#include "util/Settings.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class TFood;

// The product pages the web import reads, by the site that serves them.
enum class TProductPageKind : std::uint8_t {
    NutritionSite = 0,   // a food-nutrient database
    PriceSite = 1,       // a price-comparison site
    ShopJSON = 2,        // a shop that embeds the product as JSON
    ShopMarkup = 3,      // a shop with product markup properties
};

enum class TPictureFormat : std::uint8_t { Jpeg, Png };

// Fetches a picture whose address a page names, as the page writes it; a null
// picture when it cannot. A reader takes the first picture that loads.
using TPictureLoader = std::function<QImage(const QString &address, TPictureFormat format)>;

// Reads a page of the kind into the food, through its setters; what the page
// does not give stays. False for an empty page, an unknown kind, a page the
// reader does not recognise or a read stopped() ends once the page is read
// (the user stopped it while a picture came), and the food is then left as it was.
bool ReadProductPage(const QByteArray &page, TProductPageKind kind, TFood &food, const TPictureLoader &loadPicture,
                     const std::function<bool()> &stopped = {});

// The page's lines, split at CR, LF or CR LF.
[[nodiscard]] QList<QByteArray> SplitPageLines(const QByteArray &page);

// The readers of each kind. They may set fields of the food before they find
// out that the page is none of theirs; ReadProductPage keeps the food from that.
// True when the left content block was seen.
bool ParseNutritionSitePage(const QList<QByteArray> &lines, TFood &food, const TPictureLoader &loadPicture);
// True when the price marker occurred.
bool ParsePriceSitePage(const QList<QByteArray> &lines, TFood &food, const TPictureLoader &loadPicture);
// True when the embedded JSON was found, looks like an object and holds a
// field of a product.
bool ParseShopJSONPage(const QByteArray &text, TFood &food, const TPictureLoader &loadPicture);
// True when the product name property occurred.
bool ParseShopMarkupPage(const QList<QByteArray> &lines, TFood &food, const TPictureLoader &loadPicture);

// The name of a product look-up answer: the JSON string of the last line that
// holds "name": with a string value, its control characters made blanks. The
// item is emptied first; false when no line gave a name, and for a broken
// answer, whose reason then goes to brokenReason when given.
bool ReadProductNameAnswer(const QByteArray &answer, TItem &item, QString *brokenReason = nullptr);
