/*
 * Fills the tables behind the client's banners, messages, scrolling texts and announcements,
 * drawing the pictures in code instead of loading them. Banners take their brands and products
 * from the catalogue, so that must be in the database before write() runs; the other three steps
 * use fixed texts. Each picture passes from drawing() through encoded() into a BLOB value of the
 * insert. Where a click leads is a small map of column values laid over empty defaults.
 */
#include "server/demo/NotificationWriter.h"
#include "server/demo/DemoModel.h"
#include "server/demo/DotLettering.h"
#include "server/engine/Database.h"
#include <QBuffer>
#include <algorithm>
#include <QPainter>
#include <functional>

namespace kv::server::demo {

namespace {

// Paths given to webAction are appended as they are, so they must begin with a slash.
const QString kWebSite = QStringLiteral("https://www.velmora.com.tr");

// The maker's code is what a product banner shows as its heading, while the stock code is what its
// search uses.
struct BrandProduct {
    QString brand;
    QString code;
    QString makerCode;
};

// The buffer writes straight into bytes and must be open before the image is saved. The quality of
// 85 shapes the loss in a JPEG; a PNG stays lossless whatever the value.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// The first brands of the brand list, each with its first active product.
std::vector<BrandProduct> brandProducts(Database& db, int count)
{
    // Both subqueries use the same filter and order, so the two codes come from the same product;
    // change them together. The limit counts brands before those without an active product are
    // dropped, so fewer than count may come back.
    const db::ResultSet rows = db.query(
        QStringLiteral("SELECT m.MARKA, (SELECT s.stok_kodu FROM tb_stoksabit s WHERE s.marka = m.MARKA AND s.AKTIF = 'E'"
                       "   ORDER BY s.stok_kodu LIMIT 1) AS stok_kodu,"
                       " (SELECT s.uretici_kodu FROM tb_stoksabit s WHERE s.marka = m.MARKA AND s.AKTIF = 'E'"
                       "   ORDER BY s.stok_kodu LIMIT 1) AS uretici_kodu"
                       " FROM VW_MARKA m ORDER BY m.MARKA LIMIT :count"),
        {{QStringLiteral("count"), count}});
    std::vector<BrandProduct> brands;
    for (const db::ResultSet::Row& row : rows.rows()) {
        // A brand without an active product has NULL here and could not serve a product banner.
        if (!row[1].isNull())
            brands.push_back({row[0].toString(), row[1].toString(), row[2].toString()});
    }
    return brands;
}

// The keys are the placeholder names of the insert in insertBanner. The stock code is filled only
// for a product search; for a brand search it stays empty and the brand alone narrows the result.
QVariantMap searchAction(const QString& text, const BrandProduct& product, bool forProduct)
{
    return {{QStringLiteral("ISLINK"), QStringLiteral("A")},
            {QStringLiteral("ARAMATEXT"), text},
            {QStringLiteral("MARKA"), product.brand},
            {QStringLiteral("STOKKODU"), forProduct ? product.code : QString()}};
}

// Sets only the kind and the link; the search columns keep the empty defaults of insertBanner.
QVariantMap webAction(const QString& path)
{
    return {{QStringLiteral("ISLINK"), QStringLiteral("W")}, {QStringLiteral("LINK"), kWebSite + path}};
}

}  // namespace

NotificationWriter::NotificationWriter(Database& db, const QDate& today) : m_db(db), m_today(today) {}

// The steps fill separate tables and pass nothing to each other, so their order is free. None of
// them clears rows already there.
void NotificationWriter::write()
{
    writeBanners();
    writeMessages();
    writeScrollingTexts();
    writeAnnouncements();
}

// The lettering takes the largest dots with which it fits the width.
QImage NotificationWriter::drawing(const QString& heading, const QString& line, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The heading alone decides the colour and the squares, so equal headings look alike within a
    // run. std::hash promises the same value only within one run of a program, so pictures may
    // differ between builds.
    const size_t hash = std::hash<std::string>{}(heading.toStdString());
    const QColor band = QColor::fromHsv(int(hash % 360), 170, 150);
    image.fill(band);
    QPainter painter(&image);
    const int width = size.width();
    const int height = size.height();
    constexpr int margin = 14;
    // Divides the usable width by the text's width at dot size 1: 480 pixels less two margins
    // leave 452, and a text 60 wide gets 7. The inner max avoids a division by zero for empty
    // text, the outer one keeps the clamp's upper bound from falling below its lower one. Text too
    // wide even at size 1 runs past the edge.
    const auto fit = [width](const QString& text, int largest) {
        return std::clamp((width - 2 * margin) / std::max(1, dotTextWidth(text, 1)), 1, std::max(1, largest));
    };
    painter.fillRect(QRect(0, height - height / 6, width, height / 6), band.darker(140));
    for (int i = 0; i < 5; ++i) {  // a few squares of the band's colour, placed by the heading
        const int side = height / 8;
        // Different shifts for x and y spread the squares. The modulo keeps each corner inside the
        // picture; what sticks out beyond the edge is clipped.
        painter.fillRect(QRect(int((hash >> (i * 5)) % size_t(width)), int((hash >> (i * 3)) % size_t(height)), side, side),
                         band.lighter(115 + 5 * i));
    }
    const QColor lineColour(255, 230, 120);
    // Tall pictures stack the heading over the line; low ones, such as a strip, have room for a
    // single row.
    if (height >= 100) {
        const int big = fit(heading, height / 14);
        // The line aims at two thirds of the heading's dots, with a cap of at least 2, and shrinks
        // further if it is too wide.
        const int small = fit(line, std::max(2, big * 2 / 3));
        // Letters are five dots high and the gap is three small dots. With dots of 7 and 4 in a
        // height of 270 the block is 35 + 12 + 20 = 67, so it starts at 101 and the second line at
        // 148.
        const int top = (height - 5 * big - 3 * small - 5 * small) / 2;
        drawDotText(painter, heading, QPoint(margin, top), big, Qt::white);
        drawDotText(painter, line, QPoint(margin, top + 5 * big + 3 * small), small, lineColour);
    } else {
        const QString row = heading + QStringLiteral("  ") + line;
        // Heading and line are measured as one string, so both share a dot size with which the
        // whole row fits.
        const int dot = fit(row, height / 9);
        const int top = (height - 5 * dot) / 2;
        drawDotText(painter, heading, QPoint(margin, top), dot, Qt::white);
        // Starts where the heading and the two spaces end, the same spacing that was measured in
        // row.
        drawDotText(painter, line, QPoint(margin + dotTextWidth(heading + QStringLiteral("  "), dot), top), dot, lineColour);
    }
    return image;
}

QByteArray NotificationWriter::jpeg(const QImage& image) { return encoded(image, "JPG"); }

void NotificationWriter::insertBanner(const QString& place, const QString& heading, const QString& line,
                                      const QVariantMap& action)
{
    // Any place other than "F" and "L" gets the size of the right-hand banners.
    const QSize size = place == QStringLiteral("F")   ? QSize(FooterWidth, FooterHeight)
                       : place == QStringLiteral("L") ? QSize(LeftBannerWidth, BannerHeight)
                                                      : QSize(BannerWidth, BannerHeight);
    // Every placeholder needs a value, whatever the action. The defaults come first and insert()
    // then replaces those the action names; an empty action leaves ISLINK empty.
    QVariantMap values{{QStringLiteral("YERI"), place},
                       {QStringLiteral("RESIM"), jpeg(drawing(heading, line, size))},
                       {QStringLiteral("ISLINK"), QString()},
                       {QStringLiteral("ARAMATEXT"), QString()},
                       {QStringLiteral("MARKA"), QString()},
                       {QStringLiteral("LINK"), QString()},
                       {QStringLiteral("STOKKODU"), QString()}};
    values.insert(action);
    m_db.exec(QStringLiteral("INSERT INTO TB_BANNER (YERI, RESIM, ISLINK, ARAMATEXT, MARKA, LINK, STOKKODU)"
                             " VALUES (:YERI, :RESIM, :ISLINK, :ARAMATEXT, :MARKA, :LINK, :STOKKODU)"),
              values);
}

// Left and right: a brand search, a product search and a web page each; the footer: a brand
// search, a web page and a picture without an action.
void NotificationWriter::writeBanners()
{
    // Five brands cover all places: 0 and 1 on the left, 2 and 3 on the right, 4 in the footer.
    const std::vector<BrandProduct> brands = brandProducts(m_db, 5);
    // Gives null past the end, so a small catalogue yields fewer banners. With three brands the
    // right side loses its product banner and the footer its brand search, while the web banners
    // remain.
    const auto brandAt = [&](size_t i) -> const BrandProduct* { return i < brands.size() ? &brands[i] : nullptr; };
    for (const auto& [place, first] : {std::pair{QStringLiteral("L"), size_t(0)}, std::pair{QStringLiteral("R"), size_t(2)}}) {
        if (const BrandProduct* brand = brandAt(first))
            insertBanner(place, brand->brand, QStringLiteral("Tüm ürünlerde %15 indirim"), searchAction({}, *brand, false));
        if (const BrandProduct* product = brandAt(first + 1))
            insertBanner(place, product->makerCode, product->brand + QStringLiteral(" - kampanyalı ürün"),
                         searchAction(product->code, *product, true));
        insertBanner(place, place == QStringLiteral("L") ? QStringLiteral("Velmora") : QStringLiteral("Yeni katalog"),
                     place == QStringLiteral("L") ? QStringLiteral("Kampanyalar için tıklayınız") : QStringLiteral("2027 ürün kataloğu yayında"),
                     webAction(place == QStringLiteral("L") ? QStringLiteral("/kampanyalar") : QStringLiteral("/katalog")));
    }
    if (const BrandProduct* brand = brandAt(4))
        insertBanner(QStringLiteral("F"), brand->brand, QStringLiteral("Orijinal kalite, uygun fiyat"), searchAction({}, *brand, false));
    insertBanner(QStringLiteral("F"), QStringLiteral("Velmora"), QStringLiteral("Aynı gün kargo: 16:00'ya kadar verilen siparişler"),
                 webAction(QStringLiteral("/kargo")));
    // The empty map is the case without an action: nothing replaces the defaults.
    insertBanner(QStringLiteral("F"), QStringLiteral("Yedek parça"), QStringLiteral("Her marka, her model"), {});
}

void NotificationWriter::writeMessages()
{
    const QString insert = QStringLiteral("INSERT INTO TB_REKLAM (TIP, ACIKLAMA, RESIM, YERI, HEDEF, TEKRAR_DAKIKA)"
                                          " VALUES (:TIP, :ACIKLAMA, :RESIM, :YERI, :HEDEF, :TEKRAR)");
    // The map keys follow the placeholders, not the columns: the minutes are bound as TEKRAR and
    // land in TEKRAR_DAKIKA. The type, place and audience are plain ASCII codes; the text comes as
    // a QString because it holds Turkish letters.
    const auto message = [&](const char* type, const QString& text, const QVariant& picture, const char* place,
                             const char* audience, int repeatMinutes) {
        m_db.exec(insert, QVariantMap{{QStringLiteral("TIP"), QString::fromLatin1(type)},
                                      {QStringLiteral("ACIKLAMA"), text},
                                      {QStringLiteral("RESIM"), picture},
                                      {QStringLiteral("YERI"), QString::fromLatin1(place)},
                                      {QStringLiteral("HEDEF"), QString::fromLatin1(audience)},
                                      {QStringLiteral("TEKRAR"), repeatMinutes}});
    };
    message("M", QStringLiteral("Velmora B2B sistemine hoş geldiniz. Yılsonu kampanyamız 31 Aralık'a kadar sürüyor; "
                                "fren ve filtre ürünlerinde ek indirimler sizi bekliyor."),
            QVariant(), "A", "H", 0);
    message("M", QStringLiteral("Siparişlerinizi saat 16:00'ya kadar verirseniz aynı gün kargoya teslim edilir."),
            QVariant(), "P", "C", 240);
    // A picture message carries no text, the reverse of the others, which pass a null picture. PNG
    // keeps the hard edges of the dots, and at 270 pixels high the drawing uses the stacked
    // layout.
    message("R", QString(),
            encoded(drawing(QStringLiteral("Kış bakımı"), QStringLiteral("Akü ve antifrizde %20 indirim"),
                            QSize(480, 270)),
                    "PNG"),
            "P", "H", 720);
    // The last argument is in minutes: 1440 is a day, as 240 above is four hours.
    message("M", QStringLiteral("Ay sonu tahsilat listelerinizi cuma gününe kadar muhasebeye iletiniz."),
            QVariant(), "P", "P", 1440);
}

void NotificationWriter::writeScrollingTexts()
{
    // The literals hold Turkish letters and are decoded with fromUtf8, so this source must be
    // compiled as UTF-8.
    const struct {
        const char* text;
        int seconds;
    } texts[] = {
        {"Yılsonu kampanyası: fren balata ve disklerinde %15'e varan indirim!", 40},
        {"Yeni gelen ürünler için arama ekranında 'Yeni Ürün' kutusunu işaretleyiniz.", 35},
        {"16:00'ya kadar verilen siparişler aynı gün kargoda.", 30},
    };
    // Numbers the rows from 1 in the order of the array, so moving an entry changes its place in
    // SIRA.
    int order = 1;
    for (const auto& text : texts)
        m_db.exec(QStringLiteral("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, SIRA) VALUES (:yazi, :sure, :sira)"),
                  QVariantMap{{QStringLiteral("yazi"), QString::fromUtf8(text.text)},
                              {QStringLiteral("sure"), text.seconds},
                              {QStringLiteral("sira"), order++}});
}

void NotificationWriter::writeAnnouncements()
{
    // Ages are counted back from m_today, so the list looks recent whenever the demo is made: with
    // 15 March as today, the first entry is dated 13 March.
    const struct {
        const char* title;
        const char* text;
        int daysAgo;
    } announcements[] = {
        {"Yılsonu kampanyası", "Fren ürünlerinde %15 kampanya 31 Aralık'a kadar geçerlidir; müşterilerinize duyurunuz.", 2},
        {"Ziyaret planı", "Ocak ayı ziyaret planlarınızı bölge müdürünüze iletiniz.", 5},
        {"Fiyat güncellemesi", "Filtre grubunda fiyatlar 1 Ocak'ta güncellenecektir.", 9},
        {"Yeni marka", "Kataloğa yeni bir aydınlatma markası eklendi; ürünler arama ekranında listelenmektedir.", 20},
    };
    for (const auto& announcement : announcements)
        m_db.exec(QStringLiteral("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH) VALUES (:baslik, :aciklama, :tarih)"),
                  QVariantMap{{QStringLiteral("baslik"), QString::fromUtf8(announcement.title)},
                              {QStringLiteral("aciklama"), QString::fromUtf8(announcement.text)},
                              {QStringLiteral("tarih"), demoMoment(m_today.addDays(-announcement.daysAgo), 9)}});
}

}  // namespace kv::server::demo
