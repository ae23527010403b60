/*
 * Asks for user code and password, runs the login and closes according to its outcome. The first
 * show fills the fields from the stored settings; accept() and reject() both arrive in done(),
 * which lets FormCloseQuery() apply the connection choice and try the login, then has FormClose()
 * store the boxes. A refused close skips that storing and leaves the window up for another try.
 * Closing does not by itself mean a login: session.open in the shared context carries that answer.
 * m_guard keeps a close from being handled before the first show or while another is in progress.
 */
#include "session/TfrmGirisEkrani.h"
#include <QDir>
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/ProgramVersion.h"
#include "platform/WebAddressCheck.h"
#include "session/LoginService.h"
#include "session/LoginPicture.h"
#include "session/RememberedPassword.h"
#include "session/TfrmTransfer.h"
#include "widgets/Dialogs.h"
#include "widgets/PasswordStars.h"
#include "widgets/TfrmPreloader.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString section = QStringLiteral("Giris");

QString checkText(bool ticked) { return ticked ? QStringLiteral("-1") : QStringLiteral("0"); }

// Accepts the "-1" that checkText() writes and the word "true" in any case; other text, such as
// "0", "1" or an empty value, counts as unticked.
bool isTrue(const QString& text)
{
    return text == QStringLiteral("-1") || text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QLabel* makeLink(const QString& name, const QString& caption, QWidget* parent)
{
    // The "#" target leads nowhere; the anchor is there so that the label emits linkActivated.
    auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption), parent);
    link->setObjectName(name);
    // With mouse access alone the label takes no keyboard focus, so Enter, which walks the focus
    // chain, does not stop at the links.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return link;
}
}  // namespace

TfrmGirisEkrani::TfrmGirisEkrani(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_login(std::make_unique<LoginService>(context))
{
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    setWindowFlag(Qt::Window);  // its own task-bar button
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("ImageLogo"));
    m_logo->setFixedSize(320, 240);
    m_logo->setScaledContents(true);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersiyon"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edtKullaniciKodu"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtKullaniciSifre"));
    widgets::showPasswordAsStars(*m_password);
    m_rememberPassword = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    m_rememberPassword->setObjectName(QStringLiteral("chkSifre"));
    m_local = new QCheckBox(QStringLiteral("Local"), this);
    m_local->setObjectName(QStringLiteral("chkLocal"));
    // Hidden until FormCreate() knows the login kind. The box is filled, applied and stored even
    // while hidden, so its state counts for the other login kinds too.
    m_local->setVisible(false);
    m_terminal = new QLabel(this);
    m_terminal->setObjectName(QStringLiteral("lblTerminal"));
    m_ok = new QPushButton(QStringLiteral("Giriş"), this);
    m_ok->setObjectName(QStringLiteral("btnEvet"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_cancel->setObjectName(QStringLiteral("btnHayir"));
    QLabel* portCheck = makeLink(QStringLiteral("lblPortKontrol"), QStringLiteral("Port Kontrol"), this);
    QLabel* help = makeLink(QStringLiteral("LinkLabel"), QStringLiteral("Yardım"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), m_code);
    fields->addRow(QStringLiteral("Kullanıcı Şifresi"), m_password);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_rememberPassword);
    checks->addWidget(m_local);
    checks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* links = new QHBoxLayout;
    links->addWidget(m_terminal);
    links->addStretch();
    links->addWidget(portCheck);
    links->addWidget(help);
    auto* right = new QVBoxLayout;
    right->addStretch();
    right->addLayout(fields);
    right->addLayout(checks);
    right->addLayout(buttons);
    right->addStretch();
    right->addLayout(links);
    right->addWidget(m_version);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_logo);
    layout->addLayout(right);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(portCheck, &QLabel::linkActivated, this, &TfrmGirisEkrani::openPortCheck);
    // The callback is looked up at the click, so it may be assigned after construction; without
    // one the link does nothing.
    connect(help, &QLabel::linkActivated, this, [this] {
        if (startRemoteSupport)
            startRemoteSupport();
    });
    for (QWidget* field : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_password),
                           static_cast<QWidget*>(m_rememberPassword), static_cast<QWidget*>(m_local)})
        field->installEventFilter(this);
    // Comes last because it writes into the labels and boxes created above.
    FormCreate();
}

// Defined here, where LoginService is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TfrmGirisEkrani::~TfrmGirisEkrani() = default;

