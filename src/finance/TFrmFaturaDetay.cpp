/*
 * Shows one invoice or dispatch note in a read-only dialog. The constructor only builds widgets
 * and keeps the edit boxes in m_fields, keyed by column name; the database is first read when the
 * window is first shown. The header row is then fetched by number, customer code and date, and its
 * kind and branch become parameters of the queries for the lines and the extra descriptions, so
 * the header has to come first. Printing, the e-document and cargo tracking work from that loaded
 * data and hand their result to callbacks, doing nothing visible where a callback is unset.
 */
#include "finance/TFrmFaturaDetay.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "core/DelphiFormat.h"
#include "core/TutarYaziyla.h"
#include "db/Query.h"
#include "finance/EBelgeAddress.h"
#include "finance/FinanceGrid.h"
#include "widgets/DataGrid.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv::finance {

namespace {

using widgets::GridColumn;

// The parameters NO, KOD and TARIH together pick the document. TBLFATUIRS.* has to stay: later
// code reads columns such as FTIRSIP, SUBE_KODU, TIPI and KDV by name, and printing passes on
// whatever columns arrive here. EBELGEMI decides whether the e-document button appears.
const QStringList kHeaderLines = {
    QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
                   "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,"),
    QStringLiteral("TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
                   "FROM TBLFATUIRS,TB_CARISABIT "),
    QStringLiteral("WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU"),
    QStringLiteral("AND FATIRS_NO=:NO AND CARI_KODU=:KOD"),
    QStringLiteral("AND TARIH =:TARIH"),
};

// The lines of the document. The product card is joined from the ERP's stock cards, which
// keep every product: lines of products deactivated since still add up to the header.
const QStringList kLineLines = {
    QStringLiteral("SELECT TBLSTHAR.STOK_KODU, TBLSTSABIT.STOK_ADI, TBLSTSABIT.URETICI_KODU, STHAR_GCMIK, STHAR_BF,"
                   " STHAR_NF, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6,"
                   " STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR, STHAR_GCMIK*STHAR_NF AS NETTUTAR, STHAR_KDV"),
    QStringLiteral("FROM TBLSTHAR LEFT JOIN TBLSTSABIT ON TBLSTSABIT.STOK_KODU = TBLSTHAR.STOK_KODU"),
    QStringLiteral("WHERE STHAR_FTIRSIP = :FTIRSIP AND STHAR_GCKOD = :GCKOD AND STHAR_BGTIP = :BGTIP"),
    QStringLiteral("AND FISNO = :FATIRS_NO AND TBLSTHAR.SUBE_KODU = :SUBEKODU AND STHAR_ACIKLAMA = :CARIKOD"),
    QStringLiteral("ORDER BY TBLSTHAR.SIRA"),
};

// openExtras reads these four columns by position, so their order in the SELECT must stay ACIK1 to
// ACIK4.
const QStringList kExtraLines = {
    QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK"),
    QStringLiteral("WHERE SUBE_KODU = :SUBE_KODU AND FKOD = :FKOD AND FATIRSNO = :FATIRSNO AND CKOD = :CKOD"),
};

