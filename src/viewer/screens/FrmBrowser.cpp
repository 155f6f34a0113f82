/*
 * A window that shows a report page's HTML in a text browser and prints it, either through a print
 * preview or directly as a chosen number of copies. One shared window can be reused through
 * showShared, or separate windows opened through showNew; both show the window maximised and bring
 * it to the front. A reversed scroll bar drives the copies field, and the Print button turns
 * itself off after a print until the Pre-View caption is clicked. Zoom moves between fixed levels
 * by changing the browser's font size in steps.
 */
#include "viewer/screens/FrmBrowser.h"

#include "common/Runtime.h"
#include "common/WholeNumbers.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "viewer/RawPrintJob.h"
#include "viewer/screens/PrintTarget.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QFile>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

namespace mb::viewer {

namespace {

// Font points added or taken per zoom step.
constexpr int ZoomStepPoints = 2;
// Zoom levels run from 0 to MaxZoomLevel, with ZoomStepPoints points between neighbouring levels.
constexpr int MaxZoomLevel = 4;
constexpr int NormalZoomLevel = 2;

} // namespace

QPointer<FrmBrowser>& FrmBrowser::shared()
{
    // A QPointer turns null when its window is deleted, and WA_DeleteOnClose deletes the window on
    // close, so showShared builds a fresh window once the shared one has been closed.
    static QPointer<FrmBrowser> s;
    return s;
}

FrmBrowser::FrmBrowser(const QString& pagePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), pagePath_(pagePath)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zentrik Computer - Print Utility"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(254, 190, 215));
    setPalette(pal);

    cmdPreview = new QPushButton(QStringLiteral("Pre-&View"));
    cmdPreview->setToolTip(QStringLiteral("Open Print Dilog Box"));
    auto* zoomCaption = new QLabel(QStringLiteral("Zoom"));
    cmdZoomOut = new QPushButton(QStringLiteral("<"));
    cmdZoomIn = new QPushButton(QStringLiteral(">"));
    lbPreView = new ClickLabel(QStringLiteral(" Pre-View "));
    QFont captionFont(QStringLiteral("Times New Roman"));
    captionFont.setPointSizeF(15.75);
    lbPreView->setFont(captionFont);
    brwWebBrowser = new QTextBrowser;
    brwWebBrowser->setOpenLinks(false);

