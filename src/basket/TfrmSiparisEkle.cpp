/*
 * Shows one product in a frameless dialog, takes quantity, discount, note and special price, and
 * writes the basket line on acceptance. fill() has to run before the first show, because the
 * preparation reads the factory status it selects and girdi() takes the stock code from its box.
 * The first showEvent then runs prepareForShowing, which adapts the widgets to the catalogue grid,
 * the user's rights and m_context.stokBilgi, the product record shared by nearly all steps. Both
 * buttons end in done(), where acceptLine collects, checks and writes the line or keeps the dialog
 * open.
 */
#include "basket/TfrmSiparisEkle.h"
#include "app/AppContext.h"
#include "catalogue/ResimWindow.h"
#include "catalogue/ResultGridColumns.h"
#include "catalogue/StockStatusIcons.h"
#include "core/DelphiFormat.h"
#include "widgets/DataGrid.h"
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace kv::basket {

namespace {

// The largest basket quantity the server takes.
constexpr int MaxMiktar = 1000000;
constexpr double MaxFiyat = 999999999.99;
// A price above the net price gives a negative pocket discount (a surcharge).
constexpr double MinCepIsk = -999999.99;
// Longest line note, in characters, that edtNot lets the user type.
constexpr int NotUzunlugu = 35;

// Shared by the out-of-stock status and the quantity of an existing line.
const char* const RedBox = "background-color: red; color: white;";

// The descriptions the status combos give the stock-status codes; 3MAL has its icon only.
const QList<QPair<QString, QString>>& statusTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The codes become the item data through which selectValue finds an entry.
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("1VAR"), QStringLiteral("Var")},
        {QStringLiteral("5YOK"), QStringLiteral("Yok")},
        {QStringLiteral("2KRT"), QStringLiteral("Kritik")},
        {QStringLiteral("3YOL"), QStringLiteral("Tedarik Sürecinde")},
        {QStringLiteral("4SU"), QStringLiteral("Sipariş İle")},
        {QStringLiteral("3ARA"), QStringLiteral("Arayınız..")},
        {QStringLiteral("3MAL"), QString()},
    };
    return texts;
}

// Returned without a parent; the box gets its owner when it is added to a layout. Without focus,
// Tab passes over it to the entry fields.
QLineEdit* readOnlyBox(const char* name)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QDoubleSpinBox* decimalBox(const char* name, double maximum)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    // Numbers are typed and shown with a decimal comma, as in 12,50, whatever the system's locale
    // is.
    box->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setDecimals(2);
    box->setRange(0.0, maximum);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Whole numbers from 0 to the largest quantity: letters, signs, separators and decimals
// cannot be typed at all.
class WholeQuantityValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Empty text is Intermediate so that the user can clear the box before typing anew. "1000000"
    // is accepted, while "1000001" and "12,5" are refused at the keystroke that would produce
    // them.
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Intermediate;
        for (const QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        bool ok = false;
        const qlonglong value = input.toLongLong(&ok);
        // ok is false for digits too long for a qlonglong, so an overflow is refused too.
        return ok && value <= MaxMiktar ? Acceptable : Invalid;
    }
};

// A value without an entry gives index -1, which leaves the combo blank instead of showing a wrong
// status.
void selectValue(QComboBox* combo, const QVariant& value)
{
    combo->setCurrentIndex(combo->findData(value));
}

}  // namespace

