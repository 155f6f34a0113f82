/*
 * Shows a report file one page at a time in a read-only text box, styled by the report's control
 * strings in the colours of the viewer's settings, and lets the user page, edit, import, zoom,
 * print and mail it. The constructor builds every widget and three hidden panels (print, colour,
 * mail), then loadReport reads the settings, printers and report bytes into ReportPages. showPage
 * hands a page's bytes to setDisplayBytes, which puts them into the box in parts as the user nears
 * the end, and FormatPage styles what is in. From printOk, printing goes one of three ways: a raw
 * Dos-mode job, styled pages laid out on a QPrinter, or the box as it stands through the print
 * dialog. Mail uploads the attachment in FrmInet and then asks the mail relay to send it.
 */
#include "viewer/screens/FrmReport.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/ReportFile.h"
#include "common/screens/Action.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenBusy.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "common/DesktopPrograms.h"
#include "viewer/Mail.h"
#include "viewer/MailChoices.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ReportHtml.h"
#include "viewer/ReportText.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/FrmInet.h"
#include "viewer/screens/PrintFile.h"
#include "viewer/screens/PrintTarget.h"
#include "viewer/screens/ShowReport.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <functional>

namespace mb::viewer {

namespace {

// The viewer's own colour (&HD7BEFE): the window and the disabled range boxes.
const QColor ViewerColour(254, 190, 215);
// The background of the page range boxes while they are enabled.
const QColor White(255, 255, 255);

// Point sizes of the page display: as designed, zoomed, and back from a zoom;
// and of the hidden box that styled printing lays a page out in.
constexpr double DisplayPointSize = 11.25;
constexpr double ZoomedPointSize = 15.0;
constexpr double UnzoomedPointSize = 12.0;
constexpr double PrintPointSize = 9.75;

// Timer1 calls updateCaretCaption at this interval; the caption is rewritten only after a click or
// key in the page display has marked it stale.
constexpr int CaretIntervalMs = 300;
// Pixels the calculator picture moves right and down while the mouse is on it.
constexpr int CalculatorHoverShift = 1;
// Reports of fewer pages than this have no "GOTO" box.
constexpr int GotoMinimumPages = 6;
// The page display takes a long text this many lines (or characters) at a
// time, the next part when fewer lines than DisplayLinesAhead are left
// below what the user sees: a text box holding millions of lines would take
// minutes and gigabytes to fill.
constexpr int DisplayStepLines = 5000;
constexpr qsizetype DisplayStepCharacters = 1'000'000;
constexpr int DisplayLinesAhead = 1000;

const QString ViewerTitle = QStringLiteral("Report View ");
const QString MailTitle = QStringLiteral("Email - ");
const QString PrintQuestion = QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ...");
const QString PrintQuestionTitle = QStringLiteral("Printing.... ");

// Splits a stored colour number into its red, green and blue parts; numberOf below is its inverse
// and gives the number that is saved.
QColor colourOf(quint32 n)
{
    return QColor(RgbR(n), RgbG(n), RgbB(n));
}

quint32 numberOf(const QColor& c)
{
    return colourNumber(c.red(), c.green(), c.blue());
}

// The TypeWriter hint and fixed pitch make Qt fall back to some monospaced font when Courier New
// is absent, so report columns still line up.
QFont courier(double points)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    return f;
}

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// Base is the role a line edit or text edit paints its background with.
void setBase(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// WindowText is the role a label draws its text with.
void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// The caret at the start with the first character selected, as styling
// leaves a text box.
void selectFirstCharacter(QTextEdit* edit)
{
    // NextCharacter with KeepAnchor selects the first character; in an empty document the cursor
    // stays at 0 with no selection.
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}

// Each panel is a hidden child of the viewer that floats over the page display; showFrame shows it
// and placeFrames centres it.
QFrame* panel(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

// VB-like activation: a viewer "activates" when the focus comes to it from
// another window of the program that is not a dialog (a message box or the
// upload screen coming and going does not count, nor does another program).
void watchActivations()
{
    // The focus signal is application-wide, so one connection serves every open viewer.
    static bool connected = false;
    if (connected) {
        return;
    }
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        // No window change happened when the focus moved inside one window, or came from or went
        // to no widget of this program.
        if (old == nullptr || now == nullptr || old->window() == now->window()) {
            return;
        }
        // Focus returning from a closing message box or the upload screen is not an activation.
        if (qobject_cast<QDialog*>(old->window()) != nullptr) {
            return;
        }
        // Only a viewer window that receives the focus is told.
        if (auto* viewer = qobject_cast<FrmReport*>(now->window())) {
            viewer->activated();
        }
    });
}

} // namespace

// A function-local static pointer; QPointer turns null once the viewer it holds is deleted, which
// closing does through WA_DeleteOnClose.
QPointer<FrmReport>& FrmReport::shared()
{
    static QPointer<FrmReport> s;
    return s;
}

FrmReport* FrmReport::sharedInstance()
{
    return shared();
}

// A new viewer is made only when none is open; an open one keeps its own report and is only
// raised.
FrmReport* FrmReport::showShared(const QString& reportPath)
{
    if (shared().isNull()) {
        shared() = new FrmReport(reportPath);
        showMaximisedWindow(shared());
    }
    FrmReport* v = shared();
    v->raise();
    v->activateWindow();
    return v;
}

// Unlike showShared, each call makes its own viewer, which the shared pointer does not track.
FrmReport* FrmReport::showNew(const QString& reportPath)
{
    auto* v = new FrmReport(reportPath);
    showMaximisedWindow(v);
    v->raise();
    v->activateWindow();
    return v;
}

// Every widget must exist before loadReport, which fills the boxes and reads the settings into
// them.
FrmReport::FrmReport(const QString& reportPath, QWidget* parent) : QWidget(parent, Qt::Window), ViewerFile(reportPath)
{
    // Closing deletes the window, so its destructor removes its work folder.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ViewerTitle);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ViewerColour);
    setPalette(pal);

    buildTopAndBottom();
    buildPrintFrame();
    buildColourFrame();
    buildMailFrame();
    watchActivations();
    loadReport();
}

FrmReport::~FrmReport()
{
    // The work folder exists only if something asked for it, for example the mail attachment copy
    // or a page file.
    if (!workFolder_.isEmpty()) {
        QDir(workFolder_).removeRecursively();
    }
}

QString FrmReport::settingsApp() const
{
    return globals().SettingsAppName;
}

// The folder is made at the first call and reused until the viewer is destroyed.
QString FrmReport::workFolder()
{
    if (workFolder_.isEmpty()) {
        workFolder_ = newWorkFolder(QStringLiteral("viewer"));
    }
    return workFolder_;
}

QString FrmReport::mailAttachmentPath()
{
    // The whole-report copy from makeAttachmentCopy and the page copy from sendMail share this one
    // path.
    return QDir(workFolder()).filePath(QStringLiteral("mailatt.txt"));
}

// ---------------------------------------------------------------- building

