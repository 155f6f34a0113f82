// The cheque drawn at the layout's positions: on a paint device of 1440
// dots per inch (one dot a twip) each text's top-left corner stands at its
// position, the elements appear as their options say; printed to PDF, the
// words stand at those positions within the printable area of a landscape
// DL envelope or a portrait A4 page. The cheque screen moves an element in
// steps of 30 twips, also from 0, and reads the layout again for another
// bank.

#include "VoucherData.h"
#include "common/Globals.h"
#include "support/CupsTestPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "vouchers/screens/ChequePainter.h"
#include "vouchers/screens/Frm999chqprintFinal.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextItem>
#include <climits>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::vouchers;

namespace {

// Keeps the texts drawn on it with their baseline points, in twips.
class TwipDevice final : public QPaintDevice {
public:
    // One record per drawTextItem call, in drawing order; the font is kept so the ascent, size and
    // boldness can be checked afterwards.
    struct Text {
        QString text;
        QPointF baseline;
        QFont font;
    };
    std::vector<Text> texts;

    // QPainter draws through this engine; the member is mutable so this const accessor can hand it
    // out.
    QPaintEngine* paintEngine() const override { return &engine_; }

    // The top-left corner of a drawn text: its baseline less the ascent.
    QPointF topLeft(const Text& t) const
    {
        // QFontMetricsF built on this device measures at its 1440 dpi, so the ascent comes out in
        // twips, the same unit as the baseline point (a 12-point font is 240 twips high).
        return t.baseline - QPointF(0, QFontMetricsF(t.font, this).ascent());
    }
    const Text* find(const QString& text) const
    {
        // Returns the first match only, so a text drawn twice is found only by its first drawing.
        for (const Text& t : texts) {
            if (t.text == text) {
                return &t;
            }
        }
        return nullptr;
    }

protected:
    // The device is 14400 by 7200 twips, that is 10 by 5 inches at 1440 dpi, which agrees with its
    // 254 by 127 mm, so one device unit is one twip.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 14400;
        case PdmHeight: return 7200;
        case PdmWidthMM: return 254;
        case PdmHeightMM: return 127;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Metrics not listed fall through to 0.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        // AllFeatures tells QPainter that the engine handles every feature itself.
        explicit Engine(TwipDevice* d) : QPaintEngine(AllFeatures), d_(d) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // State changes, pixmaps and polygons are ignored; only text is recorded.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // Text, point and font are copied out at once, since the item is only passed by
            // reference for this call.
            d_->texts.push_back({item.text(), p, item.font()});
        }
        Type type() const override { return User; }

    private:
        TwipDevice* d_;
    };
    // Holds this device so that drawTextItem can append to texts.
    mutable Engine engine_{this};
};

// Positions differ from the defaults the screen tests show (Payee 2400,700 here against 2350,675),
// so a text found at its expected point came from this layout.
ChequeLayout sampleLayout()
{
    ChequeLayout l = defaultChequeLayout(QStringLiteral("ABC TEXTILES"));
    l[ChequeItem::Payee] = {2400, 700};
    l[ChequeItem::Words] = {2100, 1600};
    l[ChequeItem::Date] = {6800, 500};
    l[ChequeItem::NotOver] = {6000, 3900};
    l[ChequeItem::Signature] = {8100, 2600};
    l[ChequeItem::Figures] = {9200, 1800};
    l[ChequeItem::Crossing] = {400, 300};
    l[ChequeItem::Remarks] = {400, 3400};
    l.signature2 = QStringLiteral("Partner");
    return l;
}

// The default 1500.5 gives the long words and the 1500.50 figures that the drawing test expects.
// Bank code 12 picks the layout file the screen reads and saves.
ChequeVoucher sampleVoucher(double amount = 1500.5)
{
    ChequeVoucher v;
    v.payee = QStringLiteral("ASHA TEXTILES");
    v.amount = amount;
    v.date = QStringLiteral("15/06/2026");
    v.remark = QStringLiteral("Bill 17");
    v.bankCode = 12;
    v.bankLine = QStringLiteral(" 12|HDFC BANK    200001");
    return v;
}

// All seven options on.
const ChequeOptions Everything{true, true, true, true, true, true, true};

