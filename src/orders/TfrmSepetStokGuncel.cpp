#include "orders/TfrmSepetStokGuncel.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/OrderState.h"
#include "orders/OrderTotals.h"
#include "widgets/Dialogs.h"
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace kv::orders {

namespace {

// Whole numbers as the editor shows them; a stored value with a fraction keeps its decimals
// so that nothing is rounded away unseen.
QDoubleSpinBox* numberBox(const QString& name, double minimum, double maximum, double value, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // A stored 12 gives no decimals, so only whole numbers can be typed; a stored 2.5 gives two
    // decimals for as long as the box exists.
    box->setDecimals(value == std::floor(value) ? 0 : 2);
    // The range is stretched to take in the stored value, because a spin box silently clamps what
    // lies outside. A stored quantity of 0 with minimum 1 gives the range 0 to 1000000 and stays
    // 0; a discount of 120 gives 0 to 120. Without this, opening and saving would change a value
    // the user never touched.
    box->setRange(std::min(minimum, value), std::max(maximum, value));
    box->setValue(value);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

TfrmSepetStokGuncel::TfrmSepetStokGuncel(AppContext& context, int siparisNo, const db::ResultSet& line, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context), m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    fIncKeyNo = line.toInt(QStringLiteral("inckeyno"));
    auto* info = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto* infoForm = new QFormLayout(info);
    addReadOnly(infoForm, QStringLiteral("Stok Kodu"), QStringLiteral("edtStokKodu"), line.text(QStringLiteral("stok_kodu")));
    addReadOnly(infoForm, QStringLiteral("Ürün Adı"), QStringLiteral("edtStokAdi"), line.text(QStringLiteral("stok_adi")));
    addReadOnly(infoForm, QStringLiteral("Brüt Fiyatı"), QStringLiteral("edtBrutFiyat"),
                DelphiFormat::formatFloat(QStringLiteral(",0.00"), line.toDouble(QStringLiteral("brutfiyat"))));
    addReadOnly(infoForm, QStringLiteral("Stok Bakiye"), QStringLiteral("edtStokBakiye"),
                DelphiFormat::general(line.toDouble(QStringLiteral("stok_bakiye"))));
    addReadOnly(infoForm, QStringLiteral("Koli Adedi"), QStringLiteral("edtKoliAdedi"),
                DelphiFormat::general(line.toDouble(QStringLiteral("br1_payda"))));

    auto* amounts = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    auto* amountForm = new QFormLayout(amounts);
    // 0 can be typed and is refused with its reason at "Güncelle" (the box does not turn it into 1 unseen).
    m_miktar = numberBox(QStringLiteral("edtMiktar"), 0, MaxQuantity, line.toDouble(QStringLiteral("miktar")), amounts);
    amountForm->addRow(QStringLiteral("Miktar"), m_miktar);
    for (int i = 0; i < 6; ++i) {
        const QString field = QStringLiteral("isk%1").arg(i + 1);
        m_isk[size_t(i)] = numberBox(QStringLiteral("edtIsk%1").arg(i + 1), 0, 100, line.toDouble(field), amounts);
        m_isk[size_t(i)]->setEnabled(!context.properties->SiparisIskontoDegistiremesin);
        amountForm->addRow(QStringLiteral("İsk %1").arg(i + 1), m_isk[size_t(i)]);
    }

    auto* update = new QPushButton(QStringLiteral("Güncelle"), this);
    update->setObjectName(QStringLiteral("btnGuncelle"));
    update->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    connect(update, &QPushButton::clicked, this, &TfrmSepetStokGuncel::btnGuncelleClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(amounts);
    layout->addLayout(buttons);
}

QLineEdit* TfrmSepetStokGuncel::addReadOnly(QFormLayout* form, const QString& caption, const QString& name,
                                            const QString& text)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // With the cursor at the start, a text longer than the box shows its beginning instead of its
    // end.
    edit->setCursorPosition(0);
    edit->setMinimumWidth(300);
    form->addRow(caption, edit);
    return edit;
}

// The editor closes whatever the outcome of the write; the detail window reloads the lines
// afterwards. A quantity of 0 is not written: the server keeps every order line above 0 and the
// ERP transfer would book a line of nothing; the line is taken out with "Satir Sil".
void TfrmSepetStokGuncel::btnGuncelleClick()
{
    if (m_miktar->value() <= 0) {
        m_miktar->setFocus();
        m_context.dialogs.message(ZeroQuantityText, MessageKind::Caution);
        return;
    }
    if (writeLine())
        accept();
    else
        reject();
}

// The line and the order's totals are written together, only while the order may be changed;
// every message comes after the transaction ended.
bool TfrmSepetStokGuncel::writeLine()
{
    db::Connection& connection = m_context.data->dbSirket();
    QString refused;
    try {
        refused = changeLinesWithTotals(connection, m_siparisNo, [&] {
            db::Query update(connection);
            for (const char* line : {"update  tb_siparisdetay set", "miktar=:miktar,", "ISK1 =:ISK1,", "ISK2 =:ISK2,",
                                     "ISK3 =:ISK3,", "ISK4 =:ISK4,", "ISK5 =:ISK5,", "ISK6 =:ISK6", "where ",
                                     "inckeyno =:inckeyno"})
                update.add(QString::fromLatin1(line));
            update.setDouble(QStringLiteral("miktar"), m_miktar->value());
            for (int i = 0; i < 6; ++i)
                update.setDouble(QStringLiteral("ISK%1").arg(i + 1), m_isk[size_t(i)]->value());
            update.setInt(QStringLiteral("inckeyno"), fIncKeyNo);
            update.execute();
        });
    } catch (const std::exception&) {
        m_context.dialogs.message(QStringLiteral("İşlem Tamamlanamadı.."), MessageKind::Caution);
        return false;
    }
    if (refused.isEmpty())
        return true;
    m_context.dialogs.message(refused, MessageKind::Caution);
    return false;
}

}  // namespace kv::orders