void FrmReport::buildTopAndBottom()
{
    const QFont buttonFont = courier(9.75);
    CmdFst = new QPushButton(QStringLiteral("&First"));
    CmdBck = new QPushButton(QStringLiteral("&Back"));
    CmdNxt = new QPushButton(QStringLiteral("&Next"));
    CmdLast = new QPushButton(QStringLiteral("&Last"));
    for (QPushButton* b : {CmdFst, CmdBck, CmdNxt, CmdLast}) {
        b->setFont(buttonFont);
        // The page buttons stay disabled until loadReport has read the report's pages.
        b->setEnabled(false);
    }
    Label9Window = new ClickLabel(QStringLiteral("Window"));
    lb1 = new ClickLabel(QStringLiteral(" Pre-View "));
    QFont captionFont(QStringLiteral("Times New Roman"));
    captionFont.setPointSizeF(15.75);
    lb1->setFont(captionFont);
    lb1->setAlignment(Qt::AlignCenter);
    // The calculator picture sits in a holder one pixel larger each way, the
    // room of its hover shift (15 twips).
    auto* calcHolder = new QWidget;
    Image1 = new QToolButton(calcHolder);
    Image1->setText(QStringLiteral("Calc"));
    Image1->setToolTip(QStringLiteral("Calculator"));
    Image1->resize(Image1->sizeHint());
    // The holder's fixed size gives the picture room to move by its hover shift without changing
    // the layout.
    calcHolder->setFixedSize(Image1->size() + QSize(CalculatorHoverShift, CalculatorHoverShift));
    // Enter events on the picture reach eventFilter, which shifts it.
    Image1->installEventFilter(this);
    // Mouse tracking delivers moves with no button held, so mouseMoveEvent can move the picture
    // back.
    setMouseTracking(true);
    Check2 = new QCheckBox(QStringLiteral("Edit"));
    Check3 = new QCheckBox(QStringLiteral("Cont.. "));
    CmdPrint = new QPushButton(QStringLiteral("&Print"));
    CmdPrint->setToolTip(QStringLiteral("Open Print Dilog Box"));
    JeExit = new QPushButton(QStringLiteral("E&xit"));
    JeExit->setFont(buttonFont);

    Rt1 = new QTextEdit;
    Rt1->setFont(courier(DisplayPointSize));
    Rt1->setAcceptRichText(false);
    Rt1->setLineWrapMode(QTextEdit::NoWrap);
    Rt1->setReadOnly(true);
    Rt1->setContextMenuPolicy(Qt::NoContextMenu);
    // Keys arrive at the text edit itself, while mouse presses arrive at its viewport, so both are
    // filtered.
    Rt1->installEventFilter(this);
    Rt1->viewport()->installEventFilter(this);

    Frame8 = new QFrame;
    CmdImport = new QPushButton(QStringLiteral("Import"));
    Check1 = new QCheckBox(QStringLiteral("Vsual"));
    Check1->setChecked(true);
    SpLebal3 = new QLabel(QStringLiteral("GOTO"));
    Text2 = new QLineEdit;
    Text2->setMaximumWidth(60);
    // The GOTO box takes digits only; its focus-out is watched in eventFilter to clear it.
    installKeyFilter(Text2, KeyFilterKind::Digits);
    Text2->installEventFilter(this);
    JeweledButton2 = new QPushButton(QStringLiteral("E-Mail"));
    LbPageNo = new QLabel;
    QFont pageFont(QStringLiteral("MS Sans Serif"));
    pageFont.setPointSizeF(9.75);
    LbPageNo->setFont(pageFont);
    LbPageNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The zoom button is never shown; a Ctrl+left click in the page display clicks it.
    Command2 = new QPushButton(QStringLiteral("Zoom"), this);
    Command2->hide();

    auto* editBoxes = new QVBoxLayout;
    editBoxes->addWidget(Check2);
    editBoxes->addWidget(Check3);
    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CmdFst, CmdBck, CmdNxt, CmdLast, Label9Window}) {
        top->addWidget(w);
    }
    top->addStretch();
    top->addWidget(lb1);
    top->addStretch();
    top->addWidget(calcHolder);
    top->addLayout(editBoxes);
    top->addWidget(CmdPrint);
    top->addWidget(JeExit);

    auto* bottom = new QHBoxLayout(Frame8);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(CmdImport);
    bottom->addWidget(Check1);
    bottom->addWidget(SpLebal3);
    bottom->addWidget(Text2);
    bottom->addStretch();
    bottom->addWidget(JeweledButton2);
    bottom->addWidget(LbPageNo);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(Rt1, 1);
    main->addWidget(Frame8);

    Timer1 = new QTimer(this);
    Timer1->setInterval(CaretIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &FrmReport::updateCaretCaption);
    // The caption timer runs for the whole life of the window.
    Timer1->start();

    // This menu is opened by a right press in the page display, through showPopup.
    AQ = new QMenu(this);
    mnuCopy = AQ->addAction(QStringLiteral("Copy"));
    mnuPaste = AQ->addAction(QStringLiteral("Paste"));
    AQ->addSeparator();
    mnuHighlight = AQ->addAction(QStringLiteral("Highlight Text"));

    connect(CmdFst, &QPushButton::clicked, this, &FrmReport::first);
    connect(CmdBck, &QPushButton::clicked, this, &FrmReport::back);
    connect(CmdNxt, &QPushButton::clicked, this, &FrmReport::next);
    connect(CmdLast, &QPushButton::clicked, this, &FrmReport::last);
    connect(Text2, &QLineEdit::returnPressed, this, &FrmReport::goToPage);
    connect(Check2, &QCheckBox::clicked, this, &FrmReport::editToggled);
    // A press on "Edit" also sets "Vsual", in eventFilter, before its click toggles editing.
    Check2->installEventFilter(this);
    connect(Check3, &QCheckBox::clicked, this, &FrmReport::continuousToggled);
    connect(Command2, &QPushButton::clicked, this, &FrmReport::zoom);
    connect(CmdImport, &QPushButton::clicked, this, &FrmReport::importFile);
    connect(JeExit, &QPushButton::clicked, this, &QWidget::close);
    connect(Image1, &QToolButton::clicked, this, &FrmReport::startCalculator);
    // The " Pre-View " caption opens the colour panel.
    connect(lb1, &ClickLabel::clicked, this, [this] { showFrame(Frame6); });
    connect(Label9Window, &ClickLabel::clicked, this, &FrmReport::preview);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmReport::printButton);
    connect(JeweledButton2, &QPushButton::clicked, this, &FrmReport::openMail);
    // Scrolling and caret moves both give the display a chance to load its next part.
    connect(Rt1->verticalScrollBar(), &QScrollBar::valueChanged, this, &FrmReport::showMoreWhenNearTheEnd);
    connect(Rt1, &QTextEdit::cursorPositionChanged, this, &FrmReport::showMoreWhenNearTheEnd);
    // Any change of the selection after the styling's is the user's.
    connect(Rt1, &QTextEdit::selectionChanged, this, [this] { stylingSelection_ = false; });
    connect(mnuCopy, &QAction::triggered, Rt1, &QTextEdit::copy);
    connect(mnuPaste, &QAction::triggered, Rt1, &QTextEdit::paste);
    connect(mnuHighlight, &QAction::triggered, this, &FrmReport::highlightSelection);
}

