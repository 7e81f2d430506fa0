#pragma once

#include <QApplication>
#include <QFont>

// The application font of a desktop with larger letters, while it lives.
class TLargerFont {
    QFont m_before = QApplication::font();

public:
    TLargerFont()
    {
        QFont larger = m_before;
        larger.setPointSize(12);
        QApplication::setFont(larger);
    }
    ~TLargerFont() { QApplication::setFont(m_before); }
    TLargerFont(const TLargerFont &) = delete;
    TLargerFont &operator=(const TLargerFont &) = delete;
};
