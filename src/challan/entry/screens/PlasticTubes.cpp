#include "challan/entry/screens/PlasticTubes.h"

#include "challan/entry/GradeChange.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "data/Db.h"

#include <QWidget>

namespace mb::challan {

void refreshPlasticTubesCommand(QWidget* window)
{
    if (window) {
        window->setEnabled(false);
    }
    const auto changed = act(QString(), [] { return refreshPlasticTubes(data::companyDb()); });
    if (window) {
        window->setEnabled(true);
    }
    if (changed) {
        MsgBox(QStringLiteral(" Ok "), QStringLiteral(" "), MsgIcon::Critical);
    }
}

} // namespace mb::challan
