#include "OutOfMemoryText.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "controls/PropertyEditLink.h"
#include "controls/RefusalNotice.h"
#include "platform/MachineFaults.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString Slip = QStringLiteral("2-3");

// Answers as the scripted service does, but each box first gives the keyboard
// to the window it belongs to, as a window manager does: the main window.
class TOwnerActivatingPrompts : public TScriptedPromptService {
public:
    QPointer<QWidget> Owner;
    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        if (Owner)
            Owner->activateWindow();
        return TScriptedPromptService::Message(kind, text, buttons);
    }
};

// A window of two number fields, shown and active.
struct TFieldWindow {
    QWidget Window;
    TEnhancedEdit *First = new TEnhancedEdit(&Window);
    TEnhancedEdit *Second = new TEnhancedEdit(&Window);

    TFieldWindow()
    {
        auto *layout = new QVBoxLayout(&Window);
        for (TEnhancedEdit *field : {First, Second}) {
            field->SetInputFormat(TInputFormat::ifNumber);
            layout->addWidget(field);
        }
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    void type(TEnhancedEdit &field, const QString &text)
    {
        field.setFocus();
        field.selectAll();
        TypeThroughWindow(field, text);
    }
};

QStringList told(const TScriptedPromptService &prompts)
{
    QStringList texts;
    for (const TPromptRecord &record : prompts.Asked())
        texts << record.Text;
    return texts;
}

} // namespace

// A refusal refused memory as it is noted leaves nothing waiting: a later slip
// in another field is told at once, and the first slip, still in its field, is
// told by the next command's door, which stops there.
TEST(RefusalNotice, ARefusalRefusedMemoryLeavesNothingWaiting)
{
    TScriptedPromptService prompts;
    const TScopedPromptService scoped(prompts);
    const auto faultsEnd = qScopeGuard([] { RefusalNoticeFaults::NextRefused = false; });
    TFieldWindow fields;
    // A refusal an earlier test left waiting is told before this one counts.
    QCoreApplication::processEvents();
    prompts.Clear();
    fields.type(*fields.First, Slip);
    RefusalNoticeFaults::NextRefused = true;
    EXPECT_FALSE(fields.First->CheckTypedValue());
    EXPECT_FALSE(RefusalNoticeFaults::NextRefused);
    EXPECT_FALSE(RefusalBeingTold());
    QCoreApplication::processEvents();
    EXPECT_EQ(told(prompts), QStringList());

    fields.type(*fields.Second, Slip);
    EXPECT_FALSE(fields.Second->CheckTypedValue());
    EXPECT_TRUE(RefusalBeingTold());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_FALSE(RefusalBeingTold());

    fields.type(*fields.Second, QStringLiteral("2"));
    prompts.Clear();
    EXPECT_FALSE(EndOpenCellEdits(fields.Window));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(fields.First->text(), Slip);
    EXPECT_TRUE(fields.First->hasFocus());
    EXPECT_EQ(fields.First->selectedText(), Slip);
    EXPECT_FALSE(RefusalBeingTold());
}

// After the message the keyboard goes back to the field's window and the slip
// is selected for mending, also where showing the message ran out of memory
// and the memory message took its place; the main window, which the boxes
// belong to, does not keep it.
TEST(RefusalNotice, AfterTheMessageTheFieldTakesTheKeyboardBack)
{
    for (const bool messageRefused : {false, true}) {
        SCOPED_TRACE(messageRefused ? "the message refused memory" : "the message shown");
        TOwnerActivatingPrompts prompts;
        const TScopedPromptService scoped(prompts);
        const auto faultsEnd = qScopeGuard([] { MessageFaults::NextRefused = 0; });
        QWidget main;
        main.setWindowTitle(QStringLiteral("Kulinaro"));
        main.show();
        prompts.Owner = &main;
        TFieldWindow fields;
        QCoreApplication::processEvents();
        prompts.Clear();
        fields.type(*fields.First, Slip);
        MessageFaults::NextRefused = messageRefused ? 1 : 0;
        EXPECT_FALSE(fields.First->CheckTypedValue());
        EXPECT_TRUE(TellWaitingRefusal());
        EXPECT_FALSE(RefusalBeingTold());
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().Text,
                  messageRefused ? OutOfMemory : NumberRefusal(std::nan(""), fields.First->Range()));
        EXPECT_EQ(QApplication::activeWindow(), &fields.Window);
        EXPECT_TRUE(fields.First->hasFocus());
        EXPECT_EQ(fields.First->selectedText(), Slip);
        // Nothing waits after it: the next slip is told.
        fields.type(*fields.Second, Slip);
        EXPECT_FALSE(fields.Second->CheckTypedValue());
        EXPECT_TRUE(TellWaitingRefusal());
        EXPECT_EQ(prompts.Asked().size(), 2);
    }
}
