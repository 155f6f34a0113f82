/*
 * Builds the sticker printing screen: five text lines, a numbering row (From, To, count), five
 * setting-slot radios and a settings frame that starts hidden. Picking a slot goes through
 * loadSlot() and showLayout() to fill the settings and text lines. Save Default reads them back
 * with layout() and stores them in the selected slot. Show combines layout() with the numbering
 * into a StickerRun, writes the sheet, stores its path in the globals and opens the report viewer.
 * The numbering check box, From, To and the count box are chained through updateCountBox(),
 * updateCount() and updateSize(), which keep the count, the rows and the sticker total in step.
 */
#include "labels/screens/Frm0010Sticker.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/ScreenProcedures.h"
#include "viewer/screens/ShowReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mb::labels {

namespace {

// Used as the window title, the heading, and the caption handed to act() for every load, save and
// write.
const QString Title = QStringLiteral("Sticker Printing");

// A digits-only box no wider than 70 pixels; a maxLength of 0 or less sets no typing limit.
QLineEdit* numberBox(QWidget* parent, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    installKeyFilter(e, KeyFilterKind::Digits);
    if (maxLength > 0) {
        setTypingLimit(e, maxLength);
    }
    e->setMaximumWidth(70);
    return e;
}

} // namespace

Frm0010Sticker::Frm0010Sticker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm0010Sticker"));
    setWindowTitle(Title);
    setProperty("FixedBorder", true);

    auto* heading = new QLabel(Title, this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);

    auto* textFrame = new QGroupBox(this);
    auto* textGrid = new QGridLayout(textFrame);
    // Five text lines in a grid, each labelled 1 to 5 in the first column.
    for (int i = 0; i < 5; ++i) {
        Atxt[i] = new Atext(textFrame);
        Atxt[i]->setObjectName(QStringLiteral("Atxt%1").arg(i));
        Atxt[i]->setMinimumWidth(320);
        // The control's own "no focus" reaches its text box through the
        // focus proxy; the text lines are typed in, so their boxes take it.
        Atxt[i]->textBox()->setFocusPolicy(Qt::StrongFocus);
        textGrid->addWidget(new QLabel(QString::number(i + 1), textFrame), i, 0);
        textGrid->addWidget(Atxt[i], i, 1);
    }

    auto* numbers = new QHBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("Nos From"), this);
    // From, To and the sticker count each take up to four digits.
    Text1 = numberBox(this, 4);
    Text2 = numberBox(this, 4);
    TxNos = numberBox(this, 4);
    // Shows the sticker total computed by updateSize(); it reads "0" until the count box first
    // changes.
    lb2 = new QLabel(QStringLiteral("0"), this);
    lb2->setMinimumWidth(40);
    numbers->addWidget(Check1);
    numbers->addWidget(Text1);
    numbers->addWidget(new QLabel(QStringLiteral("To"), this));
    numbers->addWidget(Text2);
    numbers->addSpacing(12);
    numbers->addWidget(new QLabel(QStringLiteral("No of Sticker"), this));
    numbers->addWidget(TxNos);
    numbers->addWidget(lb2);
    numbers->addStretch();

    // The slot radios share a parent frame, so Qt's auto-exclusivity makes them a single choice.
    SlotFrame = new QGroupBox(QStringLiteral("Setting"), this);
    auto* slotRow = new QHBoxLayout(SlotFrame);
    for (int i = 0; i < 5; ++i) {
        OPss[i] = new QRadioButton(QString::number(i + 1), SlotFrame);
        slotRow->addWidget(OPss[i]);
    }

    // Holds the layout measures and the field and pitch options; JeweledButton1 shows or hides it.
    Frame1 = new QGroupBox(QStringLiteral("Setting"), this);
    auto* frameLayout = new QHBoxLayout(Frame1);
    auto* measures = new QFormLayout;
    TxSp = numberBox(Frame1);
    TxCol = numberBox(Frame1);
    TxRow = numberBox(Frame1);
    TxBlank = numberBox(Frame1);
    TxMaxFLenth = numberBox(Frame1);
    measures->addRow(QStringLiteral("SPace Between Col"), TxSp);
    measures->addRow(QStringLiteral("Col"), TxCol);
    measures->addRow(QStringLiteral("Row"), TxRow);
    measures->addRow(QStringLiteral("Blank Line"), TxBlank);
    measures->addRow(QStringLiteral("Max Feild Lenth"), TxMaxFLenth);
    frameLayout->addLayout(measures);
    auto* options = new QVBoxLayout;
    FieldFrame = new QGroupBox(QStringLiteral("Max Feild"), Frame1);
    auto* fields = new QHBoxLayout(FieldFrame);
    for (int i = 0; i < 5; ++i) {
        OPF[i] = new QRadioButton(QString::number(i + 1), FieldFrame);
        fields->addWidget(OPF[i]);
    }
    options->addWidget(FieldFrame);
    // layout() reads only Op[1]: condensed when it is checked, normal otherwise.
    Op[0] = new QRadioButton(QStringLiteral("Normal    ( 96 Col )"), Frame1);
    Op[1] = new QRadioButton(QStringLiteral("Cond.     (136 Col )"), Frame1);
    QFont fixed = Op[0]->font();
    fixed.setFamily(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    for (QRadioButton* o : Op) {
        o->setFont(fixed); // the captions line up by their blanks
        options->addWidget(o);
    }
    // The pitch options share their frame with the field options' frame:
    // each set is a group of its own, or a click in one would clear the
    // other.
    auto* fieldGroup = new QButtonGroup(this);
    for (QRadioButton* o : OPF) {
        fieldGroup->addButton(o);
    }
    auto* pitchGroup = new QButtonGroup(this);
    for (QRadioButton* o : Op) {
        pitchGroup->addButton(o);
    }
    CmdSave = new QPushButton(QStringLiteral("Save Defult"), Frame1);
    options->addWidget(CmdSave);
    options->addStretch();
    frameLayout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    JeweledButton1 = new QPushButton(QStringLiteral("Setting "), this);
    JBshow = new QPushButton(QStringLiteral("S H O &W"), this);
    JBshow->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));
    buttons->addWidget(JeweledButton1);
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(textFrame);
    layout->addLayout(numbers);
    layout->addWidget(SlotFrame);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // The screen takes its layout's size, so hiding or showing Frame1 shrinks or grows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Frame1->hide();

    // These connections are made before OPss[0] is checked at the end, so that check already loads
    // slot 1.
    for (int i = 0; i < 5; ++i) {
        // toggled fires for the button going off as well as the one coming on; only the one coming
        // on loads, so each pick loads once.
        connect(OPss[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                loadSlot(i + 1);
            }
        });
        connect(OPF[i], &QRadioButton::toggled, this, &Frm0010Sticker::showFieldCount);
    }
    // The read-only state is updated first, then the count is recomputed from From and To.
    connect(Check1, &QCheckBox::toggled, this, [this] {
        updateCountBox();
        updateCount();
    });
    Check1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &Frm0010Sticker::updateCount);
    connect(Text2, &QLineEdit::textChanged, this, &Frm0010Sticker::updateCount);
    // updateCount() writes TxNos when numbering is on, so editing From or To reaches updateSize()
    // through this signal.
    connect(TxNos, &QLineEdit::textChanged, this, &Frm0010Sticker::updateSize);
    connect(CmdSave, &QPushButton::clicked, this, &Frm0010Sticker::CmdSave_Click);
    connect(JeweledButton1, &QPushButton::clicked, this, &Frm0010Sticker::JeweledButton1_Click);
    connect(JBshow, &QPushButton::clicked, this, &Frm0010Sticker::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm0010Sticker::CmdExit_Click);

    SetupForm(this);
    EnterToTab::install(this);
    // Fires toggled, which loads slot 1 into the fields before the screen is shown.
    OPss[0]->setChecked(true);
    // Giving the screen focus puts it on the first text line.
    setFocusProxy(Atxt[0]);
}

