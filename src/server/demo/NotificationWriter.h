#pragma once
#include <QByteArray>
#include <QDate>
#include <QImage>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// Writes the distributor's marketing content: banners and footer pictures (JPEG drawings,
// the same for the same text) for brands and products of the catalogue and the web site, a
// login message, periodic text and picture messages, scrolling texts and announcements.
class NotificationWriter {
public:
    NotificationWriter(Database& db, const QDate& today);

    void write();

    // The right banner is 345 pixels wide; the left one widens with the window.
    static constexpr int BannerWidth = 345;
    static constexpr int LeftBannerWidth = 960;
    static constexpr int BannerHeight = 152;
    static constexpr int FooterWidth = 1600;
    static constexpr int FooterHeight = 54;

    // A picture with a heading and a line under it on a colour band chosen by the heading.
    static QImage drawing(const QString& heading, const QString& line, QSize size);
    static QByteArray jpeg(const QImage& image);

private:
    void writeBanners();
    void writeMessages();
    void writeScrollingTexts();
    void writeAnnouncements();
    void insertBanner(const QString& place, const QString& heading, const QString& line, const QVariantMap& action);

    Database& m_db;
    QDate m_today;
};

}  // namespace kv::server::demo