// The field names must match the columns of the lines result. ISK1 is the exception: the SQL
// doesn't select it, and withFirstDiscount adds it before the grid gets the rows.
std::vector<GridColumn> lineColumns()
{
    // Shared shape of the six discount columns: narrow, two decimals, and a null rate is treated
    // as zero.
    auto rate = [](const char* name, const char* field, const char* caption) {
        return GridColumn{.name = name, .field = field, .caption = caption, .width = 45,
                          .kind = widgets::ColumnKind::Number, .format = ",0.00;-,0.00", .nullAsZero = true};
    };
    return {
        {.name = "grdFaturaSatirViewSTOK_KODU", .field = "STOK_KODU", .caption = "Stok Kodu", .width = 120},
        {.name = "grdFaturaSatirViewSTOK_ADI", .field = "STOK_ADI", .caption = "Stok Adı", .width = 220},
        {.name = "grdFaturaSatirViewURETICI_KODU", .field = "URETICI_KODU", .caption = "Üretici Kodu", .width = 100},
        {.name = "grdFaturaSatirViewSTHAR_GCMIK", .field = "STHAR_GCMIK", .caption = "Miktar", .width = 55},
        moneyColumn("grdFaturaSatirViewSTHAR_BF", "STHAR_BF", "Brüt Fiyat", 85),
        moneyColumn("grdFaturaSatirViewSTHAR_NF", "STHAR_NF", "Net Fiyat", 85),
        rate("grdFaturaSatirViewISK1", "ISK1", "1.İsk."),
        rate("grdFaturaSatirViewSTHAR_SATISK2", "STHAR_SATISK2", "2.İsk."),
        rate("grdFaturaSatirViewSTRA_SATISK3", "STRA_SATISK3", "3.İsk."),
        rate("grdFaturaSatirViewSTRA_SATISK4", "STRA_SATISK4", "İsk 4"),
        rate("grdFaturaSatirViewSTRA_SATISK5", "STRA_SATISK5", "İsk 5"),
        rate("grdFaturaSatirViewSTRA_SATISK6", "STRA_SATISK6", "İsk 6"),
        moneyColumn("grdFaturaSatirViewNETTUTAR", "NETTUTAR", "Net Tutar", 95),
    };
}

// qryFaturaSatirCalcFields: ISK1 is the stored first rate times one hundred thousand.
db::ResultSet withFirstDiscount(db::ResultSet lines)
{
    // The names and the position of STHAR_SATISK are read before takeRows takes the rows out of
    // the result set.
    QStringList columns = lines.columns();
    const int stored = lines.requireColumn(QStringLiteral("STHAR_SATISK"));
    columns << QStringLiteral("ISK1");
    std::vector<db::ResultSet::Row> rows = lines.takeRows();
    // The value goes at the end of the row because ISK1 was put at the end of the column names;
    // both must grow together. A stored 0.0001 becomes 10, shown as a ten percent discount.
    for (db::ResultSet::Row& row : rows)
        row.push_back(db::ResultSet::doubleOf(row[size_t(stored)]) * 100000.0);
    return db::ResultSet(columns, std::move(rows));
}

// Texts for the numeric TIPI of the header. A number that isn't listed gives an empty text,
// because QHash::value returns a default QString.
const QHash<int, QString> kDocumentTypes = {
    {1, QStringLiteral("Kapalı")}, {2, QStringLiteral("Açık")}, {3, QStringLiteral("Muhtelif")},
    {4, QStringLiteral("İade")}, {5, QStringLiteral("Zayi İade")}};

// One captioned box. The column is both the key in m_fields and the header column the box is
// filled from; the caption is UTF-8 and must be converted as such, or the Turkish letters break.
struct FieldSpec {
    const char* column;
    const char* caption;
};

// The order here is the order on screen, three boxes to a row, so inserting an entry moves the
// ones after it.
const FieldSpec kFixedFields[] = {
    {"FATIRS_NO", "Numara"}, {"TARIH", "Tarih"}, {"CARI_KODU", "Cari Kod"}, {"CARI_ISIM", "Cari İsim"},
    {"KDV_DAHILMI", "KDV Dahil"}, {"KOD1", "Özel Kod1"}, {"KOD2", "Özel Kod2"}, {"ACIKLAMA", "Açıklama"},
    {"EXPREFNO", "Exp.Ref.No"}, {"KAYITTARIHI", "K Tarihi"}, {"KOSULKODU", "Koşul Kodu"}, {"TIPI", "Tipi"}};
const FieldSpec kExtraFields[] = {
    {"ACIK1", "Koli Adedi"}, {"ACIK2", "Kargo"}, {"ACIK3", "Bakiye Takip"}, {"ACIK4", "İstenen Sevk"}};
