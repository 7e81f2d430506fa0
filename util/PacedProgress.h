#pragma once

#include <QElapsedTimer>

class TProgressBox;

// Steps a progress box by time: every step is counted, and the box moves to
// the count a few times a second, which the eye can follow. Moving its bar at
// each of tens of thousands of steps a second cost more than the work itself.
class TPacedProgress {
public:
    // Milliseconds between two moves of the box.
    static constexpr qint64 Interval = 40;

    // Without a box every step is only counted.
    explicit TPacedProgress(TProgressBox *box)
        : m_box(box)
    {
    }

    // One step forward; true when the box moved just now, the moment to show
    // the current item and let window messages run.
    bool StepIt();
    // Moves the box to the count of all steps, as the run ends.
    void ShowAll();
    // Lets window messages run, so that the box's Abbruch is taken, and tells
    // whether it was; never without a box.
    [[nodiscard]] bool Cancelled();

private:
    TProgressBox *m_box;
    QElapsedTimer m_moved;
    int m_unshown = 0;
};
