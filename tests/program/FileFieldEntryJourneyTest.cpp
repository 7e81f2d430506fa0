#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RangeTyping.h"
#include "WindowTyping.h"

#include "app/BackupRestoreDlg.h"
#include "controls/FileNameEdit.h"
#include "plans/ImportRecDlg.h"
#include "util/Settings.h"

#include <QLineEdit>

namespace {

// The dialog opens as the user gets it; the path typed into the field that has
// the keyboard replaces the one the field shows.
template <typename Dialog>
void expectTypedPathReplaces(TProgramScope &scope, const char *action, const char *field, const QString &typed)
{
    QString shownFirst;
    QString afterTyping;
    QString focused;
    ModalTesting::whenShown<Dialog>([&](Dialog &dialog) {
        ShowActive(dialog);
        auto &edit = *ControlNamed<TBrowseEdit>(dialog, field).Edit();
        shownFirst = edit.text();
        if (QApplication::focusWidget() != &edit)
            ControlNamed<TBrowseEdit>(dialog, field).setFocus(Qt::OtherFocusReason);
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        TypeThroughWindow(dialog, typed);
        afterTyping = edit.text();
        dialog.reject();
    });
    scope.action(action)->trigger();
    EXPECT_FALSE(shownFirst.isEmpty()) << field << ": the field shows the previous path";
    EXPECT_EQ(focused.toStdString(), "edit") << field;
    EXPECT_EQ(afterTyping.toStdString(), typed.toStdString()) << field;
}

} // namespace

// "Rezepte importieren" and "Wiederherstellen" show the path of last time; a
// path typed on entering the field replaces it instead of joining it.
TEST(FileFieldEntryJourney, ATypedPathReplacesThePreviousOne)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-file-fields"))});
    TProgramScope::waitForTheStartInfoToGo();
    Settings.Import_FileName = QStringLiteral("/tmp/vorher/alt.rez");
    Settings.BackupFileName = QStringLiteral("/tmp/vorher/Sicherung.zip");
    Settings.RestoreFolder = QStringLiteral("/tmp/vorher");
    expectTypedPathReplaces<TImportRecDlg>(scope, "mItemRezImpRezeptdatei", "fEFileName",
                                           QStringLiteral("/tmp/neu.cml"));
    expectTypedPathReplaces<TBackupRestoreDlg>(scope, "mItemDatWiederherstellen", "feBackupFile",
                                               QStringLiteral("/tmp/neu.rez"));
    expectTypedPathReplaces<TBackupRestoreDlg>(scope, "mItemDatWiederherstellen", "deRestoreFolder",
                                               QStringLiteral("/tmp/ziel"));
}