const FieldSpec kTotalFields[] = {
    {"BRUTTUTAR", "Brüt Toplam"}, {"SAT_ISKT", "Satır İskonto"}, {"GEN_ISK1T", "Genel İsk 1"},
    {"GEN_ISK2T", "Genel İsk 2"}, {"GEN_ISK3T", "Genel İsk 3"}, {"FAT_ALTM1", "Alt Maliyet 1"},
    {"FAT_ALTM2", "Alt Maliyet 2"}, {"ODEMEGUNU", "Vade Gün"}, {"ODEMETARIHI", "Vade Tarih"}};
// GENELTOPLAM is shown on both pages, but m_fields holds one box per key. The suffix "_2" gives
// the second box a key of its own, and showHeader cuts it off to find the real column.
const FieldSpec kVatFields[] = {{"ARATOPLAM", "Ara Toplam"}, {"KDV", "Toplam KDV"}, {"GENELTOPLAM_2", "Genel Toplam"}};
// BRUTTUTAR carries the suffix here for the same reason: the totals page already uses the plain
// name.
const FieldSpec kPanelFields[] = {
    {"FATKALEM_ADEDI", "Top.Mik."}, {"BRUTTUTAR_2", "Toplam Tutar"}, {"GENELTOPLAM", "Genel Toplam"}};

// Picks the display format by the type of the value: two decimals for a double, day.month.year for
// a date-time, and the plain string for the rest. An invalid QVariant ends up as an empty text.
QString textOf(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Double:
        return DelphiFormat::formatFloat(QStringLiteral(",0.00;-,0.00"), value.toDouble());
    case QMetaType::QDateTime:
        return DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), value.toDateTime());
    default:
        return value.toString();
    }
}

}  // namespace

// These hand out the very lists that the window runs, so whoever reads them sees the statements as
// executed.
const QStringList& InvoiceStatements::header() { return kHeaderLines; }
const QStringList& InvoiceStatements::lines() { return kLineLines; }
const QStringList& InvoiceStatements::extras() { return kExtraLines; }

// The kind is trimmed before the lookup, so "2 " still finds G and F. The table is static and is
// built on the first call only.
LineFilter lineFilterOf(const QString& ftirsip)
{
    static const QHash<QString, LineFilter> filters = {
        {QStringLiteral("1"), {QStringLiteral("C"), QStringLiteral("F")}},
        {QStringLiteral("2"), {QStringLiteral("G"), QStringLiteral("F")}},
        {QStringLiteral("3"), {QStringLiteral("C"), QStringLiteral("I")}},
        {QStringLiteral("4"), {QStringLiteral("G"), QStringLiteral("I")}}};
    return filters.value(ftirsip.trimmed(), {QString(), QStringLiteral("F")});
}

QString cargoNumberOf(const QString& documentNo) { return documentNo.right(6); }

QString amountInWords(double amount)
{
    // Rounding to kuruş comes before the sign test, so an amount that rounds to zero gets no minus
    // word: -0.004 becomes zero and is written without "EKSİ". For -12.5 the words routine
    // receives 12.5 and the prefix carries the sign.
    const double rounded = std::round(amount * 100.0) / 100.0;
    const QString words = TutarYaziyla(std::fabs(rounded), 0);
    return QStringLiteral("YALNIZ : ") + (rounded < 0 ? QStringLiteral("EKSİ ") : QString()) + words;
}

