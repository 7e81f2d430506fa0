#include "app/RecMainForm.h"

#include "store/Data.h"
#include "util/Settings.h"

// The scale units go into the database file exactly while they have no file of their own.

TFileResult TRecMainForm::openDatabase(const QString &fileName)
{
    return m_data.OpenDatabase(fileName, m_data.Recipes(), !ScaleUnitsLoaded, true);
}

TFileResult TRecMainForm::saveDatabase(const QString &fileName)
{
    return m_data.SaveDatabase(fileName, m_data.Recipes(), !ScaleUnitsLoaded, false, Settings.CreateBackupOnSaving);
}
