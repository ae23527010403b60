/*
 * Shows a report document in a dialog around QPrintPreviewWidget and lets the user print, save,
 * export and search it. The view keeps no copy of the report: each time it asks for painting,
 * ReportPainter draws m_document with the mark in m_found, on the layout held by m_printer. Code
 * that changes one of these three must therefore call updatePreview for the change to show.
 * Printing follows the layout in m_printer, while PDF export and saving work from m_document
 * alone. A ReportError from loading, saving or PDF writing ends as a message to the user.
 */
#include "ReportPreview.h"

#include "reports/PreparedReport.h"
#include "reports/ReportError.h"
#include "widgets/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv::reports {

namespace {

QString folded(const QString& text) { return QLocale(QLocale::Turkish, QLocale::Turkey).toLower(text); }

// "<name>.pdf" in the folder, numbered "<name> (2).pdf" ... when taken.
QString freePdfName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    QString candidate = dir.filePath(name + QStringLiteral(".pdf"));
    // Numbering starts at 2: with "Rapor.pdf" and "Rapor (2).pdf" present the result is "Rapor
    // (3).pdf". The name is only looked up, not reserved.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(name).arg(n));
    return candidate;
}

QString defaultQuickExportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that doesn't exist, so the home folder stands in for
    // a missing one as well as for an empty answer.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

// Takes the document over as its own, but holds dialogs by reference, so that object must outlive
// the preview. The outline tree and the view must exist before buildToolBar runs, since it
// connects an action to the tree and its page label shows the view's numbers.
ReportPreview::ReportPreview(ReportDocument document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_dialogs(dialogs), m_printer(QPrinter::ScreenResolution),
      m_quickExportFolder(defaultQuickExportFolder()) {
    setObjectName(QStringLiteral("frmRaporOnizleme"));
    setWindowTitle(QStringLiteral("Baskı Önizleme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // In full-page mode the origin is the paper's corner, and paintAll keeps the margin offset
    // only for a printer set this way.
    m_printer.setFullPage(true);
    m_printer.setPageLayout(m_document.pageLayout());
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("pvwSayfalar"));
    // The document and the mark are read at each request, not when connecting, so a newly opened
    // report or a new find needs no reconnecting.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { ReportPainter::paintAll(*printer, m_document, m_found); });
    // showPageNumber writes through m_pageLabel, which buildToolBar creates, so the tool bar has
    // to be built before this signal can fire.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);

    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("tvAnahat"));
    m_outline->setHeaderHidden(true);
    m_outline->hide();
    // Clicking and keyboard activation both lead to the page. Where one click raises both signals,
    // the second jump goes to the same page and changes nothing.
    connect(m_outline, &QTreeWidget::itemClicked, this, &ReportPreview::goToOutlineEntry);
    connect(m_outline, &QTreeWidget::itemActivated, this, &ReportPreview::goToOutlineEntry);
    fillOutline();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_view);
    // Extra width goes to the pages; the outline keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700});

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbOnizleme"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(buildFindBar());
    layout->addWidget(splitter, 1);
    buildToolBar(bar);
    resize(1180, 1000);
}

