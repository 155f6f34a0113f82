/*
 * Sets up a signed-in session for screen tests: the constructor adds the user and his rights rows
 * in one transaction on the app database, then sets the user's name and id in the program-wide
 * state, then opens the company through the real company choice. grant and revoke each commit one
 * rights change and then choose the company again, so the loaded rights follow the rows. Any
 * refused choice throws, whether it comes from the constructor or from a later call.
 */
#include "support/TestSession.h"

#include "common/Globals.h"
#include "data/Transaction.h"
#include "signin/CompanyChoice.h"
#include "signin/Rights.h"
#include "signin/Users.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mb::test {

TestSession::TestSession(const SessionOptions& options) : options_(options)
{
    // Called before makeUser, so the users of the session are made at the cost set for tests.
    signin::useMinimalHashCostForTests();
    data.addCompany(options.company);
    {
        data::Transaction tx(data.app());
        userId = signin::addUser(
            data.app(), signin::makeUser(options.user, options.password,
                                         options.admin ? signin::AdminGroup : signin::UserGroup));
        // An empty module list grants every module in the session's company. Otherwise there is
        // one grantModule per pair, with the bool as its edit right: {{6, false}} gives module 6
        // without edit and no other module.
        if (options.modules.isEmpty()) {
            signin::grantAllModules(data.app(), userId, options.company.code);
        } else {
            for (const auto& [module, edit] : options.modules) {
                signin::grantModule(data.app(), userId, options.company.code, module, edit);
            }
        }
        tx.commit();
    }
    // What the sign-in leaves behind.
    globals().UserName = options.user;
    globals().LoginUserId = userId;
    chooseAgain();
}

void TestSession::chooseAgain()
{
    const signin::ChoiceResult r =
        signin::chooseCompany(data.path(), options_.company.code, userId, options_.admin);
    // Any outcome other than Opened throws with the choice's own message. In grant and revoke the
    // rights change is already committed when this throws.
    if (r.outcome != signin::ChoiceResult::Outcome::Opened) {
        throw std::runtime_error("the test session's company choice was refused: " + r.message.toStdString());
    }
}

int TestSession::addUser(const QString& name, const QString& password, bool admin)
{
    data::Transaction tx(data.app());
    const int id = signin::addUser(
        data.app(), signin::makeUser(name, password, admin ? signin::AdminGroup : signin::UserGroup));
    // No chooseAgain here: the rights of the signed-in user have not changed.
    tx.commit();
    return id;
}

void TestSession::grant(int module, bool editRight)
{
    data::Transaction tx(data.app());
    signin::grantModule(data.app(), userId, options_.company.code, module, editRight);
    // The commit comes before chooseAgain, so the new right is in the database when the company is
    // chosen again.
    tx.commit();
    chooseAgain();
}

void TestSession::revoke(int module)
{
    data::Transaction tx(data.app());
    signin::revokeModule(data.app(), userId, options_.company.code, module);
    // Committed before the choice for the same reason as in grant.
    tx.commit();
    chooseAgain();
}

} // namespace mb::test