void FrmReport::buildPrintFrame()
{
    Frame1 = panel(this);

    auto* printerBox = new QGroupBox(QStringLiteral(" Printer"));
    CboPrinters = new QComboBox;
    LaDefult = new QLabel(QStringLiteral("Defult Printer :"));
    auto* selectLabel = new QLabel(QStringLiteral("Select &Printer"));
    selectLabel->setBuddy(CboPrinters);
    auto* printerLayout = new QVBoxLayout(printerBox);
    printerLayout->addWidget(LaDefult);
    printerLayout->addWidget(selectLabel);
    printerLayout->addWidget(CboPrinters);

    auto* modeBox = new QGroupBox(QStringLiteral(" Mode"));
    OptCharMode = new QRadioButton(QStringLiteral("Dos"));
    OptWinMode = new QRadioButton(QStringLiteral("Windows"));
    // Dos mode is the default until applySettings finds Windows mode saved.
    OptCharMode->setChecked(true);
    setBold(OptCharMode, true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(OptCharMode);
    modes->addButton(OptWinMode);
    Chwinprint = new QCheckBox(QStringLiteral("Option"));
    Ch10 = new QCheckBox(QStringLiteral("10 Cpi , 80 Col."));
    Ch17 = new QCheckBox(QStringLiteral("Cond.  ( 17 Cpi, 136 Col )"));
    Ch12 = new QCheckBox(QStringLiteral("Semi Cond. ( 12 Cpi, 96 Col  )"));
    ChDraft = new QCheckBox(QStringLiteral("Draft"));
    ChDraft->setChecked(true);
    FrmWin = new QGroupBox;
    OpPL[0] = new QRadioButton(QStringLiteral("Portrait"));
    OpPL[1] = new QRadioButton(QStringLiteral("Landscape"));
    auto* orientation = new QHBoxLayout(FrmWin);
    for (QRadioButton* r : OpPL) {
        // Orientation is the printer driver's; the options never take part.
        r->setEnabled(false);
        orientation->addWidget(r);
    }
    // The orientation box is enabled only in Windows mode, by modeClicked or applySettings.
    FrmWin->setEnabled(false);
    auto* modeLayout = new QGridLayout(modeBox);
    modeLayout->addWidget(OptCharMode, 0, 0);
    modeLayout->addWidget(OptWinMode, 0, 1);
    modeLayout->addWidget(Chwinprint, 0, 2);
    modeLayout->addWidget(Ch10, 1, 0, 1, 3);
    modeLayout->addWidget(Ch17, 2, 0, 1, 3);
    modeLayout->addWidget(Ch12, 3, 0, 1, 3);
    modeLayout->addWidget(ChDraft, 4, 0);
    modeLayout->addWidget(FrmWin, 4, 1, 1, 2);

    auto* pagesBox = new QGroupBox;
    Op[0] = new QRadioButton(QStringLiteral("All Pages"));
    Op[1] = new QRadioButton(QStringLiteral("Current Page"));
    Op[2] = new QRadioButton(QStringLiteral("Page Range"));
    auto* pageGroup = new QButtonGroup(this);
    for (QRadioButton* r : Op) {
        pageGroup->addButton(r);
    }
    Op[0]->setChecked(true);
    Tst = new QLineEdit;
    Tend = new QLineEdit;
    for (QLineEdit* e : {Tst, Tend}) {
        e->setAlignment(Qt::AlignCenter);
        e->setMaximumWidth(60);
        // The range boxes are enabled only while "Page Range" is chosen, by pageOptionClicked.
        e->setEnabled(false);
        setBase(e, ViewerColour);
        installKeyFilter(e, KeyFilterKind::Decimal, 0);
    }
    // Leaving the end box runs checkRange from eventFilter.
    Tend->installEventFilter(this);
    ComPaperHeight = new QComboBox;
    // Any typed height is accepted here; printDosMode checks it before printing.
    ComPaperHeight->setEditable(true);
    ComPaperHeight->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8"),
                              QStringLiteral("10"), QStringLiteral("12")});
    Text3 = new QLineEdit(QStringLiteral("1"));
    Text3->setAlignment(Qt::AlignCenter);
    // Two characters allow at most 99 copies to be typed.
    setTypingLimit(Text3, 2);
    Text3->setMaximumWidth(40);
    installKeyFilter(Text3, KeyFilterKind::Digits);
    VScroll1 = new QScrollBar(Qt::Vertical);
    // The scroll bar runs the other way round: the box shows 100 minus its value. So 99 shows 1
    // copy, 1 shows 99, and 100 shows 0.
    VScroll1->setRange(1, 100);
    VScroll1->setValue(99);
    VScroll1->setMaximumHeight(40);
    auto* pagesLayout = new QGridLayout(pagesBox);
    pagesLayout->addWidget(Op[0], 0, 0, 1, 3);
    pagesLayout->addWidget(Op[1], 1, 0, 1, 3);
    pagesLayout->addWidget(Op[2], 2, 0, 1, 3);
    pagesLayout->addWidget(Tst, 3, 0);
    pagesLayout->addWidget(new QLabel(QStringLiteral("to")), 3, 1);
    pagesLayout->addWidget(Tend, 3, 2);
    pagesLayout->addWidget(new QLabel(QStringLiteral("Paper Height :")), 4, 0, 1, 2);
    pagesLayout->addWidget(ComPaperHeight, 4, 2);
    pagesLayout->addWidget(new QLabel(QStringLiteral("No of Copies :")), 5, 0, 1, 2);
    auto* copies = new QHBoxLayout;
    copies->addWidget(Text3);
    copies->addWidget(VScroll1);
    pagesLayout->addLayout(copies, 5, 2);

    CmdOk = new QPushButton(QStringLiteral("&Print"));
    CmdCancel = new QPushButton(QStringLiteral(" C&lose"));
    Label9Print = new ClickLabel(QStringLiteral("Window"));
    Label4 = new ClickLabel(QStringLiteral("Color Setting"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    buttons->addStretch();
    buttons->addWidget(Label9Print);
    buttons->addWidget(Label4);

    auto* layout = new QGridLayout(Frame1);
    layout->addWidget(printerBox, 0, 0, 1, 2);
    layout->addWidget(modeBox, 1, 0);
    layout->addWidget(pagesBox, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(OptCharMode, &QRadioButton::clicked, this, &FrmReport::modeClicked);
    connect(OptWinMode, &QRadioButton::clicked, this, &FrmReport::modeClicked);
    for (QCheckBox* box : {Ch10, Ch12, Ch17}) {
        // Each pitch box passes itself, so pitchClicked knows which box was clicked.
        connect(box, &QCheckBox::clicked, this, [this, box] { pitchClicked(box); });
    }
    // Clicking Draft only makes its caption bold; the box keeps whatever check state the click
    // left.
    connect(ChDraft, &QCheckBox::clicked, this, [this] { setBold(ChDraft, true); });
    for (QRadioButton* r : Op) {
        connect(r, &QRadioButton::clicked, this, &FrmReport::pageOptionClicked);
    }
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Text3->setText(QString::number(100 - v)); });
    connect(CmdOk, &QPushButton::clicked, this, &FrmReport::printOk);
    connect(CmdCancel, &QPushButton::clicked, Frame1, &QWidget::hide);
    connect(Label9Print, &ClickLabel::clicked, this, &FrmReport::preview);
    connect(Label4, &ClickLabel::clicked, this, [this] { showFrame(Frame6); });
}

void FrmReport::buildColourFrame()
{
    Frame6 = panel(this);
    auto* title = new QLabel(QStringLiteral("Color Setting"));
    setBold(title, true);
    // Indices are fixed across the class: 0 double, 1 bold, 2 normal, 3 condensed, 4 background, 5
    // search string, 6 highlight.
    const std::array<QString, 7> captions = {QStringLiteral("Dubble"),         QStringLiteral("Bold"),
                                             QStringLiteral("Normal"),         QStringLiteral("Condence"),
                                             QStringLiteral("Report Backcolor"), QStringLiteral("Search String"),
                                             QStringLiteral("HighLight Text")};
    auto* grid = new QGridLayout(Frame6);
    grid->addWidget(title, 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) {
        lb[i] = new QLabel(captions[i]);
        TXt[i] = new ColourBox;
        grid->addWidget(lb[i], i + 1, 0);
        grid->addWidget(TXt[i], i + 1, 1);
        // Only the normal colour box has no chooser.
        if (i != 2) {
            connect(TXt[i], &ColourBox::doubleClicked, this, [this, i] { chooseColour(i); });
        }
    }
    // Each caption is shown in the size and weight of the text it colours.
    lb[0]->setFont([] { QFont f = courier(20.25); f.setBold(true); return f; }());
    lb[1]->setFont([] { QFont f = courier(12); f.setBold(true); return f; }());
    lb[2]->setFont(courier(12));
    lb[3]->setFont(courier(9));
    // Normal text is always black; it has no setting.
    TXt[2]->setColour(Qt::black);
    TXt[2]->setEnabled(false);
    ChSearch = new QCheckBox(QStringLiteral("Bold"));
    ChHighlighte = new QCheckBox(QStringLiteral("Bold"));
    grid->addWidget(ChSearch, 6, 2);
    grid->addWidget(ChHighlighte, 7, 2);
    ChL = new QCheckBox(QStringLiteral("-1  Line"));
    grid->addWidget(ChL, 8, 0);
    grid->addWidget(new QLabel(QStringLiteral("Line          In           Out")), 9, 0, 1, 3);
    Chtear = new QCheckBox(QStringLiteral("Tear"));
    Comtear = new QComboBox;
    ComtearOut = new QComboBox;
    // Item n sits at index n, so the index saved by saveTear and the number PrintFile reads from
    // the text are the same count.
    for (int n = 0; n <= MaxTearIn; ++n) {
        Comtear->addItem(QString::number(n));
    }
    for (int n = 0; n <= MaxTearOut; ++n) {
        ComtearOut->addItem(QString::number(n));
    }
    grid->addWidget(Chtear, 10, 0);
    grid->addWidget(Comtear, 10, 1);
    grid->addWidget(ComtearOut, 10, 2);
    Label10 = new ClickLabel(QStringLiteral("Remove Esc Chr"));
    Command3 = new QPushButton(QStringLiteral("X"));
    grid->addWidget(Label10, 11, 0);
    grid->addWidget(Command3, 11, 2);

    // saveTear ignores these changes while applySettings is selecting the stored counts.
    connect(Comtear, &QComboBox::currentIndexChanged, this, &FrmReport::saveTear);
    connect(ComtearOut, &QComboBox::currentIndexChanged, this, &FrmReport::saveTear);
    // Each box saves its own setting as soon as it is clicked.
    connect(ChHighlighte, &QCheckBox::clicked, this,
            [this](bool on) { act(ViewerTitle, [&] { saveHighlightBold(settingsApp(), on); }); });
    connect(ChL, &QCheckBox::clicked, this,
            [this](bool on) { act(ViewerTitle, [&] { saveMinusOneLine(settingsApp(), on); }); });
    connect(Label10, &ClickLabel::clicked, this, &FrmReport::removeEscChr);
    connect(Command3, &QPushButton::clicked, Frame6, &QWidget::hide);
}

