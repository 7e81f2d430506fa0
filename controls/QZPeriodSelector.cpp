/*
 * A date-period picker: two or four step buttons sit around a centred caption that names one day,
 * week, month or year. The period lives in m_year, m_month and m_day, plus m_week for the week
 * style. The setters check their input and pass through takeDate or SetYear into updatePeriod.
 * updatePeriod recomputes m_firstDate and m_lastDate, the status tips and the caption, and emits
 * OnChange after construction when the first date moved. Clicking the body opens a month menu or
 * an inline number or date editor. The editor is committed on Enter, on focus loss or before a
 * step, and dropped on Escape.
 */
#include "QZPeriodSelector.h"

#include "CanvasDrawing.h"
#include "EnhancedEdit.h"
#include "QZColorButton.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace {

// The order matches m_buttons and ButtonTags. A tag's sign gives the direction, and a magnitude of
// 10 marks a large step in stepClicked.
enum ButtonIndex { LargePrev, Prev, Next, LargeNext };
constexpr std::array<int, 4> ButtonTags{-10, -1, 1, 10};

// An arrow glyph on the colour the button treats as transparent (its bottom-left pixel).
QImage arrowGlyph(int arrows, bool left, TColor color, bool raised)
{
    // The 12×9 image is filled with clOlive first, so its bottom-left pixel carries the colour the
    // button treats as transparent.
    constexpr TColor Transparent = clOlive;
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(toQColor(Transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto triangle = [&](int x, TColor c) {
        // Tip at x, four pixels deep.
        if (left)
            CanvasDrawing::fillPolygon(painter, {{x, 4}, {x + 4, 0}, {x + 4, 9}}, c);
        else
            CanvasDrawing::fillPolygon(painter, {{x + 4, 4}, {x, 0}, {x, 9}}, c);
    };
    // Two arrows put their tips at x=1 and x=6, each 4 pixels deep, which spans x 1..10 of the
    // 12-pixel width. A single arrow is centred with its tip at x=4.
    const int start = arrows == 2 ? 1 : 4;
    for (int i = 0; i < arrows; ++i) {
        // The white copy is drawn one pixel to the right before the coloured triangle. The
        // coloured one then covers it except for a one-pixel white edge, which gives the raised
        // look.
        if (raised)
            triangle(start + 5 * i + 1, clWhite);
        triangle(start + 5 * i, color);
    }
    return image;
}

// Status-tip text for a step button. ssSelYear, and any value not matched above, falls through to
// the year wording.
QString periodHint(TSelectionStyle style, bool forward)
{
    switch (style) {
    case TSelectionStyle::ssSelDay:
        return forward ? QStringLiteral("Den folgenden Tag auswählen") : QStringLiteral("Den vorhergehenden Tag auswählen");
    case TSelectionStyle::ssSelWeek:
        return forward ? QStringLiteral("Die folgende Woche auswählen") : QStringLiteral("Die vorhergehende Woche auswählen");
    case TSelectionStyle::ssSelMonth:
        return forward ? QStringLiteral("Den folgenden Monat auswählen") : QStringLiteral("Den vorhergehenden Monat auswählen");
    case TSelectionStyle::ssSelYear:
        break;
    }
    return forward ? QStringLiteral("Das folgende Jahr auswählen") : QStringLiteral("Das vorhergehende Jahr auswählen");
}

}

// The constructor starts the period at the clock's current date.
TQZPeriodSelector::TQZPeriodSelector(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    const QDate today = DateTimeValue::toDate(Clock::today());
    m_year = today.year();
    m_month = today.month();
    m_day = today.day();

    const char *names[] = {"largePrevButton", "prevButton", "nextButton", "largeNextButton"};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new TQZColorButton(this);
        m_buttons[i]->setObjectName(QLatin1String(names[i]));
        m_buttons[i]->SetNumGlyphs(1);
        const int tag = ButtonTags[i];
        // Each button captures its own tag, so the four buttons share one handler, stepClicked.
        connect(m_buttons[i], &TQZColorButton::OnClick, this, [this, tag] { stepClicked(tag); });
    }
    m_numberEdit = new TEnhancedEdit(this);
    m_numberEdit->setObjectName(QStringLiteral("numberEdit"));
    m_numberEdit->SetAlignment(TAlignment::taCenter);
    m_numberEdit->setFrame(false);
    m_dateEdit = new QLineEdit(this);
    m_dateEdit->setObjectName(QStringLiteral("dateEdit"));
    m_dateEdit->setInputMask(QStringLiteral("09.09.9999;_"));
    m_dateEdit->setAlignment(Qt::AlignCenter);
    m_dateEdit->setFrame(false);
    m_dateEdit->setStatusTip(QStringLiteral("Ein Datum eingeben"));
    // Both editors start hidden and are filtered by eventFilter, which turns Enter, Escape and
    // focus loss into commit or discard.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_numberEdit), m_dateEdit}) {
        edit->hide();
        edit->installEventFilter(this);
    }
    m_monthMenu = new QMenu(this);
    m_monthMenu->setObjectName(QStringLiteral("monthMenu"));
    for (int month = 1; month <= 12; ++month) {
        QAction *action = m_monthMenu->addAction(GermanLongMonthNames[std::size_t(month - 1)]);
        // The menu entries are months 1..12, and GermanLongMonthNames is indexed 0..11.
        connect(action, &QAction::triggered, this, [this, month] { SetMonth(month); });
    }

    // layoutParts takes the button height from height(), so the default size is set first and the
    // layout is run explicitly right after.
    resize(190, 19);
    SetColor(clWindow);
    loadGlyphs();
    layoutParts();
    updatePeriod();
    // Set last, so the updatePeriod calls made while constructing never emit OnChange.
    m_ready = true;
}