void ReportPreview::buildToolBar(QToolBar* bar) {
    // The slot may be a member function or a lambda; both run with this dialog as their context.
    // The action is returned so that a caller can go on setting it up.
    auto add = [this, bar](const char* name, const QString& text, auto slot) {
        QAction* action = bar->addAction(text, this, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add("actYazdir", QStringLiteral("Yazdır"), &ReportPreview::print);
    add("actSayfaYapisi", QStringLiteral("Sayfa Yapısı"), &ReportPreview::pageSetupDialog);
    bar->addSeparator();
    add("actAc", QStringLiteral("Aç"), &ReportPreview::openReport);
    add("actKaydet", QStringLiteral("Kaydet"), &ReportPreview::saveReport);
    add("actPdf", QStringLiteral("PDF'e Aktar"), &ReportPreview::exportPdf);
    add("actHizliAktar", QStringLiteral("Hızlı Dışa Aktar"), &ReportPreview::quickExport)
        ->setToolTip(QStringLiteral("PDF olarak Belgeler klasörüne kaydeder"));
    bar->addSeparator();
    QAction* find = bar->addAction(QStringLiteral("Bul"));
    find->setObjectName(QStringLiteral("actBul"));
    find->setCheckable(true);
    find->setShortcut(QKeySequence::Find);
    // toggled passes the new checked state, so the same slot both opens and closes the find bar.
    connect(find, &QAction::toggled, this, &ReportPreview::showFind);
    QAction* outline = bar->addAction(QStringLiteral("Anahat"));
    outline->setObjectName(QStringLiteral("actAnahat"));
    outline->setCheckable(true);
    connect(outline, &QAction::toggled, m_outline, &QWidget::setVisible);
    bar->addSeparator();
    add("actYakinlastir", QStringLiteral("Yakınlaştır"), [this] { m_view->zoomIn(); });
    add("actUzaklastir", QStringLiteral("Uzaklaştır"), [this] { m_view->zoomOut(); });
    add("actSayfaGenisligi", QStringLiteral("Sayfa Genişliği"), [this] { m_view->fitToWidth(); });
    add("actTumSayfa", QStringLiteral("Tüm Sayfa"), [this] { m_view->fitInView(); });
    bar->addSeparator();
    add("actIlk", QStringLiteral("İlk"), [this] { m_view->setCurrentPage(1); });
    // On page 1 this asks for page 0, which the widget ignores; stepping past the last page is
    // ignored likewise.
    add("actOnceki", QStringLiteral("Önceki"), [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    add("actSonraki", QStringLiteral("Sonraki"), [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    add("actSon", QStringLiteral("Son"), [this] { m_view->setCurrentPage(m_view->pageCount()); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblSayfa"));
    m_pageLabel->setTextFormat(Qt::PlainText);
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    add("actKapat", QStringLiteral("Kapat"), &QDialog::accept);
}

QWidget* ReportPreview::buildFindBar() {
    m_findBar = new QWidget(this);
    m_findBar->setObjectName(QStringLiteral("pnlBul"));
    m_findText = new QLineEdit(m_findBar);
    m_findText->setObjectName(QStringLiteral("edtBul"));
    m_findText->setPlaceholderText(QStringLiteral("Aranacak metin"));
    auto* next = new QPushButton(QStringLiteral("Sonrakini Bul"), m_findBar);
    next->setObjectName(QStringLiteral("btnBul"));
    // Buttons in a dialog are auto-default, so Return in the text field would click this one as
    // well as raise returnPressed. The search would then run twice and step over a match.
    next->setAutoDefault(false);
    auto* row = new QHBoxLayout(m_findBar);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("Bul :"), m_findBar));
    row->addWidget(m_findText, 1);
    row->addWidget(next);
    connect(next, &QPushButton::clicked, this, &ReportPreview::findClicked);
    connect(m_findText, &QLineEdit::returnPressed, this, &ReportPreview::findClicked);
    m_findBar->hide();
    return m_findBar;
}

// Every page, with the outline entries that start on it under it.
void ReportPreview::fillOutline() {
    // Clearing deletes the old items, which lets openReport call this again for another document.
    m_outline->clear();
    QList<QTreeWidgetItem*> pages;
    for (int i = 0; i < m_document.pages.size(); ++i) {
        auto* page = new QTreeWidgetItem(m_outline, {QStringLiteral("Sayfa %1").arg(i + 1)});
        // The tree stores page numbers from 1, as setCurrentPage expects, while OutlineEntry::page
        // counts from 0. An entry with page 2 goes under "Sayfa 3" and stores 3.
        page->setData(0, Qt::UserRole, i + 1);
        pages.append(page);
    }
    for (const OutlineEntry& entry : std::as_const(m_document.outline)) {
        // An entry pointing at a page the document doesn't have is left out, as it has no parent
        // item to hang from.
        if (entry.page < 0 || entry.page >= pages.size()) continue;
        auto* item = new QTreeWidgetItem(pages[entry.page], {entry.text});
        item->setData(0, Qt::UserRole, entry.page + 1);
    }
    m_outline->expandAll();
}

void ReportPreview::goToOutlineEntry() {
    if (QTreeWidgetItem* item = m_outline->currentItem()) m_view->setCurrentPage(item->data(0, Qt::UserRole).toInt());
}

int ReportPreview::currentPage() const { return m_view->currentPage(); }

// The pages aren't laid out again for the new paper; the repaint fits the existing ones inside its
// margins.
void ReportPreview::setPageSetup(const QPageLayout& layout) {
    m_printer.setPageLayout(layout);
    m_view->updatePreview();
}

// Uses a fresh high-resolution printer, because m_printer works at screen resolution, and copies
// the layout so that the user's page setup carries over. The find mark isn't printed, as
// ReportPainter::print passes none.
void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_printer.pageLayout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) ReportPainter::print(printer, m_document);
}

void ReportPreview::pageSetupDialog() {
    // The dialog writes the accepted setup straight into m_printer, so only a repaint is left to
    // do.
    QPageSetupDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted) m_view->updatePreview();
}

// Stores the document as it was laid out or loaded. Changes from the page setup dialog live in
// m_printer and aren't part of it.
void ReportPreview::saveReport() {
    const QString path = m_dialogs.saveFileName(QStringLiteral("Raporu Kaydet"),
                                                m_document.name + QStringLiteral(".") + QLatin1String(PreparedReport::Suffix),
                                                QString::fromLatin1(PreparedReport::FileFilter),
                                                QString::fromLatin1(PreparedReport::Suffix));
    // An empty path is taken as a cancelled dialog and ends the command without a message.
    if (path.isEmpty()) return;
    try {
        PreparedReport::save(m_document, path);
    } catch (const ReportError& error) {
        m_dialogs.message(error.text(), MessageKind::Warning);
    }
}

void ReportPreview::openReport() {
    const QString path = m_dialogs.openFileName(QStringLiteral("Rapor Aç"), QString::fromLatin1(PreparedReport::FileFilter));
    if (path.isEmpty()) return;
    try {
        // The assignment happens only after load has returned, so a file that can't be read leaves
        // the current report, its mark and its page setup as they were.
        m_document = PreparedReport::load(path);
    } catch (const ReportError& error) {
        m_dialogs.message(error.text(), MessageKind::Warning);
        return;
    }
    // The mark holds a page and an item index of the previous document, so it must go before the
    // new one is searched or painted.
    m_found = {};
    m_foundItem = -1;
    // Replaces the page setup chosen for the previous report with the one of the report just
    // opened.
    m_printer.setPageLayout(m_document.pageLayout());
    fillOutline();
    m_view->updatePreview();
    m_view->setCurrentPage(1);
}

void ReportPreview::exportPdf() {
    const QString path = m_dialogs.saveFileName(QStringLiteral("PDF'e Aktar"), m_document.name + QStringLiteral(".pdf"),
                                                QStringLiteral("PDF  (*.pdf)|*.pdf"), QStringLiteral("pdf"));
    if (!path.isEmpty()) writePdf(path);
}

void ReportPreview::quickExport() {
    const QString path = freePdfName(m_quickExportFolder, m_document.name);
    writePdf(path);
    // writePdf shows its own error and returns nothing, so the file's presence tells whether it
    // was written. That works because freePdfName chose a path where no file existed.
    if (QFileInfo::exists(path))
        m_dialogs.message(QStringLiteral("Rapor kaydedildi : %1").arg(QDir::toNativeSeparators(path)), MessageKind::Positive);
}

void ReportPreview::writePdf(const QString& path) {
    try {
        ReportPainter::writePdf(m_document, path);
    } catch (const ReportError& error) {
        m_dialogs.message(error.text(), MessageKind::Warning);
    }
}

// Closing the bar also removes the mark. The repaint is skipped when nothing is marked, which page
// -1 stands for.
void ReportPreview::showFind(bool shown) {
    m_findBar->setVisible(shown);
    if (shown) {
        m_findText->setFocus();
        m_findText->selectAll();
    } else if (m_found.page >= 0) {
        m_found = {};
        m_foundItem = -1;
        m_view->updatePreview();
    }
}

void ReportPreview::findClicked() {
    // Blank input does nothing at all; the message appears only when a real search came back
    // empty.
    if (!m_findText->text().trimmed().isEmpty() && !findNext(m_findText->text()))
        m_dialogs.message(QStringLiteral("Aranan metin bulunamadı."), MessageKind::Caution);
}

// Searches the items' text in page order and keeps the result in m_found and m_foundItem, which
// the next call continues from. A match must lie within one text item, and that item's whole box
// is marked. Without a match the previous mark stays.
bool ReportPreview::findNext(const QString& words) {
    const QString wanted = folded(words.trimmed());
    const int pageCount = int(m_document.pages.size());
    if (wanted.isEmpty() || pageCount == 0) return false;
    const int startPage = qMax(m_found.page, 0);
    // One round over every page, starting just after the marked text.
    for (int step = 0; step <= pageCount; ++step) {
        // With 3 pages and the mark on index 1, the steps visit 1, 2, 0 and 1 again. The extra
        // last step covers the items up to and including the marked one, so a single match is
        // found again instead of reported missing.
        const int page = (startPage + step) % pageCount;
        const QList<PlacedItem>& items = m_document.pages[page].items;
        // Only the first step starts after the marked item; later steps, or a search with nothing
        // marked, take the page from its first item.
        const int first = step == 0 && m_found.page >= 0 ? m_foundItem + 1 : 0;
        for (int i = first; i < items.size(); ++i) {
            if (items[i].kind != TemplateItem::Kind::Text || !folded(items[i].text).contains(wanted)) continue;
            // Set before the repaint, which reads it. The page is kept counted from 0 here and
            // turned to counting from 1 for the view.
            m_found = {page, items[i].rect};
            m_foundItem = i;
            m_view->updatePreview();
            m_view->setCurrentPage(page + 1);
            return true;
        }
    }
    return false;
}

void ReportPreview::showPageNumber() {
    m_pageLabel->setText(QStringLiteral("  Sayfa %1 / %2  ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

// Prints without building a preview, so the layout comes straight from the document. The printer
// is only painted on once the dialog has been accepted.
bool ReportPreview::printWithDialog(const ReportDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pageLayout());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    ReportPainter::print(printer, document);
    return true;
}

}  // namespace kv::reports
