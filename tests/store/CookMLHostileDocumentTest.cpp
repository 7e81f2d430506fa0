#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "store/ExchangeImport.h"

#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "CookMLFileImport.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const QByteArray Recipe = "<recipe lang=\"de\"><head title=\"Suppe\" servingqty=\"4\"/></recipe>";

// Ten entities, each ten of the one before: a billion characters from a few hundred bytes.
QByteArray repeatedEntities()
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE cookml [\n<!ENTITY e0 \"Suppe\">\n";
    for (int level = 1; level < 10; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            doc += "&e" + QByteArray::number(level - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n<cookml version=\"1.1\"><recipe><head title=\"&e9;\"/><remark>&e9;</remark></recipe></cookml>";
}

QByteArray manyAttributes(int count)
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<cookml version=\"1.1\"><recipe lang=\"de\"><head";
    for (int i = 0; i < count; ++i)
        doc += " a" + QByteArray::number(i) + "=\"x\"";
    return doc + " title=\"Suppe\"/></recipe></cookml>";
}

// Entities each of several of the one before, about 5 KB in all.
QByteArray entityChain()
{
    QByteArray doc = "<!DOCTYPE cookml [\n<!ENTITY e0 \"Suppe\">\n";
    for (int level = 1; level < 10; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 30; ++i)
            doc += "&e" + QByteArray::number(level - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n<cookml><recipe lang=\"de\"><head title=\"&e9;\"/><remark>&e9;</remark></recipe></cookml>";
}

// Attributes declared with defaults for an element the document repeats:
// the XML reader would give every element all of them.
QByteArray attributeDefaults()
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE cookml [\n";
    for (int i = 0; i < 4000; ++i)
        doc += "<!ATTLIST b a" + QByteArray::number(i) + " CDATA 'x'>\n";
    return doc + "]>\n<cookml><recipe lang=\"de\"><head title=\"Suppe\"/>" + QByteArray("<b/>").repeated(40000)
           + "</recipe></cookml>";
}

QByteArray declaring(const char *encoding)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}

// UTF-7 writes markup characters as "+" and their UTF-16 in Base64: "<" is "+ADw-".
QByteArray utf7(const QByteArray &ascii)
{
    QByteArray encoded;
    for (const char c : ascii) {
        if (QByteArray("<>&;\"!=/?[]").contains(c)) {
            const char utf16[] = {0, c};
            encoded += "+" + QByteArray(utf16, 2).toBase64(QByteArray::OmitTrailingEquals) + "-";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// HZ drops "~" before a line end, so "<~\n!ENTITY" reads as "<!ENTITY".
QByteArray hzHidden(QByteArray ascii)
{
    return ascii.replace("<!ENTITY", "<~\n!ENTITY");
}

QByteArray nested(int depth)
{
    return "<?xml version=\"1.0\"?>\n<cookml><recipe lang=\"de\"><head title=\"Suppe\"/>" + QByteArray("<a>").repeated(depth);
}

// Open elements whose end tags only a comment holds: the readers keep them all open.
QByteArray nestedBehindComments(int depth)
{
    return "<?xml version=\"1.0\"?>\n<cookml><recipe lang=\"de\"><head title=\"Suppe\"/>"
           + QByteArray("<a><!--</a>-->").repeated(depth);
}

// A quote in a comment, then attributes in a tag the readers see.
QByteArray attributesBehindAComment(int count)
{
    return manyAttributes(count).replace("<cookml", "<!-- <x y=\" --><cookml");
}

QByteArray ingredients(int count)
{
    return "<?xml version=\"1.0\"?>\n<cookml>\n<recipe lang=\"de\">\n<head title=\"Suppe\"/>\n<part>\n"
           + QByteArray("<ingredient qty=\"1\" unit=\"g\" item=\"Salz\"/>\n").repeated(count)
           + "</part>\n</recipe>\n</cookml>\n";
}

QByteArray utf16(const QByteArray &utf8)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

struct CookMLHostileDocument : ::testing::Test, TCookMLFileImport {
    CookMLHostileDocument() : TCookMLFileImport(QStringLiteral("cookml-hostile")) {}
};

}

TEST_F(CookMLHostileDocument, IsRefusedWithAReasonInBoundedMemoryAndTime)
{
    const QString entities =
        QStringLiteral("Die CookML-Datei deklariert eigene Entitäten (DOCTYPE) und wird deshalb nicht eingelesen.");
    const QString defaults = QStringLiteral(
        "Die CookML-Datei deklariert eigene Attribute mit Vorgabewerten (DOCTYPE) und wird deshalb nicht eingelesen.");
    const QString attributes =
        QStringLiteral("Ein Element der CookML-Datei hat mehr als 256 Attribute; die Datei wird nicht eingelesen.");
    const auto encoding = [](const char *name) {
        return QStringLiteral("Die CookML-Datei ist in der Zeichenkodierung \"%1\" geschrieben. Gelesen werden nur "
                              "UTF-8, UTF-16 und Kodierungen, die ASCII-Zeichen unverändert lassen; die Datei wird "
                              "nicht eingelesen.")
            .arg(QLatin1String(name));
    };
    const QString recipes = QStringLiteral("Die Datei enthält mehr als 250.000 Rezepte; das Einlesen wurde "
                                           "abgebrochen. Bitte die Rezepte auf mehrere Dateien verteilen.");
    const QByteArray manyRecipes = QByteArray("<recipe lang=\"de\"/>\n").repeated(TExchangeImport::MaxRecipes + 1);
    const QString repeated = QStringLiteral(
        "Die XML-Deklaration der CookML-Datei nennt eine Angabe mehrfach; die Datei wird nicht eingelesen.");
    const auto contradicted = [](const char *name) {
        return QStringLiteral("Die CookML-Datei nennt die Zeichenkodierung \"%1\", ist aber nicht in ihr geschrieben; "
                              "die Datei wird nicht eingelesen.")
            .arg(QLatin1String(name));
    };
    const QString ingredientsCap =
        QStringLiteral("Ein Rezept der Datei hat mehr als 1.000 Zutaten; das Einlesen wurde abgebrochen.");
    const QString lineCap =
        QStringLiteral("Eine Zeile der Datei ist länger als 65.536 Zeichen; das Einlesen wurde abgebrochen.");
    const QByteArray damaged = "<?xml version=\"1.0\"?>\n<cookml>\n<recipe lang=\"de\">\n<head title=\"Suppe\">\n"
                               "<hint>Salz < Pfeffer</hint>\n";
    const QString nesting = QStringLiteral(
        "Die Elemente der CookML-Datei sind mehr als 256 Ebenen tief ineinander verschachtelt; die Datei wird "
        "nicht eingelesen.");
    const struct {
        const char *what;
        QByteArray bytes;
        QString reason;
        // The same text handed over as lines declares no encoding that counts.
        bool alsoAsLines = true;
    } cases[] = {
        {"repeated entities", repeatedEntities(), entities},
        {"repeated entities in UTF-16", utf16(repeatedEntities()), entities, false},
        {"declared attribute defaults", attributeDefaults(), defaults},
        {"declared attribute defaults in UTF-16", utf16(attributeDefaults()), defaults, false},
        {"40000 attributes", manyAttributes(40000), attributes},
        {"40000 attributes in UTF-16", utf16(manyAttributes(40000)), attributes, false},
        {"entities in UTF-7", declaring("UTF-7") + utf7(entityChain()), encoding("UTF-7"), false},
        {"entities in HZ", declaring("HZ-GB-2312") + hzHidden(entityChain()), encoding("HZ-GB-2312"), false},
        {"UTF-32", QStringEncoder(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom)(QStringLiteral("<cookml/>")),
         encoding("UTF-32LE"), false},
        {"700000 open elements", nested(700000), nesting},
        {"encoding named twice, UTF-7 last",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-7\"?>\n" + utf7(entityChain()), repeated, false},
        {"encoding named twice, HZ last",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"HZ-GB-2312\"?>\n" + hzHidden(entityChain()), repeated,
         false},
        {"300000 open elements, their ends in comments", nestedBehindComments(300000), nesting},
        {"40000 attributes after a quote in a comment", attributesBehindAComment(40000), attributes},
        {"a UTF-8 mark, UTF-16 declared", "\xEF\xBB\xBF" + declaring("UTF-16") + "<cookml>" + Recipe + "</cookml>",
         contradicted("UTF-16"), false},
        {"ASCII, UTF-16 declared", declaring("UTF-16") + "<cookml>" + Recipe + "</cookml>", contradicted("UTF-16"),
         false},
        {"an unknown encoding", declaring("x-kulinaro-7") + "<cookml>" + Recipe + "</cookml>",
         QStringLiteral("Die Zeichenkodierung \"x-kulinaro-7\" der CookML-Datei ist unbekannt; die Datei wird nicht "
                        "eingelesen."),
         false},
        {"ingredients beyond the cap", ingredients(TExchangeImport::MaxIngredientsPerRecipe + 1), ingredientsCap},
        {"ingredients beyond the cap, damaged", ingredients(TExchangeImport::MaxIngredientsPerRecipe + 1)
                                                    .replace("<part>", "<part>\n<hint>Salz < Pfeffer</hint>"),
         ingredientsCap},
        {"a long line, damaged",
         damaged + "<hint>" + QByteArray(70000, 'x') + "</hint>\n</head>\n</recipe>\n</cookml>\n", lineCap},
        {"one recipe beyond the cap", "<cookml>" + manyRecipes + "</cookml>", recipes},
        {"one recipe beyond the cap, one damaged", "<cookml><" + manyRecipes + "</cookml>", recipes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // At most eight times the file and a fixed allowance.
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        // The processor limit ends an expansion that memory does not; the
        // largest case takes a few seconds on a busy machine.
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = bound},
                                                       [&] { return int(importFile(c.bytes)); });
        EXPECT_EQ(usage.ExitCode, int(TFileResult::ReadError));
        EXPECT_LT(usage.PeakGrowthBytes, bound);
    }
    // Read here, after all were measured: each measuring child runs the test up to its call.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(importFile(c.bytes), TFileResult::ReadError);
        EXPECT_EQ(data.ImportErrorText(), c.reason);
        EXPECT_EQ(data.ImpRecipes().Count(), 0);

        const QStringList lines = QString::fromUtf8(c.bytes).split(QLatin1Char('\n'));
        if (c.alsoAsLines) {
            EXPECT_EQ(data.ImportRecipesFromText(lines, TRecipeFormat::CookML, data.ImpRecipes(), QString(),
                                                 QString(), {}, nullptr),
                      TFileResult::ReadError);
            EXPECT_EQ(data.ImportErrorText(), c.reason);
        }
    }
}

namespace {

// Built in place: a copy left behind would give the reader room it did not pay for.
QByteArray recipesOf(int count, const QByteArray &body, const QByteArray &declaration = declaring("UTF-8"))
{
    const QByteArray recipe = "<recipe lang=\"de\">\n<head title=\"Suppe\"/>\n" + body + "</recipe>\n";
    QByteArray document = declaration + "<cookml>\n";
    document.reserve(document.size() + count * recipe.size() + 10);
    for (int i = 0; i < count; ++i)
        document += recipe;
    document += "</cookml>\n";
    return document;
}

}

// A document of many recipes, each just within the caps: the recipes read are
// made one by one, never all held beside what they become, and steps stop at
// the items the document's size allows.
TEST_F(CookMLHostileDocument, ManyRecipesOfShortItemsAreReadOrStoppedInBoundedMemory)
{
    const QByteArray ingredients = "<part>\n"
                                   + QByteArray("<ingredient item=\"x\"/>\n")
                                         .repeated(TExchangeImport::MaxIngredientsPerRecipe)
                                   + "</part>\n";
    const QByteArray steps = "<preparation>\n<text>" + QByteArray("a! ").repeated(TExchangeImport::MaxStepsPerRecipe)
                             + "</text>\n</preparation>\n";
    const QByteArray manySteps = recipesOf(2000, steps);
    const struct {
        const char *what;
        QByteArray bytes;
        TFileResult result;
        int recipes;
        QString reason;
        // The address sanitizer makes every ingredient a heap block of its
        // own, several times its size in the item pools: there no document
        // large enough to show its recipes held twice stays within the bound.
        bool withItemPoolsOnly = false;
    } cases[] = {
        {"ingredients", recipesOf(1500, ingredients), TFileResult::Success, 1500, QString(), true},
        {"ingredients, damaged",
         recipesOf(1500, "<hint>Salz < Pfeffer</hint>\n" + ingredients), TFileResult::Success, 1500, QString(), true},
        {"ingredients in ISO-8859-1", recipesOf(1500, ingredients, declaring("ISO-8859-1")), TFileResult::Success, 1500,
         QString(), true},
        {"one-character steps", manySteps, TFileResult::ReadError, 0, itemsCap(manySteps.size())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
#ifdef KULINARO_TEST_ADDRESS_SANITIZER
        if (c.withItemPoolsOnly)
            continue;
#endif
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        // The processor limit only ends a run that hangs: the memory is judged here,
        // and the steps case takes some ten seconds on a busy machine.
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 300, .memoryBytes = bound}, [&] {
            return importFile(c.bytes) == c.result && data.ImportErrorText() == c.reason
                           && data.ImpRecipes().Count() == c.recipes
                       ? 0
                       : 1;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        EXPECT_LT(usage.PeakGrowthBytes, bound);
    }
}

// A comment, CDATA section or processing instruction never closed runs to the
// end of the document, which no XML reader then reads: it is read line by
// line at once, also when one of its lines is too long.
TEST_F(CookMLHostileDocument, ADocumentEndingInOpenMarkupIsReadLineByLineInBoundedMemory)
{
    const qsizetype openSize = qsizetype(32) << 20;
    const QString lineCap =
        QStringLiteral("Eine Zeile der Datei ist länger als 65.536 Zeichen; das Einlesen wurde abgebrochen.");
    for (const char *opener : {"<!--", "<![CDATA[", "<?pi "}) {
        for (const bool longLine : {false, true}) {
            SCOPED_TRACE(std::string(opener) + (longLine ? ", refused" : ", read"));
            QByteArray bytes = "<?xml version=\"1.0\"?>\n<cookml>\n<recipe lang=\"de\">\n<head title=\"Suppe\"/>\n"
                               "</recipe>\n"
                               + QByteArray(opener);
            if (longLine)
                bytes += QByteArray(70000, 'x');
            // Blank lines: the reader makes no copy of them, which the
            // address sanitizer would count as long as it keeps freed blocks.
            bytes += QByteArray(openSize, '\n');
            const long long bound = 8LL * bytes.size() + (64LL << 20);
            // The processor limit only ends a run that hangs: 32 million lines take
            // some fifteen seconds on a busy machine; a reader that went back over
            // the document for each of them would never end.
            const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 300, .memoryBytes = bound}, [&] {
                const TFileResult result = importFile(bytes);
                if (longLine)
                    return result == TFileResult::ReadError && data.ImportErrorText() == lineCap ? 0 : 1;
                return result == TFileResult::Success && data.ImpRecipes().Count() == 1
                               && data.ImpRecipes().Items(0)->Name() == QStringLiteral("Suppe")
                           ? 0
                           : 1;
            });
            EXPECT_EQ(usage.ExitCode, 0);
            EXPECT_LT(usage.PeakGrowthBytes, bound);
        }
    }
}

