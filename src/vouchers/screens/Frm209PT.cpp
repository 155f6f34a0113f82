/*
 * Runs the plastic tube account screen: an entry area and a search box share one window through a
 * stacked widget, and only one is shown at a time. In the entry grid, Enter walks each row from
 * party to tubes to slip. The party name is looked up on every leave of its editor through
 * leaves_. Passing the slip saves the row once and opens a new row. The search box loads the
 * matching entries into rows_ and mirrors them in MSFSer. With Check1 ticked, a click there opens
 * an editor to correct the name, date, tubes or slip of a listed entry, and Del deletes the
 * current entry.
 */
#include "vouchers/screens/Frm209PT.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "masters/accounts/MasterRules.h"
#include "vouchers/VoucherLedgers.h"
#include "vouchers/screens/VoucherScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::vouchers {

namespace {

// The order matters because cellEnter advances one column at a time and stops before CodeCol.
// Enter in TubeCol (2) opens SlipCol (3). Enter in SlipCol gives 4, which equals CodeCol, so a new
// row is opened instead.
enum EntryColumn { BalanceCol, PartyCol, TubeCol, SlipCol, CodeCol };
// showListedRow fills every column except SrCol. EntryCol is hidden but still holds each entry's
// number.
enum SearchColumn { SrCol, DateCol, TypeCol, NameCol, TubesCol, SlipNoCol, EntryCol, HeadCol };

// The entry number a saved row of the entry grid keeps with its party cell.
constexpr int SavedEntryRole = Qt::UserRole + 1;

QSqlDatabase db()
{
    return data::companyDb();
}

// Pads a heading with trailing spaces up to width and never cuts a longer one. For example, "Sr."
// padded to 19 gains 16 spaces.
QString padded(const QString& heading, int width)
{
    return heading.leftJustified(width, QLatin1Char(' '));
}

// Puts an editor over a cell of a grid with the cell's text, selected.
void placeEditor(QTableWidget* grid, QWidget* editor, QLineEdit* box, int row, int column)
{
    // The current cell is set first, because textEdited and cellEnter use the grid's current row
    // and column to know which cell the editor covers.
    grid->setCurrentCell(row, column);
    // The editor is a child of the grid's viewport, so the cell's visual rectangle is already in
    // its coordinates.
    editor->setGeometry(grid->visualRect(grid->model()->index(row, column)));
    box->setText(cellText(grid, row, column));
    editor->show();
    editor->raise();
    focusAndSelect(box);
}

bool yes(const QString& question, MsgIcon icon = MsgIcon::Question, Answer defaultButton = Answer::No)
{
    // Only an explicit Yes counts. Unless the caller says otherwise, No is the default button.
    return MsgBox(question, {}, icon, MsgButtons::YesNo, defaultButton) == Answer::Yes;
}

} // namespace

