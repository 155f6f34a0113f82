#pragma once
// What the packing and stock report screens share: the rights test at each
// activation, bold captions of ticked choices, the clearing of one choice
// by another (which runs the cleared box's own reaction, as a user's click
// would), and the run of the chosen reports with the viewer on each file.

#include "data/Error.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QProgressBar;
class QWidget;

namespace mb::stock {

void boldWhenTicked(QAbstractButton* box);

// Check boxes whose click has a reaction; unticking one from code runs it.
class ClickReactions {
public:
    void on(QCheckBox* box, std::function<void()> reaction);
    // Unticks the box when it is ticked, then runs its reaction.
    void untick(QCheckBox* box) const;

private:
    QHash<QCheckBox*, std::function<void()>> reactions_;
};

// Runs each report with the screen disabled and the hourglass shown: a
// report that is done is shown in a new viewer; a refusal or failure is
// told, and the next report runs all the same. Afterwards the focus is back
// in the control that had it (ScreenBusy), unless a viewer took it.
void runReports(QWidget* screen, QProgressBar* progress, const QList<std::function<Outcome(QString*)>>& reports);

} // namespace mb::stock
