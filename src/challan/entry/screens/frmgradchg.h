#pragma once
// Corrections of a saved challan: the lines of a challan found by number
// (and series), a new grade for any of them written into the line and its
// boxes, and the removal of the challan with its boxes or freeing them.

#include "challan/entry/GradeChange.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mb {
class Atext;
}

namespace mb::challan {

class frmgradchg : public QWidget {
    Q_OBJECT
public:
    explicit frmgradchg(QWidget* parent = nullptr);

    enum Column : int { SrCol = 0, NumberCol, SeriesCol, LotCol, OldGradeCol, NewGradeCol, LineCol };

    Atext* atxtChano;
    Atext* atxtSeries;
    QPushButton* cmdFind;
    QTableWidget* MSF;
    QLineEdit* txtOldGrade;
    QLineEdit* txtNewGrade;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;
    QPushButton* CmdDelete;
    QCheckBox* Check1;
    QPushButton* JeweledButton1;

    // The lines of the last Find.
    const QVector<GradeLine>& found() const { return found_; }

public slots:
    void cmdFind_Click();
    void MSF_Click(int row);
    void cmdUpdate_Click();
    void CmdDelete_Click();
    void JeweledButton1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void remove(bool withBoxes);

    QVector<GradeLine> found_;
    bool placed_ = false;
    int caseTag_ = 0;
};

} // namespace mb::challan