Frm209PT::Frm209PT(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm209PT"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Combo1 = new QComboBox(this);
    Combo1->addItems(tubeTypes());
    // With index -1 no type is chosen, and CmdSaveCredit_Click does nothing until the type is
    // OnPaperType.
    Combo1->setCurrentIndex(-1);
    DT1 = new QDateEdit(this);
    DT1->setCalendarPopup(true);
    MSF = voucherGrid({padded(QStringLiteral("Sr."), 19), padded(QStringLiteral("Party"), 76),
                       padded(QStringLiteral("Pla.Tube"), 11), padded(QStringLiteral("Slip No/ Challan No"), 23),
                       QStringLiteral(" ")},
                      this);
    MSF->setMinimumHeight(220);
    fitGridWidth(MSF);
    // Both floating editors live in MSF's viewport so that placeEditor can lay them exactly over a
    // cell. Each stays hidden until then.
    AtDisc = new Atext(MSF->viewport());
    AtDisc->setObjectName(QStringLiteral("AtDisc"));
    AtDisc->setMaxLength(accounts::LedgerNameWidth);
    AtDisc->hide();
    txtin = new QLineEdit(MSF->viewport());
    setTypingLimit(txtin, 9);
    txtin->hide();
    TxCrDr = new QLineEdit(this);
    TxCrDr->setReadOnly(true);
    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setMaximumHeight(90);
    aTsUM = new QLineEdit(this);
    aTsUM->setReadOnly(true);
    aTsUM->setAlignment(Qt::AlignRight);
    CmdNewCredit = new QPushButton(QStringLiteral("&N E W"), this);
    CmdSaveCredit = new QPushButton(QStringLiteral("&S A V E"), this);
    CmdSearch = new QPushButton(QStringLiteral("SEA&RCH"), this);
    CmdExit = new QPushButton(QStringLiteral("E &X I T"), this);

    framSrcBx = new QGroupBox(QStringLiteral("Search Box"), this);
    Combo2 = new QComboBox(framSrcBx);
    Combo2->addItems(tubeTypes());
    Combo2->setCurrentIndex(-1);
    chParty = new QCheckBox(QStringLiteral("Party : "), framSrcBx);
    atxtSrcParty = new Atext(framSrcBx);
    atxtSrcParty->setObjectName(QStringLiteral("atxtSrcParty"));
    atxtSrcParty->setMinimumWidth(240);
    chDt = new QCheckBox(QStringLiteral("Date Wise:"), framSrcBx);
    // periodFrame sets Dt3 and Dt4 through the pointers it is given, and these two dates bound the
    // date-wise search.
    framDate = periodFrame(framSrcBx, &Dt3, &Dt4);
    Check1 = new QCheckBox(QStringLiteral("ChEdit"), framSrcBx);
    cmdSrchOk = new QPushButton(QStringLiteral("OK"), framSrcBx);
    cmdSrcClose = new QPushButton(QStringLiteral("Close"), framSrcBx);
    MSFSer = voucherGrid({padded(QStringLiteral("Sr no"), 7), padded(QStringLiteral("Date"), 26),
                          padded(QStringLiteral("Type"), 27), padded(QStringLiteral("Party Name"), 50),
                          padded(QStringLiteral("Tube"), 13), padded(QStringLiteral("Slip No"), 16), QString(),
                          QStringLiteral(" ")},
                         framSrcBx);
    MSFSer->setColumnHidden(EntryCol, true);
    fitGridWidth(MSFSer);
    AtLednm = new Atext(MSFSer->viewport());
    AtLednm->setObjectName(QStringLiteral("AtLednm"));
    AtLednm->setMaxLength(accounts::LedgerNameWidth);
    AtLednm->hide();
    TxtinS = new QLineEdit(MSFSer->viewport());
    setTypingLimit(TxtinS, 20);
    typePastedText(TxtinS);
    TxtinS->hide();

    auto* searchLayout = new QGridLayout(framSrcBx);
    searchLayout->addWidget(new QLabel(QStringLiteral("Type"), framSrcBx), 0, 0);
    searchLayout->addWidget(Combo2, 0, 1);
    searchLayout->addWidget(chParty, 1, 0);
    searchLayout->addWidget(atxtSrcParty, 1, 1, 1, 2);
    searchLayout->addWidget(chDt, 2, 0);
    searchLayout->addWidget(framDate, 2, 1, 1, 2);
    searchLayout->addWidget(Check1, 0, 2);
    searchLayout->addWidget(cmdSrchOk, 0, 3);
    searchLayout->addWidget(cmdSrcClose, 1, 3);
    searchLayout->addWidget(MSFSer, 3, 0, 1, 4);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Type"), this));
    head->addWidget(Combo1);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("Date"), this));
    head->addWidget(DT1);
    head->addStretch();
    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Balance"), this), 0, 0);
    info->addWidget(TxCrDr, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Total"), this), 0, 2);
    info->addWidget(aTsUM, 0, 3);
    info->addWidget(Text1, 1, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdNewCredit, CmdSaveCredit, CmdSearch, CmdExit}) {
        buttons->addWidget(b);
    }
    // The search box is shown over the whole entry area.
    auto* entry = new QWidget(this);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addLayout(head);
    entryLayout->addWidget(MSF, 1);
    entryLayout->addLayout(info);
    entryLayout->addLayout(buttons);
    // Index 0 is the entry area and index 1 is the search box. searching() and the Close button
    // both depend on this order.
    areas_ = new QStackedWidget(this);
    areas_->addWidget(entry);
    areas_->addWidget(framSrcBx);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(areas_);
    resize(860, 560);

    // The name lists are supplied as functions that query the company database, not as fixed
    // lists.
    AtDisc->setListRows([] { return accountNames(db()); });
    atxtSrcParty->setListRows([] { return accountNames(db()); });
    AtLednm->setListRows([] { return accountNames(db()); });
    // The text goes to partyRow_ rather than the current row, because a click may already have
    // moved the current cell away from the row being typed.
    connect(AtDisc, &Atext::Change, this, [this] { setCellText(MSF, partyRow_, PartyCol, AtDisc->Text()); });
    leaves_ = new LeaveActions(this);
    // fillParty runs whenever the party editor is left. If it returns false, the name is refused.
    leaves_->add(AtDisc, [this] { return fillParty(); });
    connect(AtDisc, &Atext::KeyPress, this, [this](int& key) {
        // The key is set to Refused so Atext does not act on Enter itself. partyEnter then runs
        // the same look-up explicitly.
        if (key == keys::Enter) {
            key = keys::Refused;
            partyEnter();
        }
    });
    connect(AtLednm, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            key = keys::Refused;
            correctParty();
        }
    });
    connect(txtin, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Each keystroke is written straight into the cell under the editor, and editing the tube
        // column also refreshes the running total.
        setCellText(MSF, MSF->currentRow(), MSF->currentColumn(), t);
        if (MSF->currentColumn() == TubeCol) {
            showTubeTotal();
        }
    });
    connect(chDt, &QCheckBox::toggled, framDate, &QWidget::setEnabled);
    connect(chParty, &QCheckBox::toggled, atxtSrcParty, &QWidget::setEnabled);
    connect(MSF, &QTableWidget::cellClicked, this, &Frm209PT::entryCellClicked);
    connect(MSFSer, &QTableWidget::cellClicked, this, &Frm209PT::searchCellClicked);
    connect(CmdNewCredit, &QPushButton::clicked, this, &Frm209PT::CmdNewCredit_Click);
    connect(CmdSaveCredit, &QPushButton::clicked, this, &Frm209PT::CmdSaveCredit_Click);
    connect(CmdSearch, &QPushButton::clicked, this, [this] { areas_->setCurrentWidget(framSrcBx); });
    connect(cmdSrcClose, &QPushButton::clicked, this, [this] { areas_->setCurrentIndex(0); });
    connect(cmdSrchOk, &QPushButton::clicked, this, &Frm209PT::cmdSrchOk_Click);
    connect(CmdExit, &QPushButton::clicked, this, &QWidget::close);
    keepEnterOff({CmdNewCredit, CmdExit}, CmdSaveCredit);
    // Key presses of these five widgets go through eventFilter, which routes Enter, Del and typing
    // to the screen's own steps.
    for (QObject* o : {static_cast<QObject*>(DT1), static_cast<QObject*>(txtin), static_cast<QObject*>(TxtinS),
                       static_cast<QObject*>(MSF), static_cast<QObject*>(MSFSer)}) {
        o->installEventFilter(this);
    }

    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
    DT1->setDate(QDate::currentDate());
    Dt3->setDate(QDate::currentDate());
    Dt4->setDate(QDate::currentDate());
    // The date range stays disabled until chDt is ticked, through the toggled connection above.
    framDate->setEnabled(false);
    resetGrid(MSF);
    resetGrid(MSFSer);
    Combo1->setFocus();
}