// Returns the first checked slot radio, or 1 when none is checked.
int Frm0010Sticker::selectedSlot() const
{
    for (int i = 0; i < 5; ++i) {
        if (OPss[i]->isChecked()) {
            return i + 1;
        }
    }
    return 1;
}

// The measures are taken as typed text. The field count is the checked OPF button, or 1 when none
// is checked.
StickerLayout Frm0010Sticker::layout() const
{
    StickerLayout l;
    l.space = TxSp->text();
    l.columns = TxCol->text();
    l.rows = TxRow->text();
    l.blankLines = TxBlank->text();
    l.cellWidth = TxMaxFLenth->text();
    l.pitch = Op[1]->isChecked() ? StickerPitch::Condensed : StickerPitch::Normal;
    l.fieldCount = 1;
    for (int i = 0; i < 5; ++i) {
        if (OPF[i]->isChecked()) {
            l.fieldCount = i + 1;
        }
        l.texts[i] = Atxt[i]->Text();
    }
    return l;
}

// When act() yields no layout, the fields keep their current values.
void Frm0010Sticker::loadSlot(int slot)
{
    const auto l = act(Title, [slot] { return loadStickerSlot(slot); });
    if (l) {
        showLayout(*l);
    }
}

// The field count is clamped to 1..5, so 0 selects OPF[0] and 7 selects OPF[4]. Checking that
// button fires showFieldCount().
void Frm0010Sticker::showLayout(const StickerLayout& l)
{
    TxSp->setText(l.space);
    TxCol->setText(l.columns);
    TxRow->setText(l.rows);
    TxBlank->setText(l.blankLines);
    TxMaxFLenth->setText(l.cellWidth);
    Op[l.pitch == StickerPitch::Condensed ? 1 : 0]->setChecked(true);
    OPF[std::clamp(l.fieldCount, 1, 5) - 1]->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        Atxt[i]->setText(l.texts[i]);
    }
}