// Builds both pages and the button row without touching the database. context.properties is read
// here for the colour and the edition, so it must be set before a window is created.
TFrmFaturaDetay::TFrmFaturaDetay(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("FrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcFatura"));

    auto* ust = new QWidget(pages);
    ust->setObjectName(QStringLiteral("tabUstBilgiler"));
    auto* fixed = new QGroupBox(QStringLiteral("Sabit Bilgiler"), ust);
    auto* fixedGrid = new QGridLayout(fixed);
    int index = 0;
    for (const FieldSpec& spec : kFixedFields) {
        fixedGrid->addWidget(new QLabel(QString::fromUtf8(spec.caption), fixed), index / 3, (index % 3) * 2);
        // Each entry takes two grid columns, label then box. ACIKLAMA has index 7, which gives row
        // 2, with its label in column 2 and its box in column 3.
        fixedGrid->addWidget(field(QString::fromLatin1(spec.column)), index / 3, (index % 3) * 2 + 1);
        ++index;
    }
    // Only the object name changes; the key in m_fields remains CARI_ISIM. Code that looks up the
    // widget by object name has to use the new one.
    m_fields.value(QStringLiteral("CARI_ISIM"))->setObjectName(QStringLiteral("cxDBTextEdit4"));
    auto* extras = new QGroupBox(QStringLiteral("Ek Açıklamalar"), ust);
    auto* extrasForm = new QFormLayout(extras);
    for (const FieldSpec& spec : kExtraFields)
        extrasForm->addRow(QString::fromUtf8(spec.caption), field(QString::fromLatin1(spec.column)));
    auto* top = new QHBoxLayout;
    top->addWidget(fixed, 3);
    top->addWidget(extras, 1);
    m_lines = makeFinanceGrid(context, QStringLiteral("grdFaturaSatirView"), lineColumns(),
                              QStringLiteral("mmFaturaSatir"), QStringLiteral("mmFaturaSatirExcel"), ust);
    auto* panels = new QHBoxLayout;
    panels->addStretch();
    for (const FieldSpec& spec : kPanelFields) {
        panels->addWidget(new QLabel(QString::fromUtf8(spec.caption), ust));
        panels->addWidget(field(QString::fromLatin1(spec.column)));
    }
    auto* ustLayout = new QVBoxLayout(ust);
    ustLayout->addLayout(top);
    ustLayout->addWidget(m_lines, 1);
    ustLayout->addLayout(panels);
    pages->addTab(ust, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    auto* toplam = new QWidget(pages);
    toplam->setObjectName(QStringLiteral("tabToplamBilgileri"));
    auto* totalsForm = new QFormLayout;
    for (const FieldSpec& spec : kTotalFields) {
        QLineEdit* amount = field(QString::fromLatin1(spec.column));
        const QString column = QString::fromLatin1(spec.column);
        if (column.startsWith(QStringLiteral("GEN_ISK"))) {
            auto* row = new QHBoxLayout;
            row->addWidget(field(column.left(7) + QStringLiteral("O")));
            row->addWidget(new QLabel(QStringLiteral("%"), toplam));
            row->addWidget(amount, 1);
            totalsForm->addRow(QString::fromUtf8(spec.caption), row);
        } else {
            totalsForm->addRow(QString::fromUtf8(spec.caption), amount);
        }
    }
    auto* vat = new QGroupBox(QStringLiteral("KDV'ler Toplamı ve Genel Toplam"), toplam);
    auto* vatForm = new QFormLayout(vat);
    for (const FieldSpec& spec : kVatFields)
        vatForm->addRow(QString::fromUtf8(spec.caption), field(QString::fromLatin1(spec.column)));
    auto* toplamLayout = new QHBoxLayout(toplam);
    toplamLayout->addLayout(totalsForm, 1);
    toplamLayout->addWidget(vat, 1, Qt::AlignTop);
    pages->addTab(toplam, QStringLiteral("Toplam Bilgileri"));

    auto* basim = new QPushButton(QStringLiteral("Basım Yap"), this);
    basim->setObjectName(QStringLiteral("btnBasim"));
    m_eBelge = new QPushButton(QStringLiteral("E-Belge Getir"), this);
    m_eBelge->setObjectName(QStringLiteral("btnEBelge"));
    m_kargo = new QPushButton(QStringLiteral("Kargom Nerede"), this);
    m_kargo->setObjectName(QStringLiteral("btnKargoNerede"));
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(basim);
    buttons->addWidget(m_eBelge);
    buttons->addWidget(m_kargo);
    buttons->addStretch();
    buttons->addWidget(tamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, context.properties->FP_FormColor);
    setPalette(colours);
    setAutoFillBackground(true);
    m_kargo->setVisible(context.properties->FCompanyBr == QStringLiteral("Belkon"));
    // Hidden until showHeader has seen a positive EBELGEMI; when no header is found it stays
    // hidden.
    m_eBelge->hide();
    connect(basim, &QPushButton::clicked, this, &TFrmFaturaDetay::btnBasimClick);
    connect(m_eBelge, &QPushButton::clicked, this, &TFrmFaturaDetay::btnEBelgeClick);
    connect(m_kargo, &QPushButton::clicked, this, &TFrmFaturaDetay::btnKargoNeredeClick);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    resize(1100, 680);
}