// The grid is kept by reference and asked again at showing time, so it must outlive the dialog.
TfrmSiparisEkle::TfrmSiparisEkle(AppContext& context, const widgets::DataGrid& catalogueGrid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_context(context), m_catalogue(catalogueGrid)
{
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    const char* money = "grdAramaViewNetMaliyet";
    // Prices take the format of the grid's net cost column, or the default money format when the
    // grid has no such column.
    m_moneyFormat = m_catalogue.hasColumn(QString::fromLatin1(money))
                        ? m_catalogue.column(QString::fromLatin1(money)).format
                        : QString::fromLatin1(catalogue::ResultGridColumns::MoneyFormat);

    m_frame = new QFrame;
    m_frame->setObjectName(QStringLiteral("pnlForm"));
    m_frame->setFrameShape(QFrame::Box);
    // The window has no title bar, so eventFilter lets the user drag it by this frame.
    m_frame->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    auto* layout = new QGridLayout(m_frame);
    buildProductBlock(layout);
    buildStatusBlock(layout);
    buildEntryBlock(layout);
    buildButtons(layout);
    // The name takes the room; the value column keeps the width of a price.
    layout->setColumnMinimumWidth(1, 150);
    layout->setColumnStretch(3, 1);
    setMinimumWidth(600);
    // Must stay after the build calls, because it treats only the widgets that exist by then.
    keepOneLayout();
}

// Every opening shows one layout in one size: a part hidden for this product or session
// keeps its place instead of moving the others.
void TfrmSiparisEkle::keepOneLayout()
{
    // The search is recursive, so the contents of pnlKoli and of the status row are covered as
    // well.
    for (QWidget* part : m_frame->findChildren<QWidget*>()) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    // Measured while no part is hidden yet, so the fixed size has room for all of them.
    setFixedSize(sizeHint());
}

void TfrmSiparisEkle::buildProductBlock(QGridLayout* layout)
{
    lblSepet = new QLabel(QStringLiteral("Sepete Ürün Ekleme"));
    lblSepet->setObjectName(QStringLiteral("lblSepet"));
    QFont title = lblSepet->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblSepet->setFont(title);
    layout->addWidget(lblSepet, 0, 0, 1, 4);

    lblStok = new QLabel(QStringLiteral("Stok Kodu  :"));
    lblStok->setObjectName(QStringLiteral("lblStok"));
    edtStokKodu = readOnlyBox("edtStokKodu");
    edtStokAdi = readOnlyBox("edtStokAdi");
    layout->addWidget(lblStok, 1, 0);
    layout->addWidget(edtStokKodu, 1, 1);
    layout->addWidget(edtStokAdi, 1, 2, 1, 2);

    numListeFiat = addMoneyPair(layout, 2, "numListeFiat", QStringLiteral("Liste Fiyatı  :"));
    numNetFiat = addMoneyPair(layout, 3, "numNetFiat", QStringLiteral("Net Fiyatı  :"));
    numKDVliNetFiyat = addMoneyPair(layout, 4, "numKDVliNetFiyat", QStringLiteral("KDV'li Net Fiyatı  :"));

    numMinSiparis = readOnlyBox("numMinSiparis");
    auto* minLabel = new QLabel(QStringLiteral("Min.Sip. Adedi  :"));
    minLabel->setBuddy(numMinSiparis);
    layout->addWidget(minLabel, 5, 0);
    layout->addWidget(numMinSiparis, 5, 1);
    // Caption and box share a frame of their own, so hiding the frame hides both without a buddy
    // link.
    pnlKoli = new QFrame;
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    auto* koli = new QHBoxLayout(pnlKoli);
    koli->setContentsMargins(0, 0, 0, 0);
    numKoli = readOnlyBox("numKoli");
    koli->addWidget(new QLabel(QStringLiteral("Koli Adedi:")));
    koli->addWidget(numKoli);
    layout->addWidget(pnlKoli, 5, 2, 1, 2);
}

QLineEdit* TfrmSiparisEkle::addMoneyPair(QGridLayout* layout, int row, const char* name, const QString& caption)
{
    QLineEdit* box = readOnlyBox(name);
    box->setAlignment(Qt::AlignRight);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    auto* label = new QLabel(caption);
    // The buddy link is what setPairVisible uses to find the caption of a box; without it the
    // label would stay when the box is hidden.
    label->setBuddy(box);
    layout->addWidget(label, row, 0);
    layout->addWidget(box, row, 1);
    return box;
}

void TfrmSiparisEkle::buildStatusBlock(QGridLayout* layout)
{
    auto* statuses = new QGridLayout;
    cmbDurum = addStatusCombo(statuses, 0, "pnlDepo", "cmbDurum", pnlDepo);
    cmbDurum1 = addStatusCombo(statuses, 1, "pnlDepo1", "cmbDurum1", pnlDepo1);
    cmbDurum2 = addStatusCombo(statuses, 2, "pnlDepo2", "cmbDurum2", pnlDepo2);
    cmbDurumFabrika = addStatusCombo(statuses, 3, "PnlFabrika", "cmbDurumFabrika", PnlFabrika);

    const catalogue::StockStatusIcons icons;
    // Each combo stores the status code as item data, so fill() can select by code while the user
    // sees icon and text.
    for (QComboBox* combo : {cmbDurum, cmbDurum1, cmbDurum2}) {
        for (const auto& [code, text] : statusTexts())
            combo->addItem(icons.stockStatus(code), text, code);
    }
    // The data are the numbers 1 and 0, not codes; showFactoryStatus compares with 1 to decide
    // whether the status is shown at all.
    cmbDurumFabrika->addItem(icons.supplierStock(), QString(), 1);
    cmbDurumFabrika->addItem(QIcon(), QString(), 0);

    numPuan = readOnlyBox("numPuan");
    numPuanDegeri = readOnlyBox("numPuanDegeri");
    auto* puanLabel = new QLabel(QStringLiteral("Puan"));
    puanLabel->setBuddy(numPuan);
    auto* degerLabel = new QLabel(QStringLiteral("Puan Degeri"));
    degerLabel->setBuddy(numPuanDegeri);
    statuses->addWidget(puanLabel, 0, 4);
    statuses->addWidget(numPuan, 1, 4);
    statuses->addWidget(degerLabel, 0, 5);
    statuses->addWidget(numPuanDegeri, 1, 5);

    pnlResim = new QLabel;
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    pnlResim->setPixmap(icons.picture().pixmap(32, 32));
    pnlResim->setToolTip(QStringLiteral("Resim"));
    pnlResim->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so eventFilter turns a mouse release on the picture into
    // numResimClick.
    pnlResim->installEventFilter(this);
    statuses->addWidget(pnlResim, 0, 6, 2, 1);
    statuses->setColumnStretch(7, 1);
    layout->addLayout(statuses, 6, 0, 1, 4);
}

// Creates both widgets: the combo is returned, the caption label goes out through panel.
QComboBox* TfrmSiparisEkle::addStatusCombo(QGridLayout* layout, int column, const char* panelName,
                                           const char* comboName, QLabel*& panel)
{
    panel = new QLabel;
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(comboName));
    // Shows a status; the user cannot change it.
    combo->setFocusPolicy(Qt::NoFocus);
    // The combo keeps its normal colours, unlike a disabled one. Mouse presses on it reach the
    // frame beneath, so the window can be dragged from here too.
    combo->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(panel, 0, column);
    layout->addWidget(combo, 1, column);
    return combo;
}

