/*
 * Runs a pocket calculator in a dialog. TCalculator keeps the typed entry as text, an accumulator
 * and one pending operator, and it chains results from left to right. TCalculatorDlg lays the keys
 * out in a grid; each key runs one calculator step and then refreshes the display and the OK
 * button, and typed characters are routed to the matching key. OK applies Equals first and closes
 * only if the result is finite, and RunCalculator passes the value in and writes back the result.
 */
#include "controls/CalculatorDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/FloatFormat.h"
#include "util/TextRoutines.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

void TCalculator::SetValue(double value)
{
    Clear();
    // Clear leaves m_startNew set, so the next digit replaces the shown value instead of being
    // appended to it.
    m_entry = FloatToStr(value);
}

void TCalculator::Digit(int digit)
{
    if (m_failed)
        return;
    // A lone "0" is replaced, so typing 0 then 5 gives "5"; "0," is kept because it is not exactly
    // "0".
    if (m_startNew || m_entry == QLatin1String("0"))
        m_entry.clear();
    m_startNew = false;
    // At most 15 characters, the comma included; further digits are ignored.
    if (m_entry.size() < 15)
        m_entry += QChar(u'0' + digit);
}

void TCalculator::Comma()
{
    if (m_failed)
        return;
    if (m_startNew) {
        m_entry = QStringLiteral("0");
        m_startNew = false;
    }
    if (!m_entry.contains(u','))
        m_entry += u',';
}

void TCalculator::Operator(QChar operation)
{
    if (m_failed)
        return;
    // A number typed since the last operator is evaluated first. For example, 2 + 3 * evaluates 2
    // + 3 at the '*' and leaves 5 with '*' pending. Pressing '*' right after '+' skips the
    // evaluation and only swaps the operator. The first operator after SetValue evaluates with
    // nothing pending, so the accumulator takes the shown value.
    if (!m_startNew || m_pending.isNull())
        evaluate();
    m_pending = operation;
    m_startNew = true;
}

void TCalculator::Equals()
{
    // Equals without a pending operator does nothing, so pressing it again does not repeat the
    // last operation.
    if (m_failed || m_pending.isNull())
        return;
    evaluate();
    m_pending = QChar();
    m_startNew = true;
}

void TCalculator::Clear()
{
    m_accumulator = 0.0;
    m_pending = QChar();
    m_entry = QStringLiteral("0");
    m_startNew = true;
    m_failed = false;
}

double TCalculator::Value() const
{
    return m_failed ? 0.0 : TextToFloatDef(m_entry, 0.0);
}

QString TCalculator::Display() const
{
    return m_failed ? QStringLiteral("Fehler") : m_entry;
}

void TCalculator::evaluate()
{
    // With no pending operator the result is just the operand, which is how the accumulator picks
    // up the first number.
    const double operand = Value();
    double result = operand;
    if (m_pending == u'+')
        result = m_accumulator + operand;
    else if (m_pending == u'-')
        result = m_accumulator - operand;
    else if (m_pending == u'*')
        result = m_accumulator * operand;
    else if (m_pending == u'/')
        result = operand == 0.0 ? NAN : m_accumulator / operand;
    // On failure the accumulator and the entry stay as they were, and every input except Clear or
    // SetValue is ignored.
    if (!std::isfinite(result)) {
        m_failed = true;
        return;
    }
    m_accumulator = result;
    m_entry = FloatToStr(result);
}

