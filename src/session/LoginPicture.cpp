/*
 * Chooses the login picture and falls back to the built-in one when the profile switch is off or
 * when the reachability check, the download or the decoding fails. The download holds the caller
 * in a local event loop and goes through a file in the home folder, from which the pixmap is
 * loaded.
 */
#include "session/LoginPicture.h"
#include "core/TProperties.h"
#include "platform/WebAddressCheck.h"
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace kv::LoginPicture {

namespace {

// Downloads the address into the file; any failure leaves no picture behind.
bool download(const QString& address, const QString& fileName)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(address)};
    // Bypasses the cache, so a picture replaced on the site is fetched afresh.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 10 seconds; the reply is then unfinished, which makes ok false even
    // without a network error.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QByteArray bytes = ok ? reply->readAll() : QByteArray();
    reply->abort();
    reply->deleteLater();
    QFile file(fileName);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

QPixmap builtIn() { return QPixmap(QStringLiteral(":/session/giris_jpg")); }

QPixmap load(const TProperties& profile, const QString& homeFolder)
{
    if (!profile.FGirisResmi)
        return builtIn();
    const QString address = profile.FCompanyWeb + QStringLiteral("/qor/giris.jpg");
    if (!platform::WebAddressCheck().reachable(address))
        return builtIn();
    QDir home(homeFolder);
    // QFile creates no folders, so Media has to exist before the download opens its file.
    home.mkpath(QStringLiteral("Media"));
    const QString fileName = home.filePath(QStringLiteral("Media/Giris.jpg"));
    QPixmap picture;
    if (download(address, fileName) && picture.load(fileName))
        return picture;
    return builtIn();
}

}  // namespace kv::LoginPicture
