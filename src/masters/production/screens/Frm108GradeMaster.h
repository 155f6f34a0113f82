#pragma once
// The grade master, a window of its own: lists the grades, adds grades,
// changes the kind of a grade and deletes grades that no box carries.
// Changing and deleting need the edit right of the grade module.

#include "masters/production/Grades.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

namespace mb {
class Atext;
}

namespace mb::production {

class Frm108GradeMaster : public QWidget {
    Q_OBJECT
public:
    explicit Frm108GradeMaster(QWidget* parent = nullptr);

    Atext* AtGrade;
    QComboBox* Combo1;
    QListWidget* List1;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdDEL;
    QPushButton* CmdExit;

    // "new" (a save adds the grade) or "edit" (a save changes the kind of
    // the grade chosen in the list).
    QString Tag() const { return tag_; }

    // Rebuilds the list of grades ("Grade Not  Found " when there is none).
    void loadList();

public slots:
    void List1_Click();
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDEL_Click();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the grade of these letters as it is stored; false when there is
    // no such grade any more.
    bool showGrade(const QString& stored);

    QString tag_ = QStringLiteral("new");
    std::optional<LoadedGrade> loaded_;
};

} // namespace mb::production
