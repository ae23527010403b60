/*
 * Holds the wizard's texts as constants shared by the whole program, and turns their line-break
 * mark into the one a label understands. The constants are built at program start, so the start-up
 * code of another source file must not count on them being ready.
 */
#pragma once
#include <QString>

namespace kv::support {

// The texts of the update wizard. "\r" marks a line break, as in the wizard's own texts.
struct WebUpdateWizardTurkish {
    static inline const QString Caption = QStringLiteral("Program Güncelleme");
    static inline const QString Welcome =
        QStringLiteral("Mevcut uygulama güncelleştirmelerini\r kontrol etmek için Başlat'a basın");
    static inline const QString Start = QStringLiteral("Başlat");
    static inline const QString Next = QStringLiteral("Sonraki");
    static inline const QString Exit = QStringLiteral("Çıkış");
    static inline const QString Restart = QStringLiteral("Yeniden Başlat");
    static inline const QString Cancel = QStringLiteral("Vazgeç");
    // Serves for a failed installation and for a refused control file. WebUpdateWizard::check()
    // compares against it, so no other failure text may have the same wording.
    static inline const QString DownloadFailed = QStringLiteral("Güncelleme yüklemesi yapılamadı");
    static inline const QString GetUpdates = QStringLiteral("Güncellemeleri Al");
    static inline const QString NewVersionFound = QStringLiteral("Yeni sürümü bulundu");
    // Carries no colon: showVersion() puts ": " and the version behind this text and behind
    // CurrentVersion.
    static inline const QString NewVersion = QStringLiteral("Yeni sürüm");
    static inline const QString NoNewVersion = QStringLiteral("Yeni sürüm mevcut değil.");
    static inline const QString NewVersionAvailable = QStringLiteral("Yeni sürüm mevcut.");
    static inline const QString CurrentVersion = QStringLiteral("Geçerli sürüm");
    static inline const QString NoFiles = QStringLiteral("Güncelleştirme için dosya bulunamadı.");
    static inline const QString NothingOnServer = QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı..");
    static inline const QString CannotConnect = QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
    static inline const QString WhatsNew = QStringLiteral("Neler Yeni");
    static inline const QString Components = QStringLiteral("Mevcut uygulama bileşenleri");
    static inline const QString Files = QStringLiteral("Yüklenecek dosyalar");
    static inline const QString CurrentProgress = QStringLiteral("Geçerli dosya ilerlemesi");
    static inline const QString TotalProgress = QStringLiteral("Toplam dosya ilerlemesi");
    static inline const QString Complete = QStringLiteral("Güncelleme tamamlandı ...");
    // Shown below Complete on the result page. It names the button, so it has to change together
    // with Restart.
    static inline const QString RestartInformation =
        QStringLiteral("Güncelleştirilmiş uygulamayı yeniden\rbaşlatmak için Yeniden Başlat'a basın");
    // Also written to the update log, unlike most texts here, and there without conversion, so it
    // holds no "\r".
    static inline const QString PackageManaged = QStringLiteral(
        "Bu kurulum paket yöneticisi ile güncellenir; programı güncellemek için dağıtımınızın "
        "paket yöneticisini kullanın.");
    static inline const QString ViewInNotepad = QStringLiteral("View in Notepad");

    // The text as a label shows it: "\r" becomes a line break.
    static QString shown(const QString& text)
    {
        // Works on a copy, as the constants must keep their mark. Each "\r" becomes one line
        // break: "a\r\rb" gives a, an empty line and b.
        return QString(text).replace(u'\r', u'\n');
    }
};

}  // namespace kv::support
