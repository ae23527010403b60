/*
 * Checks reports from template to paper: a template and its data are laid out into pages of placed
 * items, which are then painted to PDF or image, saved and opened again, or shown in the preview.
 * Most tests share the list template Liste.json with made-up statement rows. Layout is checked on
 * positions in millimetres, painting on the share of dark pixels in strips of the page. Files go
 * to a temporary home folder, and dialogs are answered from a queue, so nothing waits for a user.
 */
#include <QtTest>

#include <QFile>
#include <QImage>

#include "reports/PreparedReport.h"
#include "reports/ReportError.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"
#include "reports/ReportTemplate.h"
#include "reports/ValueFormat.h"
#include "support/TempHome.h"
#include "widgets/ScriptedDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kv::reports;

namespace {

// Row i gets the date 1 March 2026 plus i days, the description with number i + 1 and the amount
// 1000 + i; the second row is 2 March, "Satış faturası 2", 1001. Toplam is a fixed text and not
// the sum of the rows, so tests can look for it whatever the count.
ReportData statementRows(int count, const QString& description = QStringLiteral("Satış faturası")) {
    ReportData data;
    data.variables.set(QStringLiteral("CariIsim"), QStringLiteral("ÖRNEK OTOMOTİV"));
    data.variables.set(QStringLiteral("Toplam"), QStringLiteral("1234.5"));
    for (int i = 0; i < count; ++i) {
        ReportRecord row;
        row.set(QStringLiteral("TARIH"), QDate(2026, 3, 1).addDays(i));
        row.set(QStringLiteral("ACIKLAMA"), description + QStringLiteral(" %1").arg(i + 1));
        row.set(QStringLiteral("TUTAR"), 1000.0 + i);
        data.rows.append(row);
    }
    return data;
}

// Texts and positions expected by several tests come from Liste.json, so a change to that
// template's headings, margins or bands can call for new values here.
ReportDocument laidOut(const ReportData& data) {
    return ReportLayout::layout(ReportTemplate::load(QStringLiteral("Liste.json"), QString()), data);
}

// Counts page objects in the raw PDF. (?!s) leaves out /Pages, the node that merely groups pages.
// Latin-1 turns each byte into one character, so binary parts do no harm.
int pdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Share of dark pixels in a strip of the image, between the given heights in millimetres.
double inkInStrip(const QImage& image, double topMm, double bottomMm, int dpi) {
    // Millimetres become pixel rows: 10 mm at 100 dpi is 39.4, so row 39. The bottom row is not
    // included, so 297 mm gives 1169 and the loop ends at 1168, the last row of an A4 image at
    // that resolution.
    const int top = qRound(topMm * dpi / 25.4), bottom = qRound(bottomMm * dpi / 25.4);
    int dark = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x, ++all)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    // A strip without pixels gives 0 instead of a division by zero.
    return all ? double(dark) / all : 0;
}

}  // namespace

class TestReports : public QObject {
    Q_OBJECT

private slots:
    void bandsRepeatPerPageAndNumberThePages();
    void valuesAreShownAsGivenNeverEvaluated();
    void valueFormats_data();
    void valueFormats();
    void longTextsStretchTheirRow();
    void homeFolderTemplateReplacesTheShippedOne();
    void badTemplatesAreRefusedWithTheirReason();
    void a5LandscapePageSize();
    void pdfAndImageShowThePages();
    void picturesAndOutlineArePlaced();
    void preparedReportsComeBackAsSaved();
    void previewFindsSavesOpensAndExports();
    void pageSetupFitsThePagesInsideItsMargins();
};

