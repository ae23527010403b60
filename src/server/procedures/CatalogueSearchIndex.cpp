/*
 * Keeps the full-text table TB_STOKARAMA in step with the products. Changed products wait in
 * TB_STOKARAMA_KUYRUK; refresh() rewrites their entries and empties the queue. Its SQL calls the
 * two functions defined here, so they must be installed on the connection first.
 */
#include "server/procedures/CatalogueSearchIndex.h"
#include "server/engine/Database.h"
#include "server/procedures/CatalogueText.h"
#include <QStringList>

namespace kv::server {

namespace {

// Must equal the char(31) that joins the OEM numbers in kRefreshScript.
const QChar kCodeSeparator(0x1F);

// Codes that are empty once compacted are dropped; the rest are separated by spaces.
QVariant compactCodes(Database&, const QVariantList& arguments)
{
    QStringList codes;
    for (const QVariant& argument : arguments)
        for (const QString& code : argument.toString().split(kCodeSeparator, Qt::SkipEmptyParts)) {
            const QString compact = cataloguetext::compactCode(code);
            if (!compact.isEmpty())
                codes << compact;
        }
    return codes.join(QLatin1Char(' '));
}

QVariant foldedWords(Database&, const QVariantList& arguments)
{
    QStringList words;
    for (const QVariant& argument : arguments)
        words << cataloguetext::folded(argument.toString());
    return words.join(QLatin1Char(' '));
}

// The order matters: old entries go first, ids must exist before the insert joins them, and the
// queue is emptied last because every step reads it. Inactive products lose their entry but keep
// their id.
const char* const kRefreshScript[] = {
    "DELETE FROM TB_STOKARAMA WHERE rowid IN"
    " (SELECT i.id FROM TB_STOKARAMA_ID i JOIN TB_STOKARAMA_KUYRUK q ON q.stok_kodu = i.stok_kodu)",
    "INSERT OR IGNORE INTO TB_STOKARAMA_ID (stok_kodu)"
    " SELECT s.stok_kodu FROM TB_STOKARAMA_KUYRUK q JOIN tb_stoksabit s ON s.stok_kodu = q.stok_kodu",
    "INSERT INTO TB_STOKARAMA (rowid, kod, oem, ad)"
    " SELECT i.id, kv_kodlar(s.stok_kodu, s.uretici_kodu, s.ONCEKI_KOD),"
    "  kv_kodlar((SELECT group_concat(o.OEM_KODU, char(31)) FROM TB_STOKOEM o WHERE o.STOK_KODU = s.stok_kodu)),"
    "  kv_kelimeler(s.stok_adi, s.marka)"
    " FROM TB_STOKARAMA_KUYRUK q JOIN tb_stoksabit s ON s.stok_kodu = q.stok_kodu"
    " JOIN TB_STOKARAMA_ID i ON i.stok_kodu = s.stok_kodu WHERE s.AKTIF = 'E'",
    "DELETE FROM TB_STOKARAMA_KUYRUK",
};

}  // namespace

std::vector<SqlFunctionDef> CatalogueSearchIndex::functions()
{
    return {{QStringLiteral("kv_kodlar"), -1, compactCodes, true},
            {QStringLiteral("kv_kelimeler"), -1, foldedWords, true}};
}

void CatalogueSearchIndex::installFunctions(Database& db)
{
    for (const SqlFunctionDef& function : functions())
        db.addFunction(function);
}

bool CatalogueSearchIndex::isStale(Database& db)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TB_STOKARAMA_KUYRUK)")).toBool();
}

void CatalogueSearchIndex::refresh(Database& db)
{
    // One transaction, so entries and queue change together.
    Database::Transaction transaction(db);
    for (const char* statement : kRefreshScript)
        db.exec(QString::fromLatin1(statement));
    transaction.commit();
}

}  // namespace kv::server
