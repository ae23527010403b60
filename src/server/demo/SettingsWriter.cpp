/*
 * Fills the settings side of a demo database: one wide settings row, exchange rates, branches with
 * their ERP parameters, shipment types and the movement table entry for the current year. Most
 * rows are given as maps from column name to value, which one helper turns into an INSERT with
 * named parameters. Branches and rates come from the shared demo vocabulary, and the date passed
 * in stamps the rates and gives the year. The inserts neither clear nor replace anything, so the
 * tables are expected to be empty.
 */
#include "server/demo/SettingsWriter.h"
#include "server/engine/EmbeddedBackendProvider.h"
#include <QDir>
#include "core/ProgramVersion.h"
#include "server/demo/DemoVocabulary.h"
#include "server/engine/Database.h"
#include <QStringList>

namespace kv::server::demo {

namespace {

// Builds the statement from the map's keys, so a column and its value can't drift apart. Table and
// column names go into the SQL text unescaped and must therefore be fixed names from the code;
// only the values are bound. The map must not be empty, because an empty column list is not valid
// SQL.
void insertRow(Database& db, const QString& table, const QVariantMap& values)
{
    const QStringList columns = values.keys();
    QStringList parameters;
    // A column SUBE_KODU gets the placeholder :SUBE_KODU, the name under which its value stands in
    // the map.
    for (const QString& column : columns)
        parameters << u':' + column;
    // The three-argument arg() replaces all markers in one pass, so a percent sign inside an
    // inserted text is not taken for a marker.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), parameters.join(u',')),
            values);
}

}  // namespace

SettingsWriter::SettingsWriter(Database& db, const QDate& today) : m_db(db), m_today(today) {}

void SettingsWriter::write()
{
    writeServerSettings();
    writeRates();
    writeBranches();
    writeShipmentTypes();
    // Registers TBLSTHAR for the year of m_today only; earlier years get no entry.
    m_db.exec(QStringLiteral("INSERT INTO TB_STOKTABLO (SIRKET, YIL) VALUES ('TBLSTHAR', :yil)"),
              QVariantMap{{QStringLiteral("yil"), m_today.year()}});
}

void SettingsWriter::writeServerSettings()
{
    // The minimum order and cargo messages spell out 1.000,00 and 2.500,00 TL, so they must be
    // changed together with SIPARIS_LIMITTUTAR and KARGO_LIMITTUTAR. Switches come in two forms,
    // booleans and the text "E", and each column must keep its own form. The first vocabulary
    // branch supplies the default branch, warehouse and name, so that list must not be empty and
    // its order matters. Plain literals become QString values read as UTF-8, which the Turkish
    // letters depend on.
    const QVariantMap settings{
        {"teccat_adres", "https://katalog.velmora.com.tr"},
        {"ISKATALOG", true},
        {"KATALOG_NAME", "Katalog"},
        // The stand-in ERP database is the data folder's own ERP file, wherever the folder is.
        {"VTSUNUCU_ADRES", EmbeddedBackendProvider::ownErpSetting()},
        {"VTSUNUCU_USER", "kaveltra"},
        {"VTSUNUCU_PASSWORD", ""},
        {"vtsunucu_dbase", EmbeddedBackendProvider::erpCatalog()},
        {"WEBADRESI", "https://www.velmora.com.tr"},
        {"SERINO", "A"},
        {"VERSIYON", ProgramVersion()},
        {"YAZIHIZI", 30},
        {"ISK1NAME", "BAYİ %"},
        {"ISK2NAME", "EK %"},
        {"ISK3NAME", "NAKİT %"},
        {"ISK4NAME", "MARKA %"},
        {"ISK5NAME", "KMP %"},
        {"ISK6NAME", "MİKTAR %"},
        {"ISK7NAME", "ÖZEL %"},
        {"KMPISKONTOSU", "KMP %"},
        {"CEPISKNAME", "CEP %"},
        {"DOVIZ_ISVISIBLE", true},
        {"HDOKUM_ISPASSWORD", false},
        {"ISIRSALIYE", true},
        {"FATURA_KILIT", true},
        {"ISSEPETSORGU", true},
        {"ISPRINTCHECK", false},
        {"FATURA_MESAJ", "Fatura işlemleriniz kilitlidir. Lütfen muhasebe ile görüşünüz."},
        {"TUM_KILIT", true},
        {"TUM_MESAJ", "Hesabınız tüm işlemlere kapatılmıştır. Lütfen bölge temsilcinizle görüşünüz."},
        {"PRG_BASLIK", "Velmora B2B Sipariş Sistemi"},
        {"ISMINSIPARIS", true},
        {"ISPLSCHANGE", true},
        {"IS_SIPARISLIMIT", true},
        {"IS_KARGOLIMIT", true},
        {"SIPARIS_LIMITMESAJ", "Minimum sipariş tutarı 1.000,00 TL'dir."},
        {"KARGO_LIMITMESAJ", "2.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir."},
        {"SIPARIS_LIMITTUTAR", 1000.0},
        {"KARGO_LIMITTUTAR", 2500.0},
        {"YASLANDIRMA", true},
        {"IRSALIYE_OZELDIZAYN", true},  // the order control sheet is what "Basım" prints for a dispatch note
        {"ISSIPARISBAKIYE", true},
        {"WEBOEM", false},
        {"BANNER_SURE", 8},
        {"BANNER_TEKRAR", 20},
        {"YAZI_TEKRAR", 10},
        {"VADE_UYARI", true},
        {"VADE_ALTLIMIT", 500.0},
        {"VADE_GECMISGUN", 15},
        {"VADE_MESAJ", "Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödemenizi yapınız."},
        {"ISBAKIYETAKIBI", true},
        {"ISKALEMNOT", true},
        {"COKLUCARI", true},
        {"PROJE_KODU", ""},
        {"IS_PROJE", false},
        {"AKTARIM_TIPI", ""},
        {"DEK_SERINO", ""},
        {"IS_AKTARIM", false},
        {"MUADILVARYOK", true},
        {"EKRAN_KARARTMA", true},
        {"MUADIL_AYRIEKRAN", true},
        {"PRG_BILGI", "Velmora Yedek Parça - Destek Hattı: 0216 555 00 00"},
        {"IS_COKLUSUBE", true},
        {"PUAN_AKTIF", true},
        {"PUAN_URUN", false},
        {"MUADILCOKLUEKLEME", false},
        {"SIPARIS_DEGISIM", true},
        {"SIPARIS_ISKONTODEGISTIREMESIN", false},
        {"SANALPOS_EXTERNAL", false},
        {"SANALPOS_ISACTIVE", true},
        {"SANALPOS_WEB_ADRESYENI", "https://sanalpos.velmora.com.tr/"},
        {"SERIOTOGELSIN", "E"},
        {"MUHASEBEONAY", "E"},
        {"YASLANDIRMACIKSIN", "E"},
        {"MUSTERIISIM", "E"},
        {"YURUYENYAZI", "E"},
        {"ALTBANNER", "E"},
        {"FIYATSEKMESI", "E"},
        {"MUADILGELSIN", "E"},
        {"SIPARIS_UYARISI", "E"},
        {"USTBANNER", "E"},
        {"SUBE_KODU", vocabulary::branches().front().code},
        {"DEPO_KODU", vocabulary::branches().front().warehouse},
        {"SUBE_ADI", vocabulary::branches().front().name},
    };
    // All settings share a single row, so each key above must be a column of tb_ayarlar; one
    // unknown name makes the whole insert fail.
    insertRow(m_db, QStringLiteral("tb_ayarlar"), settings);
}

