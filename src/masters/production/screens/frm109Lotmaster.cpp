/*
 * The lot master screen keeps a list of stored lots beside fields for the lot, its denier and its
 * quality. Pressing Enter in the lot field, or leaving it, runs lookUpLot. That fills the denier
 * and quality from the stored lot and sets the mode to Edit, or empties them and sets Add. A click
 * in the list loads that row by its stored key into both loaded_ and chosen_. Save writes against
 * loaded_'s snapshot, while Delete acts only on chosen_. Every database call goes through act with
 * the screen's title.
 */
#include "masters/production/screens/frm109Lotmaster.h"

#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/screens/MasterScreens.h"
#include "signin/screens/AdminScreens.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mb::production {

namespace {

// Messages of this screen carry the program's title.
const QString Title;

// Builds one of the three text fields with its object name and the length limit the caller gives;
// all three share a minimum width of 180 pixels.
Atext* lotBox(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new Atext(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setMinimumWidth(180);
    return box;
}

} // namespace

frm109Lotmaster::frm109Lotmaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm109Lotmaster"));
    setWindowTitle(QStringLiteral("Lot/Marge Master "));
    setProperty("FixedBorder", true);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("framlotmst"));
    frame->setFrameShape(QFrame::StyledPanel);

    List1 = new QListWidget(frame);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(140);
    Atextlot = lotBox("Atextlot", LotWidth, frame);
    Atextden = lotBox("Atextden", DenierWidth, frame);
    Atextqual = lotBox("Atextqual", QualityWidth, frame);
    // Each field's drop-down rows are given as a function that reads the company database, not as
    // a fixed list taken here.
    Atextlot->setListRows([] { return lotNumbers(data::companyDb()); });
    Atextden->setListRows([] { return lotDeniers(data::companyDb()); });
    Atextqual->setListRows([] { return lotQualities(data::companyDb()); });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Lot/Marge No"), frame), 0, 0);
    fields->addWidget(Atextlot, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Denier"), frame), 1, 0);
    fields->addWidget(Atextden, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Quality"), frame), 2, 0);
    fields->addWidget(Atextqual, 2, 1);
    // The stretch on the empty fourth row keeps the three labelled rows at the top of the frame.
    fields->setRowStretch(3, 1);

    cmdNew = commandButton("cmdNew", QStringLiteral("&NEW"), frame);
    cmdSave = commandButton("cmdSave", QStringLiteral("&SAVE"), frame);
    CmdDELETE = commandButton("CmdDELETE", QStringLiteral("&DELETE"), frame);
    CmdExit = commandButton("CmdExit", QStringLiteral("E&XIT"), frame);
    QHBoxLayout* buttons = buttonRow({cmdNew, cmdSave, CmdDELETE, CmdExit});

    auto* body = new QHBoxLayout;
    body->addWidget(List1);
    body->addLayout(fields, 1);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(body, 1);
    inFrame->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip(QStringLiteral("Lot/Marge Master"), this));
    layout->addWidget(frame, 1);
    resize(520, 300);

    // Save follows the quality field directly, so tabbing through the three fields lands on Save
    // before New.
    production::setTabOrder({Atextlot, Atextden, Atextqual, cmdSave, cmdNew, CmdDELETE, CmdExit, List1});

    // Leaving the lot field however it is left looks a changed lot up, as
    // Enter does, so the denier and quality shown belong to the lot shown.
    leaves_ = new LeaveActions(this);
    leaves_->add(Atextlot, [this] { return lookUpLot(); });
    connect(Atextlot, &Atext::KeyPress, this, &frm109Lotmaster::Atextlot_KeyPress);
    connect(List1, &QListWidget::itemClicked, this, &frm109Lotmaster::List1_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frm109Lotmaster::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frm109Lotmaster::cmdSave_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, &frm109Lotmaster::CmdDELETE_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frm109Lotmaster::CmdExit_Click);
    keepEnterOff({cmdNew, CmdDELETE, CmdExit}, cmdSave);

    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
    // The list is filled once at construction; after that it is rebuilt after saves and deletes.
    loadList();
    Atextlot->setFocus();
}

void frm109Lotmaster::Atextlot_KeyPress(int& keyAscii)
{
    // Typed letters are turned to capitals before they land, so lots are entered in upper case.
    ConvertKeyCase(Atextlot->Text(), keyAscii, UpperCase, caseTag_);
    if (keyAscii != keys::Enter) {
        return;
    }
    // enter() runs the lookUpLot registered in the constructor, so Enter and leaving the field do
    // the same look-up; its false result means a blank lot.
    if (!leaves_->enter(Atextlot)) {
        keyAscii = 0; // an empty lot: the focus stays
    }
}

