#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an export of exchange files did with each recipe, to a folder or to
// the exchange server, and the one message that tells the user.

// A recipe and why it was not stored, or not checked.
struct TExchangeNote {
    QString Name;
    QString Reason;
};

struct TExchangeOutcome {
    // Stored whole, in the order of the export.
    QStringList Stored;
    // On the server, but no size said whether all of it arrived.
    QList<TExchangeNote> Unchecked;
    // Not stored. A failure without a reason of its own takes CommonReason,
    // said once: a server that cannot be reached.
    QList<TExchangeNote> Failures;
    QString CommonReason;
};

// Says how many of the count recipes were stored, names each one that was not
// or that stays unchecked, with its reason; one recipe is named in every case.
void ReportExchange(const TExchangeOutcome &outcome, qsizetype count);

// An export stopped by Abbruch names the recipes stored until then, those left
// unchecked and those that failed before it; with none of them it says nothing.
void ReportStoppedExchange(const TExchangeOutcome &outcome, qsizetype count);
