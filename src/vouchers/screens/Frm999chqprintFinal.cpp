/*
 * Shows one voucher's cheque in a fixed-size preview and prints it at the positions of its bank's
 * layout, with only the elements whose boxes are ticked. The constructor builds the buttons and
 * tick boxes, the preview and a hidden configuration panel, then loads the layout into `working_`
 * and the ticks from the settings. Each redraw copies `working_`, adds the current signature lines
 * and hands it with the voucher and options to the preview, which keeps them and repaints through
 * paintCheque. Print is disabled until a preview has been drawn, and the move buttons change
 * `working_` and redraw. "Save setting" checks every position box into a copy, stores the ticks
 * and writes the layout file.
 */
#include "vouchers/screens/Frm999chqprintFinal.h"

#include "vouchers/screens/VoucherScreens.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/screens/Action.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "viewer/screens/PrintTarget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QIcon>
#include <QVBoxLayout>

namespace mb::vouchers {

namespace {

// Settings section of the seven tick boxes: readOptions reads it and Command1_Click writes it,
// both under the keys of optionKeys().
const QString Section = QStringLiteral("Check");
// The preview box: 11535 by 5415 twips, pale cream.
constexpr int PreviewWidthTwips = 11535;
constexpr int PreviewHeightTwips = 5415;
constexpr ColorValue PreviewColour = 0x00E1F8FD;
// A move button's step in twips.
constexpr int Step = 30;

// The connection whose company folder holds the layout files, used by both loading and saving.
QSqlDatabase db()
{
    return data::companyDb();
}

} // namespace

ChequePreview::ChequePreview(QWidget* parent) : QWidget(parent)
{
    // Without auto-fill the Window colour set below would not paint the widget's background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(PreviewColour));
    setPalette(p);
    // Fixed at its hint, the box keeps the size of the cheque area whatever the layout around it
    // does.
    setFixedSize(sizeHint());
}

QSize ChequePreview::sizeHint() const
{
    return {twipsToPixels(PreviewWidthTwips), twipsToPixels(PreviewHeightTwips)};
}

// Copies are kept so that every later paintEvent, for example after the widget is uncovered,
// repaints the last drawing; update() only schedules that paint.
void ChequePreview::draw(const ChequeLayout& layout, const ChequeVoucher& voucher, const ChequeOptions& options)
{
    layout_ = layout;
    voucher_ = voucher;
    options_ = options;
    update();
}

void ChequePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintCheque(p, layout_, voucher_, options_);
}