void FrmReport::buildMailFrame()
{
    FrEmail = panel(this);
    auto* title = new QLabel(MailTitle);
    setBold(title, true);
    Label15 = new QLabel(QStringLiteral("From "));
    ComboTo = new QComboBox;
    ComboCC = new QComboBox;
    ComboSub = new QComboBox;
    for (QComboBox* c : {ComboTo, ComboCC, ComboSub}) {
        c->setEditable(true);
        // Typed text is not added to the lists; only a successful send remembers it, through
        // rememberMailChoices.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(260);
    }
    Label9Subject = new ClickLabel(QStringLiteral("Subject"));
    Text1 = new QTextEdit;
    Text1->setAcceptRichText(false);
    Text1->setMaximumHeight(80);
    Command6 = new QPushButton(QStringLiteral("Send"));
    Command4 = new QPushButton(QStringLiteral("X"));
    LblStatus = new QLabel;
    // sendMail sets these two labels while it asks the mail relay.
    LblStillExecuting = new QLabel;

    auto* grid = new QGridLayout(FrEmail);
    grid->addWidget(title, 0, 0);
    grid->addWidget(Command4, 0, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("From")), 1, 0);
    grid->addWidget(Label15, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("To")), 2, 0);
    grid->addWidget(ComboTo, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("CC")), 3, 0);
    grid->addWidget(ComboCC, 3, 1, 1, 2);
    grid->addWidget(Label9Subject, 4, 0);
    grid->addWidget(ComboSub, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Massage")), 5, 0);
    grid->addWidget(Text1, 5, 1, 1, 2);
    grid->addWidget(Command6, 6, 1);
    grid->addWidget(LblStatus, 7, 0, 1, 3);
    grid->addWidget(LblStillExecuting, 8, 0, 1, 3);

    connect(Command4, &QPushButton::clicked, FrEmail, &QWidget::hide);
    connect(Command6, &QPushButton::clicked, this, &FrmReport::sendMail);
    connect(Label9Subject, &ClickLabel::clicked, this, &FrmReport::preview);
}

void FrmReport::placeFrames()
{
    // Only visible panels are placed; hidden ones keep their old place until they are shown.
    for (QFrame* f : {Frame1, Frame6, FrEmail}) {
        if (f == nullptr || !f->isVisible()) {
            continue;
        }
        // The size is refreshed before measuring, so the centring uses the panel's current
        // contents.
        f->adjustSize();
        // Each position is clamped at 0, so a panel larger than the window stays at its top-left
        // corner. For example, an 800-pixel window and a 900-pixel panel give (800−900)/2 = −50,
        // which becomes 0.
        f->move(std::max(0, (width() - f->width()) / 2), std::max(0, (height() - f->height()) / 2));
    }
}

void FrmReport::showFrame(QFrame* frame)
{
    frame->show();
    // Raising keeps the panel above the page display and above panels shown earlier.
    frame->raise();
    placeFrames();
}

// ---------------------------------------------------------------- loading

void FrmReport::loadReport()
{
    Label4->setVisible(true);
    CmdPrint->setVisible(true);
    // The paper height box starts from the program-wide height on each load.
    ComPaperHeight->setEditText(QString::number(globals().PaperHeightInches));
    applySettings(readViewerSettings(settingsApp()));
    // Runs before any report is read, so the printer choice is ready whatever the report holds.
    FillPrinterList();
    SetupForm(this);
    // The whole-report copy for mailing is made on each load, including after Import.
    makeAttachmentCopy();

    // The report read before goes first: a long report is held once.
    releaseDisplayText();
    // Emptying the page list frees the old bytes before the new report is read.
    ReportPages = ReportPageList();
    QByteArray bytes;
    // When reading fails, bytes stays empty and the page list is built from nothing.
    act(ViewerTitle, [&] { bytes = readReportBytes(ViewerFile); });
    ReportPages = ReportPageList(std::move(bytes));
    CurrentPage = 0;
    showPage();
    for (QPushButton* b : {CmdBck, CmdNxt, CmdLast, CmdFst}) {
        b->setEnabled(true);
    }
    // A report of 6 pages or more gets the GOTO box; one of 5 does not.
    const bool gotoBox = pageCount() >= GotoMinimumPages;
    SpLebal3->setVisible(gotoBox);
    Text2->setVisible(gotoBox);
    fillMailLists();
}

void FrmReport::applySettings(const ViewerSettings& s)
{
    TXt[0]->setColour(colourOf(s.doubleColour));
    TXt[1]->setColour(colourOf(s.boldColour));
    TXt[3]->setColour(colourOf(s.condensedColour));
    TXt[4]->setColour(colourOf(s.backColour));
    TXt[5]->setColour(colourOf(s.searchColour));
    ChSearch->setChecked(s.searchBold);
    ChL->setChecked(s.minusOneLine);
    TXt[6]->setColour(colourOf(s.highlightColour));
    ChHighlighte->setChecked(s.highlightBold);

    // Selecting the stored counts must not store them again.
    tearLoaded_ = false;
    Comtear->setCurrentIndex(s.tearIn);
    ComtearOut->setCurrentIndex(s.tearOut);
    tearLoaded_ = true;
    // The Tear box is only ticked here, never cleared, so a reload keeps a tick the user gave.
    if (s.tearIn + s.tearOut > 0) {
        Chtear->setChecked(true);
    }
    // Windows mode is only switched on; with it off, the mode buttons keep their current state.
    if (s.windowsMode) {
        OptWinMode->setChecked(true);
        setBold(OptWinMode, true);
        setBold(OptCharMode, false);
        FrmWin->setEnabled(true);
    }
    colourCaptions();
    // The page display's background takes the background colour box's colour at each load.
    setBase(Rt1, TXt[4]->colour());
}

void FrmReport::colourCaptions()
{
    // The background and search colours have no caption to recolour.
    for (int i : {0, 1, 2, 3, 6}) {
        setTextColour(lb[i], TXt[i]->colour());
    }
}

void FrmReport::makeAttachmentCopy()
{
    act(ViewerTitle, [&] {
        const QString copy = mailAttachmentPath();
        // Any earlier copy goes first, so a report file that has vanished leaves no stale
        // attachment behind.
        QFile::remove(copy);
        // A missing report is not an error here; there is simply no copy to send.
        if (!QFile::exists(ViewerFile)) {
            return;
        }
        // Written as every work file is, so that the cause the disk gave
        // (a full disk, a read-only one) is told; what was written of it
        // is removed.
        try {
            writeReportBytes(copy, readReportBytes(ViewerFile));
        } catch (const Error& e) {
            // A nonzero system error is described by the C library's text for it; otherwise the
            // error's own message is used.
            const int cause = e.systemError();
            throw Error(QStringLiteral("The mail attachment cannot be written in %1: %2")
                            .arg(QDir::toNativeSeparators(workFolder()),
                                 cause != 0 ? QString::fromLocal8Bit(std::strerror(cause)) : e.message()),
                        cause);
        }
    });
}

