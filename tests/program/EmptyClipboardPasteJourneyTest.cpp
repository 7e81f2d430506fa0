#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

struct TPasteCase {
    const char *Name;
    bool ClipboardHoldsText;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// On X a clipboard that no program owns, as after a start or when its owner
// has gone, offers no format at all; this is how it reads offscreen.
void fillClipboard(bool withText)
{
    auto *data = new QMimeData;
    if (withText)
        data->setText(QStringLiteral("abc"));
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

// Pasting into the editor's comment and into a step's cell, typed through the
// window: an empty clipboard changes nothing, text arrives.
TEST(EmptyClipboardPasteJourney, TextBoxesPasteTextAndIgnoreAnEmptyClipboard)
{
    const TPasteCase cases[] = {
        {"Strg+V, empty", false, Qt::Key_V, Qt::ControlModifier},
        {"Umschalt+Einfg, empty", false, Qt::Key_Insert, Qt::ShiftModifier},
        {"Strg+V, text", true, Qt::Key_V, Qt::ControlModifier},
    };
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-empty-clipboard-paste"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Spaghetti Bolognese")), nullptr);

    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        auto &comment = ControlNamed<QPlainTextEdit>(editor, "editComment");
        QTest::mouseClick(&ControlNamed<QToolButton>(editor, "sbAddOperation"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }));
        auto *cell = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        for (QPlainTextEdit *box : {cell, &comment}) {
            for (const TPasteCase &pasted : cases) {
                SCOPED_TRACE(std::string(box == cell ? "step cell, " : "comment, ") + pasted.Name);
                box->setFocus(Qt::MouseFocusReason);
                box->clear();
                fillClipboard(pasted.ClipboardHoldsText);
                KeyThroughWindow(editor, pasted.Key, pasted.Modifiers);
                EXPECT_EQ(box->toPlainText(), pasted.ClipboardHoldsText ? QStringLiteral("abc") : QString());
            }
        }
        scope.prompts.Answer(TModalResult::mrNo);
        editor.Action(TRecEditAction::SBCancel)->trigger();
        ran = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(ran);
}