// Takes the login kind, terminal number and user code from the installation settings. The terminal
// number has to be in the user record before FormShow() displays it and before an accepted login
// stores it.
void TfrmGirisEkrani::FormCreate()
{
    m_version->setText(QStringLiteral("Versiyon: ") + ProgramVersion());
    const InstallationSettings& identity = m_context.installation;
    m_loginKind = identity.loginKind;
    m_context.user->TerninalNo = identity.terminalNo;
    m_context.user->KullaniciKodu = identity.userCode;
    m_local->setVisible(m_loginKind == LoginService::RepresentativeKind);
}

void TfrmGirisEkrani::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show of the same window keeps its position and whatever the fields hold.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Subtracting half the window's size from the middle of the usable area centres it: an
        // area of 1920 x 1040 at the origin and a window of 600 x 300 give 959 - 299 = 660 and 519
        // - 149 = 370. It follows the base class call, which may place the dialog itself.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        FormShow();
    }
}

void TfrmGirisEkrani::FormShow()
{
    // From here on done() is let through; before the first show FormCloseQuery() refuses it.
    m_guard = true;
    showLoginPicture();
    const TProperties& profile = *m_context.properties;
    m_code->setText(profile.ReadSetting(section, QStringLiteral("bayi_kodu"), QString()).value_or(QString()));
    m_local->setChecked(isTrue(profile.ReadSetting(section, QStringLiteral("local"), QStringLiteral("False")).value_or(QString())));
    // Set before the password is read, because the tick decides whether the stored one is filled
    // in or the field is cleared.
    m_rememberPassword->setChecked(
        isTrue(profile.ReadSetting(section, QStringLiteral("PassChk"), QStringLiteral("False")).value_or(QString())));
    if (m_rememberPassword->isChecked()) {
        const QString stored = profile.ReadSetting(section, QStringLiteral("Pass"), QString()).value_or(QString());
        // Counterpart of RememberedPassword::write() in FormClose(); both are given the profile.
        m_password->setText(RememberedPassword::read(profile, stored));
    } else {
        m_password->clear();
    }
    m_terminal->setText(QStringLiteral("Terminal : ") + QString::number(m_context.user->TerninalNo));
    (m_code->text().isEmpty() ? m_code : m_password)->setFocus();
}

void TfrmGirisEkrani::showLoginPicture()
{
    m_logo->setPixmap(LoginPicture::load(*m_context.properties, m_context.homeFolder));
}

void TfrmGirisEkrani::done(int result)
{
    // Returning without the base call keeps the dialog, and a running exec(), alive.
    if (!FormCloseQuery(result))
        return;
    // Runs on cancel as well as after a login, so the state of the boxes is kept either way.
    FormClose();
    QDialog::done(result);
}

// Decides whether the window may close; an accepted login closes it with the session open.
bool TfrmGirisEkrani::FormCloseQuery(int result)
{
    // A second close request that arrives during a login attempt, for instance while a message is
    // showing, is refused here instead of starting another attempt.
    if (!m_guard)
        return false;
    m_guard = false;
    // Cleared before each attempt, so that a cancel, an update or a failed login leaves the
    // session closed; actOnLoginResult() sets it again for an accepted one.
    m_context.session.open = false;
    if (m_context.preloader)
        m_context.preloader->showNow();
    bool mayClose = true;
    try {
        // Has to precede the login, which is to use the connection the box selects. It also runs
        // on cancel.
        applyLocalBox();
        if (result == QDialog::Accepted) {
            // A newer version takes the place of the login: the wizard runs if one is set, and the
            // window closes with the session still closed.
            if (newerVersionAvailable()) {
                if (runUpdateWizard)
                    runUpdateWizard();
            } else {
                const int code = m_login->KullaniciGirisTest(m_code->text(), m_password->text(), m_loginKind);
                // Hidden before the result is acted on, so that the preloader is gone when a
                // message appears.
                if (m_context.preloader)
                    m_context.preloader->hide();
                mayClose = actOnLoginResult(code);
            }
        }
    } catch (...) {
        // Without this reset, each later click on either button would be refused and the window
        // could not be closed.
        m_guard = true;
        if (m_context.preloader)
            m_context.preloader->hide();
        throw;  // reaches the program-wide handler; the window stays open
    }
    m_guard = true;
    if (m_context.preloader)
        m_context.preloader->hide();
    return mayClose;
}

