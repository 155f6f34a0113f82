#pragma once
// The program's one error type. Every failure a service can raise derives
// from it, so a screen catches one type (through the common action helper)
// and shows its message. Expected refusals (a code in use, a number out of
// the period) are not errors: services return them as an Outcome.

#include <QString>
#include <stdexcept>
#include <utility>

namespace mb {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    // A failure of the system with its error number (errno), which a caller
    // that tells a cause by its remedy reads (a full disk: free room on it).
    Error(const QString& message, int systemError)
        : std::runtime_error(message.toStdString()), message_(message), systemError_(systemError)
    {
    }
    // The text for the user.
    QString message() const { return message_; }
    // The system's error number of the failure; 0 when none caused it (a
    // refusal of the program's own).
    int systemError() const { return systemError_; }

private:
    QString message_;
    int systemError_ = 0;
};

// What a use case that can be refused hands back to its screen: done, or
// refused with the message (and title) to show, or refused because another
// user changed or removed the loaded record since it was read. (Failed is
// what the action helper hands back after it has shown a failure.)
struct Outcome {
    enum class Kind { Done, Refused, ChangedByOther, Failed };
    // How a refusal is shown: a message box with that icon, or on the
    // screen's own status line (the action helper then shows no box).
    enum class Look { Exclamation, Critical, Information, Plain, StatusLine, None = Plain };
    using Icon = Look;
    Kind kind = Kind::Done;
    QString message;
    QString title;
    Look look = Look::Exclamation;
    // The input the user has to correct, named by the service; the screen
    // puts the focus there. Empty: none.
    QString field;

    Outcome(Kind kind = Kind::Done, QString message = {}, QString title = {}, Look look = Look::Exclamation,
            QString field = {})
        : kind(kind), message(std::move(message)), title(std::move(title)), look(look), field(std::move(field))
    {
    }

    static Outcome done() { return {}; }
    static Outcome refused(const QString& message, const QString& title = {})
    {
        return {Kind::Refused, message, title};
    }
    static Outcome refused(const QString& message, const QString& title, Look look, const QString& field = {})
    {
        return {Kind::Refused, message, title, look, field};
    }
    // The record was changed or deleted by another user after it was loaded;
    // nothing was written. The screen says so and loads the record afresh.
    static Outcome changedByOther(const QString& title = {})
    {
        return {Kind::ChangedByOther, changedByOtherMessage(), title};
    }
    static QString changedByOtherMessage()
    {
        return QStringLiteral("Another user has changed this record since it was loaded. "
                              "Nothing was saved; the record is loaded again as it now stands.");
    }

    bool ok() const { return kind == Kind::Done; }
    explicit operator bool() const { return ok(); }
};

} // namespace mb