TEST_F(CookMLHostileDocument, PlainDeclarationsAndUsualAttributeCountsStillRead)
{
    const QByteArray documents[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE cookml SYSTEM \"cookml.dtd\">\n<cookml>" + Recipe + "</cookml>",
        "<!DOCTYPE cookml [\n<!ELEMENT cookml ANY>\n]>\n<cookml><!-- <ein Kommentar> -->" + Recipe + "</cookml>",
        manyAttributes(250),
    };
    for (const QByteArray &bytes : documents) {
        SCOPED_TRACE(bytes.left(60).constData());
        data.ImpRecipes().Clear();
        EXPECT_EQ(importFile(bytes), TFileResult::Success);
        EXPECT_EQ(data.ImportErrorText(), QString());
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        EXPECT_EQ(data.ImpRecipes().Items(0)->Name(), QStringLiteral("Suppe"));
    }
}

// One stray "<" sends a document to the line reader, which takes attribute
// values from the line: a value named thousands of times is still read once.
// Read once per name, the lines cost a fraction of a second; read once per
// naming, they cost hundreds of times that, far beyond the processor limit
// however busy the machine is.
TEST_F(CookMLHostileDocument, ADamagedDocumentIsReadLineByLineInLinearTimeAndMemory)
{
    // Each line within the cap on line length.
    QByteArray repeated = "<hint>createdate=\"" + QByteArray(20000, 'x') + "\"";
    for (int i = 0; i < 1800; ++i)
        repeated += " createdate=\"2008-03-15\"";
    repeated += "</hint>\n";
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n<cookml>\n<recipe lang=\"de\">\n"
                             "<head title=\"Suppe\" servingqty=\"4\">\n<hint>Salz < Pfeffer</hint>\n"
                             + repeated.repeated(200) + "</head>\n</recipe>\n</cookml>\n";
    const long long limit = 8LL * bytes.size() + (64LL << 20);
    const ChildUsage usage =
        RunWithResourceLimits({.cpuSeconds = 30, .memoryBytes = limit}, [&] { return int(importFile(bytes)); });
    EXPECT_EQ(usage.ExitCode, int(TFileResult::Success));
    EXPECT_LT(usage.PeakGrowthBytes, limit);

    ASSERT_EQ(importFile(bytes), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    EXPECT_EQ(data.ImpRecipes().Items(0)->Name(), QStringLiteral("Suppe"));
    EXPECT_EQ(data.ImpRecipes().Items(0)->Portions(), 4);
}

TEST_F(CookMLHostileDocument, DeclaredEncodingsThatKeepAsciiAreRead)
{
    const QByteArray body = "<cookml><recipe lang=\"de\"><head title=\"Gr\xfc\xdf"
                            "e\"/></recipe></cookml>";
    for (const char *encoding : {"ISO-8859-1", "windows-1252", "ISO-8859-15"}) {
        SCOPED_TRACE(encoding);
        data.ImpRecipes().Clear();
        EXPECT_EQ(importFile(declaring(encoding) + body), TFileResult::Success);
        EXPECT_EQ(data.ImportErrorText(), QString());
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        EXPECT_EQ(data.ImpRecipes().Items(0)->Name(), QStringLiteral("Grüße"));
    }
}

TEST_F(CookMLHostileDocument, AFileThatGivesNoRecipeSaysWhy)
{
    // "<cookml><recipe>" in EBCDIC (code page 500).
    const QByteArray ebcdic("\x4c\x83\x96\x96\x92\x94\x93\x6e\x4c\x99\x85\x83\x89\x97\x85\x6e", 16);
    const QByteArray files[] = {ebcdic.repeated(100), "<?xml version=\"1.0\"?>\n<cookml version=\"1.1\"></cookml>"};
    for (const QByteArray &bytes : files) {
        SCOPED_TRACE(bytes.left(20).toHex().constData());
        EXPECT_EQ(importFile(bytes), TFileResult::Success);
        EXPECT_EQ(data.ImpRecipes().Count(), 0);
        EXPECT_EQ(data.ImportErrorText(), QStringLiteral("In der Datei wurde kein Rezept im Format CookML gefunden."));
    }
}

namespace {

QByteArray pictureRecipe(const QByteArray &bytes, const char *format)
{
    return "<recipe lang=\"de\"><head title=\"Suppe\"><picbin format=\"" + QByteArray(format) + "\">"
           + bytes.toBase64() + "</picbin></head></recipe>";
}

QByteArray pictureRecipe(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return pictureRecipe(bytes, format);
}

}

// A few kilobytes of PNG can hold a picture of many million pixels.
TEST_F(CookMLHostileDocument, PicturesAreBoundedByTheirPixelsAndShrunkWhileDecoded)
{
    QImage huge(8000, 8000, QImage::Format_Mono);
    huge.fill(1);
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(200, 100, 50));
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n<cookml>" + pictureRecipe(huge, "PNG")
                             + pictureRecipe(photo, "JPEG") + pictureRecipe(photo, "PNG") + "</cookml>";
    const long long bound = 8LL * bytes.size() + (64LL << 20);
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 10, .memoryBytes = bound}, [&] {
        return importFile(bytes) == TFileResult::Success && data.ImportDroppedPictures() == 1 ? 0 : 1;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, bound);

    ASSERT_EQ(importFile(bytes), TFileResult::Success);
    EXPECT_EQ(data.ImportDroppedPictures(), 1);
    ASSERT_EQ(data.ImpRecipes().Count(), 3);
    EXPECT_TRUE(data.ImpRecipes().Items(0)->MainPicture().isNull());
    for (int i = 1; i < 3; ++i) {
        const QImage kept = data.ImpRecipes().Items(i)->MainPicture();
        EXPECT_EQ(kept.width(), 400) << i;
        EXPECT_NEAR(kept.height(), 267, 1) << i;
        EXPECT_NEAR(qRed(kept.pixel(200, 130)), 200, 8) << i;
    }
}

