/*
 * One shared router; help counts only with both callbacks set and HelpExists true.
 */
#include "controls/HelpRouter.h"

THelpRouter &HelpRouter()
{
    static THelpRouter router;
    return router;
}

bool HelpAvailable()
{
    const THelpRouter &router = HelpRouter();
    return router.HelpExists && router.ShowTopic && router.HelpExists();
}
