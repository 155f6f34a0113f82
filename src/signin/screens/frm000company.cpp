/*
 * A company form for administrators, built from two static tables of Field entries. Each entry
 * ties a numbered Atext box to a CompanyRecord column through a member pointer. The same tables
 * are used to build the boxes, fill them from a record and read them back, so a row added to a
 * table takes part in all three. Picking a name in List1 loads that company and marks the save
 * button "EDIT"; NEW clears the form and marks it "addnew". Save checks companySaveRefusal, asks
 * for confirmation, then corrects or creates the company. Exit hides the screen instead of closing
 * it.
 */
#include "signin/screens/frm000company.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "signin/Administration.h"
#include "signin/Companies.h"
#include "signin/screens/AdminScreens.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mb::signin {

namespace {

// One field of the form: its control number, caption, whether only digits
// are typed, and which column of the record it holds (whose width, from
// the company's texts, is the box's typing limit).
struct Field {
    int number;
    const char* caption;
    bool digits;
    QString CompanyRecord::*column;
};

// Table order is the order of the rows on the form, not the order of the control numbers: 26
// follows 1, and 17 sits between 11 and 12.
const std::vector<Field>& leftFields()
{
    static const std::vector<Field> f = {
        {1, "Company Name :", false, &CompanyRecord::comnm},
        {26, "Company No. :", true, &CompanyRecord::comcd},
        {2, "Address :", false, &CompanyRecord::comadd1},
        {3, "", false, &CompanyRecord::comadd2},
        {4, "Phone :", false, &CompanyRecord::comadd3},
        {5, "City :", false, &CompanyRecord::comcity},
        {6, "Office Address :", false, &CompanyRecord::facadd1},
        {7, "", false, &CompanyRecord::facadd2},
        {8, "", false, &CompanyRecord::facadd3},
        {9, "City :", false, &CompanyRecord::faccity},
        {10, "ECC No.:", false, &CompanyRecord::eccno},
        {11, "REG.:", false, &CompanyRecord::regno},
        {17, "REG No.:", false, &CompanyRecord::regdt},
        {12, "CST No.:", false, &CompanyRecord::cstno},
        {13, "GST No.:", false, &CompanyRecord::gstno},
        {14, "Notification No...1:", false, &CompanyRecord::noti1},
        {15, "Noti....2 :", false, &CompanyRecord::noti2},
        {27, "GST TNo.:", false, &CompanyRecord::GstTNo},
    };
    return f;
}

const std::vector<Field>& rightFields()
{
    // "Job" (23) stays in this table, so it is loaded and saved even though the constructor hides
    // its box and caption.
    static const std::vector<Field> f = {
        {16, "Order by ", true, &CompanyRecord::tarrifno},
        {20, "Display :", false, &CompanyRecord::range},
        {18, "HSN CODE.:", false, &CompanyRecord::plano},
        {19, "E-Mail :", false, &CompanyRecord::Email},
        {21, "Division :", false, &CompanyRecord::div},
        {22, "Collectorate :", false, &CompanyRecord::collec},
        {25, "Open. PTube.:", true, &CompanyRecord::Path},
        {23, "Job", false, &CompanyRecord::job},
    };
    return f;
}

const QString Title = QStringLiteral("Company");

// "GST (%):" is a number, kept apart from the text columns.
constexpr int GstPerField = 28;
// "Ser.Tex No.:" is on the form, hidden, and never loaded or saved.
constexpr int HiddenServiceTaxField = 24;

} // namespace

