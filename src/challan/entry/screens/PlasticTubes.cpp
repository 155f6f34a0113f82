/*
 * Runs the plastic-tube refresh on the company database under act, holding the window busy only
 * while it runs, and shows a message when act reports a result.
 */
#include "challan/entry/screens/PlasticTubes.h"

#include "challan/entry/GradeChange.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenBusy.h"
#include "data/Db.h"

#include <QWidget>

#include <optional>

namespace mb::challan {

void refreshPlasticTubesCommand(QWidget* window)
{
    std::optional<ScreenBusy> busy;
    if (window) {
        busy.emplace(window);
    }
    const auto changed = act(QString(), [] { return refreshPlasticTubes(data::companyDb()); });
    // The busy state ends before the message box, so the window is usable again by the time the
    // box shows.
    busy.reset();
    if (changed) {
        MsgBox(QStringLiteral(" Ok "), QStringLiteral(" "), MsgIcon::Critical);
    }
}

} // namespace mb::challan