// Creates a box and registers it under its column name. The dialog is the first parent; adding the
// box to a layout moves it to that page. Other methods use m_fields.value(name) without a null
// check, so a name they ask for must have been created here, and removing an entry from the field
// tables means checking those uses too.
QLineEdit* TFrmFaturaDetay::field(const QString& name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("edt") + name);
    box->setReadOnly(true);
    m_fields.insert(name, box);
    return box;
}

void TFrmFaturaDetay::setCustomerName(const QString& name)
{
    // The name comes from the caller, and showHeader leaves this box's text alone. The cursor goes
    // to the start so that a long name shows its beginning.
    QLineEdit* box = m_fields.value(QStringLiteral("CARI_ISIM"));
    box->setText(name);
    box->setCursorPosition(0);
}

void TFrmFaturaDetay::open(AppContext& context, const QString& invoiceNo, const QString& customerCode,
                           const QDateTime& date, const QString& customerName, QWidget* parent)
{
    // The window lives on the stack and exec blocks until it closes. The key values have to be set
    // before exec, because the first show event already runs the queries with them.
    TFrmFaturaDetay window(context, parent);
    window.FaturaNo = invoiceNo;
    window.CariKodu = customerCode;
    window.fTarih = date;
    window.setCustomerName(customerName);
    window.exec();
}

// A show event also comes with every restore: the statements run once.
void TFrmFaturaDetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // The flag is set before the queries run, so a show event arriving meanwhile can't start them
    // again. It also means that a failed load isn't repeated by a later show.
    m_shown = true;
    FormShow();
}

// Reads from the first header row. With no header loaded it returns an invalid QVariant, which
// converts to an empty string, so callers can compare without checking first. Once a header is
// loaded, the column must exist in it.
QVariant TFrmFaturaDetay::headerValue(const QString& column) const
{
    return m_header.isEmpty() ? QVariant() : m_header.at(0, m_header.requireColumn(column));
}

void TFrmFaturaDetay::FormShow()
{
    db::Query header(m_context.data->dbSirket());
    for (const QString& line : kHeaderLines)
        header.add(line);
    header.setText(QStringLiteral("NO"), FaturaNo);
    header.setText(QStringLiteral("KOD"), CariKodu);
    header.setDateTime(QStringLiteral("TARIH"), fTarih);
    m_header = header.open();
    // No matching document: the boxes stay blank apart from the customer name, the lines and
    // extras aren't queried, and btnBasimClick refuses to print.
    if (m_header.isEmpty())
        return;
    // m_header must be filled by now, since openLines and openExtras take FTIRSIP and SUBE_KODU
    // from it.
    showHeader();
    openLines();
    openExtras();
    m_lines->view()->setFocus();
}

