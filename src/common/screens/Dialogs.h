#pragma once
// Every message box, question, input box and file, folder, printer or colour
// dialog of the program goes through this interface. The program uses the Qt
// dialogs; tests install a double that answers from a script and records
// what was asked.

#include <QColor>
#include <QString>
#include <optional>

class QPrinter;

namespace mb {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// Numbered as the original's answers: a screen that keeps the answer in
// MsgAnswer compares it with 6 (Yes).
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    std::optional<Answer> defaultButton; // the first button when not given
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The typed text, or nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // A path, or an empty text when cancelled.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString folderName(const QString& title, const QString& folder) = 0;
    // The printer dialog on `printer`: no page numbers to choose (the
    // caller prints its own pages), the selection only when `printer` is
    // preset to one; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, const QString& title) = 0;
    // The chosen colour, or nullopt when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& title) = 0;
};

// The dialogs in use; the Qt ones unless a test installed its own.
Dialogs& dialogs();
// Installs `d` (not owned); nullptr goes back to the Qt dialogs.
void setDialogs(Dialogs* d);

// Shorthand for the common message box.
Answer MsgBox(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::None,
              MsgButtons buttons = MsgButtons::Ok, std::optional<Answer> defaultButton = std::nullopt);

} // namespace mb