frm000company::frm000company(const QString& dataFolder, QWidget* parent)
    : QWidget(parent)
    , dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("frm000company"));
    setWindowTitle(QStringLiteral("C o m p a n y .  .   ."));
    setProperty("FixedBorder", true);

    // Every field is a plain Atext (no list): the focus colour of the
    // program's text boxes.
    auto makeBox = [this](int number, int limit) {
        auto* box = new mb::Atext(this);
        // The name "Atext" plus the number lets focusRefused find the box that a refusal names.
        box->setObjectName(QStringLiteral("Atext%1").arg(number));
        box->setMaxLength(limit);
        // Boxes are stored by control number, which is how showCompany and CmdSave_Click reach
        // them through Field::number. Entries never made are skipped by the null test in
        // showCompany.
        Atext[number] = box;
        return box;
    };
    auto makeForm = [&](const std::vector<Field>& fields, QFormLayout* form) {
        for (const Field& f : fields) {
            // companyTextWidth gives the width of the field's column; for example, the Company No.
            // box accepts no more characters than comcd holds.
            mb::Atext* box = makeBox(f.number, companyTextWidth(f.column));
            if (f.digits) {
                installKeyFilter(box->textBox(), KeyFilterKind::Digits);
            }
            form->addRow(QString::fromLatin1(f.caption), box);
        }
    };
    auto* left = new QFormLayout;
    makeForm(leftFields(), left);
    // The GST rate box is built outside the tables because the record holds the rate as a number.
    // It takes decimal input, up to 50 characters.
    installKeyFilter(makeBox(GstPerField, 50)->textBox(), KeyFilterKind::Decimal, 2);
    left->addRow(QStringLiteral("GST (%):"), Atext[GstPerField]);

    List1 = new QListWidget(this);
    List1->setMaximumHeight(120); // the open company's one row
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Select Company :"), List1);
    makeForm(rightFields(), right);
    // This box has typing limit 0 and is hidden. Because it is in neither table, nothing reads or
    // writes it.
    makeBox(HiddenServiceTaxField, 0)->hide();
    // The label is looked up while Atext[23] is still in the form; hiding both the label and the
    // box removes the whole row from sight.
    right->labelForField(Atext[23])->hide();
    Atext[23]->hide();

    auto* period = new QGroupBox(QStringLiteral("Account Perioud "), this);
    DTPicker1 = new QDateEdit(QDate::currentDate(), period);
    DTPicker2 = new QDateEdit(QDate::currentDate(), period);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    // A fixed vertical policy keeps the period box at its own height instead of stretching with
    // the right column.
    period->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->addWidget(DTPicker1);
    periodRow->addWidget(new QLabel(QStringLiteral("From "), period));
    periodRow->addWidget(DTPicker2);
    right->addRow(period);

    CmdNew = new QPushButton(QStringLiteral("&N E W"), this);
    CmdSave = new QPushButton(QStringLiteral("&S A V E"), this);
    CmdExit = new QPushButton(QStringLiteral("E &X I T"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdNew);
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdExit);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connect(List1, &QListWidget::itemClicked, this, &frm000company::List1_Click);
    connect(CmdNew, &QPushButton::clicked, this, &frm000company::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frm000company::CmdSave_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frm000company::CmdExit_Click);
    keepEnterOff({CmdNew, CmdExit}, CmdSave);

    SetupForm(this);
    EnterToTab::install(this);
    // Enter after the registration line goes to the period, and after the
    // period on to "HSN CODE.:", whatever the order of the fields. The
    // pickers take Enter themselves: a Tab in a date box only walks its day,
    // month and year. The company name and the GST rate give Enter no
    // meaning.
    for (QObject* o : {static_cast<QObject*>(Atext[17]->textBox()), static_cast<QObject*>(DTPicker1),
                       static_cast<QObject*>(DTPicker2), static_cast<QObject*>(Atext[1]->textBox()),
                       static_cast<QObject*>(Atext[GstPerField]->textBox())}) {
        o->installEventFilter(this);
    }
    // The list is filled once here; after that, only CmdSave_Click refreshes it.
    loadList();
}

void frm000company::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        // Once its frame in the main window has its size.
        centred_ = true;
        CenterForm(this);
    }
    // This check runs on every show, so a screen that Exit kept hidden is tested again when it
    // reappears.
    closeUnlessAdministrator(this);
}

