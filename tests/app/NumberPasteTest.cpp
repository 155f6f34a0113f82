// Every number box of an entry screen takes a paste, by the menu or by
// Ctrl+V, as the number given; a figure past the box's length is refused
// where its service's range ends, or stored whole. No number box of any
// screen makes another number of one pasted.

#include "EntryScreens.h"
#include "common/screens/TypedKeys.h"

#include <QAbstractSpinBox>
#include <QTest>


namespace mb::test {
namespace {

// A number box of an entry screen given, by a paste, one digit past its
// typing limit: the record the screen works on (made, loaded and saved as
// above), the box, the clipboard (the digits, with the line end a cell
// copied from a spreadsheet comes with) and the digits the box then holds. The save refuses them
// with the message naming the field, where they are past the range its
// service takes, and stores nothing; or stores them whole (`stored`, a
// query of the stored value).
struct NumberPasteCase {
    const char* name;
    SaveCase record;
    std::function<QLineEdit*(QWidget*)> box;
    const char* pasted;
    const char* digits;
    const char* message;
    const char* stored;
    // Makes the box ready for the paste instead of loading the record
    // (a voucher's number is typed only in a new one).
    std::function<void(QWidget*)> prepare = {};
};

void PrintTo(const NumberPasteCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberPaste : public EntryScreen, public ::testing::WithParamInterface<NumberPasteCase> {};

template <class Screen> std::function<QLineEdit*(QWidget*)> boxOf(QLineEdit* Screen::*member)
{
    return [member](QWidget* w) { return qobject_cast<Screen*>(w)->*member; };
}

const NumberPasteCase NumberPasteCases[] = {
    {"PaymentVoucherNumberOfNineDigits", paymentCase(), boxOf(&vouchers::Frm206PayRec::TxtVouno), "123456789\r\n",
     "123456789", nullptr, "SELECT MAX(VouNo) FROM TPayRec"},
    {"JournalNumberOfFiveDigits", journalCase(), boxOf(&vouchers::Frm207JVE::TxtJV), "12345\r\n", "12345",
     "The J.V. No takes at most 4 characters.", nullptr,
     [](QWidget* w) { qobject_cast<vouchers::Frm207JVE*>(w)->CmdNew->click(); }},
    {"LedgerOpeningOfElevenDigits", ledgerCase("Ledger", 5, QStringLiteral("5")),
     boxOf(&accounts::frm103LedMaster::txtbalop), "12345678901\r\n", "12345678901", nullptr,
     "SELECT balop FROM TMLedgr WHERE Lednm = 'LARGEST OPENING'"},
    {"ItemRateOfNineDigits", itemCase("Item", item("1", "1", "1", "1")),
     boxOf(&production::Frm104ItemMaster::TxtiteRT), "123456789\r\n", "123456789", nullptr,
     "SELECT ITERT FROM TMItem"},
    {"ItemSaleRateOfNineDigits", itemCase("Item", item("1", "1", "1", "1")),
     boxOf(&production::Frm104ItemMaster::TxtSalRt), "123456789\r\n", "123456789", nullptr, "SELECT salRT FROM TMItem"},
    {"ItemOpeningOfSixDigits", itemCase("Item", item("1", "1", "1", "1")),
     boxOf(&production::Frm104ItemMaster::TxtiteOP), "123456\r\n", "123456", nullptr, "SELECT ITEOP FROM TMItem"},
    {"ItemMinimumOfSixDigits", itemCase("Item", item("1", "1", "1", "1")),
     boxOf(&production::Frm104ItemMaster::TxtitMIN), "123456\r\n", "123456", nullptr, "SELECT ITMIN FROM TMItem"},
    // The item grid's editor, on the quantity of the first line.
    {"PurchaseItemQuantityOfTenDigits", itemBillRateCase(),
     [](QWidget* w) {
         auto* s = qobject_cast<purchase::Frm201Purchase*>(w);
         s->MSF_Click(0, 3);
         return s->txtin;
     },
     "1234567890\r\n", "1234567890", nullptr, "SELECT itqty FROM Tpurl"},
    {"CompanyGstOfFiftyOneDigits", companyCase(),
     [](QWidget* w) { return qobject_cast<signin::frm000company*>(w)->Atext[28]->textBox(); },
     "123456789012345678901234567890123456789012345678901\r\n", "123456789012345678901234567890123456789012345678901",
     "GST (%) must be a number from 0 to 100.", nullptr},
};

// Ctrl+V puts into the box the digits the menu's Paste puts there; one
// past the box's length, the save refuses them where its service's range
// ends, or stores them whole.
TEST_P(NumberPaste, OnePastABoxsLengthIsRefusedWhereItsServicesRangeEnds)
{
    const NumberPasteCase& c = GetParam();
    c.record.make(*this);
    if (HasFatalFailure()) {
        return;
    }
    menu->entry(QString::fromLatin1(c.record.entry))->trigger();
    settle();
    QWidget* screen = menu->openedScreen(QString::fromLatin1(c.record.screen));
    ASSERT_NE(screen, nullptr);
    if (c.prepare) {
        c.prepare(screen);
    } else {
        c.record.load(*this, screen);
    }
    settle();
    QLineEdit* box = c.box(screen);
    ASSERT_TRUE(box->isEnabled() && !box->isReadOnly());
    const QString digits = QString::fromLatin1(c.digits);
    ASSERT_EQ(typingLimit(box), digits.size() - 1) << "one digit past the box's length";
    box->clear();
    pasteWithMenu(box, QString::fromLatin1(c.pasted));
    EXPECT_EQ(box->text(), digits) << "by the menu";
    box->clear();
    pasteWithKeyboard(box, QString::fromLatin1(c.pasted));
    EXPECT_EQ(box->text(), digits) << "by Ctrl+V";

    const DatabaseDump companyBefore = databaseDump(company(), c.record.moved);
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes, Answer::Yes};
    c.record.save(screen);
    settle();
    const QString messages = dialogs.messages().join(QStringLiteral(" / "));
    if (c.message) {
        EXPECT_TRUE(dialogs.messages().contains(QString::fromLatin1(c.message))) << messages.toStdString();
        EXPECT_EQ(dumpDifferences(companyBefore, databaseDump(company(), c.record.moved)), "") << "nothing stored";
    } else {
        const auto stored = data::scalar(company(), QString::fromLatin1(c.stored));
        ASSERT_TRUE(stored) << messages.toStdString();
        EXPECT_EQ(figureText(stored->toDouble()), digits) << messages.toStdString();
    }
}

// Whether `box` takes numbers: a digit typed goes in, a letter does not
// (a box of dates, with its mask, is no number box). The box is left
// empty.
bool takesNumbers(QLineEdit* box)
{
    if (!box->inputMask().isEmpty()) {
        return false;
    }
    box->setText(QString());
    QTest::keyClick(box, Qt::Key_X);
    const bool letter = !box->text().isEmpty();
    box->setText(QString());
    QTest::keyClick(box, Qt::Key_5);
    const bool digit = box->text() == QLatin1String("5");
    box->setText(QString());
    return digit && !letter;
}

// Every number box of every screen, as the screen opens, given a number
// pasted: it holds the number given, or it is empty as it was and the
// clerk was told. "18.5" is never 185, "-1" never 1, "1e2" never 12. A box
// of a frame the screen enables later is enabled for the paste. The
// company master's Order by and GST (%) are among the boxes.
TEST_F(EntryScreen, NoNumberBoxOfAnyScreenMakesAnotherNumberOfOnePasted)
{
    const QString texts[] = {QStringLiteral("18.5"), QStringLiteral("-1"), QStringLiteral("1e2")};
    QStringList numberBoxes; // screen/box
    for (const QString& name : app::registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> screen = menu->openScreen(name);
        settle();
        if (!screen) {
            continue; // closed itself at once (the sign-in's own screens)
        }
        for (const QPointer<QLineEdit> box : screen->findChildren<QLineEdit*>()) {
            if (!box || box->isReadOnly() || qobject_cast<QAbstractSpinBox*>(box->parentWidget())) {
                continue;
            }
            for (QWidget* w = box; w && w != screen; w = w->parentWidget()) {
                w->setEnabled(true);
            }
            if (!takesNumbers(box)) {
                continue;
            }
            const QString named = name + QLatin1Char('/') +
                                  (box->objectName() == QLatin1String("Text1") && box->parentWidget()
                                       ? box->parentWidget()->objectName()
                                       : box->objectName());
            numberBoxes << named;
            SCOPED_TRACE(named.toStdString());
            for (const QString& text : texts) {
                SCOPED_TRACE(text.toStdString());
                box->setText(QString());
                dialogs.asked.clear();
                dialogs.answers.clear();
                // The one paste of every way of pasting (the keyboard's,
                // the menu's, a drop, the middle button).
                pasteText(box, text);
                settle();
                if (!screen || !box) {
                    break;
                }
                if (box->text().isEmpty()) {
                    const QString said = dialogs.messages().join(QLatin1Char('/'));
                    EXPECT_TRUE(said.contains(QLatin1Char('"') + text + QLatin1Char('"')))
                        << "refused without a word: " << said.toStdString();
                } else {
                    EXPECT_EQ(box->text(), text) << "another number than the one pasted";
                }
            }
        }
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    const QString found = numberBoxes.join(QLatin1Char(' '));
    EXPECT_TRUE(numberBoxes.contains(QStringLiteral("frm000company/Atext16"))) << found.toStdString();
    EXPECT_TRUE(numberBoxes.contains(QStringLiteral("frm000company/Atext28"))) << found.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryEntryScreen, NumberPaste, ::testing::ValuesIn(NumberPasteCases),
                         [](const ::testing::TestParamInfo<NumberPasteCase>& info) { return info.param.name; });

} // namespace
} // namespace mb::test