void TestReports::bandsRepeatPerPageAndNumberThePages() {
    const ReportDocument document = laidOut(statementRows(80));
    // With a single page the first and the last page would be the same, and the checks on title
    // and total would prove nothing.
    QVERIFY(document.pages.size() >= 2);
    const int pages = static_cast<int>(document.pages.size());

    QStringList rowsInOrder;
    for (int p = 0; p < pages; ++p) {
        const ReportPage& page = document.pages[p];
        // The title belongs to the first page alone, the total further down to the last.
        QCOMPARE(page.texts().contains(QStringLiteral("HESAP LİSTESİ")), p == 0);
        QVERIFY2(page.findText(QStringLiteral("Açıklama")), "column heads on every page");
        // Each footer already names the total number of pages, which is known only once the last
        // row has been placed.
        const PlacedItem* footer = page.findText(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pages));
        QVERIFY(footer);
        // The footer has to end above the 10 mm bottom margin of a 297 mm high A4 page. The 0.01
        // allows for rounding.
        QVERIFY(footer->rect.bottom() <= 297 - 10 + 0.01);
        QCOMPARE(page.texts().contains(QStringLiteral("Toplam :")), p == pages - 1);
        for (const QString& text : page.texts())
            if (text.startsWith(QStringLiteral("Satış faturası"))) rowsInOrder.append(text);
        for (const PlacedItem& item : page.items)  // nothing runs into the page footer
            if (item.text.startsWith(QStringLiteral("Satış faturası"))) QVERIFY(item.rect.bottom() <= footer->rect.top());
    }
    // Together the count and the two ends show that no row was dropped or printed twice at a page
    // break.
    QCOMPARE(rowsInOrder.size(), 80);
    QCOMPARE(rowsInOrder.first(), QStringLiteral("Satış faturası 1"));
    QCOMPARE(rowsInOrder.last(), QStringLiteral("Satış faturası 80"));
    // The total was given as the text "1234.5" and is shown in Turkish form, so a number given as
    // text is formatted as well.
    QVERIFY(document.pages.last().findText(QStringLiteral("1.234,50")));
}

void TestReports::valuesAreShownAsGivenNeverEvaluated() {
    // Both values look like placeholders. They must be printed as they are: a text put in for a
    // placeholder is not searched for placeholders again. The trailing 1 below is the row number
    // added by statementRows().
    ReportData data = statementRows(1, QStringLiteral("[Page#] [CariIsim]"));
    data.variables.set(QStringLiteral("CariIsim"), QStringLiteral("[TotalPages#] ';DROP"));
    const ReportPage page = laidOut(data).pages.first();
    QVERIFY(page.findText(QStringLiteral("Sayın     : [TotalPages#] ';DROP")));
    QVERIFY(page.findText(QStringLiteral("[Page#] [CariIsim] 1")));
}

void TestReports::valueFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    // Two decimals, rounded, with a dot between thousands and a comma before the decimals:
    // 1234567.456 gives 1.234.567,46.
    QTest::newRow("%2.2n number") << "%2.2n" << QVariant(1234567.456) << "1.234.567,46";
    QTest::newRow("%2.2n text of a number") << "%2.2n" << QVariant(QStringLiteral("-1234.5")) << "-1.234,50";
    // Text that is not a number passes through unchanged instead of becoming 0 or an error.
    QTest::newRow("%2.2n not a number") << "%2.2n" << QVariant(QStringLiteral("yok")) << "yok";
    // The part after the semicolon brings its own minus sign, and the result must still show just
    // one.
    QTest::newRow("pattern") << ",0.00;-,0.00" << QVariant(-12.5) << "-12,50";
    QTest::newRow("general") << "general" << QVariant(2.5) << "2,5";
    QTest::newRow("plain double") << "" << QVariant(3.25) << "3,25";
    // In date formats mm is the month and nn the minute, so the same moment gives 01 here and 03
    // in the next row.
    QTest::newRow("date") << "date:dd.mm.yyyy" << QVariant(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9))) << "05.01.2026";
    QTest::newRow("time") << "date:hh:nn:ss" << QVariant(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9))) << "14:03:09";
    QTest::newRow("null") << "%2.2n" << QVariant() << "";
}

void TestReports::valueFormats() {
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QCOMPARE(ValueFormat(format).apply(value), shown);
}