bool Frm209PT::searching() const
{
    return areas_->currentWidget() == framSrcBx;
}

void Frm209PT::placeEntryEditor(int column)
{
    // With no current row, the editor opens on row 0.
    const int row = MSF->currentRow() < 0 ? 0 : MSF->currentRow();
    if (column == PartyCol) {
        showPartyEditor(row);
        // Marks the name just placed as the screen's own, so leaves_ holds no typed name pending
        // for it.
        leaves_->filledByScreen(AtDisc);
    } else {
        AtDisc->hide();
        placeEditor(MSF, txtin, txtin, row, column);
    }
}

void Frm209PT::showPartyEditor(int row)
{
    txtin->hide();
    // partyRow_ is set before the text is placed, so the Change signal fired by setting it writes
    // into this row.
    partyRow_ = row;
    placeEditor(MSF, AtDisc, AtDisc->textBox(), row, PartyCol);
}

// The party named in the party editor fills its row's code, balance and the
// party's address; an unknown name is refused and the editor kept on its
// row, however the name was left.
bool Frm209PT::fillParty()
{
    TubeParty party;
    // If the name is unknown the look-up fails. If the editor was already hidden by a click, it is
    // shown again on its row so the refusal stays visible.
    if (!act({}, [&] { return lookUpTubeParty(db(), AtDisc->Text(), &party); })) {
        if (!AtDisc->isVisible()) {
            showPartyEditor(partyRow_);
        }
        return false;
    }
    // A known party fills its row's code and balance, the address box, and the balance box. The
    // code is what the save later turns into a voucher number.
    setCellText(MSF, partyRow_, CodeCol, QString::number(party.code));
    Text1->setPlainText(party.address);
    const QString balance = tubeBalanceText(party.balance);
    setCellText(MSF, partyRow_, BalanceCol, balance);
    TxCrDr->setText(balance);
    return true;
}

