#include "util/LeadingAmount.h"

#include "util/NumberBounds.h"
#include "util/TextRoutines.h"

namespace {

bool isAmountDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAmountBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A walk over the text that keeps the amount's characters without the blanks
// around a slash or before a fraction sign, so that the typed-number reader
// sees the fraction as one.
class TAmountScan {
public:
    explicit TAmountScan(const QString &text)
        : m_text(text)
    {
    }

    [[nodiscard]] qsizetype Position() const { return m_at; }
    [[nodiscard]] const QString &Kept() const { return m_kept; }
    [[nodiscard]] bool AtWordEnd() const { return m_at == m_text.size() || isAmountBlank(m_text.at(m_at)); }

    // Digits, kept; false when there are none.
    bool Digits()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && isAmountDigit(m_text.at(m_at)))
            m_kept += m_text.at(m_at++);
        return m_at > start;
    }
    // A number with decimal comma or point or thousands points; true when it
    // holds a separator.
    bool DecimalTail()
    {
        bool separated = false;
        while (m_at + 1 < m_text.size()
               && (m_text.at(m_at) == QLatin1Char(',') || m_text.at(m_at) == QLatin1Char('.'))
               && isAmountDigit(m_text.at(m_at + 1))) {
            m_kept += m_text.at(m_at++);
            Digits();
            separated = true;
        }
        return separated;
    }
    // "/4" or " / 4" after the numerator.
    bool FractionTail()
    {
        const TAmountScan saved = *this;
        skipBlanks();
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('/')) {
            m_kept += m_text.at(m_at++);
            skipBlanks();
            if (Digits())
                return true;
        }
        *this = saved;
        return false;
    }
    // "½" right after the whole number or after blanks.
    bool FractionSign()
    {
        const TAmountScan saved = *this;
        skipBlanks();
        if (m_at < m_text.size() && IsFractionCharacter(m_text.at(m_at))) {
            m_kept += m_text.at(m_at++);
            return true;
        }
        *this = saved;
        return false;
    }
    // " 1/2" after a whole number.
    bool MixedFraction()
    {
        const TAmountScan saved = *this;
        if (m_at < m_text.size() && isAmountBlank(m_text.at(m_at))) {
            skipBlanks();
            m_kept += QLatin1Char(' ');
            if (Digits() && FractionTail() && AtWordEnd())
                return true;
        }
        *this = saved;
        return false;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && isAmountBlank(m_text.at(m_at)))
            ++m_at;
    }

    QString m_text;
    qsizetype m_at = 0;
    QString m_kept;
};

} // namespace

namespace {

// The amount the text begins with and the rest of its first word, which is
// empty where a blank or the end of the text follows the amount.
struct TScannedAmount {
    TLeadingAmount Amount;
    QString GluedRest;
};

std::optional<TScannedAmount> scanLeadingAmount(const QString &text)
{
    TAmountScan scan(text);
    if (!scan.FractionSign()) {
        if (!scan.Digits())
            return std::nullopt;
        // A whole number may go on as a fraction, or be followed by one.
        if (!scan.DecimalTail() && !scan.FractionTail() && !scan.FractionSign())
            scan.MixedFraction();
    }
    if (scan.Position() == 0 || isAmountBlank(text.at(0)))
        return std::nullopt;
    const std::optional<double> value = ReadTypedNumber(scan.Kept());
    if (!value)
        return std::nullopt;
    qsizetype wordEnd = scan.Position();
    while (wordEnd < text.size() && !isAmountBlank(text.at(wordEnd)))
        ++wordEnd;
    return TScannedAmount{{*value, scan.Position()}, text.mid(scan.Position(), wordEnd - scan.Position())};
}

} // namespace

std::optional<TLeadingAmount> ReadLeadingAmount(const QString &text)
{
    const std::optional<TScannedAmount> scanned = scanLeadingAmount(text);
    if (!scanned || !scanned->GluedRest.isEmpty())
        return std::nullopt;
    return scanned->Amount;
}

QString GluedUnitWord(const QString &text)
{
    const std::optional<TScannedAmount> scanned = scanLeadingAmount(text.trimmed());
    if (!scanned || scanned->GluedRest.isEmpty() || !scanned->GluedRest.front().isLetter())
        return {};
    return scanned->GluedRest;
}

std::optional<TAmountLine> CutLeadingAmount(const QString &line)
{
    const std::optional<TLeadingAmount> amount = ReadLeadingAmount(line);
    if (!amount || amount->Value == 0.0 || !IsHeldAmount(amount->Value))
        return std::nullopt;
    return TAmountLine{amount->Value, line.mid(amount->Length + 1)};
}

bool BeginsWithAmount(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    bool holdsNumber = false;
    for (; end < trimmed.size() && !trimmed.at(end).isSpace(); ++end) {
        const QChar c = trimmed.at(end);
        if (isAmountDigit(c) || IsFractionCharacter(c))
            holdsNumber = true;
        else if (!QStringView(u",./-\u2013").contains(c))
            return false;
    }
    return holdsNumber;
}
