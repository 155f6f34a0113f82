#pragma once
// The item master: creates stores items, edits an item chosen through the
// item search and deletes items that no purchase has used. A purchase
// screen that meets an unknown item hands its name over (NewItemName) and
// gets the saved name back.

#include "masters/production/Items.h"
#include "masters/production/screens/Frm1041ItemEdit.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

namespace mb {
class Atext;
class Arrivals;
class LeaveActions;
class SpLebal;
} // namespace mb

namespace mb::production {

class Frm104ItemMaster : public QWidget {
    Q_OBJECT
public:
    explicit Frm104ItemMaster(QWidget* parent = nullptr);
    ~Frm104ItemMaster() override;

    QLabel* Label1_5; // the mode banner
    QLineEdit* TxtIteNO;
    QLineEdit* TxtiteCR;
    Atext* AtxtIteNM;
    Atext* AtxtItemED;
    QComboBox* ComIteGp;
    QLineEdit* TxtiteRT;
    QLineEdit* TxtSalRt;
    QComboBox* ComIteUN;
    QLineEdit* TxtiteOP;
    QLineEdit* TxtitMIN;
    QLineEdit* TxtIteDC;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdEdit;
    QPushButton* CmdDelete;
    QPushButton* CmdExit;
    SpLebal* Lbstt;

    // The hand-over from a purchase screen: call with NewItemName set and
    // the purchase screen disabled, then show this screen. The screen comes
    // up as a new entry with that name; a new save (or Exit) closes it and
    // gives the purchase screen back its use and the focus.
    void beginHandOver(QWidget* purchaseScreen);
    // "New" during a hand-over, else empty.
    QString formTag() const { return formTag_; }
    // The save's mode: "EDIT" from the first Edit on, else empty.
    QString saveTag() const;
    // The item search while it is open.
    Frm1041ItemEdit* search() const { return search_; }

    // The edit layout: the number, unit and description emptied, the name
    // of the item to change asked for, opening and minimum "0".
    void CHANGEATEXT();

public slots:
    // What the screen does each time it becomes the active window: a new
    // entry (in new mode), or the item it holds loaded again as it now
    // stands (in edit mode).
    void Form_Activate();
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdEdit_Click();
    void CmdDelete_Click();
    void CmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AtxtIteNM_KeyPress(int& keyAscii);
    void AtxtItemED_KeyPress(int& keyAscii);
    // The check of a field as the user leaves it; false (after its message)
    // when the field must keep the focus.
    bool fieldCheckPasses(QWidget* field);
    // The edit-name field: the item of the typed name, when there is one,
    // is loaded.
    void loadByEditName();
    void showItem(const LoadedItem& item);
    void reloadItem(qint32 number);
    // The item the search hands back in SelectedNo, loaded.
    void showChosenItem();
    // Item `number` loaded and held; "Item Not Found....!" when there is
    // none, and the screen then holds no item.
    void showHeldItem(qint32 number);
    void setBanner(const QString& text);
    ItemEntry entry() const;
    Atext* nameBox() const;
    QWidget* fieldBox(ItemField field) const;
    void newItemSave();
    void endHandOver();
    void watchActivation();

    QString formTag_;
    QPointer<QWidget> purchaseScreen_;
    std::optional<LoadedItem> loaded_;
    QPointer<Frm1041ItemEdit> search_;
    QPointer<QMdiSubWindow> lastActive_; // the program's window active before this one
    bool watching_ = false;
    LeaveActions* leaves_ = nullptr;
    Arrivals* arrivals_ = nullptr; // the units dropped down as the unit is reached
    bool editLayout_ = false; // the edit name shown in place of the new name
    int nameCase_ = 0;
};

} // namespace mb::production
