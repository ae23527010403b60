/*
 * Builds a horizontal strip of icon and caption pairs that explains the stock icons. The
 * constructor creates every entry through addEntry, which gives each one an object name; later
 * calls find entries again by that name to show or hide them. Only the campaign entry and the
 * "Arayınız.." label are kept as pointers, because their colour and text are needed afterwards.
 */
#include "catalogue/StockLegend.h"
#include "catalogue/StockStatusIcons.h"
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace kv::catalogue {

StockLegend::StockLegend(const StockStatusIcons& icons, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel12"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(10);
    addEntry("pnlTamamlayici", icons.complement(), QStringLiteral("Tamamlayıcısı var"));
    addEntry("pnlTedarik", icons.stockStatus(QStringLiteral("3YOL")), QStringLiteral("Tedarik Sürecinde"));
    addEntry("pnlKritik", icons.stockStatus(QStringLiteral("2KRT")), QStringLiteral("Kritik Miktar"));
    addEntry("pnlStokYok", icons.stockStatus(QStringLiteral("5YOK")), QStringLiteral("Stok Yok"));
    addEntry("pnlStokVar", icons.stockStatus(QStringLiteral("1VAR")), QStringLiteral("Stok Var"));
    addEntry("pnlSiparisIle", icons.stockStatus(QStringLiteral("4SU")), QStringLiteral("Sipariş İle"));
    addEntry("pnlMuadilY", icons.substituteOutOfStock(), QStringLiteral("Muadili var"),
             QStringLiteral("Muadili var Stokta mevcut değil"));
    addEntry("pnlMuadilK", icons.substituteInStock(), QStringLiteral("Muadili var"),
             QStringLiteral("Muadili var Stokta mevcut"));
    addEntry("pnlMuadilT", icons.substitutePlain(), QStringLiteral("Muadili var"), QStringLiteral("Muadili var"));
    m_campaign = addEntry("pnlKampanyaliUrunler", QIcon(), QStringLiteral("Kampanyalı ürünler"));
    // A plain child widget does not paint its own palette background without this, so
    // setCampaignColour would have no visible effect.
    m_campaign->setAutoFillBackground(true);
    // The empty text makes addEntry create the picture alone; the caption is added below so that
    // its label can be kept and named.
    QWidget* arayiniz = addEntry("pnlArayiniz", icons.stockStatus(QStringLiteral("3ARA")), QString());
    m_arayiniz = new QLabel(QStringLiteral("Arayınız.."), arayiniz);
    m_arayiniz->setObjectName(QStringLiteral("lblStokDurumInfoArayiniz"));
    arayiniz->layout()->addWidget(m_arayiniz);
    layout->addStretch();
    // Must follow the addEntry calls, since the three substitute entries are looked up by name and
    // used directly.
    showSubstituteEntries(false);
}

QWidget* StockLegend::addEntry(const char* name, const QIcon& icon, const QString& text, const QString& hint)
{
    auto* entry = new QWidget(this);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setToolTip(hint);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(3, 1, 3, 1);
    row->setSpacing(3);
    if (!icon.isNull()) {
        auto* picture = new QLabel(entry);
        picture->setPixmap(icon.pixmap(16, 16));
        row->addWidget(picture);
    }
    if (!text.isEmpty())
        row->addWidget(new QLabel(text, entry));
    layout()->addWidget(entry);
    return entry;
}

// With true, pnlMuadilK and pnlMuadilY replace pnlMuadilT; with false, the reverse. This also
// brings back a selected entry that hideEntry had hidden.
void StockLegend::showSubstituteEntries(bool byStock)
{
    findChild<QWidget*>(QStringLiteral("pnlMuadilT"))->setVisible(!byStock);
    findChild<QWidget*>(QStringLiteral("pnlMuadilK"))->setVisible(byStock);
    findChild<QWidget*>(QStringLiteral("pnlMuadilY"))->setVisible(byStock);
}

void StockLegend::setCampaignColour(const QColor& colour)
{
    QPalette palette = m_campaign->palette();
    palette.setColor(QPalette::Window, colour);
    m_campaign->setPalette(palette);
}

QString StockLegend::arayinizCaption() const { return m_arayiniz->text(); }

void StockLegend::hideEntry(const QString& name)
{
    // The label's name stands for its whole entry: hiding just the label would leave the icon
    // behind. Other names go through the lookup, and an unknown one changes nothing.
    if (name == m_arayiniz->objectName()) {
        m_arayiniz->parentWidget()->hide();
        return;
    }
    if (QWidget* entry = findChild<QWidget*>(name))
        entry->hide();
}

}  // namespace kv::catalogue
