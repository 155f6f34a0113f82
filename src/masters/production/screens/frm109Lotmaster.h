#pragma once
// The lot master: adds lots with their denier and quality, corrects them,
// and deletes lots that no packed box carries.

#include "masters/production/Lots.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace mb {
class Atext;
class LeaveActions;
}

namespace mb::production {

class frm109Lotmaster : public QWidget {
    Q_OBJECT
public:
    explicit frm109Lotmaster(QWidget* parent = nullptr);

    QListWidget* List1;
    Atext* Atextlot;
    Atext* Atextden;
    Atext* Atextqual;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* CmdDELETE;
    QPushButton* CmdExit;

    // "Edit" when the lot in the lot field was found by its look-up, "Add"
    // when it was not, empty before the first look-up.
    QString LotMode() const { return lotMode_; }

    // Builds the list of lots again (after every save question and delete).
    void loadList();

public slots:
    void List1_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void CmdDELETE_Click();
    void CmdExit_Click();

private:
    void Atextlot_KeyPress(int& keyAscii);
    // Looks the lot of the lot field up and shows its denier and quality
    // (or empties them for a new lot). False when the lot field is empty.
    bool lookUpLot();
    // Shows the lot stored under exactly this key (or none: a new lot).
    void showStoredLot(const QString& stored);
    void show(const std::optional<LoadedLot>& lot);

    QString lotMode_;
    std::optional<LoadedLot> loaded_; // the lot the last look-up found
    std::optional<LoadedLot> chosen_; // the lot chosen in the list, for Delete
    // The lot's look-up, run on every leave of the lot field.
    LeaveActions* leaves_ = nullptr;
    int caseTag_ = 0;
};

} // namespace mb::production