bool frm000company::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true ends the event here, so Enter in these two boxes moves nothing.
            if (watched == Atext[1]->textBox() || watched == Atext[GstPerField]->textBox()) {
                return true;
            }
            // The chain runs Atext[17] to DTPicker1 to DTPicker2 to Atext[18], and each step
            // consumes the key. Other keys and other widgets go to the base filter.
            if (watched == Atext[17]->textBox()) {
                DTPicker1->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (watched == DTPicker1) {
                DTPicker2->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (watched == DTPicker2) {
                Atext[18]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool frm000company::editMode() const
{
    // The mode is kept in the save button's "Tag": "EDIT" after a company is shown, "addnew" after
    // NEW. Any other value counts as adding.
    return CmdSave->property("Tag").toString() == QLatin1String("EDIT");
}

void frm000company::loadList()
{
    List1->clear();
    // When act fails, the list is left empty.
    if (const auto names = act(Title, [] { return companyNames(data::companyDb()); })) {
        List1->addItems(*names);
    }
}

void frm000company::List1_Click()
{
    // With no current item the name is empty, and it is passed to loadCompanyForEdit unchanged.
    const QString name = List1->currentItem() ? List1->currentItem()->text() : QString();
    auto found = act(Title, [&] { return loadCompanyForEdit(data::appDb(), data::companyDb(), name); });
    // The outer optional is empty when act failed, and the inner one when no company was found.
    // Either way the form keeps what it was showing.
    if (!found || !*found) {
        return;
    }
    // edit_ keeps the loaded company so a later save can pass it to correctCompany and can recover
    // its code after a clash.
    edit_ = std::move(**found);
    showCompany(edit_->record);
}

void frm000company::showCompany(const CompanyRecord& rec)
{
    CmdSave->setProperty("Tag", QStringLiteral("EDIT"));
    // The code is the key, so it is locked while editing; CmdNew_Click unlocks it.
    Atext[26]->setLocked(true);
    for (const auto* fields : {&leftFields(), &rightFields()}) {
        for (const Field& f : *fields) {
            Atext[f.number]->setText(rec.*(f.column));
        }
    }
    Atext[GstPerField]->setText(figureText(rec.GstPer));
    for (mb::Atext* box : Atext) {
        if (box) {
            box->setSelStart(0); // a long text shows its start
        }
    }
    // An invalid stored date leaves the picker at the date it already had.
    if (rec.per1.isValid()) {
        DTPicker1->setDate(rec.per1);
    }
    if (rec.per2.isValid()) {
        DTPicker2->setDate(rec.per2);
    }
}

void frm000company::CmdNew_Click()
{
    ClearTextControls(this);
    edit_.reset();
    CmdSave->setProperty("Tag", QStringLiteral("addnew"));
    Atext[26]->setLocked(false);
    Atext[1]->setFocus();
}

void frm000company::CmdSave_Click()
{
    const QString code = Atext[26]->Text();
    // An empty code ends the save silently, before any check or question.
    if (code.isEmpty()) {
        return;
    }
    const bool edit = editMode();
    CompanyRecord rec;
    for (const auto* fields : {&leftFields(), &rightFields()}) {
        for (const Field& f : *fields) {
            rec.*(f.column) = Atext[f.number]->Text();
        }
    }
    rec.GstPer = Val(Atext[GstPerField]->Text());
    rec.per1 = DTPicker1->date();
    rec.per2 = DTPicker2->date();
    rec = blankFilled(rec);
    rec.comcd = code; // the key as typed, never a blank
    // What the save would refuse is said before the question, its box
    // focused: the clerk is asked only what a Yes then saves.
    const Outcome refused = act(Title, [&] { return companySaveRefusal(data::appDb(), dataFolder_, rec, !edit); });
    // An Outcome tests false when refused, and the field it names, if any, gets the caret.
    if (!refused) {
        focusRefused(refused);
        return;
    }
    // Answering No skips the save but still falls through to reloading the list and clearing the
    // form.
    if (MsgBox(QStringLiteral("Want to Save Change ......?.?.?"), QStringLiteral("EDIT ENTRY SAVE...???"),
               MsgIcon::None, MsgButtons::YesNo) == Answer::Yes) {
        const Outcome saved = act(Title, [&] {
            if (edit) {
                // In edit mode with no loaded company, nothing is sent, and the refusal asks for a
                // choice from the list.
                return edit_ ? correctCompany(data::appDb(), data::companyDb(), globals().LoginUserId, *edit_, rec)
                             : Outcome::refused(QStringLiteral("Choose the company in the list first."));
            }
            return createCompany(data::appDb(), dataFolder_, globals().LoginUserId, rec);
        });
        if (saved.kind == Outcome::Kind::ChangedByOther) {
            // Another user saved it first: his record, loaded afresh.
            const QString changed = edit_->record.comcd;
            // The code was read before the list reload. The company is then fetched again by that
            // code so the form shows the other user's values, still in edit mode.
            loadList();
            auto found = act(Title, [&] { return loadCompanyForEditByCode(data::appDb(), data::companyDb(), changed); });
            if (found && *found) {
                edit_ = std::move(**found);
                showCompany(edit_->record);
            }
            return;
        }
        if (!saved) {
            focusRefused(saved);
            return;
        }
        MsgBox(edit ? QStringLiteral(" EDIT ENTRY SAVED...! ") : QStringLiteral(" NEW ENTRY SAVED...! "));
    }
    // After a save or a No, the list is refreshed, the screen recentred and the form cleared into
    // "addnew" mode.
    loadList();
    CenterForm(this);
    CmdNew_Click();
}

// This relies on the object names set in the constructor, such as "Atext12" or "DTPicker1". An
// empty or unmatched name falls back to the company code box, number 26.
void frm000company::focusRefused(const Outcome& refused)
{
    // The box the refusal names, else the code.
    QWidget* field = refused.field.isEmpty() ? nullptr : findChild<QWidget*>(refused.field);
    (field ? field : Atext[26])->setFocus();
}

void frm000company::CmdExit_Click()
{
    // Hidden, not closed: the menu entry shows it again as it was left.
    if (auto* sub = parentWidget()) {
        if (sub->inherits("QMdiSubWindow")) {
            sub->hide();
            return;
        }
    }
    // Outside a frame in the main window, the screen hides itself.
    hide();
}

} // namespace mb::signin