void Frm209PT::partyEnter()
{
    // enter runs the same leave action, fillParty. Only when it succeeds does the cursor move on
    // to the tube count.
    if (!leaves_->enter(AtDisc)) {
        return;
    }
    AtDisc->hide();
    placeEntryEditor(TubeCol);
}

void Frm209PT::showTubeTotal()
{
    // The total sums the tube column of every row, including the row still being typed.
    double total = 0;
    for (int r = 0; r < MSF->rowCount(); ++r) {
        total += Val(cellText(MSF, r, TubeCol));
    }
    aTsUM->setText(CStr(total));
}

void Frm209PT::cellEnter()
{
    // Enter on an empty tubes or slip cell does nothing, and the editor stays where it is.
    if (txtin->text().isEmpty()) {
        return;
    }
    const int row = MSF->currentRow();
    int column = MSF->currentColumn();
    if (column == SlipCol) {
        // The save takes the code a retyped party fills.
        if (!leaves_->commitPending()) {
            return;
        }
        QTableWidgetItem* party = MSF->item(row, PartyCol);
        // A saved row keeps its entry number on its party cell under SavedEntryRole. Passing its
        // slip again skips the question and the save.
        const bool saved = party && party->data(SavedEntryRole).isValid();
        // A row that was saved once is not saved again when passed over.
        if (!saved && yes(QStringLiteral(" R U Want To Save The Recors "), MsgIcon::Question, Answer::Yes)) {
            const TubeEntry e{Combo1->currentText(), DT1->date(), voucherNumberOf(cellText(MSF, row, CodeCol)),
                              cellText(MSF, row, TubeCol), cellText(MSF, row, SlipCol)};
            qint32 entryNo = 0;
            // If the save fails, the slip editor is reopened on the same row, so the clerk can
            // retry or correct the slip.
            if (!act({}, [&] { return saveTubeEntry(db(), e, globals().RightsArray, &entryNo); })) {
                placeEntryEditor(SlipCol);
                return;
            }
            // A row whose party cell has no item yet gets an empty one, so the entry number has
            // somewhere to be kept.
            if (!party) {
                setCellText(MSF, row, PartyCol, {});
                party = MSF->item(row, PartyCol);
            }
            party->setData(SavedEntryRole, entryNo);
        }
    }
    // When the previous row has tubes, the slip is proposed as the previous slip plus one, for
    // example 1204 becomes 1205. The slip editor opened just after shows this text, because
    // placeEditor copies the cell.
    if (column == TubeCol && Val(cellText(MSF, row - 1, TubeCol)) > 0) {
        // The slip after the previous row's.
        setCellText(MSF, row, SlipCol, CStr(Val(cellText(MSF, row - 1, SlipCol)) + 1));
    }
    ++column;
    // CodeCol never gets an editor, because it is only filled by the party look-up.
    if (column < CodeCol) {
        MSF->setCurrentCell(row, column);
        placeEntryEditor(column);
        return;
    }
    newEntryRow();
}

