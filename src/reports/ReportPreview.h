#pragma once
#include "reports/ReportDocument.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;

namespace kv {
class Dialogs;
}

namespace kv::reports {

// The print preview: the pages as they will print, with print, PDF export, zoom and page
// navigation.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ReportDocument document, Dialogs& dialogs, QWidget* parent = nullptr);

    // The printer dialog, then the printout on the chosen printer. False when cancelled.
    static bool printWithDialog(const ReportDocument& document, QWidget* parent);

private:
    ReportDocument m_document;
    Dialogs& m_dialogs;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;

    void buildToolBar();
    void exportPdf();
    void showPageNumber();
};

}  // namespace kv::reports
