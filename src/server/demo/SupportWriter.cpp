/*
 * Writes the catalogue links to TB_KATALOG and derives the TB_OEMFIYAT price list from product
 * data already in the database. The links come from a fixed table, while the price list is one
 * INSERT ... SELECT over TB_STOKOEM and tb_stoksabit. If those tables are still empty, the second
 * step adds no rows and raises no error.
 */
#include "server/demo/SupportWriter.h"
#include "server/engine/Database.h"
#include <QVariantMap>

namespace kv::server::demo {

namespace {

struct CatalogueLink {
    const char* name;
    const char* address;
};

const CatalogueLink kLinks[] = {
    {"Velmora Filtre Kataloğu", "https://katalog.velmora.com.tr/filtre"},
    {"Velmora Fren Sistemleri", "https://katalog.velmora.com.tr/fren"},
    {"Velmora Süspansiyon", "https://katalog.velmora.com.tr/suspansiyon"},
    {"Velmora Ateşleme ve Elektrik", "https://katalog.velmora.com.tr/elektrik"},
    {"Velmora Kampanya Broşürü", "https://www.velmora.com.tr/kampanya"},
};

// Upper limit of the price list; the rows are sorted by OEM number first, so the lowest numbers
// are kept.
constexpr int kOemRows = 400;

}  // namespace

void SupportWriter::write()
{
    // Incremented before use, so the links get SIRA 1 to 5 in table order.
    int order = 0;
    for (const CatalogueLink& link : kLinks) {
        m_db.exec(QStringLiteral("INSERT INTO TB_KATALOG (katalogisim, katalogadres, SIRA) VALUES (:isim, :adres, :sira)"),
                  QVariantMap{{QStringLiteral("isim"), QString::fromUtf8(link.name)},
                              {QStringLiteral("adres"), QString::fromUtf8(link.address)},
                              {QStringLiteral("sira"), ++order}});
    }
    // The maker's list price of an original part is about 1.8 times the distributor's.
    m_db.exec(QStringLiteral("INSERT INTO TB_OEMFIYAT (oem, oem_kodu, oem_adi, oem_fiat, OEM_BIRIM, OEM_TARIH)"
                             " SELECT o.ARAC_MARKA, o.OEM_KODU, s.stok_adi, round(s.liste_fiat * 1.8, 2), s.olcu_br1,"
                             " :tarih FROM TB_STOKOEM o JOIN tb_stoksabit s ON s.stok_kodu = o.STOK_KODU"
                             " ORDER BY o.OEM_KODU LIMIT :rows"),
              QVariantMap{{QStringLiteral("tarih"), m_today.startOfDay()}, {QStringLiteral("rows"), kOemRows}});
}

}  // namespace kv::server::demo
