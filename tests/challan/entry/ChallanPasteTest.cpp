// The challan's number boxes take the keyboard's paste as they take the
// menu's: the number given, past the typing limit, whole. The save refuses a figure past where its service's range ends,
// naming the field, and stores whole one its service takes.

#include "ChallanScreenFixture.h"

#include "support/DatabaseDump.h"
#include "support/TestScreen.h"

#include <QClipboard>

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

namespace {

class ChallanPaste : public ChallanScreen {
protected:
    // The number boxes of the challan's entry, by their filters.
    struct NumberBox {
        const char* name;
        std::function<QLineEdit*(Frm204Challan*)> box;
        bool decimals; // six places after the point; digits only otherwise
    };

    static std::vector<NumberBox> numberBoxes()
    {
        const auto line = [](QLineEdit* Frm204Challan::*member) {
            return [member](Frm204Challan* s) { return s->*member; };
        };
        return {
            {"txtChlno", line(&Frm204Challan::txtChlno), false},
            {"AtPayperiod", [](Frm204Challan* s) { return s->AtPayperiod->textBox(); }, false},
            {"TxtRate", line(&Frm204Challan::TxtRate), true},
            {"TxtWithExeRate", line(&Frm204Challan::TxtWithExeRate), true},
            {"txtBasicP", line(&Frm204Challan::txtBasicP), true},
            {"txtSpeP", line(&Frm204Challan::txtSpeP), true},
            {"txtNccdP", line(&Frm204Challan::txtNccdP), true},
            {"txtAddP", line(&Frm204Challan::txtAddP), true},
            {"txtOtherP", line(&Frm204Challan::txtOtherP), true},
            {"txtSalTaxP", line(&Frm204Challan::txtSalTaxP), true},
            {"TxtOctroiP", line(&Frm204Challan::TxtOctroiP), true},
            {"txtSGstPer", line(&Frm204Challan::txtSGstPer), true},
            {"txtCGstPer", line(&Frm204Challan::txtCGstPer), true},
            {"txtIGstPer", line(&Frm204Challan::txtIGstPer), true},
        };
    }

    // Saves the challan on screen, answering Yes to its question.
    void save()
    {
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes, Answer::Yes};
        screen->cmdSave->click();
        settle();
    }
};

// Ctrl+V puts into each number box of the challan what the menu's Paste
// puts there: the number given (digits, and one point with six places where
// the box takes them), or nothing, with a word, for a text that is not one.
TEST_F(ChallanPaste, CtrlVPutsTheDigitsInEveryNumberBoxAsTheMenusPaste)
{
    const auto boxes = numberBoxes();
    ASSERT_EQ(boxes.size(), 14u);
    const QString notANumber = QStringLiteral("1x2-3.4567891");
    for (const NumberBox& b : boxes) {
        SCOPED_TRACE(b.name);
        QLineEdit* box = b.box(screen);
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->isReadOnly());
        const QString pasted = b.decimals ? QStringLiteral("123.456789") : QStringLiteral("1234567891");
        box->setText(QString());
        box->setFocus();
        test::pasteWithMenu(box, pasted);
        settle();
        EXPECT_EQ(box->text(), pasted) << "by the menu";
        box->setText(QString());
        test::pasteWithKeyboard(box, pasted);
        EXPECT_EQ(box->text(), pasted) << "by Ctrl+V";
        box->setText(QString());
        dialogs.asked.clear();
        test::pasteWithMenu(box, notANumber);
        settle();
        test::pasteWithKeyboard(box, notANumber);
        EXPECT_EQ(box->text(), QString()) << "refused by both";
        EXPECT_EQ(dialogs.asked.size(), 2u) << "each refusal said";
    }
}

