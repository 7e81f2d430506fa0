#pragma once

#include <QFile>
#include <QLabel>
#include <QString>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

// A name from a file whose first tag is HTML and names a FIFO in folder that
// no one writes: a label or tool tip that lays it out as HTML opens the
// picture and waits for good, so a measured child that shows it returns only
// when nothing read it.
inline QString TaggedName(const QString &folder)
{
    const QString fifo = folder + QStringLiteral("/bild");
    EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    return QStringLiteral("<img src=\"%1\">Apfel").arg(fifo);
}

// The text a label shows: as it stands, or as the document it is laid out in
// reads.
inline QString ShownLabelText(const QLabel &label)
{
    const auto *document = label.findChild<QTextDocument *>();
    return document ? document->toPlainText() : label.text();
}
