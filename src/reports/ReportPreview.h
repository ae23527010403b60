#pragma once
#include "reports/ReportDocument.h"
#include "reports/ReportPainter.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace kv {
class Dialogs;
}

namespace kv::reports {

// The print preview: the pages as they will print, with print, page setup, opening and
// saving a prepared report, PDF export and quick export, find, the outline, zoom and page
// navigation.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ReportDocument document, Dialogs& dialogs, QWidget* parent = nullptr);

    // The printer dialog, then the printout on the chosen printer. False when cancelled.
    static bool printWithDialog(const ReportDocument& document, QWidget* parent);

    const ReportDocument& document() const { return m_document; }
    int currentPage() const;  // from 1
    // The page setup the pages print on (paper, orientation, margins).
    QPageLayout pageSetup() const { return m_printer.pageLayout(); }
    void setPageSetup(const QPageLayout& layout);
    // Marks the next text holding the words (case ignored, Turkish letters folded) after the
    // one marked, from the first page again at the end. False when no text holds them.
    bool findNext(const QString& words);
    const ReportPainter::Highlight& found() const { return m_found; }
    // "Hızlı Dışa Aktar": the PDF in this folder under the printout's name, without asking.
    void setQuickExportFolder(const QString& folder) { m_quickExportFolder = folder; }

private:
    ReportDocument m_document;
    Dialogs& m_dialogs;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QTreeWidget* m_outline = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findText = nullptr;
    ReportPainter::Highlight m_found;
    int m_foundItem = -1;
    QString m_quickExportFolder;

    void buildToolBar(QToolBar* bar);
    QWidget* buildFindBar();
    void fillOutline();
    void goToOutlineEntry();
    void print();
    void pageSetupDialog();
    void saveReport();
    void openReport();
    void exportPdf();
    void quickExport();
    void writePdf(const QString& path);
    void showFind(bool shown);
    void findClicked();
    void showPageNumber();
};

}  // namespace kv::reports
