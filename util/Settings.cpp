#include "Settings.h"

void ClearItem(TItem &Item)
{
    Item = TItem{};
}