void FrmReport::fillMailLists()
{
    // When the company data cannot be read, the lists are filled from empty choices.
    const MailChoices choices =
        act(ViewerTitle, [] { return rememberedMailChoices(data::companyDb()); }).value_or(MailChoices{});
    for (QComboBox* c : {ComboTo, ComboCC, ComboSub}) {
        c->clear();
    }
    ComboTo->addItems(choices.recipients);
    // The copy list offers the remembered recipients too.
    ComboCC->addItems(choices.recipients);
    ComboSub->addItems(choices.subjects);
    for (QComboBox* c : {ComboTo, ComboCC, ComboSub}) {
        // No remembered entry is preselected; each box starts blank.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

void FrmReport::FillPrinterList()
{
    CboPrinters->clear();
    const QStringList names = printQueues().names();
    CboPrinters->addItems(names);
    if (names.isEmpty()) {
        return;
    }
    const QString def = printQueues().defaultName();
    // findText gives −1 when the default printer is not in the list, which leaves no printer
    // selected; printButton then asks for one.
    CboPrinters->setCurrentIndex(CboPrinters->findText(def));
    LaDefult->setText(QStringLiteral("Defult Printer :") + def);
}

// ---------------------------------------------------------------- display

void FrmReport::setDisplayBytes(QByteArray owner, QByteArrayView bytes, bool endWithFormFeed)
{
    // Emptying the box moves its caret, which asks for more text: none yet.
    loadingDisplay_ = true;
    // The text box keeps the format at its caret for the text put in next;
    // after styling that is the format of a hidden control string.
    QTextCursor start(Rt1->document());
    Rt1->setTextCursor(start);
    Rt1->setCurrentCharFormat(QTextCharFormat());
    Rt1->clear();
    loadingDisplay_ = false;
    // Styling from the old text must not touch the new text; FormatPage makes a new styler when
    // the page is styled.
    styler_.reset();
    lookFormats_.reset();
    displayOwner_ = std::move(owner);
    // The view points at the owned copy whenever there is one, so the bytes stay alive as long as
    // the display needs them.
    displayBytes_ = displayOwner_.isEmpty() ? bytes : QByteArrayView(displayOwner_);
    // Only the last part of a page is converted as a page end, because the form feed comes at its
    // end.
    displayEndsWithFormFeed_ = endWithFormFeed;
    displayLoaded_ = 0;
    displayCharacters_ = 0;
    displayDone_ = false;
    wholeFileShown_ = false;
    showMoreOfDisplay();
    // In edit mode the whole page is loaded at once, so every edit covers the whole text.
    if (!Rt1->isReadOnly()) {
        // What the user edits is the whole page.
        completeDisplay();
    }
}

void FrmReport::releaseDisplayText()
{
    styler_.reset();
    displayOwner_.clear();
    displayBytes_ = {};
    displayLoaded_ = 0;
    displayDone_ = true;
}

void FrmReport::showMoreOfDisplay()
{
    // Putting text in moves the scroll bar and the caret, whose signals would come back here; the
    // flag stops that re-entry.
    if (displayComplete() || loadingDisplay_) {
        return;
    }
    loadingDisplay_ = true;
    const qsizetype size = displayBytes_.size();
    const qsizetype from = displayLoaded_;
    qsizetype end = from;
    // Each turn moves past the next line feed, for at most 5000 lines; a last line without one
    // takes the rest. For "a\nb\nc" the end goes 2, 4, then 5.
    for (int line = 0; line < DisplayStepLines && end < size; ++line) {
        const qsizetype lineEnd = displayBytes_.sliced(end).indexOf('\n');
        end = lineEnd < 0 ? size : end + lineEnd + 1;
    }
    // A text with few line feeds is cut at one million bytes: a three-million-byte single line is
    // loaded in three parts.
    end = std::min(end, from + DisplayStepCharacters);
    // When the cut falls between a CR and its LF, the LF is taken too, so the next part does not
    // start with a lone line end.
    if (end < size && displayBytes_[end - 1] == '\r' && displayBytes_[end] == '\n') {
        ++end; // a CR LF stays one line end
    }
    const QByteArrayView part = displayBytes_.sliced(from, end - from);
    const QString text = end == size && displayEndsWithFormFeed_ ? pageDisplayText(part) : displayTextOf(part);
    QTextDocument* doc = Rt1->document();
    // The part put in is no edit of the user's to undo, and the caret stays
    // where the user has it.
    const QTextCursor before = Rt1->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    const bool undo = doc->isUndoRedoEnabled();
    // Undo is switched off so that loading a part is not an undo step for the user.
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    // The empty format keeps a styled format at the end of the text from spreading into the new
    // part.
    c.insertText(text, QTextCharFormat());
    doc->setUndoRedoEnabled(undo);
    if (Rt1->textCursor().position() != position) {
        // It stood at the end, where the text went in.
        QTextCursor caret(doc);
        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        Rt1->setTextCursor(caret);
    }
    // Only the new part is styled, from the display position where it begins.
    if (styler_) {
        styleDisplay(from, end, displayCharacters_);
    }
    displayLoaded_ = end;
    // Counts the characters in the display, which differ from the bytes wherever a CR LF became
    // one character.
    displayCharacters_ += text.size();
    displayDone_ = end == size;
    loadingDisplay_ = false;
}

void FrmReport::styleDisplay(qsizetype from, qsizetype to, qsizetype displayFrom)
{
    // The styler counts in the bytes of the display's text, the display in
    // its characters, one for each CR LF.
    QList<LookRun> runs = styler_->looksIn(from, to);
    // The positions move only forward, with each step measuring just the bytes since the last one,
    // so the runs must come in increasing order. For "ab\r\ncd", byte 4 maps to display position
    // 3.
    qsizetype bytePos = from;
    qsizetype displayPos = displayFrom;
    const auto displayAt = [&](qsizetype pos) {
        displayPos += displayLength(displayBytes_.sliced(bytePos, pos - bytePos));
        bytePos = pos;
        return displayPos;
    };
    for (LookRun& r : runs) {
        const qsizetype start = displayAt(r.start);
        r.length = displayAt(r.start + r.length) - start;
        r.start = start;
    }
    // The runs already hold absolute display positions, hence the offset of 0.
    applyLooks(Rt1->document(), 0, runs, *lookFormats_);
}

void FrmReport::completeDisplay()
{
    // Loads part after part until the whole text is in, for edits, printing the display and
    // reading its text.
    while (!displayComplete()) {
        showMoreOfDisplay();
    }
}

void FrmReport::showMoreWhenNearTheEnd()
{
    if (displayComplete() || loadingDisplay_) {
        return;
    }
    // The last line seen is the lower of two lines: the one at the bottom of the viewport, or the
    // caret's line, which keyboard moves can put below it.
    const int lastSeen = std::max(Rt1->cursorForPosition(QPoint(0, Rt1->viewport()->height() - 1)).blockNumber(),
                                  Rt1->textCursor().blockNumber());
    if (lastSeen + DisplayLinesAhead >= Rt1->document()->blockCount()) {
        showMoreOfDisplay();
    }
}

QString FrmReport::displayedText() const
{
    // Until the whole text is in, the user cannot have edited it.
    if (displayComplete()) {
        return documentText(Rt1->document());
    }
    // Converted as the display would convert it, so the result matches a fully loaded box.
    return displayEndsWithFormFeed_ ? pageDisplayText(displayBytes_) : displayTextOf(displayBytes_);
}

void FrmReport::showPage()
{
    // The page is viewed in place in ReportPages rather than copied, and it ends with a form feed.
    setDisplayBytes({}, ReportPages.bytes(CurrentPage), true);
    LbPageNo->setText(pageLabel(CurrentPage, pageCount()));
    // Styling follows each page change, so zooming or paging picks up the current colours and zoom
    // state.
    FormatPage();
}

QByteArray FrmReport::currentPageBytes() const
{
    // In continuous mode the display holds the whole file, so the current page is taken from
    // ReportPages instead of from the display.
    if (wholeFileShown_) {
        return rangeBytes(ReportPages, {CurrentPage});
    }
    // Otherwise the page is what the display shows, including the user's edits, turned back into
    // file bytes.
    return displayTextToFileBytes(displayedText());
}

StyleLook FrmReport::styleLook() const
{
    // Carries the condensed, bold and double colours and the zoom state into every styling of the
    // display and of print.
    return StyleLook{TXt[3]->colour(), TXt[1]->colour(), TXt[0]->colour(), ZoomedIn};
}

void FrmReport::FormatPage()
{
    // With "Vsual" unticked, the control strings stay visible and unstyled.
    if (!Check1->isChecked()) {
        return;
    }
    // Painting is held back while the formats are applied, then resumes once at the end.
    Rt1->setUpdatesEnabled(false);
    styler_ = std::make_unique<PageStyler>(displayBytes_, displayPairs());
    lookFormats_ = std::make_unique<LookFormats>(styleLook());
    // Only the part already loaded is styled now; showMoreOfDisplay styles each later part with
    // this same styler.
    styleDisplay(0, displayLoaded_, 0);
    selectFirstCharacter(Rt1);
    // The flag is set after the selection is made, because the selectionChanged handler clears it.
    stylingSelection_ = true;
    Rt1->setUpdatesEnabled(true);
}

void FrmReport::ReportSetting(QTextEdit* Richtex, const QString& Search, const QString& Search1, const QString& seting)
{
    if (!Check1->isChecked()) {
        return;
    }
    // Styles the text between two search strings in any text box, with the style of the control
    // pair named by `seting`.
    stylePair(Richtex->document(), Search, Search1, controlPair(seting).style, styleLook());
    selectFirstCharacter(Richtex);
    // The flag is raised only for the page display, and is kept if it was already up.
    stylingSelection_ = stylingSelection_ || Richtex == Rt1;
}

void FrmReport::first()
{
    CurrentPage = 0;
    // Back is disabled at once, since page 0 has nothing before it.
    CmdBck->setEnabled(false);
    CmdNxt->setEnabled(true);
    showPage();
}

void FrmReport::back()
{
    if (CurrentPage == 0) {
        // At the first page Back only disables itself; the page is still loaded again, which
        // discards any edits in the box.
        CmdBck->setEnabled(false);
    } else {
        --CurrentPage;
    }
    CmdNxt->setEnabled(true);
    showPage();
}

void FrmReport::next()
{
    if (CurrentPage >= pageCount() - 1) {
        // At the last page Next only disables itself, and the same page is loaded again.
        CmdNxt->setEnabled(false);
    } else {
        ++CurrentPage;
    }
    CmdBck->setEnabled(true);
    showPage();
}

void FrmReport::last()
{
    CurrentPage = pageCount() - 1;
    CmdNxt->setEnabled(false);
    CmdBck->setEnabled(true);
    showPage();
}

void FrmReport::goToPage()
{
    // The box is 1-based: "7" in a report of 10 pages shows CurrentPage 6; 0 or 11 gets the
    // message.
    const int p = pageNumberOf(Text2->text());
    if (p >= 1 && p <= pageCount()) {
        CurrentPage = p - 1;
        showPage();
        return;
    }
    MsgBox(QStringLiteral(" Select Valid PageNo...!"), QString(), MsgIcon::Critical);
}

void FrmReport::editToggled(bool on)
{
    Rt1->setReadOnly(!on);
    if (on) {
        // The rest of the page is loaded before editing, so no part arrives in the middle of an
        // edit.
        completeDisplay();
        // What is edited is what a print of the current page prints.
        Op[1]->setChecked(true);
        // setChecked emits no click, so the page option's fonts and range boxes are updated by
        // hand.
        pageOptionClicked();
    }
}

void FrmReport::continuousToggled(bool on)
{
    if (!on) {
        // Leaving continuous mode reloads the report from the first page.
        loadReport();
        return;
    }
    act(ViewerTitle, [&] {
        // The whole file becomes the display's own copy, with no form-feed conversion and no
        // styling.
        setDisplayBytes(readReportBytes(ViewerFile), {}, false);
        // Set after setDisplayBytes, which clears it.
        wholeFileShown_ = true;
    });
}

void FrmReport::zoom()
{
    // The button text holds the zoom state: "Zoom" means the display is not zoomed.
    if (Command2->text() == QLatin1String("Zoom")) {
        Rt1->setFont(courier(ZoomedPointSize));
        ZoomedIn = true;
        Command2->setText(QStringLiteral("Zoom Out"));
    } else {
        // Zooming out uses 12 points, not the 11.25 the display starts at.
        Rt1->setFont(courier(UnzoomedPointSize));
        ZoomedIn = false;
        Command2->setText(QStringLiteral("Zoom"));
    }
    // The page is loaded and styled again, so the style look carries the new zoom state.
    showPage();
}

void FrmReport::importFile()
{
    const QString path = dialogs().openFileName(
        QStringLiteral("[ TXT File Only ]Select A File From Which To Retrive Data"), QString(),
        QStringLiteral(" Txt File(*.txt)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    ViewerFile = path;
    // The imported file replaces the report in this viewer, and the mail copy is made again from
    // it.
    loadReport();
}

void FrmReport::startCalculator()
{
    // The calculator of the Utility menu.
    const QString problem = startDesktopProgram(mb::setting::CalculatorProgram);
    // An empty text means the calculator was started.
    if (!problem.isEmpty()) {
        MsgBox(problem, ViewerTitle, MsgIcon::Information);
    }
}

void FrmReport::updateCaretCaption()
{
    // "1" means the caption is up to date; eventFilter sets "0" on a press or key in the display.
    if (caretMark_ == QLatin1String("1")) {
        return;
    }
    const QTextCursor cursor = Rt1->textCursor();
    QTextCursor caret(Rt1->document());
    caret.setPosition(cursor.selectionStart());
    setWindowTitle(QStringLiteral(" Report View   [ Col : %1 Line : %2 ]   %3")
                       .arg(caret.positionInBlock())
                       .arg(caret.blockNumber() + 1)
                       .arg(cursor.selectionEnd() - cursor.selectionStart()));
    caretMark_ = QStringLiteral("1");
}

void FrmReport::showPopup(const QPoint& globalPos)
{
    // Paste is offered only while "Edit" is ticked.
    mnuPaste->setEnabled(Check2->isChecked());
    AQ->popup(globalPos);
}

void FrmReport::highlightSelection()
{
    QTextCharFormat f;
    if (ChHighlighte->isChecked()) {
        f.setFontWeight(QFont::Bold);
    }
    // The highlight goes only into the displayed text, with the highlight colour and, if its box
    // is ticked, bold.
    f.setForeground(TXt[6]->colour());
    Rt1->textCursor().mergeCharFormat(f);
}

void FrmReport::removeEscChr()
{
    // The display gets its own copy of the text without control strings; continuous mode and
    // styling both end here.
    setDisplayBytes(displayTextToFileBytes(removeControlStrings(displayedText())), {}, false);
}

void FrmReport::chooseColour(int index)
{
    // A cancelled colour dialog changes nothing: taking the colour the
    // dialog last held (black at its first use) would recolour and save a
    // box the user did not mean to change.
    const auto chosen = dialogs().chooseColor(TXt[index]->colour(), QString());
    if (!chosen) {
        return;
    }
    TXt[index]->setColour(*chosen);
    colourCaptions();
    // Only the colour fields and the search bold flag are filled in; saveColourSettings is given
    // them all at once.
    ViewerSettings s;
    s.doubleColour = numberOf(TXt[0]->colour());
    s.boldColour = numberOf(TXt[1]->colour());
    s.condensedColour = numberOf(TXt[3]->colour());
    s.backColour = numberOf(TXt[4]->colour());
    s.searchColour = numberOf(TXt[5]->colour());
    s.searchBold = ChSearch->isChecked();
    s.highlightColour = numberOf(TXt[6]->colour());
    act(ViewerTitle, [&] { saveColourSettings(settingsApp(), s); });
}

void FrmReport::saveTear()
{
    // False only while applySettings selects the stored counts.
    if (tearLoaded_) {
        act(ViewerTitle, [&] { saveTearCounts(settingsApp(), Comtear->currentIndex(), ComtearOut->currentIndex()); });
    }
}

// ---------------------------------------------------------------- events

void FrmReport::activated()
{
    // The tooltip of the end box shows the highest page the range may reach.
    Tend->setToolTip(QStringLiteral("  ") + QString::number(pageCount()) + QStringLiteral("  : Maximum "));
    // Each activation, and each show or resize that calls this, sets the page choice back to "All
    // Pages".
    Op[0]->setChecked(true);
    pageOptionClicked();
    placeFrames();
    // The first activation shows the first page, with Back disabled.
    if (!firstShown_) {
        firstShown_ = true;
        first();
    }
}

void FrmReport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activated();
}

void FrmReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    activated();
}

void FrmReport::mouseMoveEvent(QMouseEvent* event)
{
    // The mouse on the window's free surface: the calculator picture back.
    if (hoverMark_ == QLatin1String("1")) {
        Image1->move(0, 0);
        hoverMark_ = QStringLiteral("0");
    }
    QWidget::mouseMoveEvent(event);
}

bool FrmReport::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Rt1->viewport() && type == QEvent::MouseButtonPress) {
        // Every press in the display marks the caption stale.
        auto* m = static_cast<QMouseEvent*>(event);
        caretMark_ = QStringLiteral("0");
        if (m->button() == Qt::RightButton) {
            showPopup(m->globalPosition().toPoint());
            // The right button opens the menu, and the press is not passed to the text box.
            return true;
        }
        if (m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier)) {
            // Ctrl+left click toggles the zoom through the hidden button, and the press is
            // consumed.
            Command2->click();
            return true;
        }
    } else if (watched == Rt1 && type == QEvent::KeyPress) {
        caretMark_ = QStringLiteral("0");
        // Holding Ctrl shows the pointing hand that tells a click will zoom; releasing any key
        // brings the I-beam back.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
            Rt1->viewport()->setCursor(Qt::PointingHandCursor);
        }
    } else if (watched == Rt1 && type == QEvent::KeyRelease) {
        Rt1->viewport()->setCursor(Qt::IBeamCursor);
    } else if (watched == Image1 && type == QEvent::Enter) {
        // The picture is shifted once on entering; mouseMoveEvent on the window moves it back.
        if (hoverMark_ != QLatin1String("1")) {
            Image1->move(CalculatorHoverShift, CalculatorHoverShift);
            hoverMark_ = QStringLiteral("1");
        }
    } else if (watched == Check2 && type == QEvent::MouseButtonPress) {
        // Shift with the right button turns the styles on; any other press
        // on "Edit" turns them off, so edited text shows its codes.
        auto* m = static_cast<QMouseEvent*>(event);
        // Only Shift with the right button ticks "Vsual"; the display is restyled at the next page
        // shown.
        Check1->setChecked(m->button() == Qt::RightButton && m->modifiers() == Qt::ShiftModifier);
    } else if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus because the window was deactivated or a popup opened does not count as the
        // user leaving the box.
        const bool leftByUser = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == Text2 && leftByUser) {
            // The GOTO box is cleared when left, so a page number is only acted on with Return.
            Text2->clear();
        } else if (watched == Tend && leftByUser) {
            // The range is checked each time the user leaves its end box.
            checkRange();
        }
    }
    // Events not consumed above go on to their widget.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- preview