TEST(ChequeDrawing, EachTextStandsAtItsPositionInTwips)
{
    const ChequeLayout l = sampleLayout();
    TwipDevice device;
    {
        QPainter p(&device);
        paintCheque(p, l, sampleVoucher(), Everything);
    }
    // Expected top-left corner in twips, point size and boldness of each text. Texts at their
    // element's own position follow the layout directly. The crossing's texts (550 against its 400
    // across), the *** (8760,1850 against the figures' 9200,1800) and the Partner line (800 twips
    // below the signature's 2600) stand at offsets from their element.
    const struct {
        const char* text;
        QPoint at;
        double points;
        bool bold;
    } placed[] = {
        {"_____________", {550, 300}, 10, false},
        {" A/c Pay Only", {550, 530}, 11, true},
        {"15/06/2026", {6800, 500}, 12, false},
        {"ASHA TEXTILES", {2400, 700}, 14, false},
        {"One Thousand Five Hundred  and Fifty Paisa Only", {2100, 1600}, 10, false},
        {"***", {8760, 1850}, 10, false},
        {"1500.50", {9200, 1800}, 14, false},
        {"For,ABC TEXTILES", {8100, 2600}, 12, true},
        {"Partner", {8100, 3400}, 12, true},
        {"Not over Rs. 1501.5/-", {6000, 3900}, 9, false},
        {"Bill 17", {400, 3400}, 9, false},
    };
    for (const auto& e : placed) {
        SCOPED_TRACE(e.text);
        const TwipDevice::Text* t = device.find(QString::fromLatin1(e.text));
        ASSERT_NE(t, nullptr);
        // The one-twip tolerance allows for a fractional ascent.
        EXPECT_NEAR(device.topLeft(*t).x(), e.at.x(), 1);
        EXPECT_NEAR(device.topLeft(*t).y(), e.at.y(), 1);
        EXPECT_EQ(t->font.pointSizeF(), e.points);
        EXPECT_EQ(t->font.bold(), e.bold);
    }
    EXPECT_EQ(device.texts.size(), std::size(placed) + 1); // the lower rule of the crossing
}

TEST(ChequeDrawing, OnlyTheTickedElementsAreDrawn)
{
    TwipDevice none;
    {
        QPainter p(&none);
        // With empty options the drawing has no text at all, not even the crossing's rules.
        paintCheque(p, sampleLayout(), sampleVoucher(), {});
    }
    EXPECT_TRUE(none.texts.empty());
    TwipDevice dateOnly;
    ChequeOptions o;
    o.date = true;
    {
        QPainter p(&dateOnly);
        paintCheque(p, sampleLayout(), sampleVoucher(500), o);
    }
    ASSERT_EQ(dateOnly.texts.size(), 1u);
    EXPECT_EQ(dateOnly.texts[0].text, "15/06/2026");
    // Short words keep the large size.
    TwipDevice words;
    o = {};
    // The amount option alone draws the words and the ***. For 500 both are 13 points, against 10
    // for the long words of 1500.50 in the first test.
    o.amount = true;
    {
        QPainter p(&words);
        paintCheque(p, sampleLayout(), sampleVoucher(500), o);
    }
    ASSERT_NE(words.find("Five Hundred  Only"), nullptr);
    EXPECT_EQ(words.find("Five Hundred  Only")->font.pointSizeF(), 13);
    EXPECT_EQ(words.find("***")->font.pointSizeF(), 13);
}

// Words of the PDF with their top-left corner in points.
struct PdfWord {
    // Text is the raw content between pdftotext's word tags. Words are split at spaces, so a
    // layout text is looked up by its first word.
    QString text;
    double x = 0;
    double y = 0;
};

// Page size in points, from the first page tag.
struct PdfPage {
    double width = 0;
    double height = 0;
    QList<PdfWord> words;
};

PdfPage readPdf(const QString& pdf)
{
    PdfPage page;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool the test fails rather than being skipped, and the empty page then makes
    // every word lookup fail too.
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed to read the cheque's PDF";
        return page;
    }
    QProcess p;
    // With -bbox, pdftotext writes an HTML page giving each word with its box; "-" sends it to
    // standard output.
    p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds; the output is read whether or not the wait succeeded.
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    if (const auto m = pageRe.match(html); m.hasMatch()) {
        page.width = m.captured(1).toDouble();
        page.height = m.captured(2).toDouble();
    }
    // Captures xMin and yMin, the word's top-left corner in points, and the word's text; the max
    // corner is matched but dropped. Numbers accept only digits and dots.
    const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = wordRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        page.words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return page;
}

