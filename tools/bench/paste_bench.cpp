// A long paste into each kind of one-line box of the program:
//
//   paste_bench [--chars N,N,...] [--runs R] [--box NAME]
//
// Pastes a text of N characters (10,000 and 100,000 by default) into each
// kind of box, as the keyboard's paste pastes it (pasteText), R times (3 by
// default), and prints per box (only NAME's with --box) and length:
//
//   box  chars  median_ms  max_ms  kept
//
// where kept is the length of the text the box holds afterwards (what its
// filters let in). The boxes: a plain line edit; one whose typed keys an
// upper-case filter judges; a number box of two decimals; a pick list of
// 500 names with an upper-case KeyPress (Atext); a digit box of the STxt
// kind; and the packing screen's own lot boxes (its header's, which
// upper-cases each key, and its lot frame's, which looks the lot up in the
// lot master at each key) on a company of its own.
//
// The pasted text is letters, digits, points and blanks with a line end
// every 50 characters, as rows copied from a spreadsheet. Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise; the company is
// made in a temporary folder and removed afterwards.

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/STxt.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/TypedKeys.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "packing/screens/Frm203Packing.h"
#include "signin/Rights.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace mb;
using packing::Frm203Packing;

namespace {

// A box to paste into: made afresh for each run (so that each paste starts
// from an empty box), with the widget that owns it.
struct Box {
    std::unique_ptr<QWidget> owner;
    QLineEdit* edit = nullptr;
};

struct Kind {
    const char* name;
    std::function<Box()> make;
};

QString pastedText(int chars)
{
    const QString pattern = QStringLiteral("ASHA tex 1.25 m101 ZQ-9 poy ");
    QString text;
    text.reserve(chars);
    while (text.size() < chars) {
        text += (text.size() + 1) % 50 == 0 ? QChar(QLatin1Char('\n')) : pattern.at(text.size() % pattern.size());
    }
    return text;
}

Box lineEdit(const std::function<void(QLineEdit*)>& setUp)
{
    auto* edit = new QLineEdit;
    setUp(edit);
    edit->show();
    edit->setFocus();
    return {std::unique_ptr<QWidget>(edit), edit};
}

// The packing screen, shown on the company; `box` picks its lot box.
Box packingBox(Atext* Frm203Packing::*box)
{
    auto* screen = new Frm203Packing;
    screen->show();
    QApplication::processEvents();
    Atext* lot = screen->*box;
    lot->textBox()->setFocus();
    return {std::unique_ptr<QWidget>(screen), lot->textBox()};
}

// Every question the packing screen asks on opening (its tube, a label
// layout) is answered with its first button; nothing is shown.
class FirstAnswers final : public Dialogs {
public:
    Answer message(const MessageRequest& request) override
    {
        if (request.defaultButton) {
            return *request.defaultButton;
        }
        switch (request.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return Answer::Yes;
        case MsgButtons::RetryCancel: return Answer::Retry;
        case MsgButtons::AbortRetryIgnore: return Answer::Abort;
        default: return Answer::Ok;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&, const QString&) override { return false; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return std::nullopt; }
};

void makeCompany(const QString& folder)
{
    const QSqlDatabase db = data::openDatabase(data::CompanyDbName, folder + QStringLiteral("/dataacc.db"),
                                               data::DbKind::Company, data::OpenMode::CreateIfMissing);
    data::Transaction tx(db);
    for (int i = 1; i <= 200; ++i) {
        data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES (?, '80/34', 'SD RW')"),
                   {QStringLiteral("M%1").arg(i)});
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::vector<int> lengths{10000, 100000};
    int runs = 3;
    QString only;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    while (args.size() >= 2) {
        const QString key = args.takeFirst();
        const QString value = args.takeFirst();
        if (key == QLatin1String("--chars")) {
            lengths.clear();
            for (const QString& n : value.split(QLatin1Char(','))) {
                lengths.push_back(n.toInt());
            }
        } else if (key == QLatin1String("--runs")) {
            runs = std::max(1, value.toInt());
        } else if (key == QLatin1String("--box")) {
            only = value;
        } else {
            std::fprintf(stderr, "paste_bench: unknown option %s\n", qPrintable(key));
            return 1;
        }
    }
    if (!args.isEmpty()) {
        std::fprintf(stderr, "paste_bench: missing value of %s\n", qPrintable(args.first()));
        return 1;
    }
    FirstAnswers answers;
    setDialogs(&answers);
    // The packing screen opens for a user with its right.
    globals().RightsArray = {{signin::modulText(packing::PackingModule), QStringLiteral("Yes")}};
    QTemporaryDir folder;
    try {
        makeCompany(folder.path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "paste_bench: %s\n", e.what());
        return 1;
    }

    QStringList names;
    for (int i = 0; i < 500; ++i) {
        names << QStringLiteral("ASHA TEXTILES %1").arg(i);
    }
    const Kind kinds[] = {
        {"plain_box", [] { return lineEdit([](QLineEdit*) {}); }},
        {"upper_case_box", [] { return lineEdit([](QLineEdit* e) { installKeyFilter(e, KeyFilterKind::UpperCase); }); }},
        {"number_box",
         [] {
             return lineEdit([](QLineEdit* e) {
                 setTypingLimit(e, 12);
                 installKeyFilter(e, KeyFilterKind::Decimal, 2);
             });
         }},
        {"atext_pick_list",
         [&names] {
             auto* box = new Atext;
             box->setMaxLength(50);
             box->setListRows([names] { return names; });
             QObject::connect(box, &Atext::KeyPress, box, [](int& key) { key = QChar(key).toUpper().unicode(); });
             box->show();
             box->textBox()->setFocus();
             return Box{std::unique_ptr<QWidget>(box), box->textBox()};
         }},
        {"stxt_digits",
         [] {
             auto* box = new STxt;
             box->setMasked(STxt::Digits);
             box->setMaxLength(8);
             box->show();
             box->textBox()->setFocus();
             return Box{std::unique_ptr<QWidget>(box), box->textBox()};
         }},
        {"packing_lot", [] { return packingBox(&Frm203Packing::AtxtLotno); }},
        {"packing_lot_frame", [] { return packingBox(&Frm203Packing::Atextlot); }},
    };

    std::printf("box  chars  median_ms  max_ms  kept\n");
    for (const int chars : lengths) {
        const QString text = pastedText(chars);
        for (const Kind& k : kinds) {
            if (!only.isEmpty() && only != QLatin1String(k.name)) {
                continue;
            }
            std::vector<double> ms;
            qsizetype kept = 0;
            for (int r = 0; r < runs; ++r) {
                Box box = k.make();
                QApplication::processEvents();
                QElapsedTimer clock;
                clock.start();
                pasteText(box.edit, text);
                QApplication::processEvents();
                ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
                kept = box.edit->text().size();
            }
            std::sort(ms.begin(), ms.end());
            std::printf("%s  %d  %.1f  %.1f  %lld\n", k.name, chars, ms[ms.size() / 2], ms.back(),
                        static_cast<long long>(kept));
            std::fflush(stdout);
        }
    }
    data::closeDatabase(data::CompanyDbName);
    setDialogs(nullptr);
    return 0;
}