HtmlColours FrmReport::htmlColours() const
{
    // The HTML page uses the same colour boxes as the display's styling.
    HtmlColours colours;
    colours.background = numberOf(TXt[4]->colour());
    colours.doubleWidth = numberOf(TXt[0]->colour());
    colours.bold = numberOf(TXt[1]->colour());
    colours.condensed = numberOf(TXt[3]->colour());
    return colours;
}

bool FrmReport::expHTml(const QString& filenm, int msg)
{
    // `msg` is passed on to the export unchanged.
    return exportReportPage(filenm, ViewerFile, htmlColours(), msg);
}

void FrmReport::preview()
{
    // The viewer closes only when the page was shown in the shared browser.
    if (showReportPage(ViewerFile, htmlColours(), BrowserScreen::Shared)) {
        close();
    }
}

// ---------------------------------------------------------------- printing

PageOption FrmReport::pageOption() const
{
    if (Op[1]->isChecked()) {
        return PageOption::CurrentPage;
    }
    if (Op[2]->isChecked()) {
        return PageOption::PageRange;
    }
    // "All Pages" is also the answer when no page button is checked.
    return PageOption::AllPages;
}

void FrmReport::printButton()
{
    // The print panel is shown before any message, so the user sees where to choose a printer.
    showFrame(Frame1);
    if (CboPrinters->count() == 0) {
        // An empty list is no proof that no printer is installed: the print
        // service may not be running. Nothing is asked yet, so nothing is
        // told: a print tried then says that the service is stopped and
        // that nothing was printed, once.
        if (printQueues().state(QString()).kind == QueueState::Kind::Unreachable) {
            return;
        }
        MsgBox(QStringLiteral("No Printers Installed to do the Print job"), QStringLiteral("Information Window"),
               MsgIcon::Information);
    } else if (CboPrinters->currentIndex() < 0) {
        MsgBox(QStringLiteral("Select any of the Printer from  Printers Collection"),
               QStringLiteral("Information Window"), MsgIcon::Information);
        CboPrinters->setFocus();
    }
}

