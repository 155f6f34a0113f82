#pragma once
// How a screen runs a service call: the one place that catches the
// program's error type and shows it. A screen hands its call to act() with
// the title of its messages:
//
//   if (act(title, [&] { service.save(record); })) ...            // void: true when it ran
//   const auto rows = act(title, [&] { return service.list(); });  // value: optional
//   const Outcome o = act(title, [&] { return service.save(rec); });
//
// A call that returns an Outcome gets its refusal shown (its own title, or
// the screen's) and hands the Outcome back; a failure comes back as an
// Outcome of kind Failed after its message. A missing table is shown with
// the program's own message for it. Anything else that escapes a service
// (a runtime error of the number helpers) is shown with its text.

#include "data/Error.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace mb {

// Shows the message of a caught failure through the dialogs interface.
void showFailure(const QString& title, const std::exception& e);
// Shows an outcome that is not Done (refusal or change by another user).
void showOutcome(const QString& title, const Outcome& outcome);

template <class F> auto act(const QString& title, F&& call)
{
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            showFailure(title, e);
            return false;
        }
    } else if constexpr (std::is_same_v<R, Outcome>) {
        try {
            Outcome o = call();
            if (!o.ok()) {
                showOutcome(title, o);
            }
            return o;
        } catch (const std::exception& e) {
            showFailure(title, e);
            return Outcome{Outcome::Kind::Failed, QString::fromStdString(e.what()), title};
        }
    } else {
        try {
            return std::optional<R>(call());
        } catch (const std::exception& e) {
            showFailure(title, e);
            return std::optional<R>();
        }
    }
}

} // namespace mb
