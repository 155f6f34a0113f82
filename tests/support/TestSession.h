#pragma once
// A signed-in user with a company open, as the real company choice leaves
// them: a data folder with one company, the user with his rights there,
// the user's name and id in the program-wide state, CompanyDb on the
// company's database, the company variables and RightsArray filled. A
// screen test of any later area starts with a few lines:
//
//   test::TestSession session;                               // ADMIN with every right in 001
//   test::TestSession clerk({.admin = false, .modules = {{6, false}}});  // module 6 without edit
//   data::exec(session.company(), "INSERT INTO TMLedgr ...", {...});
//   const int ravi = session.addUser("Ravi", "ravi99");      // a second user, no rights
//   session.data.addCompany({.code = "002", .name = "XYZ SPINNERS"});  // another company, not opened
//
// Dialogs are scripted separately (support/ScriptedDialogs.h).

#include "support/Fixture.h"

#include <QVector>
#include <utility>

namespace mb::test {

struct SessionOptions {
    bool admin = true;
    QString user = QStringLiteral("ADMIN");
    QString password = QStringLiteral("Boss1");
    CompanyRow company = {};
    // The rights rows (module number, edit and delete right); empty: every
    // module with the edit right.
    QVector<std::pair<int, bool>> modules = {};
};

class TestSession {
public:
    explicit TestSession(const SessionOptions& options = {});

    TestDataFolder data;
    int userId = 0;

    QSqlDatabase app() const { return data.app(); }
    QSqlDatabase company() const { return data.company(); }
    QString path() const { return data.path(); }

    // Adds another user (no rights anywhere) and returns his id; the
    // session's own user stays signed in.
    int addUser(const QString& name, const QString& password, bool admin = false);

    // Changes the user's right for a module in the open company, then chooses
    // the company again so that RightsArray holds it (as a new sign-in would).
    void grant(int module, bool editRight);
    void revoke(int module);
    // The company choice again, as after a change of rights or company row.
    void chooseAgain();

private:
    SessionOptions options_;
};

} // namespace mb::test