TQZPeriodSelector::~TQZPeriodSelector() = default;

double TQZPeriodSelector::Date() const
{
    const QDate date(m_year, m_month, m_day);
    // Returns NoDate whenever the three fields do not form a valid QDate.
    return date.isValid() ? DateTimeValue::fromDate(date) : NoDate;
}

void TQZPeriodSelector::takeDate(int year, int month, int day)
{
    // A year outside the range keeps the previous period.
    if (year < m_minYear || year > m_maxYear)
        return;
    // The month is not checked here; callers pass 1..12. Only the day is clamped, for example day
    // 31 with February 2024 becomes 29.
    m_year = year;
    m_month = month;
    m_day = std::min(day, DaysOfMonth(year, month));
    updatePeriod();
}

void TQZPeriodSelector::SetDate(double value)
{
    const QDate date = DateTimeValue::toDate(value);
    // An invalid date, or one on the day already held, changes nothing and emits no OnChange.
    if (!date.isValid() || DateTimeValue::dayNumber(value) == DateTimeValue::dayNumber(Date()))
        return;
    if (m_style != TSelectionStyle::ssSelWeek) {
        takeDate(date.year(), date.month(), date.day());
        return;
    }
    // A week period shows the week of the date, counted to the year the week belongs to.
    const int week = WeekNumberFrom(int(m_startOfWeek) + 1, value);
    // Week numbers are counted with the start-of-week enum shifted by one.
    int year = date.year();
    QDate shown = date;
    // A late-December date in week 1 is moved to 1 January of the next year, and an early-January
    // date in week 52 or later is moved to 31 December of the previous year. This keeps m_year
    // equal to the year that DateOfWeekAndDay uses in updatePeriod.
    if (week == 1 && date.month() == 12)
        shown = QDate(++year, 1, 1);
    else if (week >= 52 && date.month() == 1)
        shown = QDate(--year, 12, 31);
    // The range is checked before m_week is written, so a rejected date leaves the week unchanged
    // as well.
    if (year < m_minYear || year > m_maxYear)
        return;
    m_week = week;
    takeDate(year, shown.month(), shown.day());
}

void TQZPeriodSelector::SetYear(int value)
{
    // In week style, week 53 shrinks to 52 when the new year has only 52 weeks. The day is clamped
    // too: 29 Feb 2024 moved to 2023 becomes the 28th.
    if (value == m_year || value < m_minYear || value > m_maxYear)
        return;
    m_year = value;
    if (m_style == TSelectionStyle::ssSelWeek)
        m_week = std::min(m_week, WeeksOfYear(value));
    m_day = std::min(m_day, DaysOfMonth(m_year, m_month));
    updatePeriod();
}

void TQZPeriodSelector::SetMonth(int value)
{
    if (value == m_month)
        return;
    int year = m_year;
    // With soLargeSelect, 13 wraps to January of the next year and 0 wraps to December of the
    // previous year. Without it, out-of-range values are ignored. takeDate can still reject the
    // wrapped year.
    if (m_options.testFlag(TSelectorOption::soLargeSelect)) {
        if (value > 12) {
            value = 1;
            ++year;
        } else if (value < 1) {
            value = 12;
            --year;
        }
    } else if (value < 1 || value > 12) {
        return;
    }
    takeDate(year, value, m_day);
}