void TfrmSiparisEkle::buildEntryBlock(QGridLayout* layout)
{
    numMiktar = new QLineEdit;
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    numMiktar->setAlignment(Qt::AlignRight);
    numMiktar->setValidator(new WholeQuantityValidator(numMiktar));
    auto* miktarLabel = new QLabel(QStringLiteral("Miktar  :"));
    miktarLabel->setBuddy(numMiktar);
    layout->addWidget(miktarLabel, 7, 0);
    layout->addWidget(numMiktar, 7, 1);

    numCepIsk = decimalBox("numCepIsk", 100.0);
    // Replaces the lower limit of 0 set by decimalBox. With that limit, setValue would cut the
    // negative discount of a price above the net price to 0.
    numCepIsk->setMinimum(MinCepIsk);
    numFiyat = decimalBox("numFiyat", MaxFiyat);
    numFiyat->setMaximumWidth(150);
    auto* cepLabel = new QLabel(QStringLiteral("Cep İskonto  :"));
    cepLabel->setBuddy(numCepIsk);
    auto* fiyatLabel = new QLabel(QStringLiteral("Fiyat"));
    fiyatLabel->setBuddy(numFiyat);
    layout->addWidget(cepLabel, 8, 0);
    layout->addWidget(numCepIsk, 8, 1);
    layout->addWidget(fiyatLabel, 8, 2);
    layout->addWidget(numFiyat, 8, 3);
    // editingFinished comes on Enter or when the focus leaves, not from setValue. The two handlers
    // can therefore set each other's box without calling each other in a loop.
    connect(numCepIsk, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numCepIskExit);
    connect(numFiyat, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numFiyatExit);

    edtNot = new QLineEdit;
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setMaxLength(NotUzunlugu);
    auto* notLabel = new QLabel(QStringLiteral("Not  :"));
    notLabel->setBuddy(edtNot);
    layout->addWidget(notLabel, 9, 0);
    layout->addWidget(edtNot, 9, 1, 1, 3);

    numOzelFiyat = decimalBox("numOzelFiyat", MaxFiyat);
    auto* ozelLabel = new QLabel(QStringLiteral("Özel Fiyat"));
    ozelLabel->setBuddy(numOzelFiyat);
    layout->addWidget(ozelLabel, 10, 0);
    layout->addWidget(numOzelFiyat, 10, 1);
}