Frm999chqprintFinal::Frm999chqprintFinal(const ChequeVoucher& voucher, QWidget* parent)
    : QWidget(parent), voucher_(voucher)
{
    setObjectName(QStringLiteral("Frm999chqprintFinal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("FixedBorder", true);

    CmdEnter = new QPushButton(QStringLiteral("Pre-Veiw"), this);
    CmdPrint = new QPushButton(this);
    CmdPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    // When the desktop's theme has no print icon, the button would be blank without text.
    if (CmdPrint->icon().isNull()) {
        CmdPrint->setText(QStringLiteral("Print")); // no icon theme on this desktop
    }
    CmdPrint->setToolTip(QStringLiteral("Print"));
    CmdPrint->setAccessibleName(QStringLiteral("Print"));
    ChAc = new QCheckBox(QStringLiteral("A/c Only"), this);
    ChDate = new QCheckBox(QStringLiteral("Date"), this);
    ChNm = new QCheckBox(QStringLiteral("Name "), this);
    chRupees = new QCheckBox(QStringLiteral("Rupees"), this);
    ChNotOver = new QCheckBox(QStringLiteral("Not Over Then"), this);
    ChSigstemp = new QCheckBox(QStringLiteral("Sign Stemp"), this);
    ChRMK = new QCheckBox(QStringLiteral("Remarks"), this);
    Command2 = new QPushButton(QStringLiteral("Config"), this);
    Pic = new ChequePreview(this);

    auto* top = new QHBoxLayout;
    top->addWidget(CmdEnter);
    top->addWidget(CmdPrint);
    // A click on any tick box redraws at once; the ticks reach the settings only through "Save
    // setting".
    for (QCheckBox* c : {ChAc, ChDate, ChNm, chRupees, ChNotOver, ChSigstemp, ChRMK}) {
        top->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &Frm999chqprintFinal::CmdEnter_Click);
    }
    top->addStretch();
    top->addWidget(Command2);

    ConfigPanel = new QGroupBox(this);
    auto* config = new QGridLayout(ConfigPanel);
    // Index i of names, Opt, across, down and working_.at all refer to the same cheque item.
    const char* names[ChequeItemCount] = {"Name", "Rs W", "Date", "Not over", "Stemp", "Amt", "A/c Only", "RMK"};
    for (int i = 0; i < ChequeItemCount; ++i) {
        Opt[i] = new QRadioButton(QString::fromLatin1(names[i]), ConfigPanel);
        across[i] = new QLineEdit(ConfigPanel);
        down[i] = new QLineEdit(ConfigPanel);
        for (QLineEdit* box : {across[i], down[i]}) {
            // Keeps what can be typed within 16-bit integers; Command1_Click still parses each box
            // through chequePosition.
            box->setValidator(new QIntValidator(-32768, 32767, box));
            box->setMaximumWidth(70);
        }
        config->addWidget(Opt[i], 0, i);
        config->addWidget(across[i], 1, i);
        config->addWidget(down[i], 2, i);
    }
    // Their order gives the codes move() switches on: 0 up, 1 left, 2 right, 3 down.
    const char* arrows[4] = {"\u25B2", "\u25C0", "\u25B6", "\u25BC"}; // up, left, right, down
    for (int i = 0; i < 4; ++i) {
        Command[i] = new QPushButton(QString::fromUtf8(arrows[i]), ConfigPanel);
        Command[i]->setFixedWidth(36);
        // `i` is captured by value, so each button keeps its own direction code.
        connect(Command[i], &QPushButton::clicked, this, [this, i] { move(i); });
    }
    auto* cross = new QGridLayout;
    cross->addWidget(Command[0], 0, 1);
    cross->addWidget(Command[1], 1, 0);
    cross->addWidget(Command[2], 1, 2);
    cross->addWidget(Command[3], 2, 1);
    // The arrow cross takes the column after the last item and spans its three rows.
    config->addLayout(cross, 0, ChequeItemCount, 3, 1);

    // The signature lines are two fields of the layout file's line: they may
    // not hold its separator.
    const QRegularExpression noSeparator(QStringLiteral("[^|]*"));
    Text1 = new QLineEdit(ConfigPanel);
    Text2 = new QLineEdit(ConfigPanel);
    Text1->setValidator(new QRegularExpressionValidator(noSeparator, Text1));
    Text2->setValidator(new QRegularExpressionValidator(noSeparator, Text2));
    auto* signature = new QHBoxLayout;
    signature->addWidget(new QLabel(QStringLiteral("For, Sign"), ConfigPanel));
    signature->addWidget(Text1, 1);
    signature->addWidget(Text2, 1);
    auto* pageFrame = new QGroupBox(ConfigPanel);
    auto* page = new QHBoxLayout(pageFrame);
    OpPage[0] = new QRadioButton(QStringLiteral("Landscape"), pageFrame);
    OpPage[1] = new QRadioButton(QStringLiteral("Portrait"), pageFrame);
    page->addWidget(OpPage[0]);
    page->addWidget(OpPage[1]);
    signature->addWidget(pageFrame);
    Command1 = new QPushButton(QStringLiteral("Save setting"), ConfigPanel);
    signature->addWidget(Command1);
    // The signature row spans the item columns plus the cross's column.
    config->addLayout(signature, 3, 0, 1, ChequeItemCount + 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Pic, 0, Qt::AlignHCenter);
    layout->addWidget(ConfigPanel);
    // A fixed size constraint makes the window follow its size hint, so showing or hiding
    // ConfigPanel changes its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(CmdEnter, &QPushButton::clicked, this, &Frm999chqprintFinal::CmdEnter_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &Frm999chqprintFinal::CmdPrint_Click);
    connect(Command2, &QPushButton::clicked, this, &Frm999chqprintFinal::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Frm999chqprintFinal::Command1_Click);

    // One item is always selected for the move buttons; move() also falls back to item 0.
    Opt[0]->setChecked(true);
    // The boxes are filled before the panel is hidden, and Print waits for the first preview,
    // which showEvent draws.
    loadLayout();
    readOptions();
    ConfigPanel->hide();
    CmdPrint->setEnabled(false);
}

void Frm999chqprintFinal::loadLayout()
{
    setWindowTitle(voucher_.bankLine);
    // When the load gives nothing, the company's default layout is used below.
    const auto layout = act({}, [this] {
        return loadChequeLayout(companyFolderOf(db()), globals().DataFolder, voucher_.bankCode, globals().CompanyName);
    });
    working_ = layout ? *layout : defaultChequeLayout(globals().CompanyName);
    // The across/down boxes start as a copy of working_'s positions.
    for (int i = 0; i < ChequeItemCount; ++i) {
        across[i]->setText(QString::number(working_.at[i].x()));
        down[i]->setText(QString::number(working_.at[i].y()));
    }
    Text1->setText(working_.signature1);
    Text2->setText(working_.signature2);
    // Index 1 is "Portrait", index 0 "Landscape".
    OpPage[working_.portrait ? 1 : 0]->setChecked(true);
}

// One list serves both reading and saving, so each box always uses the same key.
QList<QPair<QCheckBox*, QString>> Frm999chqprintFinal::optionKeys() const
{
    return {{ChAc, QStringLiteral("ChAc")},           {ChDate, QStringLiteral("ChDate")},
            {ChNm, QStringLiteral("ChNm")},           {chRupees, QStringLiteral("chRupees")},
            {ChNotOver, QStringLiteral("ChNotOver")}, {ChSigstemp, QStringLiteral("ChSigstemp")},
            {ChRMK, QStringLiteral("ChRMK")}};
}

void Frm999chqprintFinal::readOptions()
{
    const QString app = globals().SettingsAppName;
    for (const auto& [box, key] : optionKeys()) {
        // Only the text "1" ticks a box; a missing key reads as "0", so it stays unticked.
        box->setChecked(GetSetting(app, Section, key, QStringLiteral("0")) == QLatin1String("1"));
    }
}

// Brace initialisation is positional: the order of the boxes here decides which option each one
// sets.
ChequeOptions Frm999chqprintFinal::options() const
{
    return {ChAc->isChecked(),     ChDate->isChecked(),     ChNm->isChecked(), chRupees->isChecked(),
            ChNotOver->isChecked(), ChSigstemp->isChecked(), ChRMK->isChecked()};
}

void Frm999chqprintFinal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every show redraws, which also enables Print.
    CmdEnter_Click();
}

