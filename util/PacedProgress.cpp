/*
 * Counts every step, but moves the box only when Interval milliseconds have passed since its last
 * move. ShowAll flushes the steps not yet shown, so a run should end with it.
 */
#include "util/PacedProgress.h"

#include "util/PromptService.h"

#include <algorithm>

bool TPacedProgress::StepIt()
{
    ++m_unshown;
    // The timer is not yet started at the first step, so the first step moves the box at once.
    if (!m_box || (m_moved.isValid() && !m_moved.hasExpired(Interval)))
        return false;
    ShowAll();
    m_moved.start();
    return true;
}

void TPacedProgress::ShowAll()
{
    if (!m_box || m_unshown == 0)
        return;
    // The bar stops at its maximum, as a single step does.
    m_box->SetPosition(std::min(m_box->Position() + m_unshown, m_box->Max()));
    m_unshown = 0;
}

bool TPacedProgress::Cancelled()
{
    if (!m_box)
        return false;
    m_box->ProcessMessages();
    return m_box->Cancelled();
}