void TestReports::longTextsStretchTheirRow() {
    ReportData data = statementRows(2);
    // Replacing 40 spaces by a 14-letter piece gives a text of 560 characters, far too long for
    // one line.
    data.rows[0].set(QStringLiteral("ACIKLAMA"), QString(40, u' ').replace(u' ', QStringLiteral("uzun açıklama ")));
    const ReportPage page = laidOut(data).pages.first();
    const PlacedItem* second = page.findText(QStringLiteral("Satış faturası 2"));
    QVERIFY(second);
    const PlacedItem* first = nullptr;
    for (const PlacedItem& item : page.items)
        if (item.text.startsWith(QStringLiteral("uzun"))) first = &item;
    // More than 12 mm shows that the text was wrapped and its row grew with it.
    QVERIFY(first->rect.height() > 12);
    // The next row has to begin below the stretched one and not at the place it would have with
    // rows of normal height.
    QVERIFY(second->rect.top() >= first->rect.bottom() - 0.01);
}

void TestReports::homeFolderTemplateReplacesTheShippedOne() {
    kv::test::TempHome home;
    QFile file(home.file(QStringLiteral("Liste.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // This local template has a title band alone, and its text starts with a word of its own, so
    // finding that text shows which of the two templates was used.
    file.write(R"({"page": {"size": "A5"}, "bands": {"title": {"height": 10, "items": [{"w": 100, "h": 8, "text": "YEREL [CariIsim]"}]}}})");
    file.close();
    const ReportTemplate local = ReportTemplate::load(QStringLiteral("Liste.json"), home.path());
    const ReportDocument document = ReportLayout::layout(local, statementRows(1));
    QVERIFY(document.pages.first().findText(QStringLiteral("YEREL ÖRNEK OTOMOTİV")));
    // A folder without the file falls back to the shipped template, recognised here by its
    // stretching row.
    QVERIFY(ReportTemplate::load(QStringLiteral("Liste.json"), QDir::tempPath() + "/yok").row.stretch);
}

void TestReports::badTemplatesAreRefusedWithTheirReason() {
    // The reasons are parts of the message shown to the user, so rewording a message means
    // changing them here too. The cases are broken JSON, a paper size that is not supported and a
    // placeholder without its closing bracket.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{ bozuk", "Rapor şablonu okunamadı"},
        {R"({"page": {"size": "A3"}})", "A4 ya da A5"},
        {R"({"bands": {"row": {"height": 5, "items": [{"text": "[ACIK"}]}}})", "kapanmayan"},
    };
    for (const auto& c : cases) {
        try {
            ReportTemplate::fromJson(c.json, QStringLiteral("Bozuk.json"));
            // Reached only when the template was accepted.
            QFAIL(c.json);
        } catch (const ReportError& error) {
            QVERIFY2(error.text().contains(QString::fromUtf8(c.reason)), qPrintable(error.text()));
        }
    }
    // A placeholder with an unknown name passes loading, because the names are known only once
    // there is data. It is refused at layout.
    const ReportTemplate unknownName =
        ReportTemplate::fromJson(R"({"bands": {"row": {"height": 5, "items": [{"text": "[YOK_ALAN]"}]}}})", "X.json");
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportLayout::layout(unknownName, statementRows(1)));
    // A template name may not lead out of its folder.
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportTemplate::load(QStringLiteral("../Liste.json"), QString()));
}

void TestReports::a5LandscapePageSize() {
    // The template has no bands and the data no rows, yet one empty page must come out, not none.
    const ReportTemplate receipt =
        ReportTemplate::fromJson(R"({"page": {"size": "A5", "orientation": "landscape"}})", "Makbuz.json");
    const ReportDocument document = ReportLayout::layout(receipt, ReportData());
    QCOMPARE(document.pages.size(), 1);
    // Landscape swaps the sides of A5: 148 x 210 mm becomes 210 wide and 148 high.
    QCOMPARE(qRound(document.sizeMm.width()), 210);
    QCOMPARE(qRound(document.sizeMm.height()), 148);
    QCOMPARE(document.pageLayout().orientation(), QPageLayout::Landscape);
}

void TestReports::pdfAndImageShowThePages() {
    const ReportDocument document = laidOut(statementRows(80));
    kv::test::TempHome home;
    const QString path = home.file(QStringLiteral("liste.pdf"));
    ReportPainter::writePdf(document, path);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(pdfPageCount(bytes), document.pages.size());

    const int dpi = 100;
    const QImage first = ReportPainter::pageImage(document, 0, dpi);
    // A4 at 100 dpi: 210 mm / 25.4 x 100 = 826.8 and 297 mm / 25.4 x 100 = 1169.3, both rounded.
    QCOMPARE(first.size(), QSize(827, 1169));
    // Text covers little of a strip, so the limits are low: they tell print from blank paper and
    // do not measure how much is printed.
    QVERIFY(inkInStrip(first, 10, 20, dpi) > 0.005);    // the title
    QVERIFY(inkInStrip(first, 40, 200, dpi) > 0.01);    // the rows
    // The strip stops 1 mm short of the 10 mm margin, so rounding or soft letter edges cannot put
    // ink into it.
    QCOMPARE(inkInStrip(first, 1, 9, dpi), 0.0);        // the top margin stays empty
    QVERIFY(inkInStrip(first, 279, 287, dpi) > 0.001);  // the page footer
    // The folder yok does not exist, so the file cannot be created. That must raise an error and
    // not end quietly without a PDF.
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportPainter::writePdf(document, home.file("yok/liste.pdf")));
}

