/*
 * Builds the day choice from a month calendar, three range buttons that share their actions with
 * the calendar's pop-up menu, three day-kind check boxes and a label, and drives a
 * TDayRangeChooser that holds the range itself. Each input goes to the chooser first: a command, a
 * tick, a Shift or Ctrl click, or a calendar move. Each then runs UpdateDays, which rebuilds the
 * days, sets the label and emits DaysChanged. The chooser is built on the calendar's core, so
 * Calendar must be created before m_chooser, which their declaration order in the header ensures.
 */
#include "diet/DayRangeBox.h"

#include "controls/ActionMaker.h"
#include "controls/PlainText.h"
#include "controls/QZCalendar.h"
#include "controls/SpeedButton.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Boxes start ticked, matching the chooser's Weekdays, Weekends and Holidays defaults, so both
// agree before the first click.
QCheckBox *makeKindBox(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

TDayRangeBox::TDayRangeBox(QWidget *parent)
    : QWidget(parent)
    , Calendar(new TQZCalendar)
    , SBStartDate(MakeSpeedButton(QStringLiteral("sbStartDate"), QStringLiteral("Start"),
                                  QStringLiteral("Das gewählte Datum als Startdatum festlegen")))
    , SBEndDate(MakeSpeedButton(QStringLiteral("sbEndDate"), QStringLiteral("Ende"),
                                QStringLiteral("Das gewählte Datum als Enddatum festlegen")))
    , SBDeleteEndDate(MakeSpeedButton(QStringLiteral("sbDeleteEndDate"), QStringLiteral("Ende löschen"),
                                      QStringLiteral("Das aktuelle Enddatum löschen")))
    , MenuDate(new QMenu(this))
    , CBWeekdays(makeKindBox(QStringLiteral("cbWeekdays"), QStringLiteral("An &Werktagen")))
    , CBWeekends(makeKindBox(QStringLiteral("cbWeekends"), QStringLiteral("An Wochen&enden")))
    , CBHolidays(makeKindBox(QStringLiteral("cbHolidays"), QStringLiteral("An &Feiertagen")))
    , LblDate(new TPlainLabel)
    , m_chooser(std::make_unique<TDayRangeChooser>(Calendar->Core(), Settings.Bundesland))
{
    setObjectName(QStringLiteral("dayRange"));
    Calendar->setObjectName(QStringLiteral("calendar"));
    Calendar->setMinimumSize(210, 150);
    Calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees presses before the calendar does, so Shift and Ctrl clicks can be taken over
    // in eventFilter.
    Calendar->installEventFilter(this);
    LblDate->setObjectName(QStringLiteral("lblDate"));
    LblDate->setAlignment(Qt::AlignCenter);
    MenuDate->setObjectName(QStringLiteral("menuDate"));
    createCommands();

    auto *commands = new QHBoxLayout;
    commands->addWidget(SBStartDate);
    commands->addWidget(SBEndDate);
    commands->addWidget(SBDeleteEndDate);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Calendar, 1);
    layout->addWidget(LblDate);
    layout->addLayout(commands);
    layout->addWidget(CBWeekdays);
    layout->addWidget(CBWeekends);
    layout->addWidget(CBHolidays);

    connect(Calendar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { MenuDate->popup(Calendar->mapToGlobal(pos)); });
    // A single chosen day follows the calendar, a range stays; false keeps UpdateDays from moving
    // the calendar back to the start.
    connect(Calendar, &TQZCalendar::OnChange, this, [this] {
        m_chooser->FollowCalendar();
        UpdateDays(false);
    });
    // A new month only needs its marks redrawn; the chosen days are unchanged.
    connect(Calendar, &TQZCalendar::OnMonthChange, this, [this] { m_chooser->MarkDays(); });
    // clicked fires only on user clicks, so kindsChanged never runs from a programmatic
    // setChecked.
    for (QCheckBox *box : {CBWeekdays, CBWeekends, CBHolidays})
        connect(box, &QCheckBox::clicked, this, &TDayRangeBox::kindsChanged);
}

TDayRangeBox::~TDayRangeBox() = default;

// Each table row ties a menu action, its button and the chooser member it runs, so the menu and
// the buttons always do the same thing.
void TDayRangeBox::createCommands()
{
    using Id = TDayRangeAction;
    struct TCommand {
        Id Action;
        TActionLook Look;
        QToolButton *Button;
        void (TDayRangeChooser::*Change)();
    };
    const TCommand commands[] = {
        {Id::MItemStartDatum, {QStringLiteral("Als Startdatum")}, SBStartDate,
         &TDayRangeChooser::TakeAsStart},
        {Id::MItemEndDatum, {QStringLiteral("Als Enddatum")}, SBEndDate, &TDayRangeChooser::TakeAsEnd},
        {Id::MItemEndDatumLoeschen, {QStringLiteral("Enddatum löschen")}, SBDeleteEndDate,
         &TDayRangeChooser::DeleteEnd},
    };
    for (const TCommand &command : commands) {
        // The member pointer is captured by value and called on the chooser; UpdateDays(false)
        // then sets the label and tells the dialog, even where the chooser member already moved
        // the calendar itself.
        QAction *action = m_actions.Make(this, command.Action, command.Look, [this, change = command.Change] {
            (*m_chooser.*change)();
            UpdateDays(false);
        });
        MenuDate->addAction(action);
        // The button only triggers the action, so it has no handler of its own.
        connect(command.Button, &QToolButton::clicked, action, &QAction::trigger);
    }
}

void TDayRangeBox::kindsChanged()
{
    m_chooser->Weekdays = CBWeekdays->isChecked();
    m_chooser->Weekends = CBWeekends->isChecked();
    m_chooser->Holidays = CBHolidays->isChecked();
    UpdateDays(false);
}

void TDayRangeBox::UpdateDays(bool moveCalendar)
{
    m_chooser->UpdateDays(moveCalendar);
    LblDate->setText(m_chooser->DateLabel());
    Q_EMIT DaysChanged();
}

void TDayRangeBox::ShowDay(int day)
{
    Calendar->SetDate(day);
}

// A disabled calendar also turns off Shift and Ctrl clicks, since eventFilter checks isEnabled.
void TDayRangeBox::SetDayFixed(bool fixed)
{
    Calendar->setEnabled(!fixed);
}

// Only a left press with Shift or Ctrl on the enabled calendar is consumed; a plain click returns
// false and the calendar handles it, which leads to OnChange and FollowCalendar.
bool TDayRangeBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Calendar || event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const Qt::KeyboardModifiers keys = mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (mouse->button() != Qt::LeftButton || keys == Qt::NoModifier || !Calendar->isEnabled())
        return false;
    // A negative date is taken as no day under the pointer, and the press passes on to the
    // calendar.
    const double date = Calendar->DateAtPos(mouse->position().toPoint());
    if (date < 0)
        return false;
    // With both keys held, Shift wins.
    if (keys.testFlag(Qt::ShiftModifier))
        m_chooser->ShiftClick(int(date));
    else
        m_chooser->CtrlClick(int(date));
    // Moved after the range changed, so that a range the click made stays.
    Calendar->SetDate(date);
    UpdateDays(false);
    // True keeps the calendar from handling the press a second time.
    return true;
}
