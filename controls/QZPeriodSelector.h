#pragma once

#include "ColorRoutines.h"
#include "QZGradient.h"

#include "util/DateRoutines.h"

#include <QFlags>
#include <QWidget>

#include <array>

class QLineEdit;
class QMenu;
class TEnhancedEdit;
class TQZColorButton;

enum class TSelectionStyle { ssSelDay, ssSelWeek, ssSelMonth, ssSelYear };
enum class TDisplayFormat { dfShort, dfLong };
enum class TSelectorOption { soShowGradients = 0x1, so3DGlyphs = 0x2, soLargeSelect = 0x4 };
Q_DECLARE_FLAGS(TSelectorOptions, TSelectorOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSelectorOptions)

// One period (a day, a week, a month or a year) as text between step buttons.
// A click on the text lets the user type the period, or pick the month from a menu.
class TQZPeriodSelector : public QWidget
{
    Q_OBJECT

public:
    static constexpr double NoDate = -50000;

    explicit TQZPeriodSelector(QWidget *parent = nullptr);
    ~TQZPeriodSelector() override;

    [[nodiscard]] TBevelCut BevelStyle() const { return m_bevelStyle; }
    void SetBevelStyle(TBevelCut value);
    [[nodiscard]] int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    [[nodiscard]] int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    [[nodiscard]] QString Caption() const { return m_caption; }
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    // The chosen day; NoDate when year, month and day form no date.
    [[nodiscard]] double Date() const;
    void SetDate(double value);
    [[nodiscard]] int Day() const { return m_day; }
    void SetDay(int value);
    [[nodiscard]] int Month() const { return m_month; }
    void SetMonth(int value);
    [[nodiscard]] int Year() const { return m_year; }
    void SetYear(int value);
    [[nodiscard]] int Week() const { return m_week; }
    void SetWeek(int value);
    [[nodiscard]] TDisplayFormat DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(TDisplayFormat value);
    [[nodiscard]] double FirstDate() const { return m_firstDate; }
    [[nodiscard]] double LastDate() const { return m_lastDate; }
    [[nodiscard]] int MinYear() const { return m_minYear; }
    void SetMinYear(int value);
    [[nodiscard]] int MaxYear() const { return m_maxYear; }
    void SetMaxYear(int value);
    [[nodiscard]] TSelectorOptions Options() const { return m_options; }
    void SetOptions(TSelectorOptions value);
    [[nodiscard]] TDayOfWeek StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeek value);
    [[nodiscard]] TSelectionStyle Style() const { return m_style; }
    void SetStyle(TSelectionStyle value);

Q_SIGNALS:
    // The period's first date changed.
    void OnChange();
    // A step button was clicked; fired before the step.
    void OnPrevClick();
    void OnNextClick();
    void OnPrevYearClick();
    void OnNextYearClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stepClicked(int tag);
    void updatePeriod();
    void updateCaption();
    void layoutParts();
    void loadGlyphs();
    void showEditor();
    void commitEditors();
    void hideEditors();
    // Takes the parts unless the year leaves the range.
    void takeDate(int year, int month, int day);

    TBevelCut m_bevelStyle = TBevelCut::bvLowered;
    int m_bevelWidth = 1;
    int m_buttonWidth = 20;
    QString m_caption;
    TColor m_color = clWindow;
    int m_day = 1;
    int m_month = 1;
    int m_year = 2000;
    int m_week = 1;
    TDisplayFormat m_displayFormat = TDisplayFormat::dfShort;
    double m_firstDate = 0;
    double m_lastDate = 0;
    int m_minYear = 1900;
    int m_maxYear = 2100;
    TSelectorOptions m_options = TSelectorOption::soLargeSelect;
    TDayOfWeek m_startOfWeek = TDayOfWeek::dowMonday;
    TSelectionStyle m_style = TSelectionStyle::ssSelMonth;
    bool m_ready = false;

    // Large step back, step back, step forward, large step forward.
    std::array<TQZColorButton *, 4> m_buttons{};
    TEnhancedEdit *m_numberEdit = nullptr;
    QLineEdit *m_dateEdit = nullptr;
    QMenu *m_monthMenu = nullptr;
};