void Frm999chqprintFinal::setVoucher(const ChequeVoucher& voucher)
{
    // Compared before voucher_ is overwritten; afterwards both codes would be equal.
    const bool otherBank = voucher.bankCode != voucher_.bankCode;
    voucher_ = voucher;
    if (otherBank) {
        loadLayout();
    }
    CmdEnter_Click();
}

void Frm999chqprintFinal::CmdEnter_Click()
{
    // Drawn from working_, so positions typed into the across/down boxes do not appear; only the
    // move buttons and a layout load change it.
    ChequeLayout drawn = working_;
    drawn.signature1 = Text1->text();
    drawn.signature2 = Text2->text();
    Pic->draw(drawn, voucher_, options());
    CmdPrint->setEnabled(true);
}

void Frm999chqprintFinal::CmdPrint_Click()
{
    // Disabled at once so a second click cannot print the same cheque twice; after a successful
    // print it stays off until the next preview.
    CmdPrint->setEnabled(false);
    ChequeLayout printed = working_;
    printed.signature1 = Text1->text();
    printed.signature2 = Text2->text();
    // The paper orientation is read only for printing; the preview does not take it.
    printed.portrait = OpPage[1]->isChecked();
    QPrinter printer(QPrinter::HighResolution);
    // The print job is named after the payee, e.g. "Cheque " followed by the payee's name.
    printer.setDocName(QStringLiteral("Cheque %1").arg(voucher_.payee));
    // A cheque that did not print (the user has been told why) may be
    // printed again.
    if (!viewer::preparePrinter(printer, globals().CurrentPrinter) ||
        !printCheque(printer, printed, voucher_, options())) {
        CmdPrint->setEnabled(true);
    }
}

