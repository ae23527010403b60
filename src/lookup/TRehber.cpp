/*
 * Builds the fixed configuration of each lookup window. forKind switches on the kind and calls a
 * builder in the unnamed namespace, which returns a fresh TRehber by value, so callers share no
 * state and may change their copy. The builders fill the struct by position, so their values must
 * stay in the order in which TRehber declares its fields. isConfigured answers beforehand whether
 * forKind will return or throw, and the two have to be changed together when a kind is added.
 */
#include "lookup/TRehber.h"
#include <stdexcept>
#include <string>

namespace kv {

namespace {

TRehber cari()
{
    // The repeated cari_kod is first the returned field and then the sort field. The fourth value
    // of a column is its money flag; BAKIYE_R sets it, and columns that leave it out keep the
    // default false.
    return {QStringLiteral("Cari Rehber"),
            QStringLiteral("VW_CARIBAKIYE where 1=1"),
            QStringLiteral("cari_kod"),
            QStringLiteral("cari_kod"),
            QStringLiteral("cari_isim"),
            {{"cari_kod", "Cari Kodu", 80},
             {"cari_isim", "Cari İsim", 200},
             {"tel1", "Telefon", 80},
             {"il", "İl", 80},
             {"ilce", "İlçe", 80},
             {"BAKIYE_R", "Bakiye", 100, true},
             {"PLASIYER_KODU", "Pls Kodu", 40},
             {"Kosul_Kodu", "Koşul Kodu", 80}},
            950};
}

TRehber stok()
{
    // The empty fifth value means that no filter box gets the focus at opening.
    return {QStringLiteral("Stok Rehber"),
            QStringLiteral("vw_liste where 1=1"),
            QStringLiteral("stok_kodu"),
            QStringLiteral("stok_kodu"),
            QString(),
            {{"stok_kodu", "Stok Kodu", 80},
             {"stok_adi", "Stok Adı", 200},
             {"grup_kodu", "Grup Kodu", 80},
             {"kod_1", "Kod 1", 80},
             {"kod_2", "Kod 2", 80}},
            800};
}

// The representatives' open baskets; both kinds read the same view, with other widths.
TRehber plsAcikSepet(const QString& caption, int codeWidth, int nameWidth, int width)
{
    // The column widths need not add up to the window width: with 100 and 400 passed in they sum
    // to 840 in a window of 1100, with 80 and 300 to 720 in one of 950.
    return {caption,
            QStringLiteral("vw_pls_aciksepet where 1=1"),
            QStringLiteral("cari_kodu"),
            QStringLiteral("cari_kodu"),
            QString(),
            {{"cari_kodu", "Cari Kod", codeWidth},
             {"cari_isim", "Cari İsim", nameWidth},
             {"ilce", "ilçe", 100},
             {"il", "İl", 100},
             {"PLASIYER_KODU", "Pls Kodu", 40},
             {"KALEMADET", "Adedi", 40},
             {"TUTAR", "Tutarı", 60, true}},
            width};
}

TRehber musteriAcikSepet()
{
    // Kept apart from plsAcikSepet because it reads another view and has the extra column
    // KAYITTARIH.
    return {QStringLiteral("Tüm Açık Sepet Rehberi"),
            QStringLiteral("vw_musteri_aciksepet where 1=1"),
            QStringLiteral("cari_kodu"),
            QStringLiteral("cari_kodu"),
            QString(),
            {{"cari_kodu", "Cari Kod", 80},
             {"cari_isim", "Cari İsim", 300},
             {"ilce", "ilçe", 100},
             {"il", "İl", 100},
             {"PLASIYER_KODU", "Pls Kodu", 40},
             {"KAYITTARIH", "Son Ekleme", 80},
             {"KALEMADET", "Adedi", 40},
             {"TUTAR", "Tutarı", 70, true}},
            1100};
}

TRehber musteriSiparis()
{
    // The sort text carries its direction, so SortField is an order expression and not always a
    // bare column name. Here the newest date comes first, while the returned value is the order
    // number.
    return {QStringLiteral("Müşteri Sipariş Rehberi"),
            QStringLiteral("VW_MUSTERI_SIPARIS where 1=1"),
            QStringLiteral("FATIRS_NO"),
            QStringLiteral("TARIH DESC"),
            QStringLiteral("TARIH"),
            {{"FATIRS_NO", "Sipariş No", 120},
             {"CARI_KOD", "Cari Kodu", 100},
             {"CARI_ISIM", "Cari İsim", 220},
             {"TARIH", "Tarih", 100}},
            700};
}

TRehber tamamlayici()
{
    return {QStringLiteral("Tamamlayıcı Rehberi"),
            QStringLiteral("TB_TAMAMLAYICI_URUN WHERE 1=1"),
            QStringLiteral("TAMAMLAYICI_ID"),
            QStringLiteral("TAMAMLAYICI_ID"),
            QStringLiteral("ACIKLAMA"),
            {{"TAMAMLAYICI_ID", "Tamamlayıcı ID", 100}, {"ACIKLAMA", "Tamamlayıcı Grubu", 300}},
            500};
}

TRehber musteri()
{
    // The caption equals that of cari(), so a caption does not identify a kind. This one reads
    // VW_CARI and has neither balance nor address columns.
    return {QStringLiteral("Cari Rehber"),
            QStringLiteral("VW_CARI where 1=1"),
            QStringLiteral("cari_kod"),
            QStringLiteral("cari_kod"),
            QStringLiteral("cari_isim"),
            {{"cari_kod", "Cari Kodu", 80}, {"cari_isim", "Cari İsim", 200}, {"KOSUL_KODU", "Koşul Kodu", 80}},
            580};
}

TRehber marka()
{
    // The empty fourth value leaves the rows without an order.
    return {QStringLiteral("Marka Rehberi"),
            QStringLiteral("VW_MARKA where 1=1"),
            QStringLiteral("MARKA"),
            QString(),
            QStringLiteral("MARKA"),
            {{"MARKA", "MARKA", 300}},
            700};
}

}  // namespace

bool TRehber::isConfigured(TRehberListType kind)
{
    // The range test also rejects numbers cast to the enum from outside it: 10 (rbMarka) passes,
    // 11 and -1 fail, and 5 and 7 are the excluded kinds inside the range. A kind added after
    // rbMarka needs a new upper bound.
    return kind != rbBekleyenSip && kind != rbMuadil && kind >= rbCari && kind <= rbMarka;
}

TRehber TRehber::forKind(TRehberListType kind)
{
    // There is no default branch, so a compiler can warn about an enumerator that is not handled.
    // Values outside the enum match no case and reach the throw as well.
    switch (kind) {
    case rbCari: return cari();
    case rbStok: return stok();
    case rbPlsAcikSepet: return plsAcikSepet(QStringLiteral("Plasiyer Açık Sepet Rehberi"), 100, 400, 1100);
    case rbTumAcikSepet: return plsAcikSepet(QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"), 80, 300, 950);
    case rbMusteriAcikSepet: return musteriAcikSepet();
    case rbMusteriSiparis: return musteriSiparis();
    case rbTamamlayici: return tamamlayici();
    case rbMusteri: return musteri();
    case rbMarka: return marka();
    case rbBekleyenSip:
    case rbMuadil:
        break;
    }
    // The message carries the number of the kind, for example "lookup kind 5 has no configuration"
    // for rbBekleyenSip.
    throw std::invalid_argument("lookup kind " + std::to_string(int(kind)) + " has no configuration");
}

}  // namespace kv