void TQZPeriodSelector::SetDay(int value)
{
    if (m_style != TSelectionStyle::ssSelDay || value == m_day)
        return;
    const int length = DaysOfMonth(m_year, m_month);
    if (value >= 1 && value <= length) {
        takeDate(m_year, m_month, value);
        return;
    }
    // Past the month's end, or on 0, the day moves into the neighbouring month only with
    // soLargeSelect. Negative values are always ignored.
    if (!m_options.testFlag(TSelectorOption::soLargeSelect) || value < 0)
        return;
    const QDate first(m_year, m_month, 1);
    // 0 goes to the last day of the previous month. Any value past the end goes to the 1st of the
    // next month: 32 in January gives 1 February.
    const QDate moved = value == 0 ? first.addDays(-1) : first.addMonths(1);
    takeDate(moved.year(), moved.month(), moved.day());
}

void TQZPeriodSelector::SetWeek(int value)
{
    if (m_style != TSelectionStyle::ssSelWeek || value == m_week || value < 0)
        return;
    const int weeks = WeeksOfYear(m_year);
    int year = m_year;
    // With soLargeSelect, week 0 becomes the last week of the previous year and any week past
    // WeeksOfYear becomes week 1 of the next year. m_month and m_day pass through unchanged, and
    // updatePeriod derives the period from m_week.
    if (value == 0 || value > weeks) {
        if (!m_options.testFlag(TSelectorOption::soLargeSelect))
            return;
        year += value == 0 ? -1 : 1;
        value = value == 0 ? WeeksOfYear(year) : 1;
    }
    if (year < m_minYear || year > m_maxYear)
        return;
    m_week = value;
    takeDate(year, m_month, m_day);
}

void TQZPeriodSelector::SetMinYear(int value)
{
    // Capped at m_maxYear so the minimum never passes the maximum. A current year below the new
    // minimum is pulled up to it through SetYear.
    value = std::min(value, m_maxYear);
    if (value == m_minYear)
        return;
    m_minYear = value;
    if (m_year < value)
        SetYear(value);
}

void TQZPeriodSelector::SetMaxYear(int value)
{
    // Raised to at least m_minYear. A current year above the new maximum is pulled down through
    // SetYear.
    value = std::max(value, m_minYear);
    if (value == m_maxYear)
        return;
    m_maxYear = value;
    if (m_year > value)
        SetYear(value);
}

void TQZPeriodSelector::SetStyle(TSelectionStyle value)
{
    if (value == m_style)
        return;
    // An open editor is discarded, not committed, because its text means a week, a year or a date
    // depending on the old style.
    hideEditors();
    m_style = value;
    layoutParts();
    updatePeriod();
}

void TQZPeriodSelector::SetStartOfWeek(TDayOfWeek value)
{
    if (value == m_startOfWeek)
        return;
    m_startOfWeek = value;
    updatePeriod();
}

void TQZPeriodSelector::SetDisplayFormat(TDisplayFormat value)
{
    if (value == m_displayFormat)
        return;
    m_displayFormat = value;
    updateCaption();
    update();
}

void TQZPeriodSelector::SetBevelStyle(TBevelCut value)
{
    if (value == m_bevelStyle)
        return;
    m_bevelStyle = value;
    layoutParts();
    update();
}

void TQZPeriodSelector::SetBevelWidth(int value)
{
    if (value == m_bevelWidth || value < 0)
        return;
    m_bevelWidth = value;
    layoutParts();
    update();
}

void TQZPeriodSelector::SetButtonWidth(int value)
{
    // Rejects widths at which four buttons would fill width()-10 or more. At width 190, 44 is
    // accepted and 45 (180) is rejected.
    if (value == m_buttonWidth || 4 * value >= width() - 10)
        return;
    m_buttonWidth = value;
    layoutParts();
    update();
}

void TQZPeriodSelector::SetColor(TColor value)
{
    m_color = value;
    // The editors' base colour follows m_color, so an open editor blends into the background that
    // paintEvent fills.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_numberEdit), m_dateEdit}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, toQColor(value));
        edit->setPalette(palette);
    }
    update();
}