void Frm999chqprintFinal::Command2_Click()
{
    ConfigPanel->show();
    // The window grows to take in the panel that is now shown.
    fitScreen(this);
}

void Frm999chqprintFinal::move(int button)
{
    // The radio buttons share ConfigPanel as parent and are exclusive, so at most one is checked;
    // with none, item 0 moves.
    int item = 0;
    for (int i = 0; i < ChequeItemCount; ++i) {
        if (Opt[i]->isChecked()) {
            item = i;
        }
    }
    QPoint& at = working_.at[item];
    switch (button) {
    case 0:
        // Up lowers y: a y of 1200 is handed to movedChequePosition with -30, the one step size.
        at.setY(movedChequePosition(at.y(), -Step));
        break;
    case 3:
        at.setY(movedChequePosition(at.y(), Step));
        break;
    case 1:
        at.setX(movedChequePosition(at.x(), -Step));
        break;
    case 2:
        at.setX(movedChequePosition(at.x(), Step));
        break;
    default:
        return;
    }
    // The boxes are resynchronised with the new position before the redraw.
    across[item]->setText(QString::number(at.x()));
    down[item]->setText(QString::number(at.y()));
    CmdEnter_Click();
}

void Frm999chqprintFinal::Command1_Click()
{
    ChequeLayout saved = working_;
    // All sixteen boxes are parsed before anything is stored; the first bad one stops the save,
    // with neither settings nor file written.
    for (int i = 0; i < ChequeItemCount; ++i) {
        const auto x = chequePosition(across[i]->text());
        const auto y = chequePosition(down[i]->text());
        if (!x || !y) {
            MsgBox(QStringLiteral("Please give every position as a whole number."), windowTitle(), MsgIcon::Exclamation);
            (x ? down[i] : across[i])->setFocus();
            return;
        }
        saved.at[i] = {*x, *y};
    }
    saved.signature1 = Text1->text();
    saved.signature2 = Text2->text();
    saved.portrait = OpPage[1]->isChecked();
    const QString app = globals().SettingsAppName;
    for (const auto& [box, key] : optionKeys()) {
        // The ticks are stored before the layout file is written, so they stay stored even when
        // the file save fails.
        SaveSetting(app, Section, key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const Outcome o =
        act(windowTitle(), [&] { return saveChequeLayout(companyFolderOf(db()), voucher_.bankCode, saved); });
    // On success only the file is taken into working_; its positions stay as the move buttons left
    // them.
    if (o) {
        working_.file = saved.file;
        ConfigPanel->hide();
        fitScreen(this);
    } else if (o.kind == Outcome::Kind::ChangedByOther) {
        // Another user's layout is shown as it now stands.
        loadLayout();
        // After a reload the preview is redrawn so it shows the layout as stored now.
        CmdEnter_Click();
    }
}

} // namespace mb::vouchers