void TfrmSiparisEkle::buildButtons(QGridLayout* layout)
{
    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"));
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"));
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // accept and reject both call the virtual done(), so the checks belong there and not in a
    // click handler.
    connect(btnSepeteEkle, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSepeteEkle);
    buttons->addWidget(btnIptal);
    layout->addLayout(buttons, 11, 0, 1, 4);
}

// The prices become display text only; the discount calculations read NetFiat from
// m_context.stokBilgi, so the rounding of the format does not enter them.
void TfrmSiparisEkle::fill(const TStokBilgi& stok)
{
    edtStokKodu->setText(stok.StokKodu);
    numListeFiat->setText(DelphiFormat::formatFloat(m_moneyFormat, stok.ListeFiat));
    numNetFiat->setText(DelphiFormat::formatFloat(m_moneyFormat, stok.NetFiat));
    numKDVliNetFiyat->setText(DelphiFormat::formatFloat(m_moneyFormat, stok.KdvliNetFiyat));
    selectValue(cmbDurum, stok.StokDurum);
    selectValue(cmbDurum1, stok.StokDurum1);
    selectValue(cmbDurum2, stok.StokDurum2);
    selectValue(cmbDurumFabrika, stok.FabrikaDurum);
}

void TfrmSiparisEkle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show event must not run the preparation again, as it would overwrite what the user
    // has typed.
    if (m_prepared)
        return;
    m_prepared = true;
    prepareForShowing();
}

// The showing's steps, in their order.
void TfrmSiparisEkle::prepareForShowing()
{
    const TStokBilgi& stok = *m_context.stokBilgi;
    followCatalogueColumns();
    showFactoryStatus();
    showOptionalPairs();
    // Stands before the reads of CepIsk, SatirNot, Yeni and SiparisMiktar below; moved further
    // down, anything it changes in stokBilgi would be missed.
    SepetKotrol(m_context);
    fillFromBasketLine();
    // Only a starting value: with a minimum of 5 and an existing line of 12, markExistingLine
    // replaces the 5 by 12. Without the setting a new line starts at 0, so the user has to type a
    // quantity.
    setMiktar(m_context.properties->MinSiparisGelsin ? stok.MinSiparis : 0);
    numKoli->setText(QString::number(stok.KoliAdedi));
    pnlKoli->setVisible(stok.KoliAdedi > 1);
    pnlResim->setVisible(stok.Image == 1);
    if (stok.StokDurum == QStringLiteral("5YOK"))
        cmbDurum->setStyleSheet(QString::fromLatin1(RedBox));
    numMiktar->setFocus();
    if (!stok.Yeni)
        markExistingLine();
    // Has to follow showOptionalPairs, which hides the discount and price pair that this call may
    // show again.
    offerPocketDiscount();
    // Derived from the discount loaded by fillFromBasketLine, so the two boxes agree from the
    // start.
    numFiyat->setValue(fiyatFromIskonto(numCepIsk->value(), stok.NetFiat));
    // Comes last because setting the text drops the selection; with all of it selected, the first
    // digit typed replaces the suggested quantity.
    numMiktar->selectAll();
}

void TfrmSiparisEkle::followCatalogueColumns()
{
    setPairVisible(numListeFiat, catalogueColumnVisible("grdAramaViewListeFiyati"));
    setPairVisible(numNetFiat, catalogueColumnVisible("grdAramaViewNetMaliyet"));
    setPairVisible(numKDVliNetFiyat, catalogueColumnVisible("grdAramaViewKDVDahilMaliyet"));
    // One visible column, status or balance, is enough to show that depot. The first depot is not
    // switched here, it only gets its caption.
    const bool second = catalogueColumnVisible("grdAramaViewStokDurumu1") || catalogueColumnVisible("grdAramaViewBakiye1");
    const bool third = catalogueColumnVisible("grdAramaViewStokDurumu2") || catalogueColumnVisible("grdAramaViewBakiye2");
    cmbDurum1->setVisible(second);
    pnlDepo1->setVisible(second);
    cmbDurum2->setVisible(third);
    pnlDepo2->setVisible(third);
    pnlDepo->setText(catalogueCaption("grdAramaViewStokDurumu"));
    pnlDepo1->setText(catalogueCaption("grdAramaViewStokDurumu1"));
    pnlDepo2->setText(catalogueCaption("grdAramaViewStokDurumu2"));
}