void FrmReport::modeClicked()
{
    const bool windows = OptWinMode->isChecked();
    // The mode is saved at each click, so the next viewer starts in it.
    act(ViewerTitle, [&] { saveWindowsMode(settingsApp(), windows); });
    setBold(OptWinMode, windows);
    setBold(OptCharMode, !windows);
    FrmWin->setEnabled(windows);
}

void FrmReport::pageOptionClicked()
{
    for (QRadioButton* r : Op) {
        // The chosen page button is made bold and the others plain.
        setBold(r, r->isChecked());
    }
    const bool range = Op[2]->isChecked();
    for (QLineEdit* e : {Tst, Tend}) {
        e->setEnabled(range);
        setBase(e, range ? White : ViewerColour);
    }
}

void FrmReport::pitchClicked(QCheckBox* box)
{
    setBold(box, true);
    // 10 cpi excludes both 12 and 17, and either of those unticks 10; 12 and 17 can be ticked
    // together. Unticking a box changes no other box.
    if (box == Ch10 && Ch10->isChecked()) {
        for (QCheckBox* other : {Ch12, Ch17}) {
            other->setChecked(false);
            setBold(other, false);
        }
    } else if ((box == Ch12 || box == Ch17) && box->isChecked()) {
        Ch10->setChecked(false);
        setBold(Ch10, false);
    }
}

bool FrmReport::checkRange()
{
    // The message box and the setFocus below can move the focus and call this again from
    // eventFilter; such a nested call reports failure and does nothing.
    if (checkingRange_) {
        return false;
    }
    checkingRange_ = true;
    const RangeCheck r = checkPageRange(Tst->text(), Tend->text(), pageCount());
    // The boxes are rewritten with the values the check settled on, whether or not they were
    // accepted.
    Tst->setText(r.first);
    Tend->setText(r.last);
    if (!r.accepted) {
        MsgBox(QStringLiteral("plese Check Velue..."));
        Tend->setFocus();
    }
    checkingRange_ = false;
    return r.accepted;
}

void FrmReport::printOk()
{
    // Windows mode with "Option" prints the display as it stands, edits included, rather than the
    // report's pages.
    if (OptWinMode->isChecked() && Chwinprint->isChecked()) {
        // The page display as it stands, through the print dialog.
        completeDisplay();
        QPrinter printer;
        printer.setDocName(ParseFileName(ViewerFile));
        // The first character the styling leaves selected is no selection
        // of the user's: the dialog offers a selection only for one.
        const bool selected = Rt1->textCursor().hasSelection() && !stylingSelection_;
        if (printQueues().state(QString()).kind == QueueState::Kind::Unreachable) {
            // A print dialog would list no printer that can print: the
            // stopped service is told and the PDF offered, as the page print
            // does.
            if (!preparePrinter(printer, QString())) {
                return;
            }
        } else {
            // The dialog opens on the program's printer, offering a selection range only when the
            // user has selected something.
            startOnProgramPrinter(printer);
            printer.setPrintRange(selected ? QPrinter::Selection : QPrinter::AllPages);
            if (!dialogs().choosePrinter(printer, QString())) {
                return;
            }
            // The printer picked in the dialog is checked as any other: the
            // page printing of the platform hands a job to a queue that
            // refuses it without a word. A PDF file picked there needs no
            // queue.
            if (!checkChosenPrinter(printer)) {
                return;
            }
        }
        std::unique_ptr<QTextDocument> selection;
        // The selection is printed only when the user left the selection range chosen in the
        // dialog.
        if (selected && printer.printRange() == QPrinter::Selection) {
            selection = std::make_unique<QTextDocument>();
            // The copy keeps the display's font, so the selection prints at the size it is shown.
            selection->setDefaultFont(Rt1->document()->defaultFont());
            QTextCursor(selection.get()).insertFragment(Rt1->textCursor().selection());
        }
        printDocument(selection ? *selection : *Rt1->document(), printer);
        return;
    }
    // Plain Windows mode prints the chosen report pages styled, and asks first.
    if (OptWinMode->isChecked()) {
        if (pageOption() == PageOption::PageRange && !checkRange()) {
            return;
        }
        if (MsgBox(PrintQuestion, PrintQuestionTitle, MsgIcon::None, MsgButtons::YesNo) != Answer::Yes) {
            return;
        }
        // The pages are worked out here only to refuse an empty choice with a message; PrintExport
        // works them out again.
        if (styledPrintPages(ReportPages, chosenPages(pageOption(), CurrentPage, pageCount(), Tst->text(), Tend->text()),
                             countOf(Text3->text()), pageOption() == PageOption::AllPages)
                .isEmpty()) {
            MsgBox(nothingToPrintText(QStringLiteral("The pages and copies chosen hold no page to print")),
                   PrintQuestionTitle, MsgIcon::Exclamation);
            return;
        }
        PrintExport();
        // The panel is hidden whatever the print returned.
        Frame1->hide();
        return;
    }
    // Dos mode prints raw text through the printer's own fonts.
    printDosMode();
}

void FrmReport::printDosMode()
{
    // An empty page file name means "All Pages", which prints the report file itself.
    printFile_.clear();
    if (pageOption() == PageOption::PageRange && !checkRange()) {
        return;
    }
    // An empty height becomes 6 inches.
    if (ComPaperHeight->currentText().trimmed().isEmpty()) {
        ComPaperHeight->setEditText(QStringLiteral("6"));
    }
    const auto height = paperHeightOf(ComPaperHeight->currentText());
    if (!height) {
        MsgBox(QStringLiteral("The paper height must be a whole number of inches from 1 to 255."),
               PrintQuestionTitle, MsgIcon::Exclamation);
        ComPaperHeight->setFocus();
        return;
    }
    if (MsgBox(PrintQuestion, PrintQuestionTitle, MsgIcon::None, MsgButtons::YesNo) != Answer::Yes) {
        return;
    }
    // `written` is false when writing the page file failed, in which case nothing is printed.
    const bool written = act(PrinterErrorTitle, [&] {
        // The page file's folder, made at the first print of a page: one
        // that cannot be made is told as a page file that cannot be written,
        // by its cause.
        const auto printFolder = [this] {
            try {
                return QDir(workFolder());
            } catch (const Error& e) {
                throw Error(workFileFailureText(e));
            }
        };
        // The current page comes from the display with its edits; a range comes from ReportPages;
        // for all pages no file is written.
        if (pageOption() == PageOption::CurrentPage) {
            printFile_ = printFolder().filePath(QStringLiteral("Currnt.prn"));
            writePrintFile(printFile_, currentPageBytes());
        } else if (pageOption() == PageOption::PageRange) {
            printFile_ = printFolder().filePath(QStringLiteral("RANGE.prn"));
            const QList<int> pages =
                chosenPages(PageOption::PageRange, CurrentPage, pageCount(), Tst->text(), Tend->text());
            writePrintFile(printFile_, rangeBytes(ReportPages, pages));
        }
    });
    if (!written) {
        return;
    }
    Frame1->hide();
    // No header is sent, and the 0 and 6 fill the line spacing and lines-per-inch arguments, which
    // PrintFile does not use.
    PrintFile(printFile_.isEmpty() ? ViewerFile : printFile_, CboPrinters->currentText(), QString(), 0, 6, *height,
              ChDraft->isChecked());
}