// A GIF's decoder fills its logical screen, however small its frame: twenty of
// 8,000 x 8,000 in under 3 KB are refused, and of twenty of 2,010 x 2,010 no
// more are kept than the file's budget holds.
TEST_F(CookMLHostileDocument, GifPicturesAreChargedByTheScreenTheirDecoderFills)
{
    QByteArray bytes = "<?xml version=\"1.0\"?>\n<cookml>";
    for (int i = 0; i < 20; ++i)
        bytes += pictureRecipe(PictureFixtures::gifOnScreen(8000, 8000), "GIF");
    for (int i = 0; i < 20; ++i)
        bytes += pictureRecipe(PictureFixtures::gifOnScreen(2010, 2010), "GIF");
    bytes += "</cookml>";
    const long long bound = 8LL * bytes.size() + (64LL << 20);
    // Each screen kept is 16 MB, fitted or not, while it is decoded; the
    // budget lets some 15 be decoded.
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 30, .memoryBytes = bound}, [&] {
        return importFile(bytes) == TFileResult::Success ? std::min(data.ImportDroppedPictures(), 100) : 255;
    });
    EXPECT_GE(usage.ExitCode, 21);
    EXPECT_LT(usage.ExitCode, 40);
    EXPECT_LT(usage.PeakGrowthBytes, bound);
}
