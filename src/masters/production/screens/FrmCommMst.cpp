/*
 * Runs the commodity master: seven entry boxes (the name, the code and five rates) above a grid of
 * all commodities, with New, Save, Delete and Exit buttons and a prompt panel. MsfData fills the
 * grid and keeps each row's database id in its first cell. MSF_Click loads that id into loaded_,
 * fills the boxes, locks the name and sets tag_ to "edit". CmdSave_Click checks the entry, demands
 * the edit right in edit mode, foresees the save through codeSharingAccepted, confirms, and then
 * updates or adds. CmdDel_Click checks the right, asks twice, then deletes. When another user
 * changed the row first, reloadLoaded refreshes the grid and the loaded row.
 */
#include "masters/production/screens/FrmCommMst.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/STxt.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "masters/production/screens/MasterScreens.h"
#include "signin/screens/AdminScreens.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::production {

namespace {

// This title heads every message except those of MsfData and MSF_Click, which pass an empty one to
// act.
const QString MessageTitle = QStringLiteral("Message..");

// The grid's headings, padded with blanks to the widths of their columns;
// the ninth column has no heading and stays empty.
const QStringList Headings = {QStringLiteral("Sr. "),
                              QStringLiteral("Commodity                                       "),
                              QStringLiteral(" Code        "),
                              QStringLiteral(" Basic   "),
                              QStringLiteral(" Spe.   "),
                              QStringLiteral("  Add   "),
                              QStringLiteral(" NCCD  "),
                              QStringLiteral(" Sal Tax  "),
                              QString()};

} // namespace