void FrmReport::PrintFile(const QString& PStrtextfile, const QString& PStrPrinterName, const QString& Pstrheader,
                          int /*PIntLineSpacing*/, int /*PIntLinesperinch*/, int PIntPaperHeight, bool PBlnDraftMode)
{
    // Pitch, tear counts and copies are read from the print and colour panels at the time of
    // printing.
    RawJobOptions o;
    o.kind = RawJobKind::Viewer;
    o.header = Pstrheader;
    o.paperHeight = PIntPaperHeight;
    o.draft = PBlnDraftMode;
    o.elite = Ch12->isChecked();
    o.condensed = Ch17->isChecked();
    o.tearIn = countOf(Comtear->currentText());
    o.tearOut = countOf(ComtearOut->currentText());
    o.copies = countOf(Text3->text());
    // Whatever problem the raw job reports is shown to the user.
    reportRawPrintProblem(printRawFile(PStrtextfile, PStrPrinterName, o));
}

bool FrmReport::PrintExport()
{
    const QList<int> pages = chosenPages(pageOption(), CurrentPage, pageCount(), Tst->text(), Tend->text());
    // Nothing to print returns false without a message; printOk has already told the user.
    if (styledPrintPages(ReportPages, pages, countOf(Text3->text())).isEmpty()) {
        return false;
    }
    // The printer chosen in the list becomes the program's printer for the
    // rest of the run: every print that names none (the cheque, labels, a
    // Dos-mode print without a list choice) goes to it. A name that is no
    // installed printer leaves it as it was.
    const QString chosen = CboPrinters->currentText();
    if (!chosen.isEmpty() && printQueues().exists(chosen)) {
        globals().CurrentPrinter = chosen;
    }
    QPrinter printer;
    // False when no printer could be readied; preparePrinter has told why.
    if (!preparePrinter(printer, chosen)) {
        return false;
    }
    return PrintExport(printer);
}

namespace {

// The report pages of a styled print, each laid out as `layOut` makes it;
// copies of a page one after another are measured once, and a page is laid
// out again to be drawn, so that a long report is not held laid out all at
// once.
class StyledPages final : public FittedPages {
public:
    // `pages` holds one text per printed page, with the copies of a page next to each other.
    StyledPages(const QStringList& pages, std::function<std::unique_ptr<QTextDocument>(const QString&)> layOut)
        : pages_(pages), layOut_(std::move(layOut))
    {
    }
    int count() const override { return int(pages_.size()); }
    QSizeF size(int i) override
    {
        // Only the last text measured is remembered, so copies of one page next to each other are
        // laid out once. Three copies of a page give one layout for i = 0, 1 and 2.
        if (pages_[i] != measured_) {
            size_ = layOut_(pages_[i])->size();
            measured_ = pages_[i];
        }
        return size_;
    }
    void draw(QPainter& painter, int i) override
    {
        // Each page is laid out again just to be drawn, and freed when the drawing is done.
        const auto page = layOut_(pages_[i]);
        page->drawContents(&painter, QRectF(QPointF(0, 0), page->size()));
    }

private:
    QStringList pages_;
    std::function<std::unique_ptr<QTextDocument>(const QString&)> layOut_;
    QString measured_;
    QSizeF size_;
};

} // namespace

bool FrmReport::PrintExport(QPrinter& printer)
{
    // The choices are read again here, because this overload can also be called with a printer
    // prepared elsewhere.
    const QList<int> chosen = chosenPages(pageOption(), CurrentPage, pageCount(), Tst->text(), Tend->text());
    const QStringList pages =
        styledPrintPages(ReportPages, chosen, countOf(Text3->text()), pageOption() == PageOption::AllPages);
    if (pages.isEmpty()) {
        return false;
    }
    // The job is named after the report, as its Dos-mode print is.
    printer.setDocName(ParseFileName(ViewerFile));
    // Each page laid out whole, its lines never broken, in the print's
    // size on the printer.
    StyledPages styled(pages, [&](const QString& t) {
        auto page = std::make_unique<QTextDocument>();
        page->setDefaultFont(courier(PrintPointSize));
        // Laying out on the printer's device gives the page the printer's resolution, so its
        // measured size matches what is drawn.
        page->documentLayout()->setPaintDevice(&printer);
        // "Vsual" decides whether the codes become styles or are simply removed from the print.
        if (Check1->isChecked()) {
            page->setPlainText(t);
            stylePrintedPage(page.get(), printPairs(), styleLook());
        } else {
            page->setPlainText(removeControlStrings(t));
        }
        return page;
    });
    return printFitted(printer, styled);
}

// ---------------------------------------------------------------- mail

void FrmReport::openMail()
{
    // An empty result means reading the company's address failed and has been reported.
    const auto sender = act(MailTitle, [] { return companyEmail(data::companyDb()); });
    if (!sender) {
        return;
    }
    sender_ = *sender;
    // The sender is also kept program-wide.
    globals().SenderEmail = sender_;
    Label15->setText(sender_);
    const SenderCheck check = checkSenderAddress(sender_);
    // An empty address gets two messages, this one and the general one below.
    if (check == SenderCheck::Empty) {
        MsgBox(QStringLiteral("Please Enter Email Address in Comney Master"), QString(), MsgIcon::Critical);
    }
    // Any address that is not Ok stops here, and the mail panel is not shown.
    if (check != SenderCheck::Ok) {
        MsgBox(QStringLiteral("Please ChecK Email Address"));
        return;
    }
    showFrame(FrEmail);
}

void FrmReport::sendMail()
{
    // Send is hidden while the mail is under way, and comes back on any failure.
    Command6->hide();
    // The copy of the whole report made at load, or the page on display.
    const auto attachment = act(MailTitle, [&] {
        const QString path = mailAttachmentPath();
        // With "Current Page" chosen, the page on display overwrites the attachment file.
        if (pageOption() == PageOption::CurrentPage) {
            QFile::remove(path);
            writeReportBytes(path, currentPageBytes());
        }
        return path;
    });
    if (!attachment) {
        Command6->show();
        return;
    }
    // The window stays busy until end(), which each way out calls before its message.
    ScreenBusy busy(this);
    // The same remote name goes to the upload and to the relay, which attaches that file.
    const QString remote = uniqueAttachmentName();
    const int timeout = mailTimeoutSeconds();
    {
        // The upload screen lives only in this block, so it is gone before the relay is asked.
        FrmInet upload(*attachment, remote, mailFtpAccount(), timeout);
        upload.exec();
        if (!upload.uploaded()) {
            busy.end();
            // Nothing was sent: the user may try again.
            Command6->show();
            MsgBox(QStringLiteral("The attachment was not uploaded, so the mail was not sent.\r\n") + upload.failure(),
                   MailTitle, MsgIcon::Exclamation);
            return;
        }
    }
    MailMessage m;
    m.text = Text1->toPlainText();
    m.sender = Label15->text();
    m.cc = ComboCC->currentText();
    m.recipient = ComboTo->currentText();
    m.subject = ComboSub->currentText();
    LblStatus->setText(transferStateText(TransferState::Requesting));
    LblStillExecuting->setText(QStringLiteral("Still Executing"));
    // The request waits for the relay's reply, within the same timeout as the upload.
    const RelayReply reply = MailRelayRequest(programSetting(setting::MailRelayUrl), m, remote, timeout);
    LblStatus->setText(transferStateText(reply.ok ? TransferState::Completed : TransferState::Error));
    LblStillExecuting->setText(QStringLiteral("Execution Completed"));
    if (!reply.ok) {
        // Nothing was sent: the frame stays with its Send button, and
        // nothing is remembered.
        busy.end();
        Command6->show();
        if (reply.answered) {
            MsgBox(QStringLiteral("The mail was not sent: the mail relay answered with the error status %1.")
                           .arg(reply.status) +
                       (reply.text.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n") + reply.text.trimmed()),
                   MailTitle, MsgIcon::Exclamation);
        } else {
            MsgBox(QStringLiteral("The mail relay could not be asked to send the mail.\r\n") + reply.error,
                   MailTitle, MsgIcon::Exclamation);
        }
        return;
    }
    // Only a sent mail hides the panel, shows the relay's answer and remembers the recipient and
    // subject.
    FrEmail->hide();
    MsgBox(reply.text);
    act(MailTitle, [&] { rememberMailChoices(data::companyDb(), m.recipient, m.subject); });
    busy.end();
}

} // namespace mb::viewer
