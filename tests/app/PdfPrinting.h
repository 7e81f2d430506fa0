#pragma once

#include "store/Data.h"

#include <QPrinter>
#include <QProcess>
#include <QString>

#include <memory>

// The data module's printing goes into the PDF file, read back as text.
inline void PrintToPdf(TData &data, const QString &pdf)
{
    data.SetPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
}

inline QString PdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return text.waitForFinished(30000) ? QString::fromUtf8(text.readAllStandardOutput()) : QString();
}