// A figure pasted one past its box's length: where that is past the range
// its service takes, the save refuses it with a message naming the field
// and stores nothing; a duty rate of five characters in its box of four is
// within the range, and is stored whole.
TEST_F(ChallanPaste, OnePastABoxsLengthIsRefusedWhereTheServicesRangeEnds)
{
    const struct {
        const char* name;
        std::function<QLineEdit*(Frm204Challan*)> box;
        const char* pasted;
        const char* message; // null: saved
    } cases[] = {
        {"challan number of eleven digits", [](Frm204Challan* s) { return s->txtChlno; }, "21474836470",
         "Challan No must be a number from 1 to 2147483647."},
        {"rate of eleven characters", [](Frm204Challan* s) { return s->TxtRate; }, "100000.0000",
         "Rate must be a number from 0 to 99999.99."},
        {"payment days of thirteen digits", [](Frm204Challan* s) { return s->AtPayperiod->textBox(); },
         "1000000000000", "Payment days must be a number from 0 to 999999999999."},
        {"basic % of five characters", [](Frm204Challan* s) { return s->txtBasicP; }, "12.25", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->cmdNew->click();
        settle();
        // The number is settled once the boxes are chosen: it is pasted
        // before them, the rates after.
        QLineEdit* box = c.box(screen);
        const bool header = box == screen->txtChlno;
        if (!header) {
            typeChallan(QDate(2026, 4, 10), {});
        }
        box->setText(QString());
        test::pasteWithKeyboard(box, QString::fromLatin1(c.pasted));
        ASSERT_EQ(box->text(), QString::fromLatin1(c.pasted)) << "pasted whole past its limit";
        if (header) {
            typeChallan(QDate(2026, 4, 10), {});
        }
        const auto before = test::databaseDump(db);
        save();
        if (c.message) {
            EXPECT_TRUE(dialogs.messages().contains(QString::fromLatin1(c.message)))
                << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "") << "nothing stored";
        } else {
            EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
                << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT bedper FROM TInvM"))->toString(),
                      QString::fromLatin1(c.pasted));
        }
    }
}

// A percentage pasted above 100 (five digits, or a hundredth past it) is
// refused by the save: a message naming the field, the caret put in its
// box, nothing stored. 100 in every percentage box is saved.
TEST_F(ChallanPaste, APercentageAbove100IsRefusedAtItsField)
{
    const struct {
        const char* name;
        QLineEdit* Frm204Challan::*box;
        const char* column;
    } percentages[] = {
        {"Basic %", &Frm204Challan::txtBasicP, "bedper"},     {"Special %", &Frm204Challan::txtSpeP, "sedper"},
        {"Ed.Cess %", &Frm204Challan::txtNccdP, "nccdper"},   {"H.Ed.Ces %", &Frm204Challan::txtAddP, "aedper"},
        {"Sale Tax %", &Frm204Challan::txtSalTaxP, "SalPer"}, {"Octroi %", &Frm204Challan::TxtOctroiP, "cstPer"},
        {"SGST %", &Frm204Challan::txtSGstPer, "SGstPer"},    {"CGST %", &Frm204Challan::txtCGstPer, "CGstPer"},
        {"IGST %", &Frm204Challan::txtIGstPer, "IGstPer"},
    };
    const auto before = test::databaseDump(db);
    for (const auto& p : percentages) {
        for (const char* pasted : {"12345", "100.01"}) {
            SCOPED_TRACE(std::string(p.name) + " " + pasted);
            screen->cmdNew->click();
            settle();
            typeChallan(QDate(2026, 4, 10), {});
            QLineEdit* box = screen->*p.box;
            box->setText(QString());
            test::pasteWithKeyboard(box, QString::fromLatin1(pasted));
            ASSERT_EQ(box->text(), QString::fromLatin1(pasted));
            save();
            EXPECT_TRUE(dialogs.messages().contains(
                QStringLiteral("%1 must be a number from 0 to 100.").arg(QLatin1String(p.name))))
                << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "") << "nothing stored";
        }
    }
    screen->cmdNew->click();
    settle();
    typeChallan(QDate(2026, 4, 10), {});
    for (const auto& p : percentages) {
        QLineEdit* box = screen->*p.box;
        box->setText(QString());
        test::pasteWithKeyboard(box, QStringLiteral("100"));
    }
    save();
    ASSERT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
        << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
    for (const auto& p : percentages) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT %1 FROM TInvM").arg(QLatin1String(p.column)))->toDouble(),
                  100);
    }
}

} // namespace
