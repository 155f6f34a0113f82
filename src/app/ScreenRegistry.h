#pragma once
// The screens the main window's menu opens, by the name the menu uses for
// them (`Frm101GroupMaster`, `frm103LedMaster`, ...). Each area's screens are
// registered in one place, src/app/Screens.cpp:
//
//   registerScreen("frm103LedMaster", [] { return new masters::frm103LedMaster; });
//   registerScreen("Frm108GradeMaster", [] { return new masters::Frm108GradeMaster; }, Placement::Separate);
//
// The name must be the one the menu table of the main window gives the
// entry's screen (a test checks every registered name against the menu); an
// entry whose screen is not registered is shown disabled.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace mb::app {

// Where the screen opens: inside the main window (an MDI child) or as a
// window of its own.
enum class Placement { Child, Separate };

struct ScreenSpec {
    std::function<QWidget*()> create; // a new instance; the main window owns it
    Placement placement = Placement::Child;
};

// Registers (or replaces) the screen of a name.
void registerScreen(const QString& name, std::function<QWidget*()> create, Placement placement = Placement::Child);
// Forgets a registration (tests).
void unregisterScreen(const QString& name);
// The screen of a name; nullptr when none is registered.
const ScreenSpec* registeredScreen(const QString& name);
QStringList registeredScreenNames();

// Registers every area's screens (src/app/Screens.cpp).
void registerScreens();

} // namespace mb::app