bool frm109Lotmaster::lookUpLot()
{
    const QString lot = Atextlot->Text();
    // A blank lot returns false, but a look-up that fails or finds nothing still returns true,
    // since the field did hold a lot.
    if (lot.trimmed().isEmpty()) {
        return false;
    }
    const auto found = act(Title, [&] { return loadLot(data::companyDb(), lot); });
    // When act gives nothing back, the shown fields stay as they were; a look-up that ran but
    // found no lot reaches show with nothing, which empties the fields and sets Add.
    if (found) {
        show(*found);
    }
    return true;
}

void frm109Lotmaster::showStoredLot(const QString& stored)
{
    const auto found = act(Title, [&] { return loadStoredLot(data::companyDb(), stored); });
    if (!found) {
        return;
    }
    // Unlike lookUpLot, the stored key is also written into the lot field, and the field is then
    // marked for the leave actions as filled by the screen.
    Atextlot->setText(stored);
    show(*found);
    leaves_->filledByScreen(Atextlot);
}

void frm109Lotmaster::show(const std::optional<LoadedLot>& lot)
{
    // loaded_ always mirrors what is shown: the found lot with Edit, or nothing with Add.
    loaded_ = lot;
    if (loaded_) {
        Atextden->setText(loaded_->lot.denno);
        Atextqual->setText(loaded_->lot.qual);
        lotMode_ = QStringLiteral("Edit");
    } else {
        Atextden->setText({});
        Atextqual->setText({});
        lotMode_ = QStringLiteral("Add");
    }
}

void frm109Lotmaster::loadList()
{
    const auto lots = act(Title, [] { return lotNumbers(data::companyDb()); });
    // The list is cleared even when the read fails, so a failed read leaves it empty.
    List1->clear();
    if (lots) {
        List1->addItems(*lots);
    }
}

void frm109Lotmaster::List1_Click()
{
    if (!List1->currentItem()) {
        return;
    }
    // The very row chosen, by its key as stored: an older database's
    // "ZQ-7 " beside ZQ-7 is shown, saved and deleted as itself.
    showStoredLot(List1->currentItem()->text());
    // chosen_ takes the lot just loaded, so Delete acts on the row picked in the list and never on
    // a lot only typed in.
    chosen_ = loaded_;
    Atextden->setFocus();
}

void frm109Lotmaster::cmdNew_Click()
{
    // Only the text fields are emptied here; the next look-up sets loaded_ and the mode again.
    ClearTextControls(this);
    Atextlot->setFocus();
}

void frm109Lotmaster::cmdSave_Click()
{
    // The save keeps the lot its look-up found, however the field was left.
    if (!leaves_->commitPending()) {
        return;
    }
    if (Atextlot->Text().trimmed().isEmpty()) {
        Atextlot->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Save ? "), Title, MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes) {
        const Lot lot{Atextlot->Text(), Atextden->Text(), Atextqual->Text()};
        // A lot its look-up did not find has no snapshot, so saveLot gets none for it.
        std::optional<data::RowSnapshot> loaded;
        if (loaded_) {
            loaded = loaded_->snapshot;
        }
        const Outcome o = act(Title, [&] { return saveLot(data::companyDb(), lot, loaded); });
        if (o.kind != Outcome::Kind::Failed) {
            // Saved: the lot is now the loaded one. Changed by another user:
            // it is shown as it now stands. A loaded lot (the lot shown: the
            // save committed the field first) is the row it was loaded
            // from, shown again by its stored key.
            if (loaded_) {
                showStoredLot(loaded_->lot.lot);
            } else {
                // A newly added lot has no loaded key; it is looked up again through the lot
                // field's leave action so the screen takes up the row as stored.
                leaves_->enter(Atextlot);
            }
            // chosen_ is refreshed only when it names the same stored lot, so a later Delete
            // carries the new snapshot; a different chosen lot keeps its own.
            if (chosen_ && loaded_ && chosen_->lot.lot == loaded_->lot.lot) {
                chosen_ = loaded_;
            }
        }
    }
    // The list is rebuilt whether the answer was Yes or No and whether the save failed or not.
    loadList();
}

void frm109Lotmaster::CmdDELETE_Click()
{
    if (!chosen_) {
        MsgBox(QStringLiteral("Choose the lot to delete in the list."), Title, MsgIcon::Information);
        return;
    }
    // The delete is checked against the snapshot taken when the lot was chosen.
    const Outcome o = act(Title, [&] { return deleteLot(data::companyDb(), chosen_->snapshot); });
    if (o.ok()) {
        MsgBox(QStringLiteral("Record Deleted ..!"), Title, MsgIcon::Information);
        chosen_.reset();
        loaded_.reset();
        loadList();
        cmdNew_Click();
    } else if (o.kind == Outcome::Kind::ChangedByOther) {
        loadList();
        showStoredLot(chosen_->lot.lot);
        chosen_ = loaded_;
    }
}

void frm109Lotmaster::CmdExit_Click()
{
    signin::closeScreen(this);
}

} // namespace mb::production