// The first word whose text equals the one given, or nullptr.
const PdfWord* word(const PdfPage& page, const QString& text)
{
    for (const PdfWord& w : page.words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

TEST(ChequePdf, PrintedAtTheLayoutsPositions)
{
    // Both orientations, each printed into its own temporary directory, which is removed at the
    // end of the pass.
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait A4" : "landscape DL envelope");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ChequeLayout l = sampleLayout();
        l.portrait = portrait;
        ASSERT_TRUE(printCheque(printer, l, sampleVoucher(), Everything));
        // Top-left of the printable area in points; the layout's twip positions are measured from
        // it, not from the paper's edge.
        const QPointF origin = printer.pageLayout().paintRectPoints().topLeft();

        const PdfPage page = readPdf(pdf);
        if (portrait) {
            EXPECT_NEAR(page.width, 595.3, 1); // A4, 210 by 297 mm
            EXPECT_NEAR(page.height, 841.9, 1);
        } else {
            EXPECT_NEAR(page.width, 623.6, 1); // DL turned, 220 by 110 mm
            EXPECT_NEAR(page.height, 311.8, 1);
        }
        // Twips are twentieths of a point.
        const struct {
            const char* word;
            QPoint at;
        } placed[] = {
            {"15/06/2026", {6800, 500}}, {"ASHA", {2400, 700}},  {"1500.50", {9200, 1800}},
            {"One", {2100, 1600}},       {"Not", {6000, 3900}},  {"For,ABC", {8100, 2600}},
            {"Partner", {8100, 3400}},   {"Bill", {400, 3400}},
        };
        for (const auto& e : placed) {
            SCOPED_TRACE(e.word);
            const PdfWord* w = word(page, QString::fromLatin1(e.word));
            ASSERT_NE(w, nullptr);
            // Twips over 20 give points: the date at 6800,500 twips should start 340 points across
            // and 25 down from the origin. y gets 3 points of tolerance against 1.5 for x.
            EXPECT_NEAR(w->x, origin.x() + e.at.x() / 20.0, 1.5);
            EXPECT_NEAR(w->y, origin.y() + e.at.y() / 20.0, 3.0);
        }
    }
}

class ChequeScreen : public ::testing::Test {
protected:
    // Each screen test starts with the voucher ledgers added to the session's company.
    ChequeScreen() { test::addVoucherLedgers(session.company()); }
    test::TestSession session;
    test::ScriptedDialogs dialogs;
};

TEST_F(ChequeScreen, MovesFromZeroAndSavesTheLayout)
{
    // No layout file exists yet for bank 12, so the screen starts from the default layout.
    Frm999chqprintFinal screen(sampleVoucher());
    screen.show();
    EXPECT_EQ(screen.windowTitle(), " 12|HDFC BANK    200001");
    EXPECT_EQ(screen.across[0]->text(), "2350"); // no file, no template: the defaults
    // With the crossing's Opt ticked, the moves below change the crossing's position.
    screen.Opt[static_cast<int>(ChequeItem::Crossing)]->setChecked(true);
    screen.across[6]->setText("30"); // typed: only what a save writes
    // The typed 30 leaves the working position at 300,250.
    EXPECT_EQ(screen.working()[ChequeItem::Crossing], QPoint(300, 250));
    // Ten steps of 30 twips to the left take x from 300 to 0, and an eleventh takes it to -30: no
    // bound at 0 stops it.
    for (int i = 0; i < 10; ++i) {
        screen.move(1); // left, through 0 and below
    }
    EXPECT_EQ(screen.working()[ChequeItem::Crossing], QPoint(0, 250));
    screen.move(1);
    EXPECT_EQ(screen.working()[ChequeItem::Crossing], QPoint(-30, 250));
    EXPECT_EQ(screen.across[6]->text(), "-30");
    // move(3) is one step down: y goes from 250 to 280, and down[6] shows it.
    screen.move(3);
    EXPECT_EQ(screen.down[6]->text(), "280");

    screen.OpPage[1]->setChecked(true);
    screen.Text2->setText("Partner");
    screen.Command1_Click();
    QFile f(chequeLayoutPath(companyFolderOf(session.company()), 12));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Fields are bar-separated with CRLF line ends. The moved crossing appears as -30|280 after
    // six other pairs, followed by the two signature lines and then 300|250; the last line holds
    // the page choice.
    EXPECT_EQ(f.readAll(), "2350|675|2050|1550|6750|475|5950|3850|8000|2500|9150|1725|-30|280|For,ABC TEXTILES|Partner|300|250\r\nP\r\n");
}

// The cheque goes to the default queue. One that refuses jobs (cupsreject)
// is told as the raw printing tells it, nothing reaches CUPS, and the clerk
// can print again; once the queue takes jobs the cheque prints and the
// Print button waits for the next preview.
TEST_F(ChequeScreen, ARefusedPrintIsToldAndCanBeDoneAgain)
{
    const QString cupsd = test::PrivateCups::findCupsd();
    if (cupsd.isEmpty()) {
        GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the job to CUPS is not tested";
    }
    test::PrivateCups cups;
    test::SocketPrinter printer;
    ASSERT_TRUE(cups.start(cupsd)) << cups.log().toStdString();
    const QString queue = QStringLiteral("cheques");
    ASSERT_TRUE(cups.addRawQueue(queue, QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())));
    ASSERT_TRUE(cups.setDefault(queue)) << cupsLastErrorString();
    ASSERT_TRUE(cups.rejectJobs(queue)) << cupsLastErrorString();
    // Counts the queue's jobs in every state, finished ones included; the list is freed before the
    // count is returned.
    const auto jobs = [&queue] {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    };

    Frm999chqprintFinal screen(sampleVoucher());
    screen.show();
    ASSERT_TRUE(screen.CmdPrint->isEnabled());
    screen.CmdPrint->click();
    // The refusal is the only message, and it carries the scheduler's own wording.
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Destination \"cheques\" is not accepting jobs.")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(jobs(), 0);
    EXPECT_TRUE(screen.CmdPrint->isEnabled()) << "nothing was printed: the clerk may print again";

    // Clearing the recorded dialogs lets the checks below see only the second attempt.
    dialogs.asked.clear();
    ASSERT_TRUE(cups.acceptJobs(queue)) << cupsLastErrorString();
    screen.CmdPrint->click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobs(), 1);
    EXPECT_FALSE(screen.CmdPrint->isEnabled());
}

