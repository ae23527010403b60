/*
 * Answers a login request with at most one row, whose SONUC says how the attempt ended.
 * loginKontrol reads the parameters and hands them to staffLogin or customerLogin; both find the
 * account with findByCode, then check the definitions, the password and the active flags in that
 * order. They return an optional LoginRow: empty for an unknown user, a bare code made by refused,
 * or a filled row. resultOf gives these outcomes the same columns, so a client tells them apart by
 * row count and SONUC.
 */
#include "server/procedures/SessionProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include <optional>

namespace kv::server {

namespace {

// SONUC of ap_LoginKontrol. A login is refused with 2 before the password is looked at when
// the definitions are unusable; the passive states are told only to someone who knows the
// password.
enum LoginResult {
    Accepted = 0,
    FaultyDefinitions = 2,
    UserPassive = 4,
    TerminalPassive = 5,
    WrongPassword = 7,
};

constexpr int kTerminalCount = 8;  // one password column per terminal, sifre1 .. sifre8

// The first row of ap_LoginKontrol. Refusals carry only SONUC; the rest stays empty.
struct LoginRow {
    int result = Accepted;
    QString lockState;
    QString representative;
    bool cargoLimit = false;
    bool spareFlag = false;
    double spareNumber = 0;
    QString spareText;
    QString erpUser;
    QString erpPassword;
    // Stays 0 for a customer, while staffLogin refuses a type of 0 or below; an accepted row with
    // 0 is therefore a customer's.
    int userType = 0;
    QString customerRestriction;
    bool extraDiscount = false;
    bool extraDiscountLimited = false;
    bool orderAlerts = false;
    bool posAlerts = false;
    bool specialPrice = false;
};

// The order is a contract with resultOf, which fills the cells by position: a column added or
// moved here needs the same change there.
const QStringList kColumns = {
    "SONUC", "CARIDURUM", "PLSKODU", "IS_KARGOLIMIT", "BYEDEK", "FYEDEK", "SYEDEK", "NETSISADI",
    "NETSISFIFRE", "KULLANICITIPI", "PLSKISIT", "ISK_ISACTIVE", "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE",
    "POS_MESSAGE", "ISOZELFIYAT",
};

db::ResultSet resultOf(const std::optional<LoginRow>& row)
{
    // An absent row still carries the column names, so the result has its usual shape with zero
    // rows.
    if (!row)
        return db::ResultSet(kColumns, {});
    const LoginRow& r = *row;
    return db::ResultSet(kColumns, {{r.result, r.lockState, r.representative, r.cargoLimit, r.spareFlag, r.spareNumber,
                                     r.spareText, r.erpUser, r.erpPassword, r.userType, r.customerRestriction,
                                     r.extraDiscount, r.extraDiscountLimited, r.orderAlerts, r.posAlerts,
                                     r.specialPrice}});
}

LoginRow refused(LoginResult result)
{
    LoginRow row;
    row.result = result;
    return row;
}

// SQL Server pads with blanks before comparing, so trailing blanks never count.
QString withoutTrailingBlanks(const QString& text)
{
    // Blanks go from the end alone: "AB12  " shrinks from 6 characters to 4, while leading blanks
    // and tabs stay and make a difference.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// Upper and lower case are equal here, so a stored "AB12 " matches a sent "ab12". Two empty texts
// match as well, which is why both callers refuse a blank stored password first.
bool sameDigest(const QString& stored, const QString& sent)
{
    return withoutTrailingBlanks(stored).compare(withoutTrailingBlanks(sent), Qt::CaseInsensitive) == 0;
}

// The letter E, in either case and with blanks around it, means on; an empty flag or another
// letter counts as off.
bool isOn(const QString& flag) { return flag.trimmed().compare(u"E", Qt::CaseInsensitive) == 0; }

// Codes compare as on SQL Server: case-insensitive (Turkish-aware), trailing blanks ignored.
// Of codes that differ only so, the exact one wins.
db::ResultSet findByCode(Database& db, const QString& select, const QString& keyColumn, const QString& code)
{
    // The comparison in ORDER BY yields 1 for an exact match and 0 otherwise, so DESC brings the
    // exact code to the front before LIMIT 1 cuts. With "abc" and "ABC" stored, sending "ABC"
    // finds the second. The select text and key column are pasted into the statement and must be
    // fixed texts; the user's code is bound.
    return db.query(QStringLiteral("%1 WHERE %2 = :code COLLATE TRNOCASE ORDER BY %2 = :code COLLATE BINARY DESC LIMIT 1")
                        .arg(select, keyColumn),
                    QVariantMap{{QStringLiteral("code"), code}});
}

std::optional<LoginRow> customerLogin(Database& db, const QString& code, const QString& digest, int terminal)
{
    db::ResultSet customer = findByCode(
        db,
        QStringLiteral("SELECT cari_kod, cari_isim, cari_durumu, plasiyer_kodu, AKTIF, IS_KARGOLIMIT, BYEDEK, FYEDEK,"
                       " SYEDEK, sifre1, sifre2, sifre3, sifre4, sifre5, sifre6, sifre7, sifre8 FROM tb_carisabit"),
        QStringLiteral("cari_kod"), code);
    if (customer.isEmpty())
        return std::nullopt;
    // Must come before the password column's name is built from the number: terminal 9 would ask
    // for a sifre9 that the query does not select.
    if (terminal < 1 || terminal > kTerminalCount)
        return refused(FaultyDefinitions);
    // Looks up with the stored cari_kod and not the typed code, which may differ from it in case
    // or trailing blanks.
    const db::ResultSet definition = db.query(
        QStringLiteral("SELECT AKTIF FROM TB_CARITERMINAL WHERE CARI_KOD = :code AND TERMINALNO = :terminal"),
        QVariantMap{{QStringLiteral("code"), customer.value(QStringLiteral("cari_kod"))},
                    {QStringLiteral("terminal"), terminal}});
    if (definition.isEmpty())
        return std::nullopt;
    const QString stored = customer.text(QStringLiteral("sifre%1").arg(terminal));
    if (stored.trimmed().isEmpty() || customer.text(QStringLiteral("cari_isim")).trimmed().isEmpty())
        return refused(FaultyDefinitions);
    if (!sameDigest(stored, digest))
        return refused(WrongPassword);
    // The customer's flag comes before the terminal's, so 4 is the answer when both are off.
    if (!isOn(customer.text(QStringLiteral("AKTIF"))))
        return refused(UserPassive);
    if (!isOn(definition.text(QStringLiteral("AKTIF"))))
        return refused(TerminalPassive);

    // result keeps its default Accepted, and the fields that belong to staff keep their defaults
    // too.
    LoginRow row;
    row.lockState = customer.text(QStringLiteral("cari_durumu"));
    row.representative = customer.text(QStringLiteral("plasiyer_kodu"));
    row.cargoLimit = customer.toBool(QStringLiteral("IS_KARGOLIMIT"));
    row.spareFlag = customer.toBool(QStringLiteral("BYEDEK"));
    row.spareNumber = customer.toDouble(QStringLiteral("FYEDEK"));
    row.spareText = customer.text(QStringLiteral("SYEDEK"));
    return row;
}

// Representatives and office staff: one password whatever the terminal; the type says what
// the user is, so a user without one cannot be served.
std::optional<LoginRow> staffLogin(Database& db, const QString& code, const QString& digest)
{
    db::ResultSet user = findByCode(
        db,
        QStringLiteral("SELECT plasiyer_giris_kodu, plasiyer_kodu, sifre, KULLANICITIPI, AKTIF, PLSKISIT, NETSISADI,"
                       " NETSISFIFRE, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT,"
                       " BYEDEK, FYEDEK, SYEDEK FROM tb_plasiyer"),
        QStringLiteral("plasiyer_giris_kodu"), code);
    if (user.isEmpty())
        return std::nullopt;
    const QString stored = user.text(QStringLiteral("sifre"));
    if (user.isNull(QStringLiteral("KULLANICITIPI")) || user.toInt(QStringLiteral("KULLANICITIPI")) <= 0
        || stored.trimmed().isEmpty())
        return refused(FaultyDefinitions);
    if (!sameDigest(stored, digest))
        return refused(WrongPassword);
    if (!isOn(user.text(QStringLiteral("AKTIF"))))
        return refused(UserPassive);

    LoginRow row;
    row.representative = user.text(QStringLiteral("plasiyer_kodu"));
    row.spareFlag = user.toBool(QStringLiteral("BYEDEK"));
    row.spareNumber = user.toDouble(QStringLiteral("FYEDEK"));
    row.spareText = user.text(QStringLiteral("SYEDEK"));
    // The ERP credentials enter the answer only here, after the password and the active flag have
    // passed.
    row.erpUser = user.text(QStringLiteral("NETSISADI"));
    row.erpPassword = user.text(QStringLiteral("NETSISFIFRE"));
    row.userType = user.toInt(QStringLiteral("KULLANICITIPI"));
    row.customerRestriction = user.text(QStringLiteral("PLSKISIT"));
    row.extraDiscount = user.toBool(QStringLiteral("ISK_ISACTIVE"));
    row.extraDiscountLimited = user.toBool(QStringLiteral("ISKKISIT_ISACTIVE"));
    row.orderAlerts = user.toBool(QStringLiteral("SIPARIS_MESSAGE"));
    row.posAlerts = user.toBool(QStringLiteral("POS_MESSAGE"));
    row.specialPrice = user.toBool(QStringLiteral("ISOZELFIYAT"));
    return row;
}

// No row: the user or (for a customer) the terminal is not defined.
db::ResultSet loginKontrol(ProcContext& context)
{
    const QString code = context.text(QStringLiteral("GIRISKODU"));
    const QString digest = context.text(QStringLiteral("PASS"));
    // TERMINALNO is not read on the staff path, so its value has no effect there.
    if (context.toBool(QStringLiteral("ISPLASIYER")))
        return resultOf(staffLogin(context.db(), code, digest));
    return resultOf(customerLogin(context.db(), code, digest, context.toInt(QStringLiteral("TERMINALNO"))));
}

}  // namespace

void registerSessionProcedures(ProcedureRegistry& registry)
{
    // These names must match the ones loginKontrol asks its context for.
    registry.add({QStringLiteral("ap_LoginKontrol"),
                  {{QStringLiteral("GIRISKODU"), db::ParamType::Text},
                   {QStringLiteral("PASS"), db::ParamType::Text},
                   {QStringLiteral("TERMINALNO"), db::ParamType::Int32},
                   {QStringLiteral("ISPLASIYER"), db::ParamType::Bool}},
                  loginKontrol});
}

}  // namespace kv::server
