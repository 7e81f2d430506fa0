#include "GalleryWindows.h"
#include "RecipeEditorGallery.h"

#include "app/MsgDlg.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "controls/QZLabel.h"

#include <QCheckBox>
#include <QProgressBar>

namespace {

constexpr QSize MainWindowSize{1280, 800};

std::unique_ptr<QWidget> openMainWindow(TGalleryContext &context, bool grouped)
{
    auto window = std::make_unique<TRecMainForm>(context.Data, QStringList{context.SampleFile(QStringLiteral("rez"))});
    window->SetUpdaterFile(QString());
    window->CBGroupedList->setChecked(grouped);
    return window;
}

bool mainWindowStarted(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    if (!main.Started())
        return false;
    // The grouping box was set before the start; the start applies it.
    main.RecipeList().expandAll();
    return true;
}

// The message box as a question about a recipe of the sample, and as the
// progress box of a long operation.
std::unique_ptr<QWidget> openMessageBox(TMsgKind kind, const QString &text, TMsgButtons buttons)
{
    auto box = std::make_unique<TMsgDlg>();
    box->SetKind(kind);
    box->SetButtons(buttons);
    box->LblText->SetCaption(text);
    box->ArrangeControls();
    return box;
}

} // namespace

std::vector<TGalleryWindow> GalleryWindows()
{
    return {
        {QStringLiteral("MainWindowGrouped"), MainWindowSize,
         [](TGalleryContext &context) { return openMainWindow(context, true); }, mainWindowStarted},
        {QStringLiteral("MainWindowPlain"), MainWindowSize,
         [](TGalleryContext &context) { return openMainWindow(context, false); }, mainWindowStarted},
        {QStringLiteral("MsgDlgQuestion"), QSize(),
         [](TGalleryContext &) {
             return openMessageBox(TMsgKind::Question,
                                   QStringLiteral("Das Rezept \"Linseneintopf\" existiert bereits. Trotzdem importieren?"),
                                   TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All);
         }},
        {QStringLiteral("MsgDlgProgress"), QSize(),
         [](TGalleryContext &) {
             auto box = openMessageBox(TMsgKind::Progress, QStringLiteral("Rezepte werden gespeichert..."),
                                       TMsgButton::Cancel);
             static_cast<TMsgDlg &>(*box).Gauge->setValue(40);
             return box;
         }},
        {QStringLiteral("RecipeEditor"), QSize(), OpenRecipeEditor},
    };
}
