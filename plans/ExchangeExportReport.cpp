/*
 * Turns the outcome of an export of exchange files into one message box: ReportExchange handles a
 * finished export and ReportStoppedExchange one the user stopped. Both use singleRecipeText when
 * there is a single recipe. Otherwise they use a headline followed by what details lists about
 * failed and unchecked recipes. show picks the box's severity from the outcome alone: an error
 * whenever any recipe failed, a warning when some stay unchecked, and information otherwise.
 */
#include "plans/ExchangeExportReport.h"

#include "util/PromptService.h"
#include "util/TextRoutines.h"

namespace {

QString failureLine(const TExchangeNote &failure)
{
    // The reason, when there is one, follows the sentence after a blank, so a failure without one
    // gives the bare sentence.
    const QString line = QStringLiteral("Das Rezept \"%1\" konnte nicht gespeichert werden.").arg(failure.Name);
    return failure.Reason.isEmpty() ? line : line + QLatin1Char(' ') + failure.Reason;
}

// The failures with their reasons, a line each; those that give none after
// the common reason; the unchecked recipes after each reason they share.
QString details(const TExchangeOutcome &outcome)
{
    QStringList lines;
    QStringList unexplained;
    for (const TExchangeNote &failure : outcome.Failures) {
        // A failure without a reason is gathered only when there is a common reason to fall back
        // on; with CommonReason empty it gets its own line with no reason. Example: failures A
        // ("Datei gesperrt") and B (none) with CommonReason "Server nicht erreichbar" give A's
        // line, then the common reason and "Nicht gespeichert: B".
        if (failure.Reason.isEmpty() && !outcome.CommonReason.isEmpty())
            unexplained << failure.Name;
        else
            lines << failureLine(failure);
    }
    QString text;
    if (!lines.isEmpty())
        text += QStringLiteral("\n\n") + ShortenedList(lines, QStringLiteral("\n"));
    if (!unexplained.isEmpty())
        text += QStringLiteral("\n\n") + outcome.CommonReason + QStringLiteral("\n\nNicht gespeichert: ")
                + ShortenedList(unexplained, QStringLiteral(", "));
    // Distinct reasons are kept in the order first met, so each shared reason heads one block that
    // names all of its recipes.
    QStringList reasons;
    for (const TExchangeNote &unchecked : outcome.Unchecked)
        if (!reasons.contains(unchecked.Reason))
            reasons << unchecked.Reason;
    for (const QString &reason : std::as_const(reasons)) {
        QStringList names;
        for (const TExchangeNote &unchecked : outcome.Unchecked)
            if (unchecked.Reason == reason)
                names << unchecked.Name;
        text += QStringLiteral("\n\n") + reason
                + QStringLiteral("\n\nHochgeladen, aber nicht auf Vollständigkeit geprüft: ")
                + ShortenedList(names, QStringLiteral(", "));
    }
    return text;
}

// An error where a recipe failed, a warning where one stays unchecked.
void show(const TExchangeOutcome &outcome, const QString &text)
{
    if (!outcome.Failures.isEmpty())
        PromptService().ShowError(text);
    else if (!outcome.Unchecked.isEmpty())
        PromptService().ShowWarning(text);
    else
        PromptService().ShowInformation(text);
}

// What became of the one recipe of an export.
QString singleRecipeText(const TExchangeOutcome &outcome)
{
    if (!outcome.Failures.isEmpty()) {
        const TExchangeNote &failure = outcome.Failures.front();
        return MessageWithReason(
            QStringLiteral("Das Rezept \"%1\" konnte nicht im Austauschordner gespeichert werden.").arg(failure.Name),
            failure.Reason.isEmpty() ? outcome.CommonReason : failure.Reason);
    }
    if (!outcome.Unchecked.isEmpty()) {
        const TExchangeNote &unchecked = outcome.Unchecked.front();
        return QStringLiteral("Das Rezept \"%1\" wurde auf den Server geladen, konnte dort aber nicht auf "
                              "Vollständigkeit geprüft werden. %2")
            .arg(unchecked.Name, unchecked.Reason);
    }
    // value(0) yields an empty name instead of failing when Stored is empty.
    return QStringLiteral("Das Rezept \"%1\" wurde im Austauschordner gespeichert.").arg(outcome.Stored.value(0));
}

}

void ReportExchange(const TExchangeOutcome &outcome, qsizetype count)
{
    if (count == 1) {
        show(outcome, singleRecipeText(outcome));
        return;
    }
    if (outcome.Failures.isEmpty() && outcome.Unchecked.isEmpty()) {
        show(outcome, QStringLiteral("%1 Rezepte wurden im Austauschordner gespeichert.").arg(count));
        return;
    }
    // Unchecked recipes reached the server, so a run is called a total failure only when nothing
    // was stored and nothing is unchecked. Otherwise the count is of Stored alone: 1 stored, 1
    // unchecked and 1 failed of 3 reads "1 von 3".
    const QString head =
        outcome.Stored.isEmpty() && outcome.Unchecked.isEmpty()
            ? QStringLiteral("Die Rezepte konnten nicht im Austauschordner gespeichert werden.")
            : QStringLiteral("%1 von %2 Rezepten wurden im Austauschordner gespeichert.")
                  .arg(outcome.Stored.size())
                  .arg(count);
    show(outcome, head + details(outcome));
}

void ReportStoppedExchange(const TExchangeOutcome &outcome, qsizetype count)
{
    // Stopped before anything was stored or tried, the export ends as silently as it was asked to.
    if (outcome.Stored.isEmpty() && outcome.Unchecked.isEmpty() && outcome.Failures.isEmpty())
        return;
    if (count == 1) {
        show(outcome, QStringLiteral("Der Export wurde abgebrochen. ") + singleRecipeText(outcome));
        return;
    }
    QString text = QStringLiteral("Der Export wurde abgebrochen. %1 von %2 Rezepten wurden bis dahin im "
                                  "Austauschordner gespeichert.")
                       .arg(outcome.Stored.size())
                       .arg(count);
    if (!outcome.Stored.isEmpty())
        text += QStringLiteral("\n\nGespeichert: ") + ShortenedList(outcome.Stored, QStringLiteral(", "));
    show(outcome, text + details(outcome));
}
