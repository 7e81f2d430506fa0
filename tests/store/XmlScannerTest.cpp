/*
 * Checks TXmlScanner against QXmlStreamReader by turning each reader's run over the same bytes
 * into a list of event strings: start tags with their attributes, end tags, and the gathered text
 * of every "t" element. On plain documents the two lists must be equal. On malformed documents,
 * and on well-formed ones outside the plain subset, the scanner's list must be empty. The empty
 * list is the shared sign that a reader gave up. Further tests check the scanner's line count and
 * SurveyXmlMarkup's EndsInsideMarkup flag for both its byte and its QString input.
 */
#include "store/XmlScanner.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Start and end tags with their attributes; the text of every element named
// "t" with its children's text. Empty when the reader gives up.
QStringList scannerEvents(const QByteArray &bytes)
{
    // The loop ends only through one of the two returns: EndOfDocument gives the events,
    // Unsupported gives nothing.
    TXmlScanner scanner(bytes);
    QStringList events;
    for (;;) {
        switch (scanner.ReadNext()) {
        case TXmlScanner::TToken::StartElement: {
            QString event = QStringLiteral("<") + scanner.Name();
            for (qsizetype i = 0; i < scanner.AttributeCount(); ++i)
                event += QLatin1Char(' ') + scanner.AttributeName(i) + QLatin1Char('=') + scanner.AttributeValue(i);
            events << event;
            // ReadElementText consumes the element up to and including its end tag, so no
            // EndElement token follows for "t". The "</t" event is added here by hand, as
            // streamEvents does, to keep the two lists aligned.
            if (scanner.Name() == QLatin1StringView("t")) {
                QString text;
                // A failed text read empties the whole result, the same sign as Unsupported. The
                // "unclosed element text" case depends on this.
                if (!scanner.ReadElementText(text))
                    return {};
                events << QStringLiteral("text:") + text << QStringLiteral("</t");
            }
            break;
        }
        case TXmlScanner::TToken::EndElement:
            events << QStringLiteral("</") + scanner.Name();
            break;
        case TXmlScanner::TToken::EndOfDocument:
            return events;
        case TXmlScanner::TToken::Unsupported:
            return {};
        }
    }
}

// Builds the reference list from QXmlStreamReader in the same event format. Qt's own
// end-of-document and error handling stand in for the scanner's.
QStringList streamEvents(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    QStringList events;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            QString event = QStringLiteral("<") + xml.name().toString();
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                event += QLatin1Char(' ') + attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
            events << event;
            if (xml.name() == QLatin1StringView("t")) {
                // IncludeChildElements joins the text of nested elements and CDATA and drops
                // comments, which is what the scanner's ReadElementText must match.
                // readElementText leaves the reader on the element's end tag, and the next
                // readNext moves past it, so "</t" is added here explicitly.
                events << QStringLiteral("text:") + xml.readElementText(QXmlStreamReader::IncludeChildElements)
                       << QStringLiteral("</t");
            }
        } else if (token == QXmlStreamReader::EndElement) {
            events << QStringLiteral("</") + xml.name().toString();
        }
    }
    // Any error, including input that ends too early, gives an empty list. This lets the first
    // test assert that each plain case is well-formed to Qt.
    return xml.hasError() ? QStringList() : events;
}

// One input for a table-driven test; what labels the SCOPED_TRACE so a failing comparison names
// its case.
struct TReadCase {
    const char *what;
    QByteArray document;
};

} // namespace

TEST(XmlScanner, ReadsPlainDocumentsAsQXmlStreamReaderDoes)
{
    const TReadCase cases[] = {
        {"our writer's prolog",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<!DOCTYPE cookml SYSTEM \"cookml.dtd\">\r\n"
         "<?xml-stylesheet href=\"cookml.xsl\" type=\"text/xsl\"?>\r\n<cookml version=\"1.0.11\">\r\n"
         "  <recipe lang=\"DE\"><t>K\xc3\xa4se</t></recipe>\r\n</cookml>\r\n"},
        {"entities and character references",
         "<r a='Tom &amp; &quot;Jerry&quot; &lt;1&gt;' b=\"&apos;&#228;&#xE4;&#x1F600;\"><t>&lt;b&gt; &amp;&#10;x</t></r>"},
        {"line ends in text", "<r><t>a\r\nb\rc\nd</t></r>"},
        {"children's text, comments and CDATA", "<r><t>a<b x=\"1\">b<!-- c -->c</b><![CDATA[<d>&amp;\r\n]]>e</t></r>"},
        {"empty elements and blanks in tags", "<r ><e/><f a = \"1\" /><t/><t></t></r >"},
        {"byte order mark, no declaration", "\xef\xbb\xbf<r><t>\xe2\x82\xac</t></r>"},
        {"declaration with standalone", "<?xml version='1.0' standalone='yes'?><r/>"},
        {"comments and instructions around the root", "<!-- a --><?p x?><r/><!-- b -->\n<?q?>\n"},
        {"doctype with public identifier", "<!DOCTYPE r PUBLIC \"-//X//DTD R//EN\" 'r.dtd'><r/>"},
    };
    for (const TReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList expected = streamEvents(c.document);
        // Without this assertion, a case that Qt rejected would compare two empty lists and pass
        // unnoticed.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(scannerEvents(c.document), expected);
    }
}

