#pragma once
#include "session/CustomerRights.h"
#include <QString>

namespace kv::db { class ResultSet; }

namespace kv {

class AppContext;

// The login routine: checks the typed code against the installation, connects the order
// database and asks ap_LoginKontrol; fills the session user from its answer.
class LoginService {
public:
    enum Result {
        Accepted = 0,
        CannotConnect = 1,
        FaultyDefinitions = 2,
        HostUnreachable = 3,
        WrongUserCode = 6,
        WrongPassword = 7,
        TerminalNotDefined = 8,
        // The connection settings of Ayarlar.ini are unusable (settingsProblem() says why);
        // nothing was connected.
        BrokenSettings = 9,
    };
    enum LoginKind { RepresentativeKind = 0, CustomerKind = 1 };

    explicit LoginService(AppContext& context);

    int KullaniciGirisTest(const QString& userCode, const QString& password, int loginKind);

    // The rights row read by the last customer login.
    const CustomerRights& rights() const { return m_rights; }

    // Why the last login found the connection settings unusable.
    const QString& settingsProblem() const { return m_settingsProblem; }

    // The order-database connection text for a login with this code.
    QString orderConnectionText(const QString& userCode) const;

private:
    void fillCustomerSession(const db::ResultSet& row);
    void fillRepresentativeSession(const QString& userCode, const db::ResultSet& row);
    AppContext& m_context;
    CustomerRights m_rights;
    QString m_settingsProblem;
};

}  // namespace kv