// While numbering is on, the count comes from From and To, so it cannot be typed.
void Frm0010Sticker::updateCountBox()
{
    TxNos->setReadOnly(Check1->isChecked());
}

// Without numbering, TxNos keeps what the user typed.
void Frm0010Sticker::updateCount()
{
    if (Check1->isChecked()) {
        TxNos->setText(numberedStickerCount(Text1->text(), Text2->text()));
    }
}

// Overwrites the Row box with the computed row count. For example, if stickerSize gives 4 rows and
// 12 stickers, Row shows 4 and lb2 shows 12.
void Frm0010Sticker::updateSize()
{
    const StickerSize size = stickerSize(Check1->isChecked(), TxNos->text(), TxCol->text());
    TxRow->setText(QString::number(size.rows));
    lb2->setText(QString::number(size.stickers));
}

// Connected to every OPF button's toggled signal, so both the button going off and the one coming
// on re-run this; only the checked button ends up bold.
void Frm0010Sticker::showFieldCount()
{
    for (QRadioButton* o : OPF) {
        QFont f = o->font();
        f.setBold(o->isChecked());
        o->setFont(f);
    }
}

// Saves the fields as they stand, even while Frame1 is hidden.
void Frm0010Sticker::CmdSave_Click()
{
    const int slot = selectedSlot();
    const StickerLayout l = layout();
    act(Title, [&] { saveStickerSlot(slot, l); });
}

void Frm0010Sticker::JeweledButton1_Click()
{
    Frame1->setVisible(!Frame1->isVisible());
    // The screen's frame in the main window follows its new size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->adjustSize();
    }
}

// writeStickerSheet fills path through the reference. The report file is set and the viewer opened
// only when act() reports success.
void Frm0010Sticker::JBshow_Click()
{
    StickerRun run;
    run.layout = layout();
    run.numbered = Check1->isChecked();
    run.from = Text1->text();
    run.to = Text2->text();
    QString path;
    if (act(Title, [&] { return writeStickerSheet(run, path); })) {
        globals().ReportFile = path;
        viewer::ShowReport(0);
    }
}

void Frm0010Sticker::CmdExit_Click()
{
    // The screen's frame in the main window goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

// centred_ makes centring and the first-line focus happen on the first show only, not each time
// the screen is shown again.
void Frm0010Sticker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        CenterForm(this);
        Atxt[0]->setFocus();
    }
}

// Only Check1's focus-out is acted on, and every event is passed on to the base class, so none is
// consumed.
bool Frm0010Sticker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Check1 && event->type() == QEvent::FocusOut) {
        updateCountBox();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mb::labels