// Tells whether the window may close, not whether the login succeeded. A wrong password returns
// false and allows another try; a wrong user code returns true, so the window closes with
// session.open still false.
bool TfrmGirisEkrani::actOnLoginResult(int code)
{
    auto caution = [this](const char* text) { m_context.dialogs.message(QString::fromUtf8(text), MessageKind::Caution); };
    switch (code) {
    case LoginService::Accepted: {
        const TProperties& profile = *m_context.properties;
        profile.WriteSetting(section, QStringLiteral("bayi_kodu"), m_code->text());
        profile.WriteSetting(section, QStringLiteral("Terminal"), QString::number(m_context.user->TerninalNo));
        // Set before loadCustomer() runs, so the callback finds the session already open.
        m_context.session.open = true;
        if (m_loginKind == LoginService::CustomerKind && loadCustomer)
            loadCustomer(m_code->text(), m_context.user->TerninalNo);
        // An empty initial password switches this check off. Otherwise a user who has just logged
        // in with it is marked as having to choose a new one.
        const QString& initial = m_context.installation.initialPassword;
        if (!initial.isEmpty() && m_password->text() == initial)
            m_context.session.passwordChangeRequired = true;
        return true;
    }
    case LoginService::CannotConnect:
        caution("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...");
        return false;
    case LoginService::FaultyDefinitions:
        caution("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın");
        return true;
    case LoginService::HostUnreachable:
        caution("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz..");
        return true;
    case LoginService::WrongUserCode:
        caution("Bu kullanıcı kodu ile giriş yapamazsınız...");
        return true;
    case LoginService::WrongPassword:
        caution("Şifreniz yanlış tekrar deneyiniz...");
        return false;
    case LoginService::TerminalNotDefined:
        caution("Terminal Ayarları bulunamadı...");
        return true;
    case LoginService::BrokenSettings:
        m_context.dialogs.message(brokenSettingsMessage(*m_context.properties, m_login->settingsProblem()),
                                  MessageKind::Caution);
        return false;
    // A code without a case of its own closes the window without a message, and the session stays
    // closed.
    default:
        return true;
    }
}

// Unusable connection settings are told by the login (with the file and the remedy), not
// by the program-wide handler when the box is applied.
void TfrmGirisEkrani::applyLocalBox()
{
    TProperties& profile = *m_context.properties;
    // An empty text means that the settings for the chosen side are usable. In the other case the
    // flag alone is set, so the profile still records the choice and the login can report the
    // problem.
    if (profile.ConnectionSettingsProblem(m_local->isChecked()).isEmpty())
        profile.SetLocalConnection(m_local->isChecked());
    else
        profile.FLocalConnection = m_local->isChecked();
}

QString TfrmGirisEkrani::brokenSettingsMessage(const TProperties& profile, const QString& problem)
{
    // Both values go into one arg() call, which replaces the markers in a single pass; a "%2"
    // inside the path is therefore left as it is.
    return QStringLiteral("Bağlantı ayarları okunamadı: %1 dosyası bozuk (%2). Dosyayı satıcınızın verdiği "
                          "kurulumla yeniden oluşturun ya da Satıcınızı arayın; düzelttikten sonra yeniden "
                          "giriş yapabilirsiniz.")
        .arg(QDir::toNativeSeparators(profile.settingsFilePath()), problem);
}

void TfrmGirisEkrani::FormClose()
{
    const TProperties& profile = *m_context.properties;
    profile.WriteSetting(section, QStringLiteral("local"), checkText(m_local->isChecked()));
    profile.WriteSetting(section, QStringLiteral("PassChk"), checkText(m_rememberPassword->isChecked()));
    // Unticking the box overwrites a password stored earlier with an empty value.
    profile.WriteSetting(section, QStringLiteral("Pass"),
                         m_rememberPassword->isChecked() ? RememberedPassword::write(profile, m_password->text()) : QString());
}

void TfrmGirisEkrani::openPortCheck()
{
    const TProperties& profile = *m_context.properties;
    // Broken settings are reported here with the same text as at login, and the port window is not
    // opened.
    const QString problem = profile.ConnectionSettingsProblem(m_local->isChecked());
    if (!problem.isEmpty()) {
        m_context.dialogs.message(brokenSettingsMessage(profile, problem), MessageKind::Caution);
        return;
    }
    TfrmTransfer check(m_context, this);
    check.exec();
}

// Enter in the boxes moves the focus to the next control, as in the rest of the program's
// forms; on "Giriş" it logs in.
bool TfrmGirisEkrani::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            // Swallowing the key keeps the dialog from pressing its default button, which would
            // start the login from a half-filled form.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kv
