/*
 * Shows the stored pictures of one product in a modal dialog, one tab per database row. The static
 * open fills in the product and an optional list before running the dialog, and the show event
 * copies them into the fields and loads the pictures. With a list, the back and forward buttons
 * move its current row and rebuild the tabs for the product found there. Pictures that cannot be
 * decoded are gathered and reported by one exception after all tabs exist.
 */
#include "catalogue/ResimWindow.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "catalogue/ResimDecodeError.h"
#include "catalogue/ResimImage.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace kv::catalogue {

namespace {

// The image format of a stored file's upper-cased extension; empty for formats not shown.
const char* formatOf(const QString& uzanti)
{
    if (uzanti == QStringLiteral("BMP"))
        return "BMP";
    if (uzanti == QStringLiteral("JPG"))
        return "JPEG";
    if (uzanti == QStringLiteral("PNG"))
        return "PNG";
    // A file ending in "GIF", for example, gets here; loadPictures then leaves its page empty and
    // does not count it as broken.
    return nullptr;
}

}  // namespace

TfrmResim::TfrmResim(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    setWindowFlag(Qt::Tool);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pageResim"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBand());
    layout->addWidget(m_pages, 1);
    layout->addWidget(buildButtons());
    resize(640, 560);
}

QWidget* TfrmResim::buildBand()
{
    auto* band = new QWidget(this);
    // Disabling the band disables both fields inside it, so they only display. loadPictures still
    // takes its key from m_kod.
    band->setEnabled(false);
    m_kod = new QLineEdit(band);
    m_kod->setObjectName(QStringLiteral("edtKod"));
    m_isim = new QPlainTextEdit(band);
    m_isim->setObjectName(QStringLiteral("edtIsim"));
    m_isim->setFixedHeight(m_kod->sizeHint().height() * 2);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_kod);
    row->addWidget(m_isim, 1);
    return band;
}

QWidget* TfrmResim::buildButtons()
{
    auto* buttons = new QWidget(this);
    m_geri = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QString(), buttons);
    m_geri->setObjectName(QStringLiteral("btnGeri"));
    m_geri->setToolTip(QStringLiteral("Geri"));
    m_ileri = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QString(), buttons);
    m_ileri->setObjectName(QStringLiteral("btnIleri"));
    m_ileri->setToolTip(QStringLiteral("İleri"));
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), buttons);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_geri);
    row->addWidget(m_ileri);
    row->addStretch();
    row->addWidget(tamam);
    connect(m_geri, &QPushButton::clicked, this, &TfrmResim::btnGeriClick);
    connect(m_ileri, &QPushButton::clicked, this, &TfrmResim::btnIleriClick);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    return buttons;
}

void TfrmResim::open(AppContext& context, const QString& stokKodu, const QString& stokAdi, widgets::DataGrid* list,
                     QWidget* parent)
{
    TfrmResim window(context, parent);
    window.sStok = stokKodu;
    window.sIsim = stokAdi;
    window.fquery = list;
    // The members must be set before this call, since showEvent reads them. exec returns when the
    // dialog closes, so the window can live on the stack.
    window.exec();
}

void TfrmResim::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Subtracting the window's own centre gives its top left corner: on a free area of 1920 x 1040
    // starting at 0,0, a 640 x 560 window moves to 959-319, 519-279, which is 640,240.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    // Without a list the buttons are hidden, which also keeps step() from using a null fquery.
    m_geri->setVisible(fquery != nullptr);
    m_ileri->setVisible(fquery != nullptr);
    m_kod->setText(sStok);
    m_isim->setPlainText(sIsim);
    loadPictures();
}

// Pressing on the window's own panel moves the window, as dragging its caption would.
void TfrmResim::mousePressEvent(QMouseEvent* event)
{
    // windowHandle() is null as long as the window has no native counterpart.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}

void TfrmResim::loadPictures()
{
    db::Query qryResim(m_context.data->dbSirket());
    qryResim.add(QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    // The code comes from the field, so callers must fill m_kod before loading.
    qryResim.setText(QStringLiteral("KOD"), m_kod->text());
    db::ResultSet& rows = qryResim.open();
    QStringList broken;
    // n counts each row, including those with an unsupported format, so the tab numbers follow the
    // order of the rows.
    for (int n = 1; !rows.eof(); rows.next(), ++n) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(n));
        auto* image = new ResimImage(QStringLiteral("Image%1").arg(n), page);
        auto* fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(image);
        m_pages->addTab(page, QStringLiteral("Resim %1").arg(n));
        const QString uzanti = rows.text(QStringLiteral("UZANTI"));
        const char* format = formatOf(uzanti);
        if (!format)
            continue;
        QImage picture;
        // If decoding fails, the page stays empty and an entry such as "Resim 2 (PNG)" goes into
        // the error text.
        if (picture.loadFromData(rows.value(QStringLiteral("BILGI")).toByteArray(), format))
            image->setPicture(picture);
        else
            broken << QStringLiteral("Resim %1 (%2)").arg(n).arg(uzanti);
    }
    if (m_pages->count() > 0)
        m_pages->setCurrentIndex(0);
    // Thrown last, so that one broken picture does not keep the others from being shown.
    if (!broken.isEmpty())
        throw ResimDecodeError(QStringLiteral("Resim okunamadı: ") + broken.join(QStringLiteral(", ")));
}

void TfrmResim::clearPages()
{
    // removeTab only takes the page out of the tab widget; the delete frees it together with its
    // image.
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeTab(0);
        delete page;
    }
}

void TfrmResim::step(int offset)
{
    clearPages();
    // In a list of 10 rows, forward from row 9 gives 10, which fails the range test: the row stays
    // and the same product is loaded again. Otherwise the selection in the caller's list moves
    // along, because fquery is that same grid.
    const int row = fquery->currentRow() + offset;
    if (row >= 0 && row < fquery->rowCount())
        fquery->setCurrentRow(row);
    m_kod->setText(fquery->currentValue(QStringLiteral("stok_kodu")).toString());
    m_isim->setPlainText(fquery->currentValue(QStringLiteral("stok_adi")).toString());
    loadPictures();
}

void TfrmResim::btnGeriClick() { step(-1); }

void TfrmResim::btnIleriClick() { step(1); }

}  // namespace kv::catalogue
