#pragma once

#include <QString>

class TProgressBox;
class TPromptService;

// The progress box of a long operation, shown for the scope's lifetime: it
// closes whatever ends the work (a return, a break, a refused allocation
// thrown through it), so that no box stays over the window it blocks.
class TProgressScope
{
public:
    // Shows the box as ShowProgress does (util/DialogRoutines.h).
    TProgressScope(const QString &caption, int max);
    ~TProgressScope();
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;

    [[nodiscard]] TProgressBox &Box() const { return *m_box; }

private:
    TPromptService &m_prompts;
    TProgressBox *m_box;
};
