#pragma once

#include <QStringList>

struct TWindowSlots;

// Every slot of the other folders' windows that the recipe windows call, each
// filled with a fake that records its call in calls as "Slot(arguments)" and
// answers as a cancelled dialog or a closed window would: false, none, -1.
void RecordCalledSlots(TWindowSlots &slots, QStringList &calls);
