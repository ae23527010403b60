/*
 * Turns a customer's debt data from two stored procedures into either a printable report or a
 * message. The report path opens the procedure, reads its output parameters and the total, then
 * packs those values with the rows into a Printout for the preview callback. The warning path
 * compares one overdue amount with a limit from the settings and shows a message at most. Both
 * paths take the database and settings from the shared context.
 */
#include "finance/Yaslandirma.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"

namespace kv::finance {

void Yaslandirma::YaslandirmaRaporu(const QString& customerCode)
{
    using db::ParamDirection;
    using db::ParamType;
    db::StoredProc procedure(m_context.data->dbSirket(), QStringLiteral("ap_GetYaslandirma"));
    procedure.setTimeout(90);
    procedure.addParam(QStringLiteral("@CARIKOD"), ParamType::Text, ParamDirection::Input, customerCode);
    procedure.addParam(QStringLiteral("@GECIKMEGUN"), ParamType::Int32, ParamDirection::Output, 0);
    procedure.addParam(QStringLiteral("@ODEMEVADE"), ParamType::DateTime, ParamDirection::Output);
    for (const char* name : {"@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL", "@CARIKOSULKOD"})
        procedure.addParam(QString::fromLatin1(name), ParamType::Text, ParamDirection::Output, QString());
    db::ResultSet rows = procedure.open();
    // Called only after open() has run the procedure, since the output parameters get their values
    // from that run.
    auto out = [&](const char* name) { return procedure.output(QString::fromLatin1(name)); };
    // These start values stay in the report when a read below throws.
    int delay = 0;
    QDateTime acceptable;
    double total = 0;
    if (!rows.isEmpty()) {
        try {
            delay = out("@GECIKMEGUN").toInt();
            acceptable = DelphiFormat::dateTimeOf(out("@ODEMEVADE"));
            // The total is the TOPLAM value of the last row, not a sum made here, so the report
            // relies on the row order the procedure delivers.
            total = db::ResultSet::doubleOf(rows.at(rows.rowCount() - 1, rows.requireColumn(QStringLiteral("TOPLAM"))));
        } catch (const std::exception& error) {
            // An error ends the remaining reads but not the report. If reading TOPLAM throws, for
            // example, the message appears and the printout still goes out with a BorcToplami of
            // 0.
            m_context.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(error.what()), MessageKind::Caution);
        }
    }
    if (rows.isEmpty()) {
        m_context.dialogs.message(QStringLiteral("Müşterinin borcu bulunmamaktadır."), MessageKind::Positive);
        return;
    }
    const bool representative = m_context.user->Plasiyermi == QStringLiteral("E");
    // KOSUL is filled only for a user whose Plasiyermi is "E"; for others the field is still
    // present but empty. The rows are moved into the printout, so nothing after this may read
    // them.
    Printout printout{QStringLiteral("Yaslandirma"),
                      {{QStringLiteral("CariKod"), customerCode},
                       {QStringLiteral("CariIsim"), out("@CARIISIM").toString()},
                       {QStringLiteral("CariAdres"), out("@CARIADRES").toString()},
                       {QStringLiteral("CariIL"), out("@CARIL").toString()},
                       {QStringLiteral("CariILCE"), out("@CARIILCE").toString()},
                       {QStringLiteral("CariTEL"), out("@CARITEL").toString()},
                       {QStringLiteral("FirmaUnvan"), m_context.properties->FirmaUnvan},
                       {QStringLiteral("KOSUL"), representative ? out("@CARIKOSULKOD").toString() : QString()},
                       {QStringLiteral("CariGun"), QString::number(delay)},
                       {QStringLiteral("BorcToplami"), total},
                       {QStringLiteral("OdemeTarihi"), DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), acceptable)}},
                      std::move(rows)};
    // The callback is optional: with none set, the finished printout is dropped without a message.
    if (preview)
        preview(printout);
}

void Yaslandirma::VadeKontrol()
{
    const TProperties& settings = *m_context.properties;
    // Without an open session or with the warning system switched off, the procedure is not run at
    // all.
    if (!m_context.session.open || !settings.Vade_UyariSistemi)
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"));
    query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    query.setInt(QStringLiteral("VADE"), settings.Vade_GecmisGun);
    const db::ResultSet& rows = query.open();
    const double overdue = rows.isEmpty() ? 0.0 : db::ResultSet::doubleOf(rows.at(0, rows.requireColumn(QStringLiteral("S1"))));
    // The limit itself does not warn: with a limit of 100, an amount of 100.00 stays silent and
    // 100.01 brings the message.
    if (overdue > settings.Vade_AltLimit)
        m_context.dialogs.message(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")
                                      + DelphiFormat::formatFloat(QStringLiteral("###,##0.00"), overdue)
                                      + QStringLiteral(" TL Dir.") + settings.Vade_Mesaj,
                                  MessageKind::Caution);
}

}  // namespace kv::finance
