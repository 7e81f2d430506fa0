#pragma once

// Readable failure messages for gtest's comparisons of Qt values: without them
// gtest prints a QString as the bytes of each character ("2-byte object
// <33-00>") and a QSize or a QVariant as its raw bytes. The test programs'
// build puts this header before every test file.

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QKeySequence>
#include <QMargins>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVariant>

#include <ostream>

namespace QtPrinters {

// What qDebug() writes for the value.
template<typename Value>
void printAsDebugged(const Value &value, std::ostream *out)
{
    QString text;
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

}

// The text itself, in quotes and unescaped, so that German letters read as written.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(QChar character, std::ostream *out)
{
    *out << '\'' << QString(character).toStdString() << '\'';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out) { QtPrinters::printAsDebugged(bytes, out); }
inline void PrintTo(QDate date, std::ostream *out) { QtPrinters::printAsDebugged(date, out); }
inline void PrintTo(QTime time, std::ostream *out) { QtPrinters::printAsDebugged(time, out); }
inline void PrintTo(const QDateTime &moment, std::ostream *out) { QtPrinters::printAsDebugged(moment, out); }
inline void PrintTo(QSize size, std::ostream *out) { QtPrinters::printAsDebugged(size, out); }
inline void PrintTo(QSizeF size, std::ostream *out) { QtPrinters::printAsDebugged(size, out); }
inline void PrintTo(QPoint point, std::ostream *out) { QtPrinters::printAsDebugged(point, out); }
inline void PrintTo(QPointF point, std::ostream *out) { QtPrinters::printAsDebugged(point, out); }
inline void PrintTo(const QRect &rect, std::ostream *out) { QtPrinters::printAsDebugged(rect, out); }
inline void PrintTo(const QRectF &rect, std::ostream *out) { QtPrinters::printAsDebugged(rect, out); }
inline void PrintTo(const QMargins &margins, std::ostream *out) { QtPrinters::printAsDebugged(margins, out); }
inline void PrintTo(const QColor &color, std::ostream *out) { QtPrinters::printAsDebugged(color, out); }
inline void PrintTo(const QUrl &url, std::ostream *out) { QtPrinters::printAsDebugged(url, out); }
inline void PrintTo(const QKeySequence &keys, std::ostream *out) { QtPrinters::printAsDebugged(keys, out); }
inline void PrintTo(const QModelIndex &index, std::ostream *out) { QtPrinters::printAsDebugged(index, out); }
inline void PrintTo(const QVariant &value, std::ostream *out) { QtPrinters::printAsDebugged(value, out); }
