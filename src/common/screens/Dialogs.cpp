#include "common/screens/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace mb {

namespace {

QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

QMessageBox::StandardButton toQt(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QList<Answer> answersOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return {Answer::Ok};
    case MsgButtons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case MsgButtons::YesNo: return {Answer::Yes, Answer::No};
    case MsgButtons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case MsgButtons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

// The print dialog of a print whose pages are the caller's. Qt's dialog on
// Linux shows "Pages from ... to ..." and "Pages" even with page ranges
// switched off, and hands what is typed there to CUPS, which picks no pages
// for a raw queue or a PDF file: every page would print. Those controls are
// hidden whenever the dialog shows, so that it offers no page numbers.
class CallersPagesDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible || testOption(PrintPageRange)) {
            return;
        }
        // The names are those of the dialog's own form.
        for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
            if (auto* w = findChild<QWidget*>(QLatin1String(name))) {
                w->hide();
            }
        }
        // The "to" between the two page boxes.
        if (auto* range = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) {
            if (auto* to = range->findChild<QWidget*>(QStringLiteral("label_3"), Qt::FindDirectChildrenOnly)) {
                to->hide();
            }
        }
    }
};

class QtDialogs final : public Dialogs {
public:
    Answer message(const MessageRequest& r) override
    {
        const QPointer<QWidget> owner = parentWindow();
        QMessageBox box(owner);
        box.setText(r.text);
        box.setWindowTitle(r.title.isEmpty() ? QApplication::applicationName() : r.title);
        switch (r.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        const QList<Answer> answers = answersOf(r.buttons);
        QMessageBox::StandardButtons buttons;
        for (Answer a : answers) {
            buttons |= toQt(a);
        }
        box.setStandardButtons(buttons);
        box.setDefaultButton(toQt(r.defaultButton.value_or(answers.first())));
        const int clicked = box.exec();
        // The window asked over takes the keys back, and shows which box has
        // them, also where no window manager hands the activation back.
        if (owner && owner->isVisible()) {
            owner->activateWindow();
        }
        for (Answer a : answers) {
            if (clicked == toQt(a)) {
                return a;
            }
        }
        // Closed with Escape or the window's close box.
        return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.last();
    }

    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(parentWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
        if (!ok) {
            return std::nullopt;
        }
        return text;
    }

    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
    }

    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parentWindow(), title, folder, filter);
    }

    QString folderName(const QString& title, const QString& folder) override
    {
        return QFileDialog::getExistingDirectory(parentWindow(), title, folder);
    }

    bool choosePrinter(QPrinter& printer, const QString& title) override
    {
        CallersPagesDialog dialog(&printer, parentWindow());
        // The selection is offered only where the print was preset to one
        // (a selection of the user's), and no page numbers: the pages are
        // the caller's.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, printer.printRange() == QPrinter::Selection);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (!title.isEmpty()) {
            dialog.setWindowTitle(title);
        }
        return dialog.exec() == QDialog::Accepted;
    }

    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override
    {
        const QColor c = QColorDialog::getColor(initial, parentWindow(), title);
        if (!c.isValid()) {
            return std::nullopt;
        }
        return c;
    }
};

Dialogs*& installed()
{
    static Dialogs* d = nullptr;
    return d;
}

} // namespace

Dialogs& dialogs()
{
    static QtDialogs qt;
    return installed() ? *installed() : qt;
}

void setDialogs(Dialogs* d)
{
    installed() = d;
}

Answer MsgBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
              std::optional<Answer> defaultButton)
{
    return dialogs().message({text, title, icon, buttons, defaultButton});
}

} // namespace mb
