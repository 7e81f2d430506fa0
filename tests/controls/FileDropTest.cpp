/*
 * Tests for TFileDrag and the browse edits. The file's two helpers build file URLs into mime data
 * and feed a drag-enter and then a drop to a widget. The TFileDrag tests expect the drag to switch
 * its owner's acceptDrops on, keep the dropped paths in order, and report the count and drop
 * point. They also expect OnDrop to fire only for accepted local files. BrowseFixture puts a
 * scripted prompt service in place, so each Browse takes its answer from prompts.AnswerFile and
 * leaves the request in prompts.Asked().
 */
#include "controls/FileDrag.h"
#include "controls/FileNameEdit.h"

#include "util/PromptService.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns each path into a local-file URL, keeping the list order. The caller owns the result; a
// temporary such as *files(paths) lives until the end of the full expression, so it outlasts the
// dropOn call.
std::unique_ptr<QMimeData> files(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// Delivers a drag entering and a drop as the window system would.
bool dropOn(QWidget &target, const QMimeData &data, QPoint point = QPoint(5, 5))
{
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // A refused enter means no drop event is built, so refused data never reaches the drop handler
    // and the result is false.
    if (!enter.isAccepted())
        return false;
    // QDropEvent takes a QPointF while QDragEnterEvent takes a QPoint, hence the conversion of the
    // same point.
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

TEST(FileDragTest, TakesLocalFilesInTheirOrder)
{
    QWidget owner;
    TFileDrag drag(&owner);
    QSignalSpy dropped(&drag, &TFileDrag::OnDrop);
    // The test expects that building the drag on a widget is enough to make that widget accept
    // drops.
    EXPECT_TRUE(owner.acceptDrops());

    // The paths are unsorted and one holds a space, so this checks both that order is kept and
    // that the URL round trip restores the plain path.
    const QStringList paths{QStringLiteral("/tmp/c.jpg"), QStringLiteral("/tmp/a b.png"), QStringLiteral("/tmp/b.gif")};
    EXPECT_TRUE(dropOn(owner, *files(paths), QPoint(7, 9)));
    EXPECT_EQ(drag.Files(), paths);
    EXPECT_EQ(drag.FileCount(), 3);
    EXPECT_EQ(drag.DropPoint(), QPoint(7, 9));
    EXPECT_EQ(dropped.count(), 1);
}

TEST(FileDragTest, RefusesWhatIsNoLocalFile)
{
    QWidget owner;
    TFileDrag drag(&owner);
    QSignalSpy dropped(&drag, &TFileDrag::OnDrop);

    // Text that looks like a path carries no URLs and must be refused, as must the web URL below,
    // which is not a local file.
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a.jpg"));
    EXPECT_FALSE(dropOn(owner, text));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.jpg"))});
    EXPECT_FALSE(dropOn(owner, web));

    // Once disabled, the owner stops accepting drops, and MayDrop turns down even a valid local
    // file.
    drag.SetEnableDrop(false);
    EXPECT_FALSE(owner.acceptDrops());
    EXPECT_FALSE(drag.MayDrop(files({QStringLiteral("/tmp/a.jpg")}).get()));
    EXPECT_EQ(dropped.count(), 0);

    // An owner that is not a widget gives nothing to drop on, and ApplyDrop is expected to report
    // false.
    QObject notAWidget;
    TFileDrag idle(&notAWidget);
    EXPECT_FALSE(idle.ApplyDrop(files({QStringLiteral("/tmp/a.jpg")}).get(), QPoint()));
}

// Members are built in declaration order, so prompts exists before scope is built from it.
struct BrowseFixture : ::testing::Test {
    TScriptedPromptService prompts;
    TScopedPromptService scope{prompts};
};

TEST_F(BrowseFixture, DialogAnswerBecomesTheText)
{
    TFileNameEdit edit;
    edit.SetFilter(QStringLiteral("Rezeptdateien (*.rez)|*.rez"));
    edit.SetDialogTitle(QStringLiteral("Datei wählen"));
    // The surrounding quotes are expected to be stripped by FileName, leaving the path with its
    // space.
    edit.SetText(QStringLiteral("\"/x/a b.rez\""));
    EXPECT_EQ(edit.FileName(), QStringLiteral("/x/a b.rez"));

    QSignalSpy changed(&edit, &TBrowseEdit::OnChange);
    prompts.AnswerFile(QStringLiteral("/y/neu.rez"));
    // Clicking the child named browseButton is expected to act like Browse and emit exactly one
    // OnChange.
    QTest::mouseClick(edit.findChild<QToolButton *>(QStringLiteral("browseButton")), Qt::LeftButton);
    EXPECT_EQ(edit.FileName(), QStringLiteral("/y/neu.rez"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(prompts.Asked().size(), 1);
    const TFileDialogRequest &asked = prompts.Asked()[0].File;
    EXPECT_EQ(asked.Title, QStringLiteral("Datei wählen"));
    EXPECT_EQ(asked.Filter, QStringLiteral("Rezeptdateien (*.rez)|*.rez"));
    // The dialog is expected to be seeded with the current name and, as InitialDir, that name's
    // folder: "/x" for "/x/a b.rez".
    EXPECT_EQ(asked.FileName, QStringLiteral("/x/a b.rez"));
    EXPECT_EQ(asked.InitialDir, QStringLiteral("/x"));

    // An empty answer counts as a cancel and keeps the name chosen before.
    prompts.AnswerFile(QString());
    edit.Browse();
    EXPECT_EQ(edit.FileName(), QStringLiteral("/y/neu.rez"));
}

TEST_F(BrowseFixture, AfterDialogMayChangeOrRefuse)
{
    TFileNameEdit edit;
    edit.SetInitialDir(QStringLiteral("/start"));
    // Name and accept come by reference, so a handler can rewrite the name and also refuse it.
    QObject::connect(&edit, &TBrowseEdit::OnAfterDialog, &edit, [](QString &name, bool &accept) {
        accept = !name.endsWith(QStringLiteral(".exe"));
        name = name.toUpper();
    });
    prompts.AnswerFile(QStringLiteral("/y/a.rez"));
    edit.Browse();
    EXPECT_EQ(edit.Text(), QStringLiteral("/Y/A.REZ"));
    prompts.AnswerFile(QStringLiteral("/y/b.exe"));
    edit.Browse();
    EXPECT_EQ(edit.Text(), QStringLiteral("/Y/A.REZ"));
    // The edit was empty at the first Browse, so InitialDir comes from SetInitialDir.
    EXPECT_EQ(prompts.Asked()[0].File.InitialDir, QStringLiteral("/start"));
}

TEST_F(BrowseFixture, FolderEditAndDroppedFile)
{
    TDirectoryEdit folder;
    folder.SetInitialDir(QStringLiteral("/daten"));
    prompts.AnswerFile(QStringLiteral("/daten/sicherung"));
    folder.Browse();
    EXPECT_EQ(folder.Folder(), QStringLiteral("/daten/sicherung"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    // The same scripted answer serves a folder request, which is asked as SelectFolder with the
    // initial dir as its value.
    EXPECT_EQ(prompts.Asked()[0].What, TPromptKind::SelectFolder);
    EXPECT_EQ(prompts.Asked()[0].Value, QStringLiteral("/daten"));

    TFileNameEdit edit;
    // The drop goes to the inner line edit, and only the first of the two files is taken.
    EXPECT_TRUE(dropOn(*edit.Edit(), *files({QStringLiteral("/tmp/bild.jpg"), QStringLiteral("/tmp/x.jpg")})));
    EXPECT_EQ(edit.FileName(), QStringLiteral("/tmp/bild.jpg"));
}

}
