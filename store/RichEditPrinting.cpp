#include "store/Data.h"
#include "store/PageFit.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// The print settings keep their margins in tenths of a millimetre.
constexpr double MarginUnitsPerMillimetre = 10.0;

// A text layout also draws the line just above its clip, so a paragraph that
// runs over a page break would show its last line of the page before, clipped
// but still there as text, at the top of the next page. Paragraphs shorter than
// a page therefore start on the next page when they would run over.
void keepParagraphsOnOnePage(QTextDocument &document)
{
    const qreal pageHeight = document.pageSize().height();
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (cursor.currentTable())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        if (lines->lineCount() < 2 || box.height() >= pageHeight)
            continue;
        const qreal top = lines->position().y();
        const int firstPage = int(std::floor((top + lines->lineAt(0).y()) / pageHeight));
        const int lastPage = int(std::floor((top + lines->lineAt(lines->lineCount() - 1).y()) / pageHeight));
        if (firstPage == lastPage)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}

void printPages(QPainter &painter, QPrinter &printer, QTextDocument &document, int copies)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QSizeF page = document.pageSize();
    const int pages = document.pageCount();
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int index = 0; index < pages; ++index) {
            if (!first)
                printer.newPage();
            first = false;
            const QRectF visible(QPointF(0, index * page.height()), page);
            painter.save();
            painter.translate(0, -visible.top());
            painter.setClipRect(visible);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = visible;
            context.palette.setColor(QPalette::Text, Qt::black);
            layout->draw(&painter, context);
            painter.restore();
        }
    }
}

}

void TData::SetPrinterFactory(TPrinterFactory factory)
{
    m_printerFactory = std::move(factory);
}

bool TData::PrintRichEdit(const QTextDocument &Edit, const QString &Title, int Copies) const
{
    if (Copies <= 0)
        return true;
    std::unique_ptr<QPrinter> printer;
    if (m_printerFactory) {
        printer = m_printerFactory();
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!PrinterChoice.PdfFile.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(PrinterChoice.PdfFile);
        } else if (!PrinterChoice.Name.isEmpty()) {
            printer->setPrinterName(PrinterChoice.Name);
        }
    }
    if (!printer)
        return false;
    if (PrinterChoice.Page.isValid()) {
        printer->setPageSize(PrinterChoice.Page.pageSize());
        printer->setPageOrientation(PrinterChoice.Page.orientation());
    }
    const double side = PrintSettings.LeftMargin / MarginUnitsPerMillimetre;
    const double top = PrintSettings.TopMargin / MarginUnitsPerMillimetre;
    printer->setPageMargins(QMarginsF(side, top, side, top), QPageLayout::Millimeter);
    printer->setDocName(Title);
    // Copies are painted here, so every printer and file gets them the same way.
    printer->setCopyCount(1);

    // The document is laid out again for the printer on a copy; the shown one keeps its layout
    // and its sizes, while the copy's wide pictures and tables shrink to the page.
    const std::unique_ptr<QTextDocument> document(Edit.clone());
    document->documentLayout()->setPaintDevice(printer.get());
    document->setPageSize(printer->pageRect(QPrinter::DevicePixel).size());
    FitToPageWidth(*document);
    keepParagraphsOnOnePage(*document);
    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;
    printPages(painter, *printer, *document, Copies);
    return painter.end();
}
