/*
 * Holds a fixed table of default origins, each a German name paired with a flag file key, and
 * turns it into two position-aligned lists: the names, built fresh on each call, and the flag
 * pictures, loaded once from the program's resources and cached. The private accessor
 * defaultOrigin is the only way into the table. Both public functions walk it from 0 to
 * DefaultOriginCount - 1, so entry i of the names and entry i of the flags describe the same
 * origin. The flag resources are registered lazily, just before the first picture is loaded.
 */
#include "DefaultOrigins.h"

#include "model/RecipeGroupSymbol.h"

#include <QImage>

#include <iterator>

// The flags live in a static library, so they are registered on first use.
static void registerFlags()
{
    // A function-local static is initialised exactly once, even when several threads arrive
    // together, so Q_INIT_RESOURCE runs a single time however often the flags are requested.
    static const bool registered = [] {
        // Makes the resource file compiled into the static library reachable under the ":/" paths;
        // without it the loads in DefaultOriginFlags find nothing and each origin gets the
        // fallback picture.
        Q_INIT_RESOURCE(flags);
        return true;
    }();
    (void)registered;
}

namespace {

// One row of the table: plain data, used only inside this file.
struct TDefaultOrigin {
    // Shown as written in the origin lists; the row's place in the table decides its position in
    // both returned lists.
    QString Name;
    // The flag's file in the program's flag pictures; none for a name without a flag.
    const char *Flag;
};

// In the order the origin lists offer them.
const TDefaultOrigin &defaultOrigin(int index)
{
    // Built on the first call and kept for the program's lifetime. QStringLiteral makes each
    // name's data at compile time, so building the table allocates no string storage. A row with
    // an empty Flag key has no picture of its own.
    static const TDefaultOrigin origins[] = {
        {QStringLiteral("Afghanistan"), "af"},
        {QStringLiteral("Ägypten"), "eg"},
        {QStringLiteral("Albanien"), "al"},
        {QStringLiteral("Algerien"), "dz"},
        {QStringLiteral("Andorra"), "ad"},
        {QStringLiteral("Angola"), "ao"},
        {QStringLiteral("Antigua und Barbuda"), "ag"},
        {QStringLiteral("Äquatorialguinea"), "gq"},
        {QStringLiteral("Argentinien"), "ar"},
        {QStringLiteral("Armenien"), "am"},
        {QStringLiteral("Aserbaidschan"), "az"},
        {QStringLiteral("Äthiopien"), "et"},
        {QStringLiteral("Australien"), "au"},
        {QStringLiteral("Bahamas"), "bs"},
        {QStringLiteral("Bahrain"), "bh"},
        {QStringLiteral("Bangladesch"), "bd"},
        {QStringLiteral("Barbados"), "bb"},
        {QStringLiteral("Belgien"), "be"},
        {QStringLiteral("Belize"), "bz"},
        {QStringLiteral("Benin"), "bj"},
        {QStringLiteral("Bermuda"), "bm"},
        {QStringLiteral("Bhutan"), "bt"},
        {QStringLiteral("Bolivien"), "bo"},
        {QStringLiteral("Bosnien und Herzegowina"), "ba"},
        {QStringLiteral("Botsuana"), "bw"},
        {QStringLiteral("Brasilien"), "br"},
        {QStringLiteral("Brunei"), "bn"},
        {QStringLiteral("Bulgarien"), "bg"},
        {QStringLiteral("Burkina Faso"), "bf"},
        {QStringLiteral("Burundi"), "bi"},
        {QStringLiteral("Chile"), "cl"},
        {QStringLiteral("China"), "cn"},
        {QStringLiteral("Cookinseln"), "ck"},
        {QStringLiteral("Costa Rica"), "cr"},
        {QStringLiteral("Dänemark"), "dk"},
        {QStringLiteral("Deutschland"), "de"},
        {QStringLiteral("Dominica"), "dm"},
        {QStringLiteral("Dominikanische Republik"), "do"},
        {QStringLiteral("Dschibuti"), "dj"},
        {QStringLiteral("Ecuador"), "ec"},
        {QStringLiteral("El Salvador"), "sv"},
        {QStringLiteral("Elfenbeinküste"), "ci"},
        {QStringLiteral("England"), "england"},
        {QStringLiteral("Eritrea"), "er"},
        {QStringLiteral("Estland"), "ee"},
        {QStringLiteral("Europa"), "europeanunion"},
        {QStringLiteral("Färöer"), "fo"},
        {QStringLiteral("Fidschi"), "fj"},
        {QStringLiteral("Finnland"), "fi"},
        {QStringLiteral("Frankreich"), "fr"},
        {QStringLiteral("Gabun"), "ga"},
        {QStringLiteral("Gambia"), "gm"},
        {QStringLiteral("Georgien"), "ge"},
        {QStringLiteral("Ghana"), "gh"},
        {QStringLiteral("Grenada"), "gd"},
        {QStringLiteral("Griechenland"), "gr"},
        {QStringLiteral("Großbritannien"), "gb"},
        {QStringLiteral("Guatemala"), "gt"},
        {QStringLiteral("Guinea"), "gn"},
        {QStringLiteral("Guinea-Bissau"), "gw"},
        {QStringLiteral("Guyana"), "gy"},
        {QStringLiteral("Haiti"), "ht"},
        {QStringLiteral("Honduras"), "hn"},
        {QStringLiteral("Indien"), "in"},
        {QStringLiteral("Indonesien"), "id"},
        {QStringLiteral("Irak"), "iq"},
        {QStringLiteral("Iran"), "ir"},
        {QStringLiteral("Irland"), "ie"},
        {QStringLiteral("Island"), "is"},
        {QStringLiteral("Israel"), "il"},
        {QStringLiteral("Italien"), "it"},
        {QStringLiteral("Jamaika"), "jm"},
        {QStringLiteral("Japan"), "jp"},
        {QStringLiteral("Jemen"), "ye"},
        {QStringLiteral("Jordanien"), "jo"},
        {QStringLiteral("Kambodscha"), "kh"},
        {QStringLiteral("Kamerun"), "cm"},
        {QStringLiteral("Kanada"), "ca"},
        {QStringLiteral("Kap Verde"), "cv"},
        {QStringLiteral("Kasachstan"), "kz"},
        {QStringLiteral("Katalonien"), "catalonia"},
        {QStringLiteral("Katar"), "qa"},
        {QStringLiteral("Kenia"), "ke"},
        {QStringLiteral("Kirgistan"), "kg"},
        {QStringLiteral("Kiribati"), "ki"},
        {QStringLiteral("Kolumbien"), "co"},
        {QStringLiteral("Komoren"), "km"},
        {QStringLiteral("Kongo"), "cd"},
        {QStringLiteral("Kroatien"), "hr"},
        {QStringLiteral("Kuba"), "cu"},
        {QStringLiteral("Kuwait"), "kw"},
        {QStringLiteral("Laos"), "la"},
        {QStringLiteral("Lesotho"), "ls"},
        {QStringLiteral("Lettland"), "lv"},
        {QStringLiteral("Libanon"), "lb"},
        {QStringLiteral("Liberia"), "lr"},
        {QStringLiteral("Libyen"), "ly"},
        {QStringLiteral("Liechtenstein"), "li"},
        {QStringLiteral("Litauen"), "lt"},
        {QStringLiteral("Luxemburg"), "lu"},
        {QStringLiteral("Madagaskar"), "mg"},
        {QStringLiteral("Malawi"), "mw"},
        {QStringLiteral("Malaysia"), "my"},
        {QStringLiteral("Malediven"), "mv"},
        {QStringLiteral("Mali"), "ml"},
        {QStringLiteral("Malta"), "mt"},
        {QStringLiteral("Marokko"), "ma"},
        {QStringLiteral("Marshallinseln"), "mh"},
        {QStringLiteral("Mauretanien"), "mr"},
        {QStringLiteral("Mauritius"), "mu"},
        {QStringLiteral("Mazedonien"), "mk"},
        {QStringLiteral("Mexiko"), "mx"},
        {QStringLiteral("Mikronesien"), "fm"},
        {QStringLiteral("Moldawien"), "md"},
        {QStringLiteral("Monaco"), "mc"},
        {QStringLiteral("Mongolei"), "mn"},
        {QStringLiteral("Montenegro"), "me"},
        {QStringLiteral("Mosambik"), "mz"},
        {QStringLiteral("Myanmar"), "mm"},
        {QStringLiteral("Namibia"), "na"},
        {QStringLiteral("Nauru"), "nr"},
        {QStringLiteral("Nepal"), "np"},
        {QStringLiteral("Neuseeland"), "nz"},
        {QStringLiteral("Nicaragua"), "ni"},
        {QStringLiteral("Niederlande"), "nl"},
        {QStringLiteral("Niger"), "ne"},
        {QStringLiteral("Nigeria"), "ng"},
        {QStringLiteral("Niue"), "nu"},
        {QStringLiteral("Nordkorea"), "kp"},
        {QStringLiteral("Norwegen"), "no"},
        {QStringLiteral("Oman"), "om"},
        {QStringLiteral("Österreich"), "at"},
        {QStringLiteral("Osttimor"), "tl"},
        {QStringLiteral("Pakistan"), "pk"},
        {QStringLiteral("Palästina"), "ps"},
        {QStringLiteral("Palau"), "pw"},
        {QStringLiteral("Panama"), "pa"},
        {QStringLiteral("Papua-Neuguinea"), "pg"},
        {QStringLiteral("Paraguay"), "py"},
        {QStringLiteral("Peru"), "pe"},
        {QStringLiteral("Philippinen"), "ph"},
        {QStringLiteral("Polen"), "pl"},
        {QStringLiteral("Portugal"), "pt"},
        {QStringLiteral("Puerto Rico"), "pr"},
        {QStringLiteral("Republik Kongo"), "cg"},
        {QStringLiteral("Ruanda"), "rw"},
        {QStringLiteral("Rumänien"), "ro"},
        {QStringLiteral("Russland"), "ru"},
        {QStringLiteral("Salomonen"), "sb"},
        {QStringLiteral("Sambia"), "zm"},
        {QStringLiteral("Samoa"), "ws"},
        {QStringLiteral("San Marino"), "sm"},
        {QStringLiteral("São Tomé und Príncipe"), "st"},
        {QStringLiteral("Saudi-Arabien"), "sa"},
        {QStringLiteral("Schottland"), "scotland"},
        {QStringLiteral("Schweden"), "se"},
        {QStringLiteral("Schweiz"), "ch"},
        {QStringLiteral("Senegal"), "sn"},
        {QStringLiteral("Serbien"), "rs"},
        {QStringLiteral("Seychellen"), "sc"},
        {QStringLiteral("Sierra Leone"), "sl"},
        {QStringLiteral("Simbabwe"), "zw"},
        {QStringLiteral("Singapur"), "sg"},
        {QStringLiteral("Slowakei"), "sk"},
        {QStringLiteral("Slowenien"), "si"},
        {QStringLiteral("Somalia"), "so"},
        {QStringLiteral("Spanien"), "es"},
        {QStringLiteral("Sri Lanka"), "lk"},
        {QStringLiteral("St. Lucia"), "lc"},
        {QStringLiteral("St. Kitts und Nevis"), "kn"},
        {QStringLiteral("St. Vincent und die Grenadinen"), "vc"},
        {QStringLiteral("Südafrika"), "za"},
        {QStringLiteral("Sudan"), "sd"},
        {QStringLiteral("Südkorea"), "kr"},
        {QStringLiteral("Südsudan"), ""},
        {QStringLiteral("Suriname"), "sr"},
        {QStringLiteral("Swasiland"), "sz"},
        {QStringLiteral("Syrien"), "sy"},
        {QStringLiteral("Tadschikistan"), "tj"},
        {QStringLiteral("Taiwan"), "tw"},
        {QStringLiteral("Tansania"), "tz"},
        {QStringLiteral("Thailand"), "th"},
        {QStringLiteral("Togo"), "tg"},
        {QStringLiteral("Tonga"), "to"},
        {QStringLiteral("Trinidad und Tobago"), "tt"},
        {QStringLiteral("Tschad"), "td"},
        {QStringLiteral("Tschechien"), "cz"},
        {QStringLiteral("Tunesien"), "tn"},
        {QStringLiteral("Türkei"), "tr"},
        {QStringLiteral("Turkmenistan"), "tm"},
        {QStringLiteral("Tuvalu"), "tv"},
        {QStringLiteral("Uganda"), "ug"},
        {QStringLiteral("Ukraine"), "ua"},
        {QStringLiteral("Ungarn"), "hu"},
        {QStringLiteral("Uruguay"), "uy"},
        {QStringLiteral("Usbekistan"), "uz"},
        {QStringLiteral("Vanuatu"), "vu"},
        {QStringLiteral("Vatikan"), "va"},
        {QStringLiteral("Venezuela"), "ve"},
        {QStringLiteral("Vereinigte Arabische Emirate"), "ae"},
        {QStringLiteral("Vereinigte Staaten von Amerika"), "us"},
        {QStringLiteral("Vietnam"), "vn"},
        {QStringLiteral("Wales"), "wales"},
        {QStringLiteral("Weißrussland"), "by"},
        {QStringLiteral("Westsahara"), "eh"},
        {QStringLiteral("Zentralafrikanische Republik"), "cf"},
        {QStringLiteral("Zypern"), "cy"},
    };
    // Ties the row count to DefaultOriginCount at compile time. Adding or removing a row without
    // changing the constant in the header stops the build, which keeps the loops below from
    // reading past the table or skipping rows.
    static_assert(std::size(origins) == DefaultOriginCount);
    // Callers must pass 0 <= index < DefaultOriginCount, as both loops in this file do.
    return origins[index];
}

}

