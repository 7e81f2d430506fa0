/*
 * Fixture for the document dialog tests. Each test gets a temporary folder, and every print goes
 * through the data module's printer factory into one PDF file there. The printer list and the
 * clock are fixed. The print, printer and export settings are copied when the fixture is built and
 * put back in TearDown. Tests open a dialog through open, whose callback fills the builder first;
 * planWeek and shoppingLines supply content, and tool and pdfPages inspect the printed PDF with
 * outside programs.
 */
#pragma once

#include "MealPlanTestSupport.h"
#include "ModalTesting.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "plans/ExportDocDlg.h"
#include "plans/MenuPainter.h"
#include "plans/MenuTree.h"
#include "plans/PrintDlg.h"
#include "platform/Clock.h"
#include "util/slots/PlanSlots.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

// The document dialog on a data module of its own: printing goes into a PDF
// file, the print options list one printer, the clock stands on 05.03.2025.
struct DocumentDialogTest : MealPlanTest {
    QString folder;
    QString pdf;
    TMenuTreeModel tree;
    // Bound to the data module's menu list. planWeek hands the builder pointers to it and to tree,
    // so both live as long as the fixture.
    TMenuPainter painter{data.MenuList()};
    // Copied as the fixture is built, before SetUp runs, so TearDown can put back whatever a test
    // changed in these globals.
    TPrintSettings savedPrintSettings = PrintSettings;
    TPrinterChoice savedPrinterChoice = PrinterChoice;
    TExportSettings savedExportSettings = ExportSettings;

    void SetUp() override
    {
        MealPlanTest::SetUp();
        folder = TestEnvironment::makeTempFolder(QStringLiteral("documents"));
        pdf = folder + QStringLiteral("/druck.pdf");
        // Each print asks this factory for a new printer, and every one writes the same A4 PDF, so
        // a later print overwrites the earlier file.
        data.SetPrinterFactory([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
        SetPrinterListSource([] { return QStringList{QStringLiteral("Küchendrucker")}; });
        Clock::setTimeSource([] { return QDateTime(QDate(2025, 3, 5), QTime(10, 15, 30)); });
    }
    void TearDown() override
    {
        // Undoes the fixture's own changes first and calls the base TearDown last, the reverse of
        // SetUp's order.
        SetPrinterListSource({});
        PrintSettings = savedPrintSettings;
        PrinterChoice = savedPrinterChoice;
        ExportSettings = savedExportSettings;
        MealPlanTest::TearDown();
    }

    // The dialog of the kind, made ready by setup and shown.
    std::unique_ptr<TExportDocDlg> open(TDocKind kind, const std::function<void(TDocumentBuilder &)> &setup = {})
    {
        auto dialog = std::make_unique<TExportDocDlg>(data, kind, nullptr);
        // The builder is filled before show, so the dialog is first shown with that content.
        if (setup)
            setup(dialog->Builder());
        dialog->show();
        return dialog;
    }
    // A plan of one week's lunch, saved as "Woche.men", shown in the plan's tree.
    void planWeek(TDocumentBuilder &builder)
    {
        // This file name is the only source of "Woche" that the send tests later expect in the
        // plan's mail subject and attachment name.
        data.SetMenuListFileName(folder + QStringLiteral("/Woche.men"));
        addEntry(addRecipe(QStringLiteral("Linsensuppe")), day(2025, 3, 5), TMeal::Lunch);
        addEntry(addRecipe(QStringLiteral("Apfelkuchen")), day(2025, 3, 7), TMeal::Supper);
        tree.Fill(data.MenuList(), QString());
        builder.Plan = TPlanSource{.Tree = &tree, .Painter = &painter, .Style = TMenuPaintStyle(), .TreeWidth = 420};
        builder.WeekStart = QDate(2025, 3, 3);
    }
    static void shoppingLines()
    {
        TestSlots().Fill(PlanSlots().ShoppingListText, [](QStringList &lines, bool, bool) {
            lines << QStringLiteral("2 kg Mehl") << QStringLiteral("1 l Milch");
        });
    }
    // The last prompt's text.
    QString lastMessage() const { return prompts.Asked().isEmpty() ? QString() : prompts.Asked().last().Text; }

    static QString tool(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // A program that cannot start, runs past 30 seconds or exits non-zero gives an empty
        // string, so callers find no match instead of failing here.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    int pdfPages() const
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool(QStringLiteral("pdfinfo"), {pdf}));
        // 0 when no Pages line is found, which the print test's check for at least one page then
        // reports as a failure.
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
};