// A picture of the template from the home folder, kept in its proportions inside its box; the
// outline has an entry per row on the page the row is on.
void TestReports::picturesAndOutlineArePlaced() {
    kv::test::TempHome home;
    // The picture is four times as wide as it is high. In the 40 x 30 mm box the width decides,
    // which leaves it 40 x 10 mm, and with the top margin it covers 10 to 20 mm on the page.
    QImage logo(200, 50, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QVERIFY(logo.save(home.file(QStringLiteral("logo.png"))));
    const QByteArray json = R"({"bands": {"title": {"height": 30, "items": [
        {"kind": "image", "source": "logo.png", "x": 0, "y": 0, "w": 40, "h": 30, "align": "left", "valign": "top"}]}}})";
    const ReportDocument document =
        ReportLayout::layout(ReportTemplate::fromJson(json, QStringLiteral("Logolu"), home.path()), ReportData());
    const PlacedItem& placed = document.pages[0].items[0];
    QCOMPARE(placed.kind, TemplateItem::Kind::Image);
    // The layout keeps the picture in its own pixels; fitting it into the box is left to the
    // painting.
    QCOMPARE(placed.image.size(), QSize(200, 50));
    const QImage page = ReportPainter::pageImage(document, 0, 100);
    // 40 mm of 210 mm is about 0.19 of the strip, well above the limit.
    QVERIFY(inkInStrip(page, 10, 19.5, 100) > 0.1);  // 40 x 10 mm of black at the top left
    // Ink here would mean the picture was stretched to the height of the box or centred in it
    // instead of standing at the top.
    QCOMPARE(inkInStrip(page, 21, 40, 100), 0.0);
    // One path leads out of the home folder, the other names a file that is not there. Both are
    // refused while the template is read, before any layout.
    for (const char* bad : {"../logo.png", "yok.png"})
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportTemplate::fromJson(QByteArray(json).replace("logo.png", bad),
                                                                       QStringLiteral("Logolu"), home.path()));

    const ReportDocument list = laidOut(statementRows(80));
    QCOMPARE(list.outline.size(), 80);
    QCOMPARE(list.outline.first().text, QStringLiteral("Satış faturası 1"));
    // Outline pages count from 0.
    QCOMPARE(list.outline.last().page, list.pages.size() - 1);
    const OutlineEntry& entry = list.outline[40];
    QVERIFY(list.pages[entry.page].findText(entry.text));
    QCOMPARE(list.name, QStringLiteral("Liste"));
}

