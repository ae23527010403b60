#pragma once
#include "InstallationSettings.h"
#include "SettingsCipher.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace kv {

// The company profile: the build's identity, credentials and colours, and the switches and
// texts the server settings fill at login (empty, false or 0 before). It also reads and
// writes Ayarlar.ini in the program folder, opened anew for every call.
class TProperties {
public:
    static inline const QString SettingsFileName = QStringLiteral("Ayarlar.ini");
    static inline const QString ReadErrorText = QStringLiteral("Ini dosyadan okunamadı");
    static inline const QString ReadErrorTitle = QStringLiteral("Hata");

    // Shows the read error (text, title) to the user; set by the window layer.
    using ReadErrorHandler = std::function<void(const QString& text, const QString& title)>;

    TProperties(QString programFolder, const InstallationSettings& installation);

    const QString& programFolder() const { return m_programFolder; }
    const InstallationSettings& installation() const { return m_installation; }
    void setReadErrorHandler(ReadErrorHandler handler) { m_readErrorHandler = std::move(handler); }

    // Deciphered Connect/Host_Local when FLocalConnection is set, else Connect/Host.
    QString GetHostName() const;
    // Deciphered Connect/Port (the installation's default port when missing); throws
    // ConversionError when it is not a number and CipherError when it cannot be deciphered.
    int GetPort() const;
    // Host of the presence service and the reachability check: the host itself; in the
    // edition Belkon the part before the first backslash (the instance name cut off).
    QString GetServisHost() const;
    // Applies the "Local" box and reads the chosen host once, so a value that cannot be
    // deciphered is reported when the box is applied.
    void SetLocalConnection(bool local);
    // What makes the connection settings of Ayarlar.ini unusable with the "Local" box so set
    // (a host or port that cannot be deciphered, as from another installation's file; no host,
    // as in a truncated file; a port that is no number or outside 1..65535), in Turkish;
    // empty when they are usable.
    QString ConnectionSettingsProblem(bool local) const;
    QString settingsFilePath() const;

    // One key of Ayarlar.ini; std::nullopt after a read error, which the read-error handler
    // has then shown.
    std::optional<QString> ReadSetting(const QString& section, const QString& key,
                                       const QString& defaultValue) const;
    // True when written; false on any error, with no message.
    bool WriteSetting(const QString& section, const QString& key, const QString& value) const;
    // The installation command's step: Host, Host_Local and Port written enciphered.
    bool WriteConnectionSettings(const QString& host, const QString& hostLocal, int port) const;

    // Identity and credentials (build)
    QString FCompanyBr;
    QString FirmaUnvan = QStringLiteral("VELMORA YEDEK PARÇA SAN. TİC. A.Ş.");
    QString MesajBaslik = QStringLiteral("Velmora");
    QString MusteriID = QStringLiteral("27");
    // The e-document viewer service and the cargo company's tracking page (with the
    // distributor's customer number there).
    QString EBelgeUrl = QStringLiteral("https://ebelge.qorsoft.com.tr");
    QString KargoTakipUrl = QStringLiteral("https://kargotakip.araskargo.com.tr/mainpage.aspx");
    QString KargoMusteriNo = QStringLiteral("1040258310");
    QString FCompanyWeb;
    // Order-database login name, password and database name, profile-enciphered.
    QString FUserName;
    QString FPassword;
    QString FDatabase;
    // The key material of both ciphers, in the 6-bit encoding.
    QString FProgramKey;
    // Error-report mail password in the 6-bit encoding.
    QString FEmailPass;
    bool QORHost = false;
    bool FLocalConnection = false;
    bool FGirisResmi = false;
    bool FAracMarka = false;
    int StokDurum = 1;
    QString StokDurumCaption = QStringLiteral("Stok Durumu");
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    int EuroID = 2;
    int DolarID = 1;

    // Colour profile (build)
    QString FP_Skin = QStringLiteral("Office2007Black");
    QColor FP_FormColor{0xBB, 0xBB, 0xBB};
    QColor FP_FormTextColor{Qt::black};
    QColor FP_TopBarColorStart{0xA0, 0xA0, 0xA4};
    QColor FP_TopBarColorStop{0xEE, 0xEE, 0xEE};
    QColor FP_TopBarTextColor{Qt::black};
    QColor FP_TopBarButtonColorStart{0xFF, 0xED, 0xBF};
    QColor FP_TopBarButtonColorStop{0xFF, 0xBA, 0x52};
    QColor FP_NameBarColorStar{0xE1, 0xE1, 0xE1};
    QColor FP_NameBarColorStop{0xBB, 0xBB, 0xBB};
    QColor FP_NameBarTextColor{Qt::black};
    QColor FP_HeaderTextColor{Qt::black};
    QColor FP_GridFirstColor{Qt::white};
    QColor FP_GridNextColor{0xF1, 0xEF, 0xE4};
    QColor FP_GridCostCoulmn{0xC2, 0xB5, 0x8B};
    QColor FP_GridKmpColor{0x00, 0xFF, 0xFF};
    QColor FP_GridActiveColor{0x66, 0x66, 0x66};
    QColor FP_GridActiveTextColor{Qt::white};
    QColor FP_ComponentsFocusColor{0xFF, 0xFF, 0xDF};

    // Texts filled from the server settings
    QString IskKolon1;
    QString IskKolon2;
    QString IskKolon3;
    QString IskKolon4;
    QString IskKolon5;
    QString IskKolon6;
    QString IskKolon7;
    QString KmpIskontosu;
    QString CepIsk;
    QString SiparisLimitMesaj;
    QString KargoLimitMesaj;
    QString FaturaMesaj;
    QString TumMesaj;
    QString Vade_Mesaj;
    QString Company;
    QString ProjeKodu;
    QString AktarimSirketi;
    QString AktarimTipi;
    QString DekSeriNo;
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    QString SanalPosUrl;
    QString SanalPOsUrl2;

    // Switches filled from the server settings
    bool SanalPos = false;
    bool DovizVisible = false;
    bool MuadilGelsin = false;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    bool KargoLimitAktif = false;
    bool FaturaKilit = false;
    bool TumKilit = false;
    bool Vade_UyariSistemi = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool IsPrintCheck = false;
    bool IsSepetSorgu = false;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    bool IrsaliyeOzelBasim = false;
    bool Yaslandirma = false;
    bool IsCokluSube = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool MuadilCokluEkleme = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool ProjeAktif = false;

    // Amounts and days filled from the server settings
    double SiparisLimitTutar = 0.0;
    double KargoLimitTutar = 0.0;
    double Vade_AltLimit = 0.0;
    int Vade_GecmisGun = 0;

private:
    SettingsCipher cipher() const { return SettingsCipher(FProgramKey); }

    QString m_programFolder;
    InstallationSettings m_installation;
    ReadErrorHandler m_readErrorHandler;
};

}  // namespace kv