void TQZPeriodSelector::SetOptions(TSelectorOptions value)
{
    if (value == m_options)
        return;
    m_options = value;
    // With gradients the buttons get a vertical gradient and no bevel; without them they are flat
    // with a 1-pixel bevel.
    const bool gradients = value.testFlag(TSelectorOption::soShowGradients);
    for (TQZColorButton *button : m_buttons) {
        button->SetGradientStyle(gradients ? TQZColorButton::TGradientStyle::gsVertical
                                           : TQZColorButton::TGradientStyle::gsNone);
        button->SetBevelWidth(gradients ? 0 : 1);
    }
    loadGlyphs();
    layoutParts();
    update();
}

void TQZPeriodSelector::loadGlyphs()
{
    const bool enabled = isEnabled();
    // The 3D white edge is drawn only while enabled. Disabled glyphs are flat and clGrayText, and
    // changeEvent reloads them whenever the enabled state changes.
    const bool raised = enabled && m_options.testFlag(TSelectorOption::so3DGlyphs);
    const TColor color = enabled ? clBtnText : clGrayText;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // Indices 0 and 1 (LargePrev, Prev) point left; the two large buttons get double arrows.
        const int arrows = i == LargePrev || i == LargeNext ? 2 : 1;
        m_buttons[i]->SetGlyph(arrowGlyph(arrows, i <= Prev, color, raised));
    }
}

void TQZPeriodSelector::layoutParts()
{
    const int bw = m_bevelWidth;
    const int w = m_buttonWidth;
    // The large buttons are hidden in year style, where the small step already moves a whole year.
    const bool large = m_style != TSelectionStyle::ssSelYear && m_options.testFlag(TSelectorOption::soLargeSelect);
    // With height 19 and bevel width 1, the buttons are 16 high from y=2.
    const int buttonHeight = height() - 2 * bw - 1;
    const int top = bw + 1;
    m_buttons[LargePrev]->setVisible(large);
    m_buttons[LargeNext]->setVisible(large);
    m_buttons[LargePrev]->setGeometry(bw + 1, top, w, buttonHeight);
    // Prev moves right by one button width when LargePrev is shown.
    m_buttons[Prev]->setGeometry(large ? bw + 1 + w : bw + 1, top, w, buttonHeight);
    // Anchored to the right edge. With width 190, bevel 1 and button width 15 this is x=174, and
    // Next sits at 159 when large.
    const int largeNextLeft = width() - w - bw;
    m_buttons[LargeNext]->setGeometry(largeNextLeft, top, w, buttonHeight);
    m_buttons[Next]->setGeometry(large ? largeNextLeft - w : largeNextLeft, top, w, buttonHeight);
    // With the same numbers and large buttons, the width is 190-60-2=128, starting right after
    // Prev.
    const int editWidth = large ? width() - 4 * w - 2 * bw : width() - 2 * w - 2 * bw;
    const QRect editArea(m_buttons[Prev]->geometry().right() + 1, bw + 2, editWidth, height() - 2 * bw - 4);
    m_numberEdit->setGeometry(editArea);
    m_dateEdit->setGeometry(editArea);
}

void TQZPeriodSelector::updatePeriod()
{
    // Remembers the old first date so OnChange fires only when the period really moved.
    const double before = m_firstDate;
    const double date = Date();
    QString controlHint;
    switch (m_style) {
    case TSelectionStyle::ssSelDay:
        m_firstDate = m_lastDate = date;
        // Outside week style, m_week is derived from the date so that switching to week style
        // keeps the week that holds the current selection.
        m_week = WeekNumber(date);
        controlHint = QStringLiteral("Der gewählte Tag");
        break;
    case TSelectionStyle::ssSelWeek:
        // In week style m_week alone picks the period, and the date fields only supply the year.
        // The period spans seven days from the week's first day.
        m_firstDate = DateOfWeekAndDay(std::uint16_t(m_week), m_year, int(m_startOfWeek) + 1);
        m_lastDate = m_firstDate + 6;
        // Only the week and year styles open the number editor, so only they set its status tip.
        m_numberEdit->setStatusTip(QStringLiteral("Eine Wochennummer im Jahr %1 eingeben").arg(m_year));
        controlHint = QStringLiteral("Die gewählte Woche");
        break;
    case TSelectionStyle::ssSelMonth:
        m_firstDate = FirstDayOfMonth(m_year, m_month);
        m_lastDate = LastDayOfMonth(m_year, m_month);
        m_week = WeekNumber(m_firstDate);
        controlHint = QStringLiteral("Der gewählte Monat");
        break;
    case TSelectionStyle::ssSelYear:
        m_firstDate = FirstDayOfMonth(m_year, 1);
        m_lastDate = LastDayOfMonth(m_year, 12);
        m_week = WeekNumber(m_firstDate);
        m_numberEdit->setStatusTip(QStringLiteral("Eine Jahreszahl eingeben"));
        controlHint = QStringLiteral("Das gewählte Jahr");
        break;
    }
    setStatusTip(controlHint);
    m_buttons[Prev]->setStatusTip(periodHint(m_style, false));
    m_buttons[Next]->setStatusTip(periodHint(m_style, true));
    // The large buttons step by a month in day style and by a year otherwise, matching
    // stepClicked.
    const TSelectionStyle largeStep =
        m_style == TSelectionStyle::ssSelDay ? TSelectionStyle::ssSelMonth : TSelectionStyle::ssSelYear;
    m_buttons[LargePrev]->setStatusTip(periodHint(largeStep, false));
    m_buttons[LargeNext]->setStatusTip(periodHint(largeStep, true));
    updateCaption();
    update();
    // Changing the day inside month style leaves m_firstDate unchanged, so no OnChange is emitted.
    if (m_ready && m_firstDate != before)
        Q_EMIT OnChange();
}