void TFrmFaturaDetay::showHeader()
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        // Maps a second box back to its column, for example "GENELTOPLAM_2" to "GENELTOPLAM". Keys
        // without a matching header column are left to the code below or to other methods.
        const QString column = it.key().endsWith(QStringLiteral("_2")) ? it.key().chopped(2) : it.key();
        if (column == QStringLiteral("CARI_ISIM") || column.startsWith(QStringLiteral("ACIK"))
            || !m_header.hasColumn(column))
            continue;
        it.value()->setText(textOf(headerValue(column)));
    }
    // setText leaves the cursor at the end, which would show the tail of a long text; position 0
    // shows its start.
    for (QLineEdit* box : std::as_const(m_fields))
        box->setCursorPosition(0);
    // Has to follow the loop, which has just written the raw number into this box. Type 4, for
    // example, is replaced by "İade".
    m_fields.value(QStringLiteral("TIPI"))->setText(kDocumentTypes.value(headerValue(QStringLiteral("TIPI")).toInt()));
    // The subtotal is worked out again from the two totals and replaces the text set by the loop:
    // 1200 with a KDV of 200 gives 1000.
    const double araToplam = db::ResultSet::doubleOf(headerValue(QStringLiteral("GENELTOPLAM")))
        - db::ResultSet::doubleOf(headerValue(QStringLiteral("KDV")));
    m_fields.value(QStringLiteral("ARATOPLAM"))->setText(textOf(araToplam));
    // Written as a plain string, so the quantity doesn't get the two decimals that textOf gives a
    // double.
    m_fields.value(QStringLiteral("FATKALEM_ADEDI"))->setText(headerValue(QStringLiteral("FATKALEM_ADEDI")).toString());
    m_eBelge->setVisible(db::ResultSet::intOf(headerValue(QStringLiteral("EBELGEMI"))) > 0);
}

void TFrmFaturaDetay::openLines()
{
    const QString kind = headerValue(QStringLiteral("FTIRSIP")).toString();
    // The kind chooses which stock movements count as lines: "1" asks for GCKOD C with BGTIP F,
    // "4" for G with I. The kind itself is also a parameter, next to number, branch and customer,
    // so that another document with the same number isn't mixed in.
    const LineFilter filter = lineFilterOf(kind);
    db::Query lines(m_context.data->dbSirket());
    for (const QString& line : kLineLines)
        lines.add(line);
    lines.setText(QStringLiteral("FTIRSIP"), kind);
    lines.setText(QStringLiteral("GCKOD"), filter.gcKod);
    lines.setText(QStringLiteral("BGTIP"), filter.bgTip);
    lines.setText(QStringLiteral("FATIRS_NO"), FaturaNo);
    lines.setInt(QStringLiteral("SUBEKODU"), db::ResultSet::intOf(headerValue(QStringLiteral("SUBE_KODU"))));
    lines.setText(QStringLiteral("CARIKOD"), CariKodu);
    // The grid also serves as the store of the lines: printing and vatRateText read them back from
    // m_lines.
    m_lines->setResultSet(withFirstDiscount(lines.open()));
}

void TFrmFaturaDetay::openExtras()
{
    db::Query extras(m_context.data->dbSirket());
    for (const QString& line : kExtraLines)
        extras.add(line);
    extras.setInt(QStringLiteral("SUBE_KODU"), db::ResultSet::intOf(headerValue(QStringLiteral("SUBE_KODU"))));
    extras.setText(QStringLiteral("FKOD"), headerValue(QStringLiteral("FTIRSIP")).toString());
    extras.setText(QStringLiteral("FATIRSNO"), FaturaNo);
    extras.setText(QStringLiteral("CKOD"), CariKodu);
    const db::ResultSet& rows = extras.open();
    // Uses the first row only, and leaves the four boxes blank when there is none. Position 0 goes
    // to ACIK1, position 3 to ACIK4.
    for (int i = 0; i < 4 && !rows.isEmpty(); ++i)
        m_fields.value(QStringLiteral("ACIK%1").arg(i + 1))->setText(rows.at(0, i).toString());
}

