#include "ProgramScope.h"

#include "util/WindowServices.h"
#include "util/WindowSlotTable.h"

#include <QStringList>

// Every window library registers what it offers the others: a slot left empty
// is a command the user can never run.
TEST(ProgramWiring, EverySlotIsFilledOnceTheProgramStarted)
{
    TProgramScope scope;
    scope.start();
    QStringList empty;
    for (const TWindowSlotEntry &slot : WindowSlotTable())
        if (!slot.Filled(WindowSlots()))
            empty << QString::fromLatin1(slot.Name);
    EXPECT_TRUE(empty.isEmpty()) << "empty slots: " << empty.join(QStringLiteral(", ")).toStdString();
}
