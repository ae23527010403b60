/*
 * Shows a laid-out document in a window and lets the user print it or save it as PDF. The window
 * keeps its own copy of the document, and the preview widget asks for the pages through a signal
 * that is answered with the common drawing routine, so screen and paper come from the same boxes.
 * Printing and PDF export start again from that document and use a device of their own, not the
 * preview's printer.
 */
#include "ReportPreview.h"

#include "reports/ReportError.h"
#include "reports/ReportPainter.h"
#include "widgets/Dialogs.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv::reports {

ReportPreview::ReportPreview(ReportDocument document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_dialogs(dialogs), m_printer(QPrinter::ScreenResolution) {
    setObjectName(QStringLiteral("frmRaporOnizleme"));
    setWindowTitle(QStringLiteral("Baskı Önizleme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The printer gets the document's paper and full-page drawing before the view is built on it,
    // because items are positioned from the paper's corner and already include the margins.
    m_printer.setFullPage(true);
    m_printer.setPageLayout(m_document.pageLayout());
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("pvwSayfalar"));
    // The view hands over the printer configured above, so only the pages need drawing here and
    // the layout is not set again.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { ReportPainter::paintAll(*printer, m_document); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // This needs both the view, which the actions point at, and the layout, to which it adds the
    // bar. Calling it before the view is added puts the bar on top. It also creates the page label
    // that showPageNumber writes to, so it has to run before the view first reports a change.
    buildToolBar();
    layout->addWidget(m_view, 1);
    resize(900, 1000);
}

void ReportPreview::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbOnizleme"));
    bar->addAction(QStringLiteral("Yazdır"), this, [this] { printWithDialog(m_document, this); })
        ->setObjectName(QStringLiteral("actYazdir"));
    bar->addAction(QStringLiteral("PDF'e Aktar"), this, &ReportPreview::exportPdf)
        ->setObjectName(QStringLiteral("actPdf"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yakınlaştır"), m_view, [this] { m_view->zoomIn(); });
    bar->addAction(QStringLiteral("Uzaklaştır"), m_view, [this] { m_view->zoomOut(); });
    bar->addAction(QStringLiteral("Sayfa Genişliği"), m_view, &QPrintPreviewWidget::fitToWidth);
    bar->addAction(QStringLiteral("Tüm Sayfa"), m_view, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    // The view counts its pages from 1, so the last page is pageCount() itself.
    bar->addAction(QStringLiteral("İlk"), m_view, [this] { m_view->setCurrentPage(1); });
    bar->addAction(QStringLiteral("Önceki"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    bar->addAction(QStringLiteral("Sonraki"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    bar->addAction(QStringLiteral("Son"), m_view, [this] { m_view->setCurrentPage(m_view->pageCount()); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblSayfa"));
    m_pageLabel->setTextFormat(Qt::PlainText);
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::accept);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);
}

void ReportPreview::showPageNumber() {
    m_pageLabel->setText(QStringLiteral("  Sayfa %1 / %2  ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreview::exportPdf() {
    const QString path = m_dialogs.saveFileName(QStringLiteral("PDF'e Aktar"), m_document.name + QStringLiteral(".pdf"),
                                                QStringLiteral("PDF  (*.pdf)|*.pdf"), QStringLiteral("pdf"));
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty()) return;
    try {
        ReportPainter::writePdf(m_document, path);
    } catch (const ReportError& error) {
        m_dialogs.message(error.text(), MessageKind::Warning);
    }
}

// Works without a preview window, so a document can go straight to the printer. The layout is set
// before the dialog opens so that it starts from the document's paper; print() sets it again
// afterwards, so the document's size and orientation win over a choice made in the dialog.
bool ReportPreview::printWithDialog(const ReportDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pageLayout());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    ReportPainter::print(printer, document);
    return true;
}

}  // namespace kv::reports