void TFrmFaturaDetay::btnBasimClick()
{
    // Without a header there are no values to print, and without a preview callback nobody to
    // receive them.
    if (m_header.isEmpty() || !preview)
        return;
    Printout printout{QStringLiteral("Fatura"), {}, m_lines->resultSet()};
    // Each header column becomes a print variable under its own column name, with its unformatted
    // value. YaziIle and KdvOrani are added afterwards, so they would replace header columns of
    // the same name.
    for (const QString& column : m_header.columns())
        printout.variables.insert(column, headerValue(column));
    printout.variables.insert(QStringLiteral("YaziIle"),
                              amountInWords(db::ResultSet::doubleOf(headerValue(QStringLiteral("GENELTOPLAM")))));
    printout.variables.insert(QStringLiteral("KdvOrani"), vatRateText());
    preview(printout);
}

// The invoice's own VAT rate for the printout: the rates of its lines ("%20", or "%10 / %20"
// when they differ); without lines, the rate of its totals.
QString TFrmFaturaDetay::vatRateText() const
{
    const QString pattern = QStringLiteral("0.##");
    QList<double> rates;
    const db::ResultSet& lines = m_lines->resultSet();
    // columnIndex is used instead of requireColumn because a missing column is allowed here: the
    // negative index skips the loop and the rate comes from the totals.
    const int column = lines.columnIndex(QStringLiteral("STHAR_KDV"));
    for (int row = 0; column >= 0 && row < lines.rowCount(); ++row) {
        const double rate = db::ResultSet::doubleOf(lines.at(row, column));
        if (!rates.contains(rate))
            rates.append(rate);
    }
    // Fallback from the totals: KDV 200 in a GENELTOPLAM of 1200 leaves a net of 1000, and 0.2
    // becomes 20, printed as "%20". Rounding keeps two decimals of the percentage. A net of zero
    // or less gives 0, which avoids the division.
    if (rates.isEmpty()) {
        const double vat = db::ResultSet::doubleOf(headerValue(QStringLiteral("KDV")));
        const double net = db::ResultSet::doubleOf(headerValue(QStringLiteral("GENELTOPLAM"))) - vat;
        rates.append(net > 0 ? std::round(vat / net * 10000) / 100 : 0);
    }
    // Sorting makes the text independent of the line order: lines with 20 and then 10 still give
    // "%10 / %20".
    std::sort(rates.begin(), rates.end());
    QStringList texts;
    for (double rate : std::as_const(rates))
        texts << QStringLiteral("%") + DelphiFormat::formatFloat(pattern, rate);
    return texts.join(QStringLiteral(" / "));
}

void TFrmFaturaDetay::btnEBelgeClick()
{
    // Only documents of kind "1" go on; this also stops the click when no header is loaded, as the
    // value is then empty.
    if (headerValue(QStringLiteral("FTIRSIP")).toString() != QStringLiteral("1"))
        return;
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"));
    query.setText(QStringLiteral("BELGENO"), m_fields.value(QStringLiteral("FATIRS_NO"))->text());
    const db::ResultSet& row = query.open();
    // When the procedure returns no row, both values stay empty strings instead of reading a row
    // that isn't there.
    const QString kind = row.isEmpty() ? QString() : row.at(0, row.requireColumn(QStringLiteral("TIP"))).toString();
    const QString uuid = row.isEmpty() ? QString() : row.at(0, row.requireColumn(QStringLiteral("UUID"))).toString();
    if (openEDocument)
        openEDocument(eBelgeAddress(*m_context.properties, uuid, kind));
}

void TFrmFaturaDetay::btnKargoNeredeClick()
{
    // The number is taken from the box on screen, which showHeader filled. "ABC000123456" is
    // passed on as "123456".
    if (openCargoTracking)
        openCargoTracking(cargoNumberOf(m_fields.value(QStringLiteral("FATIRS_NO"))->text()));
}

}  // namespace kv::finance
