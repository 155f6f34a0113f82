/*
 * Turns a caught failure or a refused Outcome into a message box: showFailure picks the text and
 * title by the exception's type, and showOutcome picks the icon from the outcome's kind and look.
 */
#include "common/screens/Action.h"

#include "common/DbProcedures.h"
#include "common/screens/Dialogs.h"
#include "data/Db.h"

namespace mb {

void showFailure(const QString& title, const std::exception& e)
{
    // The missing-table case is tested first, so it gets the program's own text and title instead
    // of the screen's title.
    if (const auto* db = dynamic_cast<const data::DbError*>(&e)) {
        if (db->kind() == data::DbError::Kind::MissingTable) {
            MsgBox(MissingTableText, MissingTableTitle, MsgIcon::Critical);
            return;
        }
    }
    if (const auto* error = dynamic_cast<const Error*>(&e)) {
        MsgBox(error->message(), title, MsgIcon::Critical);
        return;
    }
    MsgBox(QString::fromLocal8Bit(e.what()), title, MsgIcon::Critical);
}

void showOutcome(const QString& title, const Outcome& outcome)
{
    // An ok outcome, one with no message, or one meant for the status line shows no box at all.
    if (outcome.ok() || outcome.message.isEmpty() || outcome.look == Outcome::Look::StatusLine) {
        return;
    }
    const QString t = outcome.title.isEmpty() ? title : outcome.title;
    MsgIcon icon = MsgIcon::Exclamation;
    // Failed outranks the look: a failed outcome marked Plain still shows the critical icon, and a
    // look not named here keeps the exclamation.
    if (outcome.kind == Outcome::Kind::Failed || outcome.look == Outcome::Look::Critical) {
        icon = MsgIcon::Critical;
    } else if (outcome.look == Outcome::Look::Information) {
        icon = MsgIcon::Information;
    } else if (outcome.look == Outcome::Look::Plain) {
        icon = MsgIcon::None;
    }
    MsgBox(outcome.message, t, icon);
}

} // namespace mb
