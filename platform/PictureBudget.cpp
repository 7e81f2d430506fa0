/*
 * Keeps a per-thread chain of open budgets: each TPictureBudget points to the one opened before it
 * and puts it back when it ends, so budgets must end in reverse order of opening. Charge and
 * ChargeDecoding draw only from the innermost one, mark it exceeded when they refuse, and accept
 * anything while none is open. TPictureCheck notes the memory left and restores it at its end,
 * while TPictureBudgetPause hides the open budget until it ends.
 */
#include "platform/PictureBudget.h"

#include "platform/BoundedPicture.h"

#include <algorithm>

namespace {

// Innermost open budget on this thread, or null when none is open.
thread_local TPictureBudget *openBudget = nullptr;

} // namespace

TPictureBudget::TPictureBudget(qint64 fileBytes)
    : m_left(BoundOf(fileBytes))
    , m_decodingLeft(std::max<qint64>(0, fileBytes) * DecodedPerFileByte + DecodedAllowance)
    , m_outer(openBudget)
{
    openBudget = this;
}

TPictureBudget::~TPictureBudget()
{
    openBudget = m_outer;
}

TPictureBudgetPause::TPictureBudgetPause()
    : m_paused(openBudget)
{
    openBudget = nullptr;
}

TPictureBudgetPause::~TPictureBudgetPause()
{
    openBudget = m_paused;
}

TPictureCheck::TPictureCheck()
    : m_budget(openBudget)
    , m_left(m_budget ? m_budget->m_left : 0)
{
}

TPictureCheck::~TPictureCheck()
{
    if (m_budget)
        m_budget->m_left = std::max(m_budget->m_left, m_left);
}

QString PicturesOverBudgetText()
{
    return QStringLiteral("die Bilder der Datei zusammen mehr Arbeitsspeicher bräuchten als das Achtfache der Datei "
                          "und %1 MB")
        .arg(TPictureBudget::Allowance >> 20);
}

qint64 TPictureBudget::FileShare(qint64 fileBytes, qint64 heldBytes)
{
    if (fileBytes > MaxPictureFileBytes)
        return 0;
    // The held bytes count, capped at one picture's cost in file bytes: a 10 MB file holding 4 KB
    // on disk adds 4 KB.
    return std::clamp<qint64>(std::min(fileBytes, heldBytes), 0, MaxPictureCost / BytesPerFileByte);
}

bool TPictureBudget::IsOpen()
{
    return openBudget != nullptr;
}

QString PicturesLeftOutText(int count, const QString &whose)
{
    return QStringLiteral("%1 Bilder %2 werden nicht angezeigt, weil sie zu groß sind (%3) oder %4.")
        .arg(count)
        .arg(whose, PictureSizeLimitText(), PicturesOverBudgetText());
}

bool TPictureBudget::Charge(qint64 bytes)
{
    TPictureBudget *budget = openBudget;
    if (!budget)
        return true;
    // A refused picture charges nothing, so a smaller one after it may still fit.
    if (bytes > budget->m_left) {
        budget->m_exceeded = true;
        return false;
    }
    budget->m_left -= bytes;
    return true;
}

bool TPictureBudget::ChargeDecoding(qint64 bytes)
{
    TPictureBudget *budget = openBudget;
    if (!budget)
        return true;
    if (bytes > budget->m_decodingLeft) {
        budget->m_exceeded = true;
        return false;
    }
    budget->m_decodingLeft -= bytes;
    return true;
}