// Copies each name in table order into a new list of DefaultOriginCount entries, so callers may
// change their copy freely.
QStringList DefaultOriginNames()
{
    QStringList names;
    // One allocation for all names instead of growth steps while appending.
    names.reserve(DefaultOriginCount);
    for (int i = 0; i < DefaultOriginCount; ++i)
        names.append(defaultOrigin(i).Name);
    return names;
}

QList<QImage> DefaultOriginFlags()
{
    // The pictures are decoded only once per run: the lambda runs on the first call, and every
    // later call returns the same cached list, which QList shares rather than copying the image
    // data.
    static const QList<QImage> flags = [] {
        // Must come before the first load, or the ":/flags/" paths would not resolve.
        registerFlags();
        QList<QImage> pictures;
        pictures.reserve(DefaultOriginCount);
        for (int i = 0; i < DefaultOriginCount; ++i) {
            // The key selects the file: key "de" loads ":/flags/de.png".
            const char *flag = defaultOrigin(i).Flag;
            QImage picture;
            // An empty key skips the load and leaves picture null.
            if (*flag)
                picture.load(QStringLiteral(":/flags/%1.png").arg(QLatin1String(flag)));
            // A null picture here means either no key or a file that could not be loaded or
            // decoded. Both get DefaultOriginFlag() instead, so each position gets an entry and
            // the list length matches DefaultOriginNames().
            pictures.append(picture.isNull() ? DefaultOriginFlag() : picture);
        }
        return pictures;
    }();
    // Returns a shared copy of the cached list; changing it detaches and leaves the cache
    // untouched.
    return flags;
}