void Frm209PT::newEntryRow()
{
    MSF->setRowCount(MSF->rowCount() + 1);
    // The new row is made current before the party editor is placed, because placeEntryEditor
    // reads the current row.
    MSF->setCurrentCell(MSF->rowCount() - 1, PartyCol);
    txtin->hide();
    placeEntryEditor(PartyCol);
}

void Frm209PT::entryCellClicked(int row, int column)
{
    // A party typed over is taken for its own row before the editor moves;
    // refused, the editor stays there.
    if (!leaves_->commitPending()) {
        MSF->setCurrentCell(partyRow_, PartyCol);
        return;
    }
    AtDisc->hide();
    txtin->hide();
    MSF->setCurrentCell(row, column);
    // Only slip and party cells open an editor on a click. A tube cell is only selected, and
    // typing into it is sent to the slip editor by eventFilter.
    if (column == SlipCol || column == PartyCol) {
        placeEntryEditor(column);
    }
}

void Frm209PT::CmdNewCredit_Click()
{
    AtDisc->hide();
    txtin->hide();
    resetGrid(MSF);
    // Called without an editor, so no typed name stays pending once the grid is reset.
    leaves_->filledByScreen(); // a name typed over is dropped with its grid
}

void Frm209PT::CmdSaveCredit_Click()
{
    // The save is possible only for the OnPaperType type, and only after any pending party name
    // has been looked up successfully.
    if (Combo1->currentText() != OnPaperType || !leaves_->commitPending()) {
        return;
    }
    // Saving works as if Enter were pressed in the current row's slip cell. If that slip is empty,
    // cellEnter returns at once and nothing is saved.
    placeEntryEditor(SlipCol);
    cellEnter();
}

void Frm209PT::cmdSrchOk_Click()
{
    TubeSearch s;
    s.type = Combo2->currentText();
    s.party = atxtSrcParty->Text();
    s.byDate = chDt->isChecked();
    s.from = Dt3->date();
    s.to = Dt4->date();
    QList<TubeListRow> found;
    // If the search fails, the grid and rows_ keep their previous contents.
    if (!act({}, [&] { return searchTubes(db(), s, &found); })) {
        return;
    }
    AtLednm->hide();
    TxtinS->hide();
    rows_ = found;
    // The grid is sized to the results before the rows are filled, so grid row r always shows
    // rows_[r].
    resetGrid(MSFSer, int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        showListedRow(r);
    }
}

void Frm209PT::showListedRow(int r)
{
    const TubeListRow& t = rows_.at(r);
    setCellText(MSFSer, r, DateCol, dateText(t.date));
    setCellText(MSFSer, r, TypeCol, t.type);
    setCellText(MSFSer, r, NameCol, t.party);
    setCellText(MSFSer, r, TubesCol, QString::number(t.tubes));
    setCellText(MSFSer, r, SlipNoCol, QString::number(t.slip));
    setCellText(MSFSer, r, EntryCol, QString::number(t.entryNo));
    // A head value of zero or less is shown as an empty cell.
    setCellText(MSFSer, r, HeadCol, t.head > 0 ? QString::number(t.head) : QString());
}

void Frm209PT::searchCellClicked(int row, int column)
{
    // Corrections are possible only while Check1 is ticked. The type column is never edited, and
    // clicks below the listed rows are ignored.
    if (!Check1->isChecked() || row >= rows_.size() || column == TypeCol) {
        return;
    }
    // The name column gets the ledger editor, while date, tubes and slip get the plain editor. Sr,
    // the hidden entry column and the head column open nothing.
    if (column == NameCol) {
        TxtinS->hide();
        placeEditor(MSFSer, AtLednm, AtLednm->textBox(), row, column);
    } else if (column == DateCol || column == TubesCol || column == SlipNoCol) {
        AtLednm->hide();
        placeEditor(MSFSer, TxtinS, TxtinS, row, column);
    }
}

