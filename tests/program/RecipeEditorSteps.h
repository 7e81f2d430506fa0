#pragma once

#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>

// Opens the recipe in the editor, lets the work run there and saves with
// "Änderungen speichern" when anything changed.
inline void InRecipeEditor(TProgramScope &scope, const QString &name, const std::function<void(TRecEditDlg &)> &work)
{
    ASSERT_NE(scope.selectRecipe(name), nullptr);
    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        work(editor);
        if (editor.Action(TRecEditAction::SBOk)->isEnabled())
            editor.Action(TRecEditAction::SBOk)->trigger();
        else
            editor.reject();
        ran = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(ran);
}

// What the recipe editor asks as it closes with changes not saved.
inline const QString RecipeSaveQuestion =
    QStringLiteral("Die Änderungen am Rezept wurden noch nicht gespeichert. Jetzt speichern?");

// The ways a person saves in the recipe editor.
enum class TEditorSaveWay { CtrlS, SaveButton, CloseBoxYes };

inline void SaveRecipeEditorBy(TProgramScope &scope, TRecEditDlg &editor, TEditorSaveWay way)
{
    switch (way) {
    case TEditorSaveWay::CtrlS:
        QTest::keyClick(editor.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        break;
    case TEditorSaveWay::SaveButton: {
        auto &button = ControlNamed<QToolButton>(editor, "sBOkButton");
        MenuClicks::ClickInWindow(editor, button, button.rect().center());
        break;
    }
    case TEditorSaveWay::CloseBoxYes:
        scope.prompts.Answer(TModalResult::mrYes);
        editor.windowHandle()->close();
        break;
    }
}

// Saves the database and starts the program again on it.
inline void SaveDatabaseAndStartAgain(TProgramScope &scope, const QString &database)
{
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_TRUE(scope.main().close());
    scope.program.reset();
    Settings = TSettings();
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
}
