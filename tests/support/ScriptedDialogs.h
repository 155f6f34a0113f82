#pragma once
// The dialogs double: answers from a script, records every question.
//
//   ScriptedDialogs d;            // installed for the lifetime of d
//   d.answers = {mb::Answer::Yes};
//   ... run the screen ...
//   ASSERT_EQ(d.asked.size(), 1u);
//   EXPECT_EQ(d.asked[0].text, "Backup Data ? ");
//
// A message without a scripted answer gets its default button (the first
// button when none is given); an input box without a scripted text is
// cancelled; file and folder dialogs without a scripted path are cancelled.

#include "common/screens/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace mb::test {

struct Asked {
    QString kind; // "message", "input", "open", "save", "folder", "printer", "color"
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    Answer answer = Answer::Ok;
};

class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::deque<Answer> answers;                 // for message()
    std::deque<std::optional<QString>> inputs;  // for input(); nullopt cancels
    std::deque<QString> paths;                  // for the file and folder dialogs
    std::deque<bool> printerAnswers;            // for choosePrinter(); true accepts
    // Called with the printer of each printer dialog before it is answered:
    // what the dialog was preset to, and what the user picks in it.
    std::function<void(QPrinter&)> onPrinter;
    std::deque<std::optional<QColor>> colors;   // for chooseColor()
    std::vector<Asked> asked;
    // Called with each message as it is asked, while the screen that asks
    // still waits on it (what the screen looks like behind a message).
    std::function<void(const Asked&)> whileAsked;

    // The texts of the messages asked, in order.
    QStringList messages() const;

    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;
    bool choosePrinter(QPrinter& printer, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

private:
    QString nextPath(const QString& kind, const QString& title);
};

} // namespace mb::test
