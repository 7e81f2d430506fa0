#pragma once

#include "platform/OutsideDataBound.h"

#include <QString>
#include <QtGlobal>

// What the pictures of one file may keep in memory together: eight times the
// file and 64 MB, the bound every reader of outside data keeps. A reader opens
// a budget on its thread around the file it reads; the picture door charges
// each picture it hands out to the budget opened last before decoding it, and
// refuses, as too large, every picture past it, and a record keeping a picture
// as its stored bytes charges those. Without an open budget nothing is charged.
// Decoding is bounded apart: a picture kept small may be decoded from one many
// times its size (a kilobyte of run-length bitmap holds 32 MB), so all that a
// file's pictures decode together stays within a few times their bound, and
// the time a file takes grows with the file.
class TPictureBudget
{
public:
    static constexpr qint64 BytesPerFileByte = OutsideData::BytesPerByte;
    static constexpr qint64 Allowance = OutsideData::Allowance;
    static constexpr qint64 DecodedPerFileByte = 8 * BytesPerFileByte;
    static constexpr qint64 DecodedAllowance = 4 * Allowance;

    // What the pictures of a file of fileBytes may keep together.
    [[nodiscard]] static constexpr qint64 BoundOf(qint64 fileBytes) { return OutsideData::BoundOf(fileBytes); }

    explicit TPictureBudget(qint64 fileBytes);
    ~TPictureBudget();
    TPictureBudget(const TPictureBudget &) = delete;
    TPictureBudget &operator=(const TPictureBudget &) = delete;

    // What a picture file of fileBytes adds to the bytes of a budget opened
    // over several files (a folder's pictures): heldBytes, what it holds on
    // disk as measured where it was listed, never more than one picture may
    // cost, and nothing for one the door refuses from its size unread, so
    // that sparse files lift no budget. A file is added once, whatever
    // number of names it has.
    [[nodiscard]] static qint64 FileShare(qint64 fileBytes, qint64 heldBytes);

    // Whether a budget is open on this thread.
    [[nodiscard]] static bool IsOpen();

    // A picture was refused because the file's pictures had used the budget.
    [[nodiscard]] bool Exceeded() const { return m_exceeded; }

    // Charges a kept picture's bytes to the budget opened last; false, and
    // that budget exceeded, when they do not fit.
    [[nodiscard]] static bool Charge(qint64 bytes);
    // Charges what decoding a picture holds at once, before it is decoded;
    // false, and the budget exceeded, when it does not fit.
    [[nodiscard]] static bool ChargeDecoding(qint64 bytes);

private:
    friend class TPictureCheck;

    qint64 m_left;
    qint64 m_decodingLeft;
    bool m_exceeded = false;
    TPictureBudget *m_outer;
};

// While it lives, the memory the door charges to the open budget for the
// pictures it hands out is given back when it ends; the decoding they cost
// stays charged. A picture decoded only to be checked and fitted, then kept
// as bytes, costs its decoded memory while that runs, not as long as it is
// kept.
class TPictureCheck
{
public:
    TPictureCheck();
    ~TPictureCheck();
    TPictureCheck(const TPictureCheck &) = delete;
    TPictureCheck &operator=(const TPictureCheck &) = delete;

private:
    TPictureBudget *m_budget;
    qint64 m_left = 0;
};

// While it lives no budget is open on this thread: window messages let run in
// the middle of a reading decode their own pictures, none of the reading's.
class TPictureBudgetPause
{
public:
    TPictureBudgetPause();
    ~TPictureBudgetPause();
    TPictureBudgetPause(const TPictureBudgetPause &) = delete;
    TPictureBudgetPause &operator=(const TPictureBudgetPause &) = delete;

private:
    TPictureBudget *m_paused;
};

// "die Bilder der Datei zusammen mehr Arbeitsspeicher bräuchten als …": why
// pictures were left out.
[[nodiscard]] QString PicturesOverBudgetText();

// "<count> Bilder <whose> werden nicht angezeigt, weil sie zu groß sind (…)
// oder …": the pictures of a text left out as too large, alone or together.
[[nodiscard]] QString PicturesLeftOutText(int count, const QString &whose);
