#include "TypedTextLimit.h"

#include "PlainText.h"

#include <QLineEdit>
#include <QToolTip>

QString TextLimitMessage(int width)
{
    return QStringLiteral("Dieses Feld fasst höchstens %1 Zeichen.").arg(width);
}

void LimitTypedText(QLineEdit &field, int width)
{
    field.setMaxLength(width);
    for (QObject *child : field.children()) {
        if (auto *tip = dynamic_cast<TTextLimitTip *>(child)) {
            tip->SetWidth(width);
            return;
        }
    }
    auto *tip = new TTextLimitTip(field, width);
    // The line edit refuses what goes beyond its length as it is typed or
    // pasted; a refusal at a shorter text came from a validator.
    QObject::connect(&field, &QLineEdit::inputRejected, tip, [tip, &field] {
        if (field.text().size() >= tip->Width())
            tip->Reached();
    });
    QObject::connect(&field, &QLineEdit::textChanged, tip, [tip](const QString &text) { tip->Measured(text.size()); });
}

TTextLimitTip::TTextLimitTip(QWidget &field, int width)
    : QObject(&field)
    , m_field(&field)
    , m_width(width)
{
}

void TTextLimitTip::Reached()
{
    if (m_told)
        return;
    m_told = true;
    // Not from inside the key or paste that reached it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_field && m_field->isVisible())
                QToolTip::showText(m_field->mapToGlobal(QPoint(0, m_field->height())),
                                   PlainToolTip(TextLimitMessage(m_width)), m_field);
        },
        Qt::QueuedConnection);
}

void TTextLimitTip::Measured(qsizetype length)
{
    if (length < m_width)
        m_told = false;
}
