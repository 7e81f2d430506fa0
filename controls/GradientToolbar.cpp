/*
 * Builds the toolbar on a gradient child that lies beneath its buttons and is resized to fill it.
 */
#include "controls/GradientToolbar.h"

#include "controls/ColorRoutines.h"
#include "controls/QZGradient.h"

TGradientToolbar::TGradientToolbar(QWidget *parent)
    : QToolBar(QStringLiteral("Werkzeugleiste"), parent)
    , m_gradient(new TQZGradient(this))
{
    setObjectName(QStringLiteral("toolbar"));
    setMovable(false);
    setFixedHeight(41);
    m_gradient->setObjectName(QStringLiteral("gradToolbar"));
    m_gradient->SetStartColor(clBtnFace);
    m_gradient->SetEndColor(AdjustColorBrightness(clBtnFace, -0.7f));
    // Lowered, so the toolbar's buttons stay above the gradient.
    m_gradient->lower();
}

void TGradientToolbar::resizeEvent(QResizeEvent *event)
{
    QToolBar::resizeEvent(event);
    m_gradient->setGeometry(rect());
}