    auto* copiesCaption = new QLabel(QStringLiteral("No of Copies :"));
    Text3 = new QLineEdit(QStringLiteral("1"));
    Text3->setAlignment(Qt::AlignCenter);
    setTypingLimit(Text3, 2);
    Text3->setMaximumWidth(40);
    VScroll1 = new QScrollBar(Qt::Vertical);
    // The bar runs against the field: value v shows 100 - v copies. The start value 99 shows 1,
    // moving the bar up raises the count, and the range gives 0 to 99.
    VScroll1->setRange(1, 100);
    VScroll1->setValue(99);
    cmdPrint = new QPushButton(QStringLiteral("&Print"));
    cmdPrint->setToolTip(QStringLiteral("Open Print Dilog Box"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"));

    auto* top = new QHBoxLayout;
    top->addWidget(cmdPreview);
    top->addWidget(zoomCaption);
    top->addWidget(cmdZoomOut);
    top->addWidget(cmdZoomIn);
    top->addStretch();
    top->addWidget(lbPreView);
    top->addStretch();
    auto* copies = new QHBoxLayout;
    copies->addWidget(Text3);
    copies->addWidget(VScroll1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(copiesCaption);
    panel->addLayout(copies);
    panel->addWidget(cmdPrint);
    panel->addWidget(cmdExit);
    panel->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(brwWebBrowser, 1);
    middle->addLayout(panel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);

    connect(cmdPreview, &QPushButton::clicked, this, &FrmBrowser::preview);
    // Both buttons go through setZoomLevel, which clamps, so presses past either end change
    // nothing.
    connect(cmdZoomOut, &QPushButton::clicked, this, [this] { setZoomLevel(zoomLevel_ - 1); });
    connect(cmdZoomIn, &QPushButton::clicked, this, [this] { setZoomLevel(zoomLevel_ + 1); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Text3->setText(QString::number(100 - v)); });
    connect(cmdPrint, &QPushButton::clicked, this, &FrmBrowser::print);
    // Clicking the Pre-View caption turns Print back on after print() has turned it off.
    connect(lbPreView, &ClickLabel::clicked, this, [this] { cmdPrint->setEnabled(true); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // The page is loaded only here, so showShared on a window that already exists shows it again
    // without loading the path it was given.
    loadPage(pagePath_);
}

void FrmBrowser::loadPage(const QString& path)
{
    // An empty path leaves the browser empty.
    if (path.isEmpty()) {
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        brwWebBrowser->setPlainText(QStringLiteral("The page %1 cannot be read: %2").arg(path, f.errorString()));
        return;
    }
    // The pages give the background as bgcolor='rgb(r,g,b)', which this
    // browser does not read (it would paint the page black); it is shown
    // with the same colour written as #rrggbb. The file is not changed.
    QString html = QString::fromLatin1(f.readAll());
    // Static, so the pattern is compiled once; the three groups take the decimal components.
    static const QRegularExpression rgbBackground(
        QStringLiteral("bgcolor\\s*=\\s*'rgb\\((\\d+),(\\d+),(\\d+)\\)'"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = rgbBackground.match(html);
    // Each match is rewritten in place and the search resumes just past its start; the rewritten
    // attribute holds no rgb( and is not matched again. Example: rgb(255,255,255) becomes
    // '#ffffff'.
    while (m.hasMatch()) {
        const QColor c(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        html.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("bgcolor='%1'").arg(c.name()));
        m = rgbBackground.match(html, m.capturedStart() + 1);
    }
    brwWebBrowser->setHtml(html);
}

FrmBrowser* FrmBrowser::showShared(const QString& pagePath)
{
    if (shared().isNull()) {
        shared() = new FrmBrowser(pagePath);
    }
    FrmBrowser* b = shared();
    showMaximisedWindow(b);
    b->raise();
    b->activateWindow();
    return b;
}

FrmBrowser* FrmBrowser::showNew(const QString& pagePath)
{
    auto* b = new FrmBrowser(pagePath);
    showMaximisedWindow(b);
    b->raise();
    b->activateWindow();
    return b;
}

void FrmBrowser::setZoomLevel(int level)
{
    // Example: from level 2, asking for 3 zooms in by 2 points, and asking for 7 is clamped to 4
    // and zooms in by 4 points.
    level = std::clamp(level, 0, MaxZoomLevel);
    const int steps = level - zoomLevel_;
    if (steps > 0) {
        brwWebBrowser->zoomIn(steps * ZoomStepPoints);
    } else if (steps < 0) {
        brwWebBrowser->zoomOut(-steps * ZoomStepPoints);
    }
    // The next step is computed from zoomLevel_, so it must match the zoom already applied to the
    // browser.
    zoomLevel_ = level;
}

void FrmBrowser::preview()
{
    // With the print service stopped the preview's Print finds no printer:
    // that is told before the preview opens.
    const QueueState service = printQueues().state(QString());
    if (service.kind == QueueState::Kind::Unreachable) {
        MsgBox(serviceDownText(service.reason) +
                   QStringLiteral("\r\nThe preview can be seen; its Print can only save the print as a PDF file."),
               PagePrintTitle, MsgIcon::Exclamation);
    }
    QPrinter printer;
    startOnProgramPrinter(printer);
    printer.setDocName(ParseFileName(pagePath_));
    // The dialog draws from the browser's own document each time it asks for pages.
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        // The preview's pages are drawn through a picture engine, as the
        // print puts them on paper; any other engine is the preview's Print,
        // which goes as every other print: the printer picked checked first,
        // and what did not go told.
        if (p->paintEngine()->type() == QPaintEngine::Picture || checkChosenPrinter(*p)) {
            printDocument(*brwWebBrowser->document(), *p);
        }
    });
    dialog.exec();
}

bool FrmBrowser::printCopies(QPrinter& printer)
{
    // An empty or zero field is reset to "1" on screen before the count is read; max keeps at
    // least one copy in any case.
    if (Val(Text3->text()) == 0) {
        Text3->setText(QStringLiteral("1"));
    }
    const int copies = std::max(1, ValInt(Text3->text()));
    // One document of `copies` times the page's pages, so that a PDF file
    // holds them all.
    printer.setCopyCount(1);
    // Each copy after the first begins with a block that forces a page break, so every copy starts
    // on a new page; each fragment copies the browser's whole document.
    QTextDocument all;
    for (int i = 0; i < copies; ++i) {
        QTextCursor c(&all);
        c.movePosition(QTextCursor::End);
        if (i > 0) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(breakBefore);
        }
        c.insertFragment(QTextDocumentFragment(brwWebBrowser->document()));
    }
    // The result tells whether anything was printed; print() uses it to decide whether to turn
    // Print off.
    return printDocument(all, printer);
}

void FrmBrowser::print()
{
    QPrinter printer;
    // When preparePrinter returns false, nothing is printed and Print stays on.
    if (!preparePrinter(printer, QString())) {
        return;
    }
    printer.setDocName(ParseFileName(pagePath_));
    // Print stays open for another try when nothing was printed.
    if (printCopies(printer)) {
        // Print stays off until the Pre-View caption is clicked.
        cmdPrint->setEnabled(false);
    }
}

} // namespace mb::viewer
