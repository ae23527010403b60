/*
 * Offers the sales-support operations as a column of buttons, each running its window modally from
 * the click handler. The windows are local objects, so they are gone when exec() returns.
 * openDispatch() is static so that it can also be called without a tab, for instance to go on with
 * the customer of an order just transferred.
 */
#include "IslemlerTab.h"

#include "app/AppContext.h"
#include "erp/TfrmSiparisBirlestirme.h"
#include "erp/TfrmSiparisKapatma.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::erp {

namespace {

QPushButton* addButton(QWidget* parent, QVBoxLayout* layout, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(260, 40);
    layout->addWidget(button);
    return button;
}

}  // namespace

IslemlerTab::IslemlerTab(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("tabIslemler"));
    auto* layout = new QVBoxLayout(this);
    connect(addButton(this, layout, QStringLiteral("btnSipToIrs"), QStringLiteral("Sipariş İrsaliyeleştirme")), &QPushButton::clicked,
            this, [this] { openDispatch(m_context, this); });
    connect(addButton(this, layout, QStringLiteral("btnSiparisKapatma"), QStringLiteral("Sipariş Kapatma")), &QPushButton::clicked,
            this, [this] {
                TfrmSiparisKapatma window(m_context, this);
                window.exec();
            });
    connect(addButton(this, layout, QStringLiteral("btnMarkaSiparisKapatma"), QStringLiteral("Marka Bazında Sipariş Kapatma")),
            &QPushButton::clicked, this, [this] {
                TfrmMarkaSiparisKapatma window(m_context, this);
                window.exec();
            });
    layout->addStretch(1);
}

void IslemlerTab::openDispatch(AppContext& context, QWidget* parent, const QString& customerCode, bool fromRequests) {
    const bool dimming = context.properties->EkrarKarartma;
    context.properties->EkrarKarartma = false;
    // Puts the dimming setting back on every way out, an exception included. It is declared before
    // the window and so runs after the window is destroyed.
    struct Restore {
        AppContext& context;
        bool dimming;
        ~Restore() { context.properties->EkrarKarartma = dimming; }
    } restore{context, dimming};
    TfrmSiparisBirlestirme window(context, parent);
    // Without a customer code the window opens unfilled, and fromRequests has no effect.
    if (!customerCode.isEmpty()) {
        window.edtCariKodu->setText(customerCode);
        window.chkSiparisBakiyeIslem->setChecked(fromRequests);
        // Setting the text from code does not count as leaving the box, so its exit handler is
        // called by hand, before the list is fetched for that customer.
        window.edtCariKoduExit();
        window.btnStokGetirClick();
    }
    window.exec();
}

}  // namespace kv::erp
