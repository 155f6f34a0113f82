/*
 * Builds the scripted Dialogs double. The constructor installs it through setDialogs, and the
 * destructor clears that. Each dialog call first records an Asked entry, then takes the front of
 * its own queue. An empty queue falls back to a default answer or to a cancel.
 */
#include "support/ScriptedDialogs.h"

namespace mb::test {

ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(nullptr);
}

// Keeps only the entries of kind "message", in the order they were asked. Inputs, file dialogs,
// printers and colours are left out.
QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const auto& a : asked) {
        if (a.kind == QLatin1String("message")) {
            out.append(a.text);
        }
    }
    return out;
}

Answer ScriptedDialogs::message(const MessageRequest& r)
{
    Answer a;
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    } else if (r.defaultButton) {
        a = *r.defaultButton;
    } else {
        switch (r.buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: a = Answer::Ok; break;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: a = Answer::Yes; break;
        case MsgButtons::RetryCancel: a = Answer::Retry; break;
        case MsgButtons::AbortRetryIgnore: a = Answer::Abort; break;
        default: a = Answer::Ok;
        }
    }
    // The entry is recorded before whileAsked runs, so the callback receives it as asked.back(),
    // and messages() already includes it.
    asked.push_back({QStringLiteral("message"), r.text, r.title, r.icon, r.buttons, a});
    if (whileAsked) {
        whileAsked(asked.back());
    }
    return a;
}

// The prompt is recorded as the text, and the default text is ignored. A scripted nullopt cancels
// just as an empty queue does.
std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString&)
{
    asked.push_back({QStringLiteral("input"), prompt, title});
    if (inputs.empty()) {
        return std::nullopt;
    }
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

QString ScriptedDialogs::nextPath(const QString& kind, const QString& title)
{
    // The kind ("open", "save" or "folder") tells the three dialogs apart in asked. An empty path
    // means the dialog was cancelled.
    asked.push_back({kind, {}, title});
    if (paths.empty()) {
        return {};
    }
    QString p = paths.front();
    paths.pop_front();
    return p;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString&, const QString&)
{
    return nextPath(QStringLiteral("open"), title);
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString&, const QString&)
{
    return nextPath(QStringLiteral("save"), title);
}

QString ScriptedDialogs::folderName(const QString& title, const QString&)
{
    return nextPath(QStringLiteral("folder"), title);
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer, const QString& title)
{
    asked.push_back({QStringLiteral("printer"), {}, title});
    // onPrinter runs before the scripted answer is taken, so it sees and can set the printer even
    // when the dialog is then refused.
    if (onPrinter) {
        onPrinter(printer);
    }
    if (printerAnswers.empty()) {
        return false;
    }
    const bool v = printerAnswers.front();
    printerAnswers.pop_front();
    return v;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&, const QString& title)
{
    asked.push_back({QStringLiteral("color"), {}, title});
    if (colors.empty()) {
        return std::nullopt;
    }
    auto v = colors.front();
    colors.pop_front();
    return v;
}

} // namespace mb::test