FrmCommMst::FrmCommMst(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCommMst"));
    setWindowTitle(QStringLiteral("Commodity Master"));
    setProperty("FixedBorder", true);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    // Each entry describes one box. The loop below builds, names and places each box and writes it
    // back through the member pointer.
    struct Box {
        STxt** box;
        const char* name;
        const char* label;
        int mode;
        int decimals;
        const char* prompt;
    };
    const Box boxes[] = {
        {&txtComm, "txtComm", "Commodity", STxt::Free, 0, "Enter Commodity"},
        {&txtCode, "txtCode", " Code", STxt::Decimal, 0, "Enter Commodity Code"},
        {&txtBasic, "txtBasic", "Basic", STxt::Decimal, 3, "Enter Basic"},
        {&txtSpe, "txtSpe", "Special Duty", STxt::Decimal, 0, "Enter Special Duty"},
        {&txtAdd, "txtAdd", "Add", STxt::Decimal, 0, "Enter Addition Exesice Duty"},
        {&txtNccd, "txtNccd", "NCCD", STxt::Decimal, 0, "Enter NCCD"},
        {&txtSalTax, "txtSalTax", "Sal Tax", STxt::Decimal, 0, "Enter Sal Tax"},
    };
    auto* fields = new QGridLayout;
    int i = 0;
    for (const Box& b : boxes) {
        auto* box = new STxt(frame);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setMasked(b.mode);
        box->setDesimalPoint(b.decimals);
        // Decimal boxes from the third onward (the five rates) get alignment 1. The code box,
        // though Decimal, keeps the default.
        if (b.mode == STxt::Decimal && i > 1) {
            box->setAlignment(1);
        }
        // eventFilter puts this prompt in SpLebal3 while the box has the focus.
        box->setProperty("prompt", QString::fromLatin1(b.prompt));
        // The filter sits on the inner text box because that is what receives the focus;
        // eventFilter reaches the STxt as its parent.
        box->textBox()->installEventFilter(this);
        *b.box = box;
        // The name and the code across the top, the five rates beneath.
        const int row = i < 2 ? 0 : 2;
        // Worked layout: i 0 (the name) goes to column 0 spanning four columns, and i 1 (the code)
        // to column 4, with labels in row 0 and boxes in row 1. The rates, i 2 to 6, take columns
        // 0 to 4 in rows 2 and 3, so the code sits above the last rate.
        const int column = i < 2 ? i * 4 : (i - 2);
        const int span = i == 0 ? 4 : 1;
        fields->addWidget(new QLabel(QString::fromLatin1(b.label), frame), row, column, 1, span);
        fields->addWidget(box, row + 1, column, 1, span);
        ++i;
    }
    txtComm->setMinimumWidth(320);

    auto* rule = new QFrame(frame);
    rule->setFrameShape(QFrame::HLine);
    // Column widths come from the padded Headings, so the grid's minimum width follows those
    // blanks.
    MSF = headedGrid("MSF", Headings, frame);
    MSF->setMinimumHeight(180);

    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(fields);
    inFrame->addWidget(rule);
    inFrame->addWidget(MSF, 1);

    auto* buttonFrame = new QFrame(this);
    buttonFrame->setFrameShape(QFrame::StyledPanel);
    CmdNew = commandButton("CmdNew", QStringLiteral("&N E W"), buttonFrame);
    CmdSave = commandButton("CmdSave", QStringLiteral("&S A V E"), buttonFrame);
    CmdDel = commandButton("CmdDel", QStringLiteral("&D E L E T E"), buttonFrame);
    CmdExit = commandButton("CmdExit", QStringLiteral("    E &X I T"), buttonFrame);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));
    buttonFrame->setLayout(buttonRow({CmdNew, CmdSave, CmdDel, CmdExit}));

    auto* status = new QHBoxLayout;
    // SpLebal3 alone is written by this screen, with the focused box's prompt; it takes three
    // shares of the width against one each for the other two.
    for (SpLebal** panel : {&SpLebal1, &SpLebal2, &SpLebal3}) {
        *panel = new SpLebal(this);
        (*panel)->setCaption({});
        (*panel)->setCaptionStyle(SpLebal::LeftSingleLine);
        (*panel)->setMinimumHeight((*panel)->sizeHint().height() + 4);
    }
    SpLebal1->setObjectName(QStringLiteral("SpLebal1"));
    SpLebal2->setObjectName(QStringLiteral("SpLebal2"));
    SpLebal3->setObjectName(QStringLiteral("SpLebal3"));
    status->addWidget(SpLebal1, 1);
    status->addWidget(SpLebal2, 1);
    status->addWidget(SpLebal3, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip(QStringLiteral("Commodity Master"), this));
    layout->addWidget(frame, 1);
    layout->addWidget(buttonFrame);
    layout->addLayout(status);
    resize(760, 460);

    production::setTabOrder({txtComm, txtCode, txtBasic, txtSpe, txtAdd, txtNccd, txtSalTax, CmdSave, CmdNew, CmdDel,
                             CmdExit, MSF});

    connect(CmdNew, &QPushButton::clicked, this, &FrmCommMst::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &FrmCommMst::CmdSave_Click);
    connect(CmdDel, &QPushButton::clicked, this, &FrmCommMst::CmdDel_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmCommMst::CmdExit_Click);
    keepEnterOff({CmdNew, CmdDel, CmdExit}, CmdSave);
    // A click on any cell loads by its row alone.
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row, int) { MSF_Click(row); });

    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
    // The boxes are emptied before the grid is filled, so the screen opens in new mode with tag_
    // at "new".
    ClearTextControls(this);
    MsfData();
    txtComm->setFocus();
}

