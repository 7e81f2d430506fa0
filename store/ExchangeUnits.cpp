/*
 * Looks up the unit words of recipe exchange texts: the RezKonv list, kept as written and as a
 * case-folded set for quick tests, and the US abbreviation table that ConvertUSUnit scans to turn
 * an abbreviation and its amount into a target unit. Each list is split at '|' from one string on
 * first use and then kept for the rest of the run.
 */
#include "Data.h"

#include "util/TextRoutines.h"

#include <QSet>

#include <cmath>

namespace {

// The RezKonv unit words; a word of an ingredient line that is not one of them
// belongs to the name.
const QStringList &rezKonvUnits()
{
    // Splitting only at '|' keeps entries with blanks or dots whole, so "Ein paar" and "Essl." are
    // single entries and match only a word passed with that blank or dot.
    static const QStringList units = QString::fromUtf8(
        "bag|bags|bar|bars|Barlöff.|barspoon|barspoons|Becher|Beutel|Blatt|Blätter|bottle|bottles|box|"
        "boxes|Briefchen|Bund|bunch|bunches|can|cans|capsule|capsules|carton|cartons|cg|cl|clove|cloves|"
        "cm|cm-Stück|cm-piece|cm-pieces|corm|corms|cube|cubes|cup|cups|dag|dash|dashes|dg|dl|Dose|Dosen|"
        "dozen|dozens|Döschen|drop|drops|Dutzend|Ein paar|Einige|Essl.|Etwas|few|fl_oz.|Flasche|"
        "Flaschen|g-Dose|g-can|g-cans|g-Glas|g-glass|g-glasses|gallon|gallons|geh. EL|geh. TL|"
        "gestr. EL|gestr. TL|Glas|Gläschen|Gläser|glass|glasses|Gramm|gram|grams|groß.|Handvoll|"
        "handfull|handsfull|Hauch|head|heads|Kästchen|Kapsel|Kapseln|Karton|Kartons|kg|klein.|Knolle|"
        "Knollen|Kopf|Köpfe|Kugel|Kugeln|large|leaf|leaves|liter|liters|Ltr.|Mehrere|Messersp.|pinch|"
        "pinches|Messl.|Meter|meter|meters|mg|mittl.|medium|ml|ml-Dose|ml-can|ml-Glas|ml-glass|ounce|"
        "ounces|Paar|Pack.|pack|packs|pair|pairs|part|parts|Pfund|piece|pieces|pint|pints|Platte|"
        "Platten|plate|plates|plentiful|pound|pounds|pot|pots|Prise|Prisen|quart|quarts|Reichlich|"
        "Schale|Schalen|scone|scones|several|Scheibe|Scheiben|Schoppen|Schuss|shrub|shrubs|slice|"
        "slices|small|some|somewhat|sprig|sprigs|Spritzer|Spur|Stängel|stalk|stalks|Stange|Stangen|"
        "Staude|Stauden|stem|stems|Stich|stick|sticks|Stiel|Stiele|Streifen|strip|strips|Stück|Stücke|"
        "tablesp.|Tafel|Tafeln|Tasse|Tassen|Teel.|teasp.|Teil|Teile|Topf|Töpfe|Tranche|Tranchen|"
        "tranche|tranches|Tropfen|tray|trays|Tube|Tuben|tube|tubes|Tütchen|Tüte|Tüten|Wenig|Wenige|"
        "Würfel|x|Zehe|Zehen|Zentner|Zweig|Zweige")
                                        .split(QLatin1Char('|'));
    return units;
}

const QSet<QString> &rezKonvUnitKeys()
{
    // Folding the case makes IsRezKonvUnit ignore case ("KG" finds "kg"), and pairs such as "Tube"
    // and "tube" become one key.
    static const QSet<QString> keys = [] {
        QSet<QString> set;
        for (const QString &unit : rezKonvUnits())
            set.insert(unit.toCaseFolded());
        return set;
    }();
    return keys;
}

}

const QStringList &TData::StrUSUnits()
{
    // Abbreviation "=" target unit ";" factor ";" name; size words have no factor.
    static const QStringList units = QString::fromUtf8(
        "fl=ml;28,4130625;fluid ounce|pt=ml;473,176473;pint|qt=l;0,946352946;quart|"
        "ga=l;3,785411784;gallon|oz=g;28,34952312;ounce|lb=g;453,59237;pound|dr=ml;0,06161152;drop|"
        "ds=ml;0,3080576;dash|pn=ml;0,6161152;pinch|cb=ml;1;cubic centimeter|ts=TL;1;teaspoon|"
        "t=TL;1;teaspoon|tb=EL;1;tablespoon|T=EL;1;tablespoon|c=Tasse(n);1;cup|cn=Kanne;1;can|"
        "pk=Pckg.;1;package|ct=Pckg.;1;carton|sl=Stck.;1;slice|bn=Bund;1;bunch|sm=kleine(r)|"
        "md=mittlere(r)|lg=große(r)")
                                        .split(QLatin1Char('|'));
    return units;
}

void TData::ConvertUSUnit(QString &Unit, double &Amount)
{
    // The '=' in the prefix makes the match exact and case-sensitive: "t" finds "t=TL;1;teaspoon"
    // but neither "ts=" nor "T=", which leads to "EL".
    const QString prefix = Unit + QLatin1Char('=');
    // An abbreviation missing from the table leaves Unit and Amount unchanged.
    for (const QString &line : StrUSUnits()) {
        if (!line.startsWith(prefix))
            continue;
        QString rest = line.mid(prefix.size());
        const QString target = CutToken(rest, QLatin1Char(';'));
        // A size word ("sm") has no factor and stays as it is.
        const double factor = TextToFloatDef(CutToken(rest, QLatin1Char(';')), -1.0);
        // A factor that does not read as a number takes the default -1 and returns here with Unit
        // and Amount untouched.
        if (factor < 0)
            return;
        // A factor of 1, as for "T" to "EL", changes only the unit.
        if (factor > 0)
            Amount *= factor;
        // An amount the factor takes past what a number holds is none.
        if (!std::isfinite(Amount))
            Amount = 0;
        Unit = target;
        return;
    }
}

// The list in its written case and order, with pairs such as "Meter" and "meter" both present;
// IsRezKonvUnit uses the folded set instead.
const QStringList &TData::StrRezKonvUnits()
{
    return rezKonvUnits();
}

bool TData::IsRezKonvUnit(const QString &Word)
{
    return rezKonvUnitKeys().contains(Word.toCaseFolded());
}