// Only the scanner's refusal is checked here. Several cases, such as the namespace ones and the
// declaration with version 1.1, are well-formed XML that Qt reads, but the scanner must still hand
// them back.
TEST(XmlScanner, LeavesEverythingElseToQXmlStreamReader)
{
    // Malformed documents, and well-formed ones outside the plain subset.
    const TReadCase cases[] = {
        {"mismatched end tag", "<r><a></b></r>"},
        {"unclosed root", "<r><a/>"},
        {"second root", "<r/><s/>"},
        {"text outside the root", "<r/>x"},
        {"no root", "<!-- only -->"},
        {"unknown entity", "<r>&nbsp;</r>"},
        {"bare ampersand", "<r>a & b</r>"},
        {"character reference to a control", "<r>&#1;</r>"},
        {"end of CDATA in text", "<r>a]]>b</r>"},
        {"invalid UTF-8", "<r>\xc3(</r>"},
        {"overlong UTF-8", "<r>\xc0\xaf</r>"},
        {"control character", "<r>\x01</r>"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xe4</r>"},
        {"another version", "<?xml version=\"1.1\"?><r/>"},
        {"declaration not at the start", " <?xml version=\"1.0\"?><r/>"},
        {"line break in an attribute", "<r a=\"1\n2\"/>"},
        {"duplicate attribute", "<r a=\"1\" a=\"2\"/>"},
        {"attribute without blank before it", "<r a=\"1\"b=\"2\"/>"},
        {"less-than in an attribute", "<r a=\"<\"/>"},
        {"namespace prefix", "<x:r xmlns:x=\"u\"/>"},
        {"namespace declaration", "<r xmlns=\"u\"/>"},
        {"internal DTD subset", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>"},
        {"double hyphen in a comment", "<r><!-- a -- b --></r>"},
        {"non-ASCII name", "<r\xc3\xa4/>"},
        {"unclosed element text", "<r><t>abc</r>"},
    };
    for (const TReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(scannerEvents(c.document).isEmpty());
    }
}

TEST(XmlScanner, CountsLinesAsQXmlStreamReaderDoes)
{
    TXmlScanner scanner(QByteArray("<r>\n<a/>\r\n\n<b/></r>"));
    // Before any token is read the count already starts at 1.
    EXPECT_EQ(scanner.LineNumber(), 1);
    // The empty body only advances the scanner until the start tag of b is the current token.
    while (scanner.ReadNext() != TXmlScanner::TToken::StartElement || scanner.Name() != QLatin1StringView("b")) {
    }
    EXPECT_EQ(scanner.LineNumber(), 4);
}

// A document that ends inside markup is read line by line at once: the survey
// says so of no document QXmlStreamReader reads.
TEST(XmlMarkupSurvey, FindsADocumentEndingInsideMarkup)
{
    // Each case hides a character that would end markup early if read naively. Examples are the
    // "]]" inside CDATA before its real end, the '>' inside quoted attribute values, and the
    // apostrophe in a comment and the '>' in an attribute default within the DTD subset.
    const TReadCase wellFormed[] = {
        {"comments, CDATA and instructions",
         "<?xml version=\"1.0\"?><!-- a --><r><!----><![CDATA[]]]]><?p ?></r><?q?>"},
        {"quoted greater-than signs", "<r a='>' b=\">\"/>"},
        {"internal DTD subset",
         "<!DOCTYPE r [<!ELEMENT r ANY><!-- it's --><?p x?><!ATTLIST r a CDATA 'x>y'>]><r/>"},
    };
    for (const TReadCase &c : wellFormed) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(streamEvents(c.document).isEmpty());
        // The survey runs on both the byte array and the decoded QString, and both must agree.
        EXPECT_FALSE(SurveyXmlMarkup(c.document).EndsInsideMarkup);
        EXPECT_FALSE(SurveyXmlMarkup(QString::fromUtf8(c.document)).EndsInsideMarkup);
    }
    // Each document stops inside one kind of markup. Qt must reject it (checked first), and the
    // survey must flag it.
    const TReadCase open[] = {
        {"comment", "<r><!-- a </r>"},
        {"comment of three hyphens", "<r><!---></r>"},
        {"CDATA section", "<r><![CDATA[ a </r>"},
        {"processing instruction", "<r><? a </r>"},
        {"start tag", "<r><a"},
        {"attribute value", "<r a=\"x/>"},
        {"end tag", "<r></r"},
        {"declaration", "<!DOCTYPE r SYSTEM \"r.dtd\""},
    };
    for (const TReadCase &c : open) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(streamEvents(c.document).isEmpty());
        EXPECT_TRUE(SurveyXmlMarkup(c.document).EndsInsideMarkup);
        EXPECT_TRUE(SurveyXmlMarkup(QString::fromUtf8(c.document)).EndsInsideMarkup);
    }
}