bool FrmCommMst::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-in shows the box's prompt and focus-out clears it, so moving between boxes replaces
    // the prompt.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<STxt*>(watched->parent())) {
            SpLebal3->setCaption(event->type() == QEvent::FocusIn ? box->property("prompt").toString() : QString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCommMst::MsfData()
{
    // The grid is reset to one empty row before the query, so a failure or an empty table leaves a
    // single blank row instead of stale rows.
    MSF->clearContents();
    MSF->setRowCount(1);
    const auto rows = act({}, [] { return commodities(data::companyDb()); });
    if (!rows || rows->isEmpty()) {
        return;
    }
    MSF->setRowCount(int(rows->size()));
    for (int r = 0; r < rows->size(); ++r) {
        const Commodity& c = rows->at(r);
        // Column 0 holds the running number from 1, not the id; the figures are written through
        // CStr.
        const QStringList cells = {QString::number(r + 1), c.name,           CStr(c.code), CStr(c.basic),
                                   CStr(c.special),        CStr(c.additional), CStr(c.nccd), CStr(c.salesTax)};
        for (int col = 0; col < cells.size(); ++col) {
            auto* cell = new QTableWidgetItem(cells.at(col));
            if (col == 0) {
                // The id rides in the number cell's UserRole data, and MSF_Click reads it back, so
                // loading never depends on the row's position.
                cell->setData(Qt::UserRole, c.id);
            }
            MSF->setItem(r, col, cell);
        }
    }
}

void FrmCommMst::MSF_Click(int row)
{
    const QTableWidgetItem* number = MSF->item(row, 0);
    const QTableWidgetItem* name = MSF->item(row, 1);
    // The blank row left by an empty or failed fill has no items, and a row with an empty name is
    // ignored.
    if (!number || !name || name->text().isEmpty()) {
        return;
    }
    const qint64 id = number->data(Qt::UserRole).toLongLong();
    // The row is loaded by its id. If act yields nothing, the boxes and mode stay as they were.
    const auto found = act({}, [&] { return loadCommodity(data::companyDb(), id); });
    if (!found) {
        return;
    }
    if (!*found) {
        // Deleted by another user since the grid was filled.
        MsfData();
        return;
    }
    // loaded_ keeps what was read; the save check, the update, the delete and reloadLoaded use it
    // later.
    loaded_ = *found;
    showCommodity(loaded_->commodity);
    tag_ = QStringLiteral("edit");
    // The name cannot be retyped while a row is loaded; only New unlocks it.
    txtComm->setLocked(true);
}

void FrmCommMst::showCommodity(const Commodity& c)
{
    txtComm->setText(c.name);
    txtCode->setText(figureText(c.code));
    txtBasic->setText(figureText(c.basic));
    txtSpe->setText(figureText(c.special));
    txtAdd->setText(figureText(c.additional));
    txtNccd->setText(figureText(c.nccd));
    txtSalTax->setText(figureText(c.salesTax));
}

void FrmCommMst::emptyBoxes()
{
    ClearTextControls(this);
}

CommodityEntry FrmCommMst::entry() const
{
    // Brace initialisation binds these values to CommodityEntry's members by position, in box
    // order.
    return {txtComm->Text(), txtCode->Text(), txtBasic->Text(), txtSpe->Text(),
            txtAdd->Text(),  txtNccd->Text(), txtSalTax->Text()};
}

QWidget* FrmCommMst::fieldBox(CommodityField field) const
{
    switch (field) {
    case CommodityField::Name: return txtComm;
    case CommodityField::Code: return txtCode;
    case CommodityField::Basic: return txtBasic;
    case CommodityField::Special: return txtSpe;
    case CommodityField::Additional: return txtAdd;
    case CommodityField::Nccd: return txtNccd;
    case CommodityField::SalesTax: return txtSalTax;
    }
    // A field value outside the cases gives no box, and showRefusal then moves the focus nowhere.
    return nullptr;
}

void FrmCommMst::CmdNew_Click()
{
    emptyBoxes();
    txtComm->setLocked(false);
    txtComm->setFocus();
    tag_ = QStringLiteral("new");
    loaded_.reset();
}

void FrmCommMst::CmdSave_Click()
{
    const CommodityEntry e = entry();
    // Edit mode needs both the "edit" tag and a loaded row; otherwise the entry is checked and
    // saved as new.
    const bool edit = tag_ == QLatin1String("edit") && loaded_;
    // The check gets the loaded row only in edit mode, and nothing otherwise.
    const auto loaded = edit ? std::optional<Commodity>(loaded_->commodity) : std::nullopt;
    if (showRefusal(MessageTitle, checkCommodity(e, loaded), [this](CommodityField f) { return fieldBox(f); })) {
        return;
    }
    const QSqlDatabase db = data::companyDb();
    // The edit right is demanded only in edit mode, after the field check and before any question.
    if (edit && !act(MessageTitle, [] { return commodityEditRight(globals().RightsArray); }).ok()) {
        return;
    }
    std::optional<SharedCode> told;
    // told is filled by codeSharingAccepted and later passed to the update or add, so the save
    // carries the shared code the user accepted.
    if (!codeSharingAccepted(e, edit, told)) {
        return;
    }
    if (MsgBox(edit ? QStringLiteral("Update Record") : QStringLiteral("Save Record"), MessageTitle,
               MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes) {
        txtComm->setFocus();
        return;
    }
    // Both calls get the rights array and told; the edit path also gets the loaded row.
    const Outcome o = act(MessageTitle, [&] {
        return edit ? updateCommodity(db, *loaded_, e, globals().RightsArray, told)
                    : addCommodity(db, e, globals().RightsArray, told);
    });
    // On success the boxes are emptied and the grid refilled. tag_, loaded_ and the name lock are
    // left as they were.
    if (o.ok()) {
        emptyBoxes();
        MsfData();
        txtComm->setFocus();
    } else if (o.kind == Outcome::Kind::ChangedByOther) {
        // A clash reloads the row as another user left it; other failures leave the entry in the
        // boxes.
        reloadLoaded();
    }
}

bool FrmCommMst::codeSharingAccepted(const CommodityEntry& e, bool edit, std::optional<SharedCode>& told)
{
    // In edit mode loaded_ is dereferenced here; the caller's edit flag already required it to be
    // set.
    const auto save = act(MessageTitle, [&] {
        return foreseeCommoditySave(data::companyDb(), e,
                                    edit ? std::optional<Commodity>(loaded_->commodity) : std::optional<Commodity>());
    });
    if (!save) {
        return false;
    }
    if (showRefusal(MessageTitle, save->refusal, [this](CommodityField f) { return fieldBox(f); })) {
        return false;
    }
    // told is filled before the question is asked. On a No the caller stops and does not use it.
    told = save->shared;
    // The question defaults to No, and declining puts the focus on the code box.
    if (told && MsgBox(sharedCodeQuestion(*told), MessageTitle, MsgIcon::Question, MsgButtons::YesNo, Answer::No) !=
                    Answer::Yes) {
        txtCode->setFocus();
        return false;
    }
    return true;
}

void FrmCommMst::reloadLoaded()
{
    MsfData();
    // The caller must have a loaded row. The grid is refilled first, whatever the row's fate.
    const qint64 id = loaded_->commodity.id;
    const auto fresh = act(MessageTitle, [&] { return loadCommodity(data::companyDb(), id); });
    // There are three cases. If act yields nothing, the boxes stay. If the row is found, it is
    // shown again. If the row is gone, the screen resets through CmdNew_Click.
    if (fresh && *fresh) {
        loaded_ = *fresh;
        showCommodity(loaded_->commodity);
    } else if (fresh) {
        CmdNew_Click(); // deleted meanwhile
    }
}

void FrmCommMst::CmdDel_Click()
{
    // The right is demanded before either question, in new mode as well as edit mode.
    if (!act(MessageTitle, [] { return commodityEditRight(globals().RightsArray); }).ok()) {
        return;
    }
    // Two questions are asked. The second is asked only after a Yes to the first, which defaults
    // to No; any other answer returns the focus to the name.
    if (MsgBox(QStringLiteral("Do You Wnat to Delete ?"), MessageTitle, MsgIcon::Question, MsgButtons::YesNo,
               Answer::No) != Answer::Yes ||
        MsgBox(QStringLiteral("Are You Sure ?"), MessageTitle, MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes) {
        txtComm->setFocus();
        return;
    }
    // The delete names the commodity by the typed text; the loaded row goes with it only in edit
    // mode.
    const QString name = txtComm->Text();
    std::optional<LoadedCommodity> loaded;
    if (tag_ == QLatin1String("edit")) {
        loaded = loaded_;
    }
    const Outcome o =
        act(MessageTitle, [&] { return deleteCommodity(data::companyDb(), name, loaded, globals().RightsArray); });
    // Any other outcome (success, or a clash with no loaded row) empties the boxes and puts the
    // screen back in new mode.
    if (o.kind == Outcome::Kind::Failed || o.kind == Outcome::Kind::Refused) {
        return; // the commodity stays shown
    }
    if (o.kind == Outcome::Kind::ChangedByOther && loaded_) {
        reloadLoaded();
        return;
    }
    MsfData();
    txtComm->setFocus();
    txtComm->setLocked(false);
    emptyBoxes();
    tag_ = QStringLiteral("new");
    loaded_.reset();
}

void FrmCommMst::CmdExit_Click()
{
    signin::closeScreen(this);
}

} // namespace mb::production
