#pragma once
// The program's road from start to work: start-up, first run, sign-in,
// company choice, main window; and back to the sign-in at log off.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QStringList>

namespace mb::app {

class Frm001Menu;

class ProgramFlow : public QObject {
    Q_OBJECT
public:
    explicit ProgramFlow(QString dataFolder, QObject* parent = nullptr);

    // Start-up, then the first window. False (after telling the user why)
    // when the program cannot start or the user left at once.
    bool start();

    QWidget* currentWindow() const { return current_; }
    Frm001Menu* mainWindow() const;

signals:
    void finished(); // the program ends

private:
    void showSignIn();
    void showCompanyChoice();
    void showMainWindow();
    void logOff();
    // Closes the main window and every other window of the session.
    void closeSession();
    // After a year ending: the company choice, the user still signed in.
    void chooseCompanyAgain();

    QString dataFolder_;
    QPointer<QWidget> current_;
};

// Runs start-up on the data folder of the arguments and shows the first
// window; returns the flow, or nullptr when the program cannot start.
ProgramFlow* startProgram(const QStringList& arguments, QObject* parent);

} // namespace mb::app