void TfrmSiparisEkle::showFactoryStatus()
{
    bool shown = false;
    // Needs both status 1 and a visible factory column. With nothing selected the data is an
    // invalid QVariant, which does not equal 1, so the status stays hidden.
    if (cmbDurumFabrika->currentData() == QVariant(1)) {
        PnlFabrika->setText(catalogueCaption("grdAramaViewFabrikaStok"));
        shown = catalogueColumnVisible("grdAramaViewFabrikaStok");
    }
    PnlFabrika->setVisible(shown);
    cmbDurumFabrika->setVisible(shown);
}

void TfrmSiparisEkle::showOptionalPairs()
{
    const TProperties& properties = *m_context.properties;
    const TProgramUser& user = *m_context.user;
    setPairVisible(numPuan, properties.PuanUygulamasi);
    setPairVisible(numPuanDegeri, properties.PuanDeger);
    // A rep, marked "E", gets the note box even where the setting for line notes is off.
    setPairVisible(edtNot, user.Plasiyermi == QStringLiteral("E") || properties.KalemNot);
    setPairVisible(numOzelFiyat, user.IsOzelFiyat);
    // The pocket discount and its price appear only when the rep may give one on this product.
    setPairVisible(numCepIsk, false);
    setPairVisible(numFiyat, false);
}

void TfrmSiparisEkle::fillFromBasketLine()
{
    const TStokBilgi& stok = *m_context.stokBilgi;
    // The spin box rounds to two decimals and keeps the value within its range.
    numCepIsk->setValue(stok.CepIsk);
    edtStokAdi->setText(stok.StokAdi);
    edtStokAdi->setCursorPosition(0);  // a long name shows its start
    edtNot->setText(stok.SatirNot);
    numOzelFiyat->setValue(stok.OzelFiyat);
    numMinSiparis->setText(QString::number(stok.MinSiparis));
    // girdi() later uses these copies of the pack size and unit, whereas it reads the minimum
    // order from stokBilgi again.
    fKoliAdedi = stok.KoliAdedi;
    fBirim = stok.Birim;
}

void TfrmSiparisEkle::markExistingLine()
{
    lblSepet->setText(QStringLiteral("Siparişi Güncelle"));
    btnSepeteEkle->setText(QStringLiteral("Sepeti Güncelle"));
    // The focus state is named as well, because the box has the focus on opening and a focus rule
    // of a wider style sheet could otherwise cover the red.
    numMiktar->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus { %1 }").arg(QString::fromLatin1(RedBox)));
    setMiktar(m_context.stokBilgi->SiparisMiktar);
}

void TfrmSiparisEkle::offerPocketDiscount()
{
    const TStokBilgi& stok = *m_context.stokBilgi;
    const TProgramUser& user = *m_context.user;
    // All three must hold: a limit above 0 on the product, a rep, and the rep's right to give the
    // discount. If one fails, both boxes stay hidden.
    if (stok.IskontoKisit <= 0 || user.Plasiyermi != QStringLiteral("E") || !user.CepIsk)
        return;
    setPairVisible(numCepIsk, true);
    setPairVisible(numFiyat, true);
    // With a limit of 15 the caption reads "Stok Kodu  : (15)".
    lblStok->setText(QStringLiteral("Stok Kodu  : (") + QString::number(stok.IskontoKisit) + QStringLiteral(")"));
}

void TfrmSiparisEkle::numCepIskExit()
{
    numFiyat->setValue(fiyatFromIskonto(numCepIsk->value(), m_context.stokBilgi->NetFiat));
}

void TfrmSiparisEkle::numFiyatExit()
{
    // When no discount can be derived from the price, the previous one stays. This matters because
    // girdi() passes on the discount and not the price typed here.
    if (const std::optional<double> iskonto = iskontoFromFiyat(numFiyat->value(), m_context.stokBilgi->NetFiat))
        numCepIsk->setValue(*iskonto);
}

void TfrmSiparisEkle::numResimClick()
{
    const TStokBilgi& stok = *m_context.stokBilgi;
    catalogue::TfrmResim::open(m_context, stok.StokKodu, stok.StokAdi, nullptr, this);
}

