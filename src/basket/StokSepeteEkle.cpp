/*
 * Takes a product from its code to a row in tb_sepet. StokSepeteEkle() loads the product into the
 * shared context.stokBilgi, turns away what cannot be ordered and opens the dialog. For an entered
 * line, kabulKontrol() refuses bad input, yazilacakMiktar() settles the final quantity and
 * sepeteYaz() stores it. sepeteYaz() picks insert or update from the Yeni and KayitNumarasi that
 * SepetKotrol() leaves in stokBilgi, so the basket must be looked up for the same product before
 * writing.
 */
#include "basket/StokSepeteEkle.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "basket/TfrmSiparisEkle.h"
#include "catalogue/StokBilgiGetir.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"
#include <cmath>

namespace kv::basket {

namespace {

// Any value other than "E" counts as a customer session.
bool isRepresentative(const TProgramUser& user)
{
    return user.Plasiyermi == QStringLiteral("E");
}

// Who wrote the line: the representative in a representative session, else the customer.
QString kayitId(const TProgramUser& user)
{
    return isRepresentative(user) ? user.PlasiyerKodu : user.CariKodu;
}

// Shared by the insert and the update; both statements must contain each parameter bound here
// under the same name.
void bindSessionValues(db::Query& query, const TProgramUser& user)
{
    query.setText(QStringLiteral("plasiyermi"), user.Plasiyermi);
    query.setText(QStringLiteral("plasiyer_kodu"), user.PlasiyerKodu);
    query.setInt(QStringLiteral("terminal_no"), user.TerninalNo);
    query.setText(QStringLiteral("kayit_id"), kayitId(user));
}

void bindLineValues(db::Query& query, double miktar, double cepIsk, const QString& spNot, double ozelFiyat)
{
    query.setDouble(QStringLiteral("miktar"), miktar);
    query.setDouble(QStringLiteral("cep_isk"), cepIsk);
    query.setText(QStringLiteral("sp_not"), spNot);
    query.setDouble(QStringLiteral("OZELFIYAT"), ozelFiyat);
}

bool askAboutOpenOrders(AppContext& context)
{
    // SiparisKontrol() takes the product from stokBilgi, so StokKodu must be set before this is
    // called.
    const double bekleyen = SiparisKontrol(context, context.user->CariKodu);
    if (bekleyen <= 0)
        return true;
    return context.dialogs.confirm(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ")
                                   + DelphiFormat::general(bekleyen)
                                   + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz..."));
}

// stokBilgi is shared between calls, so values of the previous product must be wiped.
// KayitNumarasi may keep its old value, because sepeteYaz() ignores it while Yeni is true.
void clearBasketLine(TStokBilgi& stok)
{
    stok.Yeni = true;
    stok.SiparisMiktar = 0.0;
    stok.OzelFiyat = 0.0;
    stok.CepIsk = 0.0;
    stok.SatirNot.clear();
}

}  // namespace

void StokSepeteEkle(AppContext& context, const widgets::DataGrid& catalogueGrid, const QString& stokKodu,
                    const QString& gonderimYeri, QWidget* parent)
{
    TStokBilgi& stok = *context.stokBilgi;
    stok.StokKodu = stokKodu;
    stok.GonderimYeri = gonderimYeri;
    // BilgiGetir() receives only the context, so the product code has to be in stokBilgi by now.
    if (!catalogue::BilgiGetir(context)) {
        context.dialogs.message(NoLongerSoldMessage, MessageKind::Caution);
        return;
    }
    if (context.ayar->SiparisUyarisi && !askAboutOpenOrders(context))
        return;
    if (stok.ListeFiat == 0.0) {
        context.dialogs.message(QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için "
                                               "Telefonla arayınız."),
                                MessageKind::Caution);
        return;
    }
    TfrmSiparisEkle dialog(context, catalogueGrid, parent);
    dialog.fill(stok);
    // exec() returns when the dialog is closed, so a caller can reload the basket right after this
    // function.
    dialog.exec();
}

double SiparisKontrol(AppContext& context, const QString& sCariKod)
{
    db::Query query(context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"));
    query.setText(QStringLiteral("STOKKODU"), context.stokBilgi->StokKodu);
    query.setText(QStringLiteral("CARIKODU"), sCariKod);
    const db::ResultSet& rows = query.open();
    // No row means nothing is waiting, and askAboutOpenOrders() then goes on without a question.
    if (rows.isEmpty())
        return 0.0;
    // Read by position: the procedure's first column must hold the quantity.
    return db::ResultSet::doubleOf(rows.at(0, 0));
}

void SepetKotrol(AppContext& context)
{
    TStokBilgi& stok = *context.stokBilgi;
    db::Query query(context.data->dbSirket());
    // The search goes by product and customer, not by user or terminal. A line entered by another
    // user of the same customer is therefore found and changed, and no second one is added.
    query.add(QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where "
                             "stok_kodu=:stok_kodu"));
    query.add(QStringLiteral("and cari_kodu=:cari_kodu"));
    query.setText(QStringLiteral("stok_kodu"), stok.StokKodu);
    query.setText(QStringLiteral("cari_kodu"), context.user->CariKodu);
    db::ResultSet& row = query.open();
    if (row.isEmpty()) {
        clearBasketLine(stok);
        return;
    }
    row.first();
    stok.Yeni = false;
    const double miktar = row.toDouble(QStringLiteral("miktar"));
    // The notice appears only when the product was picked in the list; a user coming from the
    // basket already sees the line.
    if (stok.GonderimYeri == QStringLiteral("liste"))
        context.dialogs.message(QStringLiteral("Bu ürün ") + row.text(QStringLiteral("kayit_id"))
                                    + QStringLiteral(" kullanıcı tarafından ") + DelphiFormat::general(miktar)
                                    + QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                                MessageKind::Caution);
    stok.SiparisMiktar = miktar;
    stok.CepIsk = row.toDouble(QStringLiteral("cep_isk"));
    stok.KayitNumarasi = row.toInt(QStringLiteral("inckeyno"));
    stok.SatirNot = row.text(QStringLiteral("sp_not"));
    stok.OzelFiyat = row.toDouble(QStringLiteral("OZELFIYAT"));
}

double round2(double value)
{
    // Rounds to two decimals with halves going to the even cent: 0.125 gives 12.5, whose lower
    // neighbour 12 is even, so 0.12; 0.375 gives 37.5, and 37 is odd, so 0.38. Values that are not
    // halfway go to the nearest cent.
    const double scaled = value * 100.0;
    const double lower = std::floor(scaled);
    const double fraction = scaled - lower;
    // A product like 175.125 * 100 lands a hair off .5; such values count as halfway.
    constexpr double Tolerance = 1e-7;
    if (std::abs(fraction - 0.5) < Tolerance) {
        const bool lowerIsEven = std::fmod(lower, 2.0) == 0.0;
        return (lowerIsEven ? lower : lower + 1.0) / 100.0;
    }
    return std::round(scaled) / 100.0;
}

double fiyatFromIskonto(double iskonto, double netFiat)
{
    // A discount of 10 on a net price of 250 gives 90 * 250 / 100 = 225.
    return round2((100.0 - iskonto) * netFiat / 100.0);
}

std::optional<double> iskontoFromFiyat(double fiyat, double netFiat)
{
    // Without a net price no percentage exists; returning nothing avoids the division by zero.
    if (netFiat == 0.0)
        return std::nullopt;
    // 225 against a net price of 250 gives 10, and 275 gives -10, a surcharge. Rounding makes the
    // two conversions inexact inverses: 12.34 on a price of 1 becomes 0.88, which reads back as
    // 12.
    return round2(100.0 - fiyat * 100.0 / netFiat);
}

bool koliSorulur(double miktar, int koliAdedi)
{
    // A box of fewer than two pieces leaves nothing to fill up.
    if (koliAdedi < 2 || miktar == koliAdedi)
        return false;
    // With boxes of 10, a quantity of 4 is not asked about, 5 is, and 20 is not. Past the first
    // box the half no longer matters: 12 / 10 is 1.2, so 12 is asked about too. A fraction counts
    // as the next whole piece, so 9.5 passes as a full box.
    const bool wholeBoxes = static_cast<long long>(std::ceil(miktar)) % koliAdedi == 0;
    return !wholeBoxes && miktar / koliAdedi >= 0.5;
}

bool MinSiparisKontrol(double miktar, double minSiparis)
{
    const long long minimum = static_cast<long long>(std::ceil(minSiparis));
    // A minimum of zero or less means the product has no such rule.
    if (minimum <= 0)
        return true;
    // With a minimum of 6, 12 passes and 8 does not; 11.2 is raised to 12 and passes. Zero would
    // pass as well, which is why kabulKontrol() tests for a positive quantity first.
    return static_cast<long long>(std::ceil(miktar)) % minimum == 0;
}

KabulSonucu kabulKontrol(const SepetGirdisi& girdi, const TProgramUser& user, Dialogs& dialogs)
{
    // Written as a negation so that NaN is refused too. No message is shown here, unlike in the
    // other refusals.
    if (!(girdi.miktar > 0))
        return KabulSonucu::MiktarHatali;
    if (!MinSiparisKontrol(girdi.miktar, girdi.minSiparis)) {
        dialogs.message(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"), MessageKind::Caution);
        return KabulSonucu::MiktarHatali;
    }
    // The limit binds only users with CepIskKisit, and a discount equal to it is still accepted.
    if (user.CepIskKisit && girdi.cepIsk > girdi.iskontoKisit) {
        dialogs.message(QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(girdi.iskontoKisit)
                            + QStringLiteral(" dır."),
                        MessageKind::Caution);
        return KabulSonucu::Reddedildi;
    }
    return KabulSonucu::Kabul;
}

double yazilacakMiktar(const SepetGirdisi& girdi, Dialogs& dialogs)
{
    if (!koliSorulur(girdi.miktar, girdi.koliAdedi))
        return girdi.miktar;
    const bool tamamla = dialogs.confirm(QStringLiteral("Ürünün Kolisi ") + QString::number(girdi.koliAdedi)
                                         + QStringLiteral(" ") + girdi.birim
                                         + QStringLiteral(" Koliye tamamlamak istermisiniz.."));
    if (!tamamla)
        return girdi.miktar;
    // Rounds up to full boxes: 13 with boxes of 10 becomes 2 * 10 = 20.
    return std::ceil(girdi.miktar / girdi.koliAdedi) * girdi.koliAdedi;
}

void sepeteYaz(AppContext& context, const SepetGirdisi& girdi, double miktar)
{
    const TStokBilgi& stok = *context.stokBilgi;
    // The values come from girdi; stokBilgi only decides which row receives them. An update leaves
    // the row's product and customer as they are.
    if (stok.Yeni)
        qrySepetInsert(context, girdi.stokKodu, miktar, girdi.cepIsk, girdi.satirNot, girdi.ozelFiyat);
    else
        qrySepetUpdate(context, stok.KayitNumarasi, miktar, girdi.cepIsk, girdi.satirNot, girdi.ozelFiyat);
}

void qrySepetInsert(AppContext& context, const QString& stokKodu, double miktar, double cepIsk,
                    const QString& spNot, double ozelFiyat)
{
    db::Query query(context.data->dbSirket());
    query.add(QStringLiteral("insert into tb_sepet"));
    query.add(QStringLiteral("(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,"
                             "sp_not,OZELFIYAT)"));
    query.add(QStringLiteral("values"));
    query.add(QStringLiteral("(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,"
                             ":kayit_id,:sp_not,:OZELFIYAT)"));
    query.setText(QStringLiteral("cari_kodu"), context.user->CariKodu);
    query.setText(QStringLiteral("stok_kodu"), stokKodu);
    bindSessionValues(query, *context.user);
    bindLineValues(query, miktar, cepIsk, spNot, ozelFiyat);
    query.execute();
}

void qrySepetUpdate(AppContext& context, int inckeyno, double miktar, double cepIsk, const QString& spNot,
                    double ozelFiyat)
{
    db::Query query(context.data->dbSirket());
    for (const char* line : {"update tb_sepet set", "miktar=:miktar,", "cep_isk=:cep_isk,", "plasiyermi=:plasiyermi,",
                             "plasiyer_kodu=:plasiyer_kodu,", "terminal_no=:terminal_no,", "kayit_id=:kayit_id,",
                             "sp_not =:sp_not,", "OZELFIYAT =:OZELFIYAT", "where ", "inckeyno =:inckeyno"})
        query.add(QString::fromLatin1(line));
    // The session values are overwritten too, so the line passes to whoever changed it last: a
    // customer's line edited by a representative gets the representative's code as kayit_id.
    bindSessionValues(query, *context.user);
    bindLineValues(query, miktar, cepIsk, spNot, ozelFiyat);
    query.setInt(QStringLiteral("inckeyno"), inckeyno);
    query.execute();
}

}  // namespace kv::basket