void Frm209PT::correctParty()
{
    const int row = MSFSer->currentRow();
    if (row < 0 || row >= rows_.size() || !yes(QStringLiteral(" R U Sure U Want Change This Party ..???"))) {
        return;
    }
    // Only a successful change redraws the row from rows_ and confirms the update.
    if (act({}, [&] { return changeTubeParty(db(), rows_[row], AtLednm->Text(), globals().RightsArray); })) {
        showListedRow(row);
        MsgBox(QStringLiteral("Record Updated "), {}, MsgIcon::Information);
    }
}

void Frm209PT::correctCell()
{
    const int row = MSFSer->currentRow();
    const int column = MSFSer->currentColumn();
    if (row < 0 || row >= rows_.size()) {
        return;
    }
    const QString text = TxtinS->text();
    TubeListRow& listed = rows_[row];
    const QVector<RightEntry>& rights = globals().RightsArray;
    Outcome done;
    if (column == DateCol) {
        // An unreadable date is refused before the question is asked, so no change is attempted
        // for it.
        if (!dateFromText(text).isValid()) {
            MsgBox(QStringLiteral(" invalid  date .."), {}, MsgIcon::Critical);
            return;
        }
        if (!yes(QStringLiteral(" R U Sure Want Change The Date ???"))) {
            return;
        }
        done = act({}, [&] { return changeTubeDate(db(), listed, text, rights); });
    } else if (column == TubesCol || column == SlipNoCol) {
        if (!yes(QStringLiteral(" R U Sure Want Change The Value ???"))) {
            return;
        }
        done = act({}, [&] {
            // One confirmation covers both columns, and the column decides which change is made.
            return column == TubesCol ? changeTubeCount(db(), listed, text, rights)
                                      : changeTubeSlip(db(), listed, text, rights);
        });
    } else {
        return;
    }
    if (done) {
        showListedRow(row);
    }
}

void Frm209PT::deleteListed()
{
    const int row = MSFSer->currentRow();
    if (row < 0 || row >= rows_.size()) {
        return; // no entry in that row
    }
    if (!yes(QStringLiteral(" R U Sure Want to Delete this Entry "), MsgIcon::Critical)) {
        return;
    }
    // A row of TubeHeadType asks for a second confirmation, because deleting it removes more than
    // one entry.
    if (rows_.at(row).type.compare(TubeHeadType, Qt::CaseInsensitive) == 0 &&
        !yes(QStringLiteral("This Prossess Will Delete More Then one entry R U Sure Want To Delete Multipal Entry ??? "),
             MsgIcon::Critical)) {
        return;
    }
    act({}, [&] { return deleteTubeEntry(db(), rows_.at(row), globals().RightsArray); });
    // The search runs again whatever the deletion's outcome, so the list is rebuilt from the
    // database.
    cmdSrchOk_Click();
}

bool Frm209PT::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled here, and every other event takes the normal path.
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the date opens the party editor on the current row, or on row 0 if none is current.
    if (watched == DT1 && enter) {
        placeEntryEditor(PartyCol);
        return true;
    }
    if (watched == txtin && enter) {
        cellEnter();
        return true;
    }
    if (watched == TxtinS) {
        if (enter) {
            correctCell();
            return true;
        }
        // Characters only: Tab and Shift+Tab are no characters and leave.
        if (MSFSer->currentColumn() == TubesCol && keyAsciiOf(key) >= 0) {
            return isRefusedKey(DigitKeyFilter(keyAsciiOf(key)));
        }
    }
    if (watched == MSFSer && key->key() == Qt::Key_Delete) {
        deleteListed();
        return true;
    }
    // A character typed on a tube cell opens the slip editor of that row. The keystroke is
    // consumed and does not reach the slip.
    if (watched == MSF && MSF->currentColumn() == TubeCol && !key->text().isEmpty()) {
        MSF->setCurrentCell(MSF->currentRow(), SlipCol);
        placeEntryEditor(SlipCol);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mb::vouchers
