/*
 * Shows a progress box when constructed and closes it on destruction, through the service that was
 * registered at construction.
 */
#include "util/ProgressScope.h"

#include "util/DialogRoutines.h"
#include "util/PromptService.h"

TProgressScope::TProgressScope(const QString &caption, int max)
    : m_prompts(PromptService()),
      m_box(ShowProgress(caption, max))
{
}

TProgressScope::~TProgressScope()
{
    m_prompts.CloseProgress();
}