void TQZPeriodSelector::updateCaption()
{
    const bool longFormat = m_displayFormat == TDisplayFormat::dfLong;
    switch (m_style) {
    case TSelectionStyle::ssSelDay:
        m_caption = FormatDateTime(longFormat ? QStringLiteral("ddd, dd. mmmm yyyy") : QStringLiteral("dd.mm.yyyy"),
                                   Date());
        break;
    case TSelectionStyle::ssSelWeek: {
        const QDate first = DateTimeValue::toDate(m_firstDate);
        // Week 1 that starts in December belongs to the next year.
        const int year = first.year() + (first.month() == 12 && m_week == 1 ? 1 : 0);
        // Produces, for example, "Woche 05 / 2026" in the long format and "05 / 2026" in the short
        // one.
        m_caption = (longFormat ? QStringLiteral("Woche ") : QString())
                    + QStringLiteral("%1 / %2").arg(m_week, 2, 10, QLatin1Char('0')).arg(year);
        break;
    }
    case TSelectionStyle::ssSelMonth:
        m_caption = FormatDateTime(longFormat ? QStringLiteral("mmmm yyyy") : QStringLiteral("mmm yyyy"), m_firstDate);
        break;
    case TSelectionStyle::ssSelYear:
        m_caption = QString::number(m_year);
        break;
    }
}

void TQZPeriodSelector::stepClicked(int tag)
{
    // A typed value is applied first, so the step starts from what the user entered.
    commitEditors();
    const int sign = tag < 0 ? -1 : 1;
    // The year signals are emitted before the change. In day style a large step moves one month
    // through SetMonth, which wraps the year because the large buttons are visible only with
    // soLargeSelect. Other styles move one year only while inside the range.
    if (tag == -10 || tag == 10) {
        Q_EMIT(tag < 0 ? OnPrevYearClick() : OnNextYearClick());
        if (m_style == TSelectionStyle::ssSelDay)
            SetMonth(m_month + sign);
        else if (tag < 0 ? m_year > m_minYear : m_year < m_maxYear)
            SetYear(m_year + sign);
        return;
    }
    Q_EMIT(tag < 0 ? OnPrevClick() : OnNextClick());
    switch (m_style) {
    // Crossing a month or year boundary depends on soLargeSelect inside each setter; otherwise the
    // step at the edge does nothing.
    case TSelectionStyle::ssSelDay: SetDay(m_day + sign); break;
    case TSelectionStyle::ssSelWeek: SetWeek(m_week + sign); break;
    case TSelectionStyle::ssSelMonth: SetMonth(m_month + sign); break;
    case TSelectionStyle::ssSelYear: SetYear(m_year + sign); break;
    }
}

