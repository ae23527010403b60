/*
 * Runs a login in stages and returns a result code at the first that fails: the typed code, the
 * connection settings, the host, the connection, then the stored procedure. The procedure's row
 * fills the shared session user, in one of two ways by login kind, and its SONUC becomes the
 * result. The session must already hold the user code and terminal number. A customer login also
 * keeps its rights for rights().
 */
#include "session/LoginService.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/PasswordDigest.h"
#include "core/ProgramVersion.h"
#include "core/SettingsCipher.h"
#include "core/SixBitCodec.h"
#include "db/ConnectionTexts.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace kv {

LoginService::LoginService(AppContext& context) : m_context(context) {}

// User name, database and password are deciphered here with the program key, while host and port
// come from the profile's getters. The terminal number in the identity is the one the session
// holds at the time of the call.
QString LoginService::orderConnectionText(const QString& userCode) const
{
    const TProperties& p = *m_context.properties;
    const SettingsCipher cipher(p.FProgramKey);
    const QString identity =
        db::ConnectionTexts::sessionIdentity(userCode, m_context.user->TerninalNo, ProgramVersion());
    return db::ConnectionTexts::orderDatabase(cipher.decipherProfile(p.FUserName), cipher.decipherProfile(p.FDatabase),
                                              p.GetHostName(), p.GetPort(), cipher.decipherProfile(p.FPassword),
                                              identity);
}

int LoginService::KullaniciGirisTest(const QString& userCode, const QString& password, int loginKind)
{
    TProgramUser& user = *m_context.user;
    TDataListeModul& data = *m_context.data;
    // Compared exactly with the code already in the session, so a difference in case counts as
    // wrong.
    if (userCode != user.KullaniciKodu)
        return WrongUserCode;
    m_settingsProblem = m_context.properties->ConnectionSettingsProblem(m_context.properties->FLocalConnection);
    if (!m_settingsProblem.isEmpty())
        return BrokenSettings;
    // With QORHost set the host is not probed, and an unreachable one shows up as CannotConnect
    // instead.
    if (!m_context.properties->QORHost) {
        const QString host = data.networkHost(m_context.properties->GetServisHost());
        if (!TDataListeModul::reachable(host, m_context.properties->GetPort()))
            return HostUnreachable;
    }
    // Covers the connection alone: a DbError thrown by the query further down goes to the caller.
    try {
        data.connectOrderDatabase(orderConnectionText(userCode));
    } catch (const db::DbError&) {
        return CannotConnect;
    }

    db::Query query(data.dbSirket());
    query.add(QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER"));
    query.setText(QStringLiteral("GIRISKODU"), userCode);
    query.setText(QStringLiteral("PASS"), PasswordDigest(password));
    query.setInt(QStringLiteral("TERMINALNO"), user.TerninalNo);
    // RepresentativeKind is 0 and CustomerKind is 1, the reverse of this flag, so the kind cannot
    // be passed as it is.
    query.setBool(QStringLiteral("ISPLASIYER"), loginKind == RepresentativeKind);
    const db::ResultSet& row = query.open();
    if (row.isEmpty())
        return TerminalNotDefined;

    const int result = row.toInt(QStringLiteral("SONUC"));
    if (loginKind == CustomerKind) {
        fillCustomerSession(row);
        m_rights = CustomerRights::load(data.dbSirket(), userCode, user.TerninalNo);
        m_rights.applyTo(user);
    } else {
        fillRepresentativeSession(userCode, row);
    }
    return result;
}

void LoginService::fillCustomerSession(const db::ResultSet& row)
{
    TProgramUser& user = *m_context.user;
    user.KullaniciTipi = 0;
    user.Durumu = row.text(QStringLiteral("CARIDURUM"));
    user.Plasiyermi = QStringLiteral("H");
    // Cleared because the session may still hold the code of an earlier representative login.
    user.PlasiyerKodu.clear();
    user.CepIsk = false;
    user.CariPlasiyerKodu = row.text(QStringLiteral("PLSKODU"));
    user.KargoLimitAktif = row.toBool(QStringLiteral("IS_KARGOLIMIT"));
    user.bYedek = row.toBool(QStringLiteral("BYEDEK"));
    user.FYedek = row.toDouble(QStringLiteral("FYEDEK"));
    user.SYedek = row.text(QStringLiteral("SYEDEK"));
}

void LoginService::fillRepresentativeSession(const QString& userCode, const db::ResultSet& row)
{
    TProgramUser& user = *m_context.user;
    user.TicarisetUser = row.text(QStringLiteral("NETSISADI"));
    user.TicarisetPassword = SixBitCodec::decodeText(row.text(QStringLiteral("NETSISFIFRE")));
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = userCode;
    // Replaces the terminal number only now, after the connection text and the procedure call have
    // used the earlier one.
    user.TerninalNo = 1;
    user.KullaniciTipi = row.toInt(QStringLiteral("KULLANICITIPI"));
    user.PlasiyerCariKisit << row.text(QStringLiteral("PLSKISIT"));
    user.CariPlasiyerKodu = row.text(QStringLiteral("PLSKODU"));
    user.CepIsk = row.toBool(QStringLiteral("ISK_ISACTIVE"));
    user.CepIskKisit = row.toBool(QStringLiteral("ISKKISIT_ISACTIVE"));
    user.bYedek = row.toBool(QStringLiteral("BYEDEK"));
    user.FYedek = row.toDouble(QStringLiteral("FYEDEK"));
    user.SYedek = row.text(QStringLiteral("SYEDEK"));
    user.SiparisMessage = row.toBool(QStringLiteral("SIPARIS_MESSAGE"));
    user.PosMessage = row.toBool(QStringLiteral("POS_MESSAGE"));
    user.IsOzelFiyat = row.toBool(QStringLiteral("ISOZELFIYAT"));
    user.SiparisGecebilme = true;
}

}  // namespace kv
