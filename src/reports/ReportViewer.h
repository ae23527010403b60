#pragma once
#include "reports/ReportDocument.h"

#include <QList>

class QWidget;

namespace kv {
class Dialogs;
}

namespace kv::reports {

// Where a laid-out printout goes: the print preview or the printer (with the printer dialog).
// The program shows them on screen; tests put in a recording viewer.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void preview(const ReportDocument& document, QWidget* parent) = 0;
    virtual void printWithDialog(const ReportDocument& document, QWidget* parent) = 0;
};

// The preview window and the system's printer dialog; the PDF export of the preview asks for
// its file through the program's dialogs.
class OnScreenReportViewer : public ReportViewer {
public:
    explicit OnScreenReportViewer(Dialogs& dialogs) : m_dialogs(dialogs) {}
    void preview(const ReportDocument& document, QWidget* parent) override;
    void printWithDialog(const ReportDocument& document, QWidget* parent) override;

private:
    Dialogs& m_dialogs;
};

// Keeps every printout it is given, in order.
class RecordingReportViewer : public ReportViewer {
public:
    void preview(const ReportDocument& document, QWidget*) override { previews.append(document); }
    void printWithDialog(const ReportDocument& document, QWidget*) override { prints.append(document); }

    QList<ReportDocument> previews;
    QList<ReportDocument> prints;
};

}  // namespace kv::reports
