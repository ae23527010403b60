/*
 * Spreads the settings table over the program: load() opens tb_ayarlar and hands its row to a
 * fixed list of small readers, which fill TProperties and TAyar, show or hide parts of the shell
 * and load the shipping group. The user's extras and the representative card follow, with or
 * without a row. applySwitches() is a second step that acts on the loaded values, so it belongs
 * after load(). Some switches are also reported through the optional switched callback.
 */
#include "session/ServerSettings.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/Query.h"
#include "session/ExchangeRatePanel.h"
#include "session/RepresentativeCard.h"
#include "session/SevkiyatYeriGroup.h"
#include "session/UserExtras.h"
#include <QToolButton>

namespace kv {

namespace {

// Bundles what a reader may touch, because the readers are plain function pointers and their
// lambdas can capture nothing. The data members are all references, so an object is valid only
// while load() runs and its query keeps the row.
struct Values {
    TProperties& p;
    TAyar& a;
    TfrmListeMain& shell;
    SevkiyatYeriGroup& shipping;
    const db::ResultSet& row;
    const std::function<void(const QString&, bool)>& switched;

    QString text(const char* column) const { return row.text(QString::fromLatin1(column)); }
    // Not interchangeable with e() below: this one leaves the conversion to toBool, while e()
    // accepts nothing but the text "E".
    bool flag(const char* column) const { return row.toBool(QString::fromLatin1(column)); }
    // Text columns whose value "E" (upper case only) means on.
    bool e(const char* column) const { return text(column) == QStringLiteral("E"); }
    int integer(const char* column) const { return row.toInt(QString::fromLatin1(column)); }
    double number(const char* column) const { return row.toDouble(QString::fromLatin1(column)); }
    QByteArray bytes(const char* column) const { return row.value(QString::fromLatin1(column)).toByteArray(); }
    // Fetches the column and drops the value, so columns such as WEBADRESI and YASLANDIRMA are
    // read in their turn but set no field. The field Yaslandirma is filled from YASLANDIRMACIKSIN
    // instead.
    void read(const char* column) const { row.value(QString::fromLatin1(column)); }
    // Passes the column's name along with its state, so one callback can serve several switches.
    // With "E" in ALTBANNER the receiver gets "ALTBANNER" and true; with "e" it gets false.
    void tellSwitch(const char* column) const
    {
        if (switched)
            switched(QString::fromLatin1(column), e(column));
    }
};

using Reader = void (*)(const Values&);

// The columns in the order they are read; each one goes to its field or shows its effect.
const Reader columns[] = {
    [](const Values& v) { v.a.katalogAdresi = v.text("teccat_adres"); },
    [](const Values& v) { v.shell.setComponentVisible("btnTaccat", v.flag("ISKATALOG")); },
    [](const Values& v) {
         // The button pointer may be null, and the caption is then skipped. Its visibility was
         // already decided by the entry before, from ISKATALOG.
         if (QToolButton* button = v.shell.toolButton("btnTaccat"))
             button->setText(v.text("KATALOG_NAME"));
     },
    [](const Values& v) { v.p.vtHostName = v.text("VTSUNUCU_ADRES"); },
    [](const Values& v) { v.p.vtUserName = v.text("VTSUNUCU_USER"); },
    [](const Values& v) { v.p.vtPassword = v.text("VTSUNUCU_PASSWORD"); },
    [](const Values& v) { v.p.AktarimSirketi = v.text("vtsunucu_dbase"); },
    [](const Values& v) { v.read("WEBADRESI"); },
    [](const Values& v) { v.a.SeriNo = v.text("SERINO"); },
    [](const Values& v) { v.a.Versiyon = v.text("VERSIYON"); },
    [](const Values& v) { v.a.YaziHizi = v.integer("YAZIHIZI"); },
    [](const Values& v) { v.p.IskKolon1 = v.text("ISK1NAME"); },
    [](const Values& v) { v.p.IskKolon2 = v.text("ISK2NAME"); },
    [](const Values& v) { v.p.IskKolon3 = v.text("ISK3NAME"); },
    [](const Values& v) { v.p.IskKolon4 = v.text("ISK4NAME"); },
    [](const Values& v) { v.p.IskKolon5 = v.text("ISK5NAME"); },
    [](const Values& v) { v.p.IskKolon6 = v.text("ISK6NAME"); },
    [](const Values& v) { v.p.IskKolon7 = v.text("ISK7NAME"); },
    [](const Values& v) { v.p.KmpIskontosu = v.text("KMPISKONTOSU"); },
    [](const Values& v) { v.p.CepIsk = v.text("CEPISKNAME"); },
    [](const Values& v) { v.p.DovizVisible = v.flag("DOVIZ_ISVISIBLE"); },
    [](const Values& v) { v.p.IsHesapPassword = v.flag("HDOKUM_ISPASSWORD"); },
    [](const Values& v) { v.p.IsIrsaliye = v.flag("ISIRSALIYE"); },
    [](const Values& v) { v.p.FaturaKilit = v.flag("FATURA_KILIT"); },
    [](const Values& v) { v.p.IsSepetSorgu = v.flag("ISSEPETSORGU"); },
    [](const Values& v) { v.p.IsPrintCheck = v.flag("ISPRINTCHECK"); },
    [](const Values& v) { v.p.FaturaMesaj = v.text("FATURA_MESAJ"); },
    [](const Values& v) { v.p.TumKilit = v.flag("TUM_KILIT"); },
    [](const Values& v) { v.p.TumMesaj = v.text("TUM_MESAJ"); },
    [](const Values& v) { v.p.Company = v.text("PRG_BASLIK"); },
    [](const Values& v) { v.p.MinSiparisGelsin = v.flag("ISMINSIPARIS"); },
    [](const Values& v) { v.p.IsPlasiyerChange = v.flag("ISPLSCHANGE"); },
    [](const Values& v) { v.p.SiparisLimitAktif = v.flag("IS_SIPARISLIMIT"); },
    [](const Values& v) { v.read("IS_KARGOLIMIT"); },
    [](const Values& v) { v.p.SiparisLimitMesaj = v.text("SIPARIS_LIMITMESAJ"); },
    [](const Values& v) { v.p.KargoLimitMesaj = v.text("KARGO_LIMITMESAJ"); },
    [](const Values& v) { v.p.SiparisLimitTutar = v.number("SIPARIS_LIMITTUTAR"); },
    [](const Values& v) { v.p.KargoLimitTutar = v.number("KARGO_LIMITTUTAR"); },
    [](const Values& v) { v.read("YASLANDIRMA"); },
    [](const Values& v) { v.p.IrsaliyeOzelBasim = v.flag("IRSALIYE_OZELDIZAYN"); },
    [](const Values& v) { v.a.SiparisBakiyeGorunsun = v.flag("ISSIPARISBAKIYE"); },
    [](const Values& v) { v.a.WebOem = v.flag("WEBOEM"); },
    [](const Values& v) { v.a.BannerSure = v.integer("BANNER_SURE"); },
    [](const Values& v) { v.a.BannerTekrar = v.integer("BANNER_TEKRAR"); },
    [](const Values& v) { v.a.YYaziTekrar = v.integer("YAZI_TEKRAR"); },
    [](const Values& v) { v.p.Vade_UyariSistemi = v.flag("VADE_UYARI"); },
    [](const Values& v) { v.p.Vade_AltLimit = v.number("VADE_ALTLIMIT"); },
    [](const Values& v) { v.p.Vade_GecmisGun = v.integer("VADE_GECMISGUN"); },
    [](const Values& v) { v.p.Vade_Mesaj = v.text("VADE_MESAJ"); },
    [](const Values& v) { v.p.BakiyeTakibi = v.flag("ISBAKIYETAKIBI"); },
    [](const Values& v) { v.read("ISKALEMNOT"); },
    [](const Values& v) { v.p.CokluCari = v.flag("COKLUCARI"); },
    [](const Values& v) { v.p.ProjeKodu = v.text("PROJE_KODU"); },
    [](const Values& v) { v.p.ProjeAktif = v.flag("IS_PROJE"); },
    [](const Values& v) { v.read("AKTARIM_TIPI"); },
    [](const Values& v) { v.read("DEK_SERINO"); },
    [](const Values& v) { v.read("IS_AKTARIM"); },
    [](const Values& v) { v.p.MuadilVarYok = v.flag("MUADILVARYOK"); },
    [](const Values& v) { v.p.EkrarKarartma = v.flag("EKRAN_KARARTMA"); },
    [](const Values& v) { v.p.MuadilUygulama = v.flag("MUADIL_AYRIEKRAN"); },
    [](const Values& v) { v.shell.setStatusText(5, v.text("PRG_BILGI")); },
    [](const Values& v) { v.p.IsCokluSube = v.flag("IS_COKLUSUBE"); },
    [](const Values& v) { v.p.PuanUygulamasi = v.flag("PUAN_AKTIF"); },
    [](const Values& v) { v.p.PuanDeger = v.flag("PUAN_URUN"); },
    [](const Values& v) { v.read("MUADILCOKLUEKLEME"); },
    [](const Values& v) { v.p.SiparisDegisim = v.flag("SIPARIS_DEGISIM"); },
    [](const Values& v) { v.p.SiparisIskontoDegistiremesin = v.flag("SIPARIS_ISKONTODEGISTIREMESIN"); },
    [](const Values& v) {
         v.p.PosExternal = v.flag("SANALPOS_EXTERNAL");
         // Can hide btnPos but never shows it: with the flag off the button keeps the visibility
         // it has.
         if (v.p.PosExternal)
             v.shell.setComponentVisible("btnPos", false);
     },
    [](const Values& v) { v.p.SanalPos = v.flag("SANALPOS_ISACTIVE"); },
    [](const Values& v) { v.p.SanalPosUrl = v.text("SANALPOS_WEB_ADRESYENI"); },
    [](const Values& v) { v.shipping.load(); },
    [](const Values& v) { v.a.SeriOtomatik = v.e("SERIOTOGELSIN"); },
    [](const Values& v) { v.a.MuhasebeOnay = v.e("MUHASEBEONAY"); },
    [](const Values& v) { v.a.Yaslandirma = v.e("YASLANDIRMACIKSIN"); },
    [](const Values& v) { v.shell.setComponentVisible("pnlMusteriAdi", v.e("MUSTERIISIM")); },
    [](const Values& v) {
         // The widget changes first and the callback runs second, so a listener finds the new
         // visibility in place.
         v.shell.setComponentVisible("ledHaber", v.e("YURUYENYAZI"));
         v.tellSwitch("YURUYENYAZI");
     },
    [](const Values& v) { v.a.PosImage = v.bytes("POS_IMAGE"); },
    [](const Values& v) {
         // Unlike the state of ledHaber, this one is also kept in TAyar, and the visibility is
         // taken from that field so that the two agree.
         v.a.FooterIsActive = v.e("ALTBANNER");
         v.shell.setComponentVisible("pnlFooter", v.a.FooterIsActive);
         v.tellSwitch("ALTBANNER");
     },
    [](const Values& v) { v.shell.setComponentVisible("pnlIskonto", v.e("FIYATSEKMESI")); },
    [](const Values& v) { v.read("MUADILGELSIN"); },
    [](const Values& v) { v.a.SiparisUyarisi = v.e("SIPARIS_UYARISI"); },
    [](const Values& v) { v.tellSwitch("USTBANNER"); },
};

}  // namespace

ServerSettings::ServerSettings(AppContext& context, TfrmListeMain& shell, const Panels& panels)
    : m_context(context), m_shell(shell), m_panels(panels)
{
}

void ServerSettings::load()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select * from tb_ayarlar"));
    const db::ResultSet& row = query.open();
    // Without a row no reader runs: the fields keep their values, and the shipping group is not
    // loaded, because loading it is one of the list's entries.
    if (!row.isEmpty()) {
        // Aggregate initialization goes by position, so this order must match the members of
        // Values.
        const Values values{*m_context.properties, *m_context.ayar, m_shell, m_panels.shipping, row, switched};
        for (Reader reader : columns)
            reader(values);
    }
    // Runs after the readers, so where both set the same thing, the value set here stays.
    UserExtras::apply(m_context, m_shell);
    // Needs the session's CariPlasiyerKodu, which the login fills.
    m_panels.card.load();
}

// Uses SanalPos, read from SANALPOS_ISACTIVE, and through the rates panel DovizVisible, read from
// DOVIZ_ISVISIBLE. Called before load(), it would act on whatever these fields held before the
// settings were read.
void ServerSettings::applySwitches()
{
    m_shell.setComponentVisible(QStringLiteral("btnSanalPos"), m_context.properties->SanalPos);
    m_shell.showDefaultSubPages();
    // Queries the rates only when DovizVisible is on; otherwise the panel returns at once and
    // stays as it was.
    m_panels.rates.load();
}

}  // namespace kv
