/*
 * Keeps one process-wide table from menu name to screen factory and placement, filled by
 * registerScreen and read by registeredScreen and registeredScreenNames.
 */
#include "app/ScreenRegistry.h"

namespace mb::app {

namespace {

QHash<QString, ScreenSpec>& registry()
{
    static QHash<QString, ScreenSpec> r;
    return r;
}

} // namespace

void registerScreen(const QString& name, std::function<QWidget*()> create, Placement placement)
{
    registry().insert(name, {std::move(create), placement});
}

void unregisterScreen(const QString& name)
{
    registry().remove(name);
}

const ScreenSpec* registeredScreen(const QString& name)
{
    const auto it = registry().constFind(name);
    // Points into the table, so a later insert or remove may leave it dangling.
    return it == registry().constEnd() ? nullptr : &*it;
}

QStringList registeredScreenNames()
{
    return registry().keys();
}

} // namespace mb::app
