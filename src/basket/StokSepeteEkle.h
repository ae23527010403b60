#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace kv {
class AppContext;
class Dialogs;
struct TProgramUser;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::basket {

// Told instead of the dialog when the sales view no longer lists the product (made inactive
// since it was listed or put into the basket).
inline const QString NoLongerSoldMessage =
    QStringLiteral("Bu ürün artık satılmıyor. Sepetteki satırını \"Satır Sil\" ile silebilirsiniz.");

// The add-to-basket operation for one product: the no-longer-sold refusal, the open-order
// question, the zero-price refusal, then the modal dialog. catalogueGrid is the search page's result grid, whose
// columns decide what the dialog shows. gonderimYeri: "liste" or "sepet".
void StokSepeteEkle(AppContext& context, const widgets::DataGrid& catalogueGrid, const QString& stokKodu,
                    const QString& gonderimYeri, QWidget* parent);

// The customer's ordered but not yet delivered quantity of the current product; 0 without a row.
double SiparisKontrol(AppContext& context, const QString& sCariKod);

// Reads the customer's existing basket line of the current product into it; from a product
// list, tells who already put it there.
void SepetKotrol(AppContext& context);

// Two decimals, a value exactly halfway going to the even neighbour.
double round2(double value);
// The price after a pocket discount.
double fiyatFromIskonto(double iskonto, double netFiat);
// The pocket discount a price stands for; none when the net price is 0.
std::optional<double> iskontoFromFiyat(double fiyat, double netFiat);

// What the dialog hands over when the user accepts.
struct SepetGirdisi {
    QString stokKodu;
    double miktar = 0.0;
    double minSiparis = 0.0;
    int koliAdedi = 0;
    QString birim;
    double cepIsk = 0.0;
    int iskontoKisit = 0;
    QString satirNot;
    double ozelFiyat = 0.0;
};

// The box flag: the quantity would fill at least half a box beyond whole boxes.
bool koliSorulur(double miktar, int koliAdedi);
// The quantity is a whole multiple of the minimum order quantity (0 imposes none).
bool MinSiparisKontrol(double miktar, double minSiparis);

enum class KabulSonucu { Kabul, MiktarHatali, Reddedildi };
// The acceptance checks in order; the refusing one tells the user (a zero quantity silently).
KabulSonucu kabulKontrol(const SepetGirdisi& girdi, const TProgramUser& user, Dialogs& dialogs);
// The quantity to write: rounded up to full boxes when the box question is answered Yes.
double yazilacakMiktar(const SepetGirdisi& girdi, Dialogs& dialogs);

// Writes the line: a new row of tb_sepet, or the update of the customer's existing row
// (the current product's KayitNumarasi) when it has one.
void sepeteYaz(AppContext& context, const SepetGirdisi& girdi, double miktar);

// The basket-row insert that every writer of basket rows uses.
void qrySepetInsert(AppContext& context, const QString& stokKodu, double miktar, double cepIsk,
                    const QString& spNot, double ozelFiyat);
void qrySepetUpdate(AppContext& context, int inckeyno, double miktar, double cepIsk, const QString& spNot,
                    double ozelFiyat);

}  // namespace kv::basket
