#pragma once

#include "controls/DialogFrame.h"

#include <QChar>
#include <QString>

#include <functional>
#include <map>

class QGridLayout;
class QLineEdit;
class QPushButton;

// The pocket calculator's arithmetic: a typed number, one pending operation,
// results chained from left to right like a pocket calculator.
class TCalculator {
public:
    // Shows the value as a fresh entry and forgets any pending operation.
    void SetValue(double value);
    void Digit(int digit);
    void Comma();
    // '+', '-', '*' or '/'; a second operator in a row replaces the first.
    void Operator(QChar operation);
    void Equals();
    void Clear();

    [[nodiscard]] double Value() const;
    [[nodiscard]] QString Display() const;
    // A division by zero; only Clear or a new value end it.
    [[nodiscard]] bool Failed() const { return m_failed; }

private:
    void evaluate();

    double m_accumulator = 0.0;
    QChar m_pending;
    QString m_entry = QStringLiteral("0");
    bool m_startNew = true;
    bool m_failed = false;
};

// "Rechner": digits, decimal comma, + − × ÷, =, C, OK and Abbruch; typing on
// the keyboard works as the buttons. OK finishes a pending operation first.
class TCalculatorDlg : public TDialogFrame {
    Q_OBJECT
public:
    TCalculatorDlg(double value, QWidget *opener);

    [[nodiscard]] double Value() const { return m_calculator.Value(); }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *EditDisplay;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    QPushButton *addKey(const QString &text, const char *name, int row, int column, std::function<void()> action);
    void showDisplay();

    QGridLayout *m_keyGrid;
    TCalculator m_calculator;
    std::map<QChar, QPushButton *> m_keys;
};

// Opens the calculator on the value; after OK the value is its result.
bool RunCalculator(QWidget *opener, double &value);
