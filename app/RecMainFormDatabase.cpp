#include "app/RecMainForm.h"

#include "store/Data.h"

TFileResult TRecMainForm::openDatabase(const QString &fileName)
{
    return TFileResult::ReadError;
}

TFileResult TRecMainForm::saveDatabase(const QString &fileName)
{
    return TFileResult::WriteError;
}