void SettingsWriter::writeRates()
{
    // Each currency gets one rate, stamped with the start of today; no earlier rates are written.
    for (const vocabulary::Rate& rate : vocabulary::rates())
        insertRow(m_db, QStringLiteral("TB_DOVIZ"),
                  {{"DOVIZ_ID", rate.id}, {"DOVIZ_KODU", rate.code}, {"DOVIZ_ADI", rate.name},
                   {"DOVIZ_DEGER", rate.value}, {"TARIH", m_today.startOfDay()}});
}

void SettingsWriter::writeBranches()
{
    // Numbers the branches from 0 in vocabulary order for STOK_SIRA, so reordering the vocabulary
    // changes these positions.
    int location = 0;
    for (const vocabulary::Branch& branch : vocabulary::branches()) {
        insertRow(m_db, QStringLiteral("TB_SUBELER"),
                  {{"SUBE_KODU", branch.code}, {"DEPO_KODU", branch.warehouse}, {"SUBE_ADI", branch.name},
                   {"IL", branch.city}, {"STOK_SIRA", location++}});
        // The ERP table takes the branch code as a number, while TB_SUBELER takes it as the
        // vocabulary has it. A code that is not a number would become 0 here without an error. The
        // erp schema must already be attached to the connection.
        insertRow(m_db, QStringLiteral("erp.TBLSFATUPRM"),
                  {{"SUBE_KODU", QString::fromLatin1(branch.code).toInt()}, {"C_YEDEK16", "H"}});
    }
}

// The shipment types of the shipment dialog; hand delivery is offered to representatives only.
void SettingsWriter::writeShipmentTypes()
{
    // OrderWriter stores KARGO and SERVİS in its orders as literal text, so renaming either type
    // here means changing it there too. SIRA numbers the types from 1 to 4, and only ELDEN sets
    // SADECE_PLASIYER.
    m_db.execScript(QStringLiteral(
        "INSERT INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA, SADECE_PLASIYER) VALUES"
        " ('KARGO', 'Anlaşmalı kargo ile gönderilir.', 'Saat 16:00 öncesi siparişler aynı gün kargoda.', 1, 0),"
        " ('SERVİS', 'Firmamızın servis aracıyla teslim.', 'Şehir içi, ertesi iş günü.', 2, 0),"
        " ('GEL-AL', 'Depodan teslim alınır.', 'Hafta içi 08:30 - 18:00.', 3, 0),"
        " ('ELDEN', 'Plasiyer tarafından teslim edilir.', 'Bir sonraki ziyarette.', 4, 1);"));
}

}  // namespace kv::server::demo