void TfrmSiparisEkle::done(int result)
{
    // The checks can open message dialogs, which process events; the disabled button keeps a
    // second click from starting another write meanwhile.
    btnSepeteEkle->setEnabled(false);
    // Enabled again on every way out, a database error included.
    struct Reenable {
        QPushButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{btnSepeteEkle};
    // Cancelling closes without any check. On acceptance, a false from acceptLine skips
    // QDialog::done, and the dialog stays open with its entries.
    if (result != QDialog::Accepted || acceptLine())
        QDialog::done(result);
}

bool TfrmSiparisEkle::acceptLine()
{
    // Collected once, so the checks, the final quantity and the write all work on the same values.
    const SepetGirdisi line = girdi();
    switch (kabulKontrol(line, *m_context.user, m_context.dialogs)) {
    case KabulSonucu::MiktarHatali:
        // Only a quantity error moves the focus; after another refusal it stays where the user
        // was.
        numMiktar->setFocus();
        return false;
    case KabulSonucu::Reddedildi:
        return false;
    case KabulSonucu::Kabul:
        break;
    }
    // The quantity to write is settled only after the checks have passed and before the write
    // begins.
    sepeteYaz(m_context, line, yazilacakMiktar(line, m_context.dialogs));
    return true;
}

void TfrmSiparisEkle::setMiktar(double miktar)
{
    // The validator blocks typing but not text set by code, which is one reason why typedMiktar
    // checks the content again.
    numMiktar->setText(DelphiFormat::general(miktar));
}

// The typed whole quantity; text that is no whole number, or one beyond the largest
// quantity, counts as 0, which the checks refuse.
double TfrmSiparisEkle::typedMiktar() const
{
    bool ok = false;
    const qlonglong miktar = numMiktar->text().trimmed().toLongLong(&ok);
    // " 12 " gives 12, while an empty box and "1000001" both give 0.
    return ok && miktar <= MaxMiktar ? static_cast<double>(miktar) : 0.0;
}

// Hidden boxes count as well: a discount, note or special price the user cannot see goes back as
// it was loaded into its box.
SepetGirdisi TfrmSiparisEkle::girdi() const
{
    const TStokBilgi& stok = *m_context.stokBilgi;
    SepetGirdisi line;
    line.stokKodu = edtStokKodu->text();
    line.miktar = typedMiktar();
    line.minSiparis = stok.MinSiparis;
    line.koliAdedi = fKoliAdedi;
    line.birim = fBirim;
    line.cepIsk = numCepIsk->value();
    line.iskontoKisit = stok.IskontoKisit;
    line.satirNot = edtNot->text();
    line.ozelFiyat = numOzelFiyat->value();
    return line;
}

bool TfrmSiparisEkle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlResim && event->type() == QEvent::MouseButtonRelease) {
        numResimClick();
        return true;
    }
    if (watched != m_frame)
        return QDialog::eventFilter(watched, event);
    // The frame receives other kinds of events too, so the conditions below test the type before
    // they read any mouse data.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // Distance from the window's corner to the pointer. Pressed at (500, 300) with the window
        // at (400, 250) it is (100, 50); moving the pointer to (520, 310) then puts the window at
        // (420, 260).
        m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    // A move event names no single button, so the held ones are read from buttons().
    if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        move(mouse->globalPosition().toPoint() - m_dragOffset);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSiparisEkle::setPairVisible(QWidget* box, bool visible)
{
    box->setVisible(visible);
    // Labels with another buddy or none are left alone. The hidden pair keeps its space because of
    // the size policy set by keepOneLayout.
    for (QLabel* label : m_frame->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            label->setVisible(visible);
    }
}

bool TfrmSiparisEkle::catalogueColumnVisible(const char* name) const
{
    const QString column = QString::fromLatin1(name);
    // The existence test comes first, so a column the grid does not have counts as hidden and is
    // not looked up.
    return m_catalogue.hasColumn(column) && m_catalogue.isColumnVisible(column);
}

QString TfrmSiparisEkle::catalogueCaption(const char* name) const
{
    const QString column = QString::fromLatin1(name);
    // A missing column gives an empty caption.
    return m_catalogue.hasColumn(column) ? m_catalogue.column(column).caption : QString();
}

}  // namespace kv::basket
