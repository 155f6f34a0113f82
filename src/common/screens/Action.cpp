#include "common/screens/Action.h"

#include "common/DbProcedures.h"
#include "common/screens/Dialogs.h"
#include "data/Db.h"

namespace mb {

void showFailure(const QString& title, const std::exception& e)
{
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
    if (outcome.ok() || outcome.message.isEmpty()) {
        return;
    }
    const QString t = outcome.title.isEmpty() ? title : outcome.title;
    MsgIcon icon = MsgIcon::Exclamation;
    switch (outcome.icon) {
    case Outcome::Icon::Exclamation: icon = MsgIcon::Exclamation; break;
    case Outcome::Icon::Critical: icon = MsgIcon::Critical; break;
    case Outcome::Icon::Information: icon = MsgIcon::Information; break;
    case Outcome::Icon::None: icon = MsgIcon::None; break;
    }
    MsgBox(outcome.message, t, outcome.kind == Outcome::Kind::Failed ? MsgIcon::Critical : icon);
}

} // namespace mb