TCalculatorDlg::TCalculatorDlg(double value, QWidget *opener)
    : TDialogFrame(QStringLiteral("Calculator"), opener)
    , EditDisplay(new QLineEdit(Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_keyGrid(new QGridLayout)
{
    setWindowTitle(QStringLiteral("Rechner"));
    EditDisplay->setObjectName(QStringLiteral("editDisplay"));
    EditDisplay->setReadOnly(true);
    EditDisplay->setAlignment(Qt::AlignRight);
    EditDisplay->setFocusPolicy(Qt::NoFocus);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    // This gives the usual keypad layout: digits 7 to 9 on row 0 and 1 to 3 on row 2. For example,
    // digit 5 gets row 2 - 4/3 = 1 and column 4 % 3 = 1.
    for (int digit = 1; digit <= 9; ++digit)
        addKey(QString::number(digit), nullptr, 2 - (digit - 1) / 3, (digit - 1) % 3,
               [this, digit] { m_calculator.Digit(digit); });
    addKey(QStringLiteral("0"), nullptr, 3, 0, [this] { m_calculator.Digit(0); });
    addKey(QStringLiteral(","), "btnComma", 3, 1, [this] { m_calculator.Comma(); });
    addKey(QStringLiteral("="), "btnEquals", 3, 2, [this] { m_calculator.Equals(); });
    // The operator keys show ÷, × and −; keyPressEvent maps the ASCII keys onto these labels.
    addKey(QStringLiteral("÷"), "btnDivide", 0, 3, [this] { m_calculator.Operator(u'/'); });
    addKey(QStringLiteral("×"), "btnTimes", 1, 3, [this] { m_calculator.Operator(u'*'); });
    addKey(QStringLiteral("−"), "btnMinus", 2, 3, [this] { m_calculator.Operator(u'-'); });
    addKey(QStringLiteral("+"), "btnPlus", 3, 3, [this] { m_calculator.Operator(u'+'); });
    addKey(QStringLiteral("C"), "btnClear", 0, 4, [this] { m_calculator.Clear(); });

    auto *layout = new QVBoxLayout(Body());
    layout->addWidget(EditDisplay);
    layout->addLayout(m_keyGrid);
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    m_calculator.SetValue(value);
    showDisplay();
}

QPushButton *TCalculatorDlg::addKey(const QString &text, const char *name, int row, int column,
                                    std::function<void()> action)
{
    auto *key = new QPushButton(text, Body());
    // Keys without a name are named after their label, for example "btnDigit7".
    key->setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("btnDigit") + text);
    key->setAutoDefault(false);
    // The keys never take focus and are never auto-default, so Return is left to the default OK
    // button.
    key->setFocusPolicy(Qt::NoFocus);
    key->setFixedSize(36, 28);
    m_keyGrid->addWidget(key, row, column);
    connect(key, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        showDisplay();
    });
    // Keys are found by the first character of their label, and every label starts with a
    // different character.
    m_keys[text.at(0)] = key;
    return key;
}

void TCalculatorDlg::showDisplay()
{
    EditDisplay->setText(m_calculator.Display());
    BtnOK->setEnabled(!m_calculator.Failed());
}

void TCalculatorDlg::accept()
{
    // If the pending operation fails, for example 8 ÷ 0, the dialog stays open showing "Fehler"
    // with OK disabled.
    m_calculator.Equals();
    showDisplay();
    if (!m_calculator.Failed())
        TDialogFrame::accept();
}

void TCalculatorDlg::keyPressEvent(QKeyEvent *event)
{
    // Typed characters that differ from the key labels are translated here; digits, '+' and '='
    // already match.
    static const std::map<QChar, QChar> typed = {{u'.', u','}, {u'*', u'×'}, {u'/', u'÷'}, {u'-', u'−'},
                                                 {u'c', u'C'}, {u'C', u'C'}};
    const QString text = event->text();
    // Keys that produce no text or more than one character go to the base dialog.
    if (text.size() == 1) {
        QChar key = text.at(0);
        if (const auto mapped = typed.find(key); mapped != typed.end())
            key = mapped->second;
        if (const auto button = m_keys.find(key); button != m_keys.end()) {
            // click() emits clicked, so a typed key takes the same path as a mouse click, display
            // refresh included.
            button->second->click();
            return;
        }
    }
    TDialogFrame::keyPressEvent(event);
}

bool RunCalculator(QWidget *opener, double &value)
{
    TCalculatorDlg dialog(value, opener);
    // The value passed in is written only on Accepted; after Abbruch it keeps what it had.
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    value = dialog.Value();
    return true;
}