// A prepared report saved and opened again shows the same pages; a file that is not one is
// refused with its reason.
void TestReports::preparedReportsComeBackAsSaved() {
    kv::test::TempHome home;
    ReportDocument document = laidOut(statementRows(60));
    // The list template is used for its texts, so a picture is added by hand to have image data go
    // through saving as well. It is appended last, which is how it is found again below.
    PlacedItem picture;
    picture.kind = TemplateItem::Kind::Image;
    picture.rect = QRectF(5, 5, 20, 10);
    picture.image = QImage(40, 20, QImage::Format_ARGB32);
    picture.image.fill(Qt::red);
    document.pages[0].items.append(picture);
    const QString path = home.file(QStringLiteral("liste.kvr"));
    PreparedReport::save(document, path);
    const ReportDocument loaded = PreparedReport::load(path);
    QCOMPARE(loaded.name, document.name);
    QCOMPARE(loaded.pages.size(), document.pages.size());
    QCOMPARE(loaded.pageSize, document.pageSize);
    for (qsizetype i = 0; i < document.pages.size(); ++i)
        QCOMPARE(loaded.pages[i].texts(), document.pages[i].texts());
    QCOMPARE(loaded.pages[0].items.last().image.pixelColor(3, 3), QColor(Qt::red));
    QCOMPARE(loaded.outline.size(), document.outline.size());
    // Painting both documents and comparing the images also covers what texts() does not show,
    // such as positions and fonts. Index 1 is the second page, so the 60 rows must fill more than
    // one.
    QCOMPARE(ReportPainter::pageImage(loaded, 1, 50), ReportPainter::pageImage(document, 1, 50));

    const QByteArray good = PreparedReport::toBytes(document);
    // The last four are a good file with one thing changed. The replacements rely on toBytes()
    // writing JSON without spaces and with these exact keys; if its spelling changes, nothing is
    // replaced, the file loads and the test fails.
    const QList<QPair<QByteArray, const char*>> bad = {
        {"not json", "hazır rapor dosyası değil"},
        {QByteArray(good).replace("\"kaveltraHazirRapor\":1", "\"x\":1"), "hazır rapor dosyası değil"},
        {QByteArray(good).replace("\"A4\"", "\"A0\""), "sayfa boyutu"},
        {QByteArray(good).replace("\"kind\":\"text\"", "\"kind\":\"script\""), "bilinmeyen kutu türü"},
        {QByteArray(good).replace("\"w\":", "\"w\":1e300,\"ww\":"), "geçersiz ölçü"},
    };
    for (const auto& [bytes, reason] : bad) {
        try {
            PreparedReport::fromBytes(bytes);
            QFAIL(reason);
        } catch (const ReportError& error) {
            QVERIFY2(error.text().contains(QString::fromUtf8(reason)), qPrintable(error.text()));
        }
    }
    QVERIFY_THROWS_EXCEPTION(ReportError, PreparedReport::load(home.file(QStringLiteral("yok.kvr"))));
}