void TQZPeriodSelector::showEditor()
{
    // Only one editor is open at a time. A second click on an open editor does nothing.
    if (!m_numberEdit->isHidden() || !m_dateEdit->isHidden())
        return;
    QLineEdit *edit = m_numberEdit;
    switch (m_style) {
    case TSelectionStyle::ssSelDay:
        edit = m_dateEdit;
        // This text matches the date editor's "09.09.9999" input mask.
        m_dateEdit->setText(FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date()));
        break;
    case TSelectionStyle::ssSelWeek: m_numberEdit->setText(QString::number(m_week)); break;
    case TSelectionStyle::ssSelYear: m_numberEdit->setText(QString::number(m_year)); break;
    // Month style uses the month menu from mousePressEvent instead of an editor.
    case TSelectionStyle::ssSelMonth: return;
    }
    edit->show();
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

void TQZPeriodSelector::hideEditors()
{
    m_numberEdit->hide();
    m_dateEdit->hide();
}

void TQZPeriodSelector::commitEditors()
{
    if (!m_numberEdit->isHidden()) {
        bool ok = false;
        // Text that is not a number is dropped without any change.
        const int value = m_numberEdit->text().trimmed().toInt(&ok);
        // Hiding comes before applying, so a FocusOut raised by the hide finds both editors hidden
        // and does not commit a second time.
        hideEditors();
        if (ok && m_style == TSelectionStyle::ssSelWeek)
            SetWeek(value);
        else if (ok && m_style == TSelectionStyle::ssSelYear)
            SetYear(value);
    } else if (!m_dateEdit->isHidden()) {
        // Unparsable text falls back to the current date, which SetDate then ignores as no change.
        const double date = TextToDateDef(m_dateEdit->text(), Date());
        hideEditors();
        SetDate(date);
    }
}

bool TQZPeriodSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_numberEdit && watched != m_dateEdit)
        return QWidget::eventFilter(watched, event);
    // Enter commits and Escape discards, and both keys are consumed. Focus loss commits but still
    // passes the event on.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitEditors();
            return true;
        }
        if (key == Qt::Key_Escape) {
            hideEditors();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        commitEditors();
    }
    return QWidget::eventFilter(watched, event);
}

void TQZPeriodSelector::mousePressEvent(QMouseEvent *)
{
    if (!isEnabled())
        return;
    // The menu opens just below the edit area. Clicks while disabled are ignored.
    if (m_style == TSelectionStyle::ssSelMonth)
        m_monthMenu->popup(mapToGlobal(m_numberEdit->geometry().bottomLeft()));
    else
        showEditor();
}

void TQZPeriodSelector::focusInEvent(QFocusEvent *event)
{
    // Focus passes to whichever editor is open, so typing goes there and not to the bare widget.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_numberEdit), m_dateEdit}) {
        if (!edit->isHidden()) {
            edit->setFocus(event->reason());
            return;
        }
    }
    QWidget::focusInEvent(event);
}

void TQZPeriodSelector::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void TQZPeriodSelector::changeEvent(QEvent *event)
{
    // The glyphs depend on the enabled state, and the editors take over the widget's font.
    if (event->type() == QEvent::EnabledChange) {
        loadGlyphs();
        update();
    } else if (event->type() == QEvent::FontChange) {
        m_numberEdit->setFont(font());
        m_dateEdit->setFont(font());
    }
    QWidget::changeEvent(event);
}

void TQZPeriodSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QRect area = rect();
    // Each pass draws one ring and then insets by one pixel. Lowered puts the shadow colour
    // top-left; raised puts the highlight there.
    if (m_bevelStyle == TBevelCut::bvLowered || m_bevelStyle == TBevelCut::bvRaised) {
        const bool lowered = m_bevelStyle == TBevelCut::bvLowered;
        const TColor topLeft = lowered ? clBtnShadow : clBtnHighlight;
        const TColor bottomRight = lowered ? clBtnHighlight : clBtnShadow;
        QRect frame = area;
        for (int i = 0; i < m_bevelWidth; ++i) {
            const int l = frame.left(), t = frame.top(), r = frame.right(), b = frame.bottom();
            CanvasDrawing::polyline(painter, {{l, b}, {l, t}, {r + 1, t}}, topLeft);
            CanvasDrawing::polyline(painter, {{r, t + 1}, {r, b}, {l, b}}, bottomRight);
            frame.adjust(1, 1, -1, -1);
        }
    }
    // Any style other than bvNone insets the fill and the caption by the bevel width, including
    // styles that draw no lines here.
    if (m_bevelStyle != TBevelCut::bvNone)
        area.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    CanvasDrawing::fillEdges(painter, area, m_color);
    painter.setPen(toQColor(isEnabled() ? clWindowText : clGrayText));
    // The caption is always one centred line, grey while disabled. An open editor covers it.
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