TEST_F(ChequeScreen, AnotherBankBringsItsOwnLayout)
{
    const QString folder = companyFolderOf(session.company());
    ChequeLayout sbi = defaultChequeLayout(QStringLiteral("ABC TEXTILES"));
    sbi[ChequeItem::Payee] = {1111, 222};
    // Bank 11 gets its own file, with Payee at 1111,222, before the screen opens.
    ASSERT_TRUE(saveChequeLayout(folder, 11, sbi).ok());

    Frm999chqprintFinal screen(sampleVoucher());
    EXPECT_EQ(screen.working()[ChequeItem::Payee], QPoint(2350, 675));
    ChequeVoucher next = sampleVoucher(700);
    next.bankCode = 11;
    next.bankLine = QStringLiteral(" 11|STATE BANK    900001");
    // A different bank code reloads the layout from that bank's file, along with the new voucher,
    // title and amount.
    screen.setVoucher(next);
    EXPECT_EQ(screen.working()[ChequeItem::Payee], QPoint(1111, 222));
    EXPECT_EQ(screen.across[0]->text(), "1111");
    EXPECT_EQ(screen.windowTitle(), " 11|STATE BANK    900001");
    EXPECT_EQ(screen.voucher().amount, 700);

    // The same bank again keeps the positions moved on the screen.
    screen.move(2);
    next.amount = 800;
    screen.setVoucher(next);
    // 1111 plus one step of 30; reloading from the file would have given 1111 again.
    EXPECT_EQ(screen.working()[ChequeItem::Payee], QPoint(1141, 222));
}

} // namespace