// The preview's find marks each match in turn across pages; save and open bring a prepared
// report back; the PDF export proposes the printout's own name and the quick export writes
// it without asking, numbered when the name is taken.
void TestReports::previewFindsSavesOpensAndExports() {
    kv::test::TempHome home;
    kv::ScriptedDialogs dialogs;
    ReportPreview preview(laidOut(statementRows(80)), dialogs);
    preview.setQuickExportFolder(home.path());
    preview.show();
    // The outline tree has one top entry per page, with the rows not counted at this level.
    QCOMPARE(preview.findChild<QTreeWidget*>(QStringLiteral("tvAnahat"))->topLevelItemCount(),
             preview.document().pages.size());

    QVERIFY(preview.findNext(QStringLiteral("SATIŞ FATURASI 7")));
    const PageHighlight first = preview.found();
    QCOMPARE(first.page, 0);
    // The changed letter case does not start the search over: a fresh start would find row 7 on
    // the first page again.
    QVERIFY(preview.findNext(QStringLiteral("satış faturası 7")));  // 70 .. 79 on a later page
    QVERIFY(preview.found().page > 0);
    // currentPage() counts from 1, the page of a match from 0.
    QCOMPARE(preview.currentPage(), preview.found().page + 1);
    QVERIFY(!preview.findNext(QStringLiteral("yok böyle")));
    // The same failing search through the window's own controls, where the user has to be told and
    // a false result is not enough.
    preview.findChild<QAction*>(QStringLiteral("actBul"))->trigger();
    preview.findChild<QLineEdit*>(QStringLiteral("edtBul"))->setText(QStringLiteral("yok böyle"));
    preview.findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
    QCOMPARE(dialogs.lastMessage(), QStringLiteral("Aranan metin bulunamadı."));

    // The answer is queued before the action runs, because the action asks for the file name at
    // once.
    dialogs.queueFileName(home.file(QStringLiteral("liste.pdf")));
    preview.findChild<QAction*>(QStringLiteral("actPdf"))->trigger();
    QCOMPARE(dialogs.fileRequests().last().defaultName, QStringLiteral("Liste.pdf"));
    QVERIFY(QFileInfo::exists(home.file(QStringLiteral("liste.pdf"))));

    // No file name is queued, as the quick export does not ask. The first run takes Liste.pdf, the
    // second finds it taken and writes Liste (2).pdf.
    for (int i = 0; i < 2; ++i) preview.findChild<QAction*>(QStringLiteral("actHizliAktar"))->trigger();
    QVERIFY(QFileInfo::exists(home.file(QStringLiteral("Liste.pdf"))));
    QVERIFY(QFileInfo::exists(home.file(QStringLiteral("Liste (2).pdf"))));
    QVERIFY(dialogs.lastMessage().startsWith(QStringLiteral("Rapor kaydedildi : ")));

    const QString saved = home.file(QStringLiteral("liste.kvr"));
    dialogs.queueFileName(saved);
    preview.findChild<QAction*>(QStringLiteral("actKaydet"))->trigger();
    QCOMPARE(dialogs.fileRequests().last().defaultName, QStringLiteral("Liste.kvr"));
    // Starts with a one-row report, so matching page counts and texts can only come from the file
    // it opens.
    ReportPreview other(laidOut(statementRows(1)), dialogs);
    dialogs.queueFileName(saved);
    other.findChild<QAction*>(QStringLiteral("actAc"))->trigger();
    QCOMPARE(other.document().pages.size(), preview.document().pages.size());
    QCOMPARE(other.document().pages.last().texts(), preview.document().pages.last().texts());
    QFile broken(home.file(QStringLiteral("bozuk.kvr")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Valid JSON that is not a prepared report. The preview has to show the reason and keep the
    // report it already has, which the last check confirms.
    broken.write("{}");
    broken.close();
    dialogs.queueFileName(broken.fileName());
    other.findChild<QAction*>(QStringLiteral("actAc"))->trigger();
    QVERIFY(dialogs.lastMessage().startsWith(QStringLiteral("Hazır rapor okunamadı")));
    QCOMPARE(other.document().pages.size(), preview.document().pages.size());
}

// Paper of the page setup with wide margins: the page is shrunk inside them (to 160 mm wide:
// 226 mm high from the top margin), nothing printed in the margins, the page footer still on
// the paper.
void TestReports::pageSetupFitsThePagesInsideItsMargins() {
    const ReportDocument document = laidOut(statementRows(80));
    // The 210 mm wide page shrinks to 160 mm, a factor of about 0.762. Its footer strip of 279 to
    // 287 mm then lies at 25 + 0.762 x 279 = 237.6 to 243.7 mm, inside the 236 to 246 mm checked
    // below.
    const QPageLayout paper(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
    const int dpi = 100;
    const QImage page = ReportPainter::pageImage(document, 0, dpi, paper);
    // The image keeps the size of the whole paper; just the page drawn on it gets smaller.
    QCOMPARE(page.size(), QSize(827, 1169));
    QCOMPARE(inkInStrip(page, 0, 24.5, dpi), 0.0);
    // The shrunken page ends at 25 + 226.3 = 251.3 mm, so from 252 mm down the paper stays blank.
    QCOMPARE(inkInStrip(page, 252, 297, dpi), 0.0);
    QVERIFY(inkInStrip(page, 236, 246, dpi) > 0.0005);  // the page footer
    kv::ScriptedDialogs dialogs;
    ReportPreview preview(document, dialogs);
    preview.setPageSetup(paper);
    QCOMPARE(preview.pageSetup().margins(QPageLayout::Millimeter), QMarginsF(25, 25, 25, 25));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
