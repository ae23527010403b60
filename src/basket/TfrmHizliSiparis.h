#pragma once
#include "basket/QuickOrder.h"
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::basket {

// "Hızlı Sipariş": pasted lines or a CSV / XLSX list of codes and quantities checked against
// the catalogue and the rules of adding a line, shown as a report with one row per line, and
// written to the basket in one go once the user confirms it.
class TfrmHizliSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmHizliSiparis(AppContext& context, QWidget* parent = nullptr);

    // Puts text into the paste box, e.g. the clipboard's.
    void setText(const QString& text);
    // Basket lines written by the last confirmation; 0 until then.
    int writtenLines() const { return m_written; }

    void btnKontrolEtClick();
    void btnDosyaAcClick();
    void btnSepeteAktarClick();
    void btnAdaySecClick();

    void reject() override;

private:
    QWidget* buildInput();
    QWidget* buildCandidates();
    QWidget* buildProgress();
    QWidget* buildButtons();
    void buildReportGrid();
    void runChecks();
    void showProgress();
    void showReport();
    void showSummary();
    void showCandidates(int row);
    void offerToggled(int row, int column);
    void textEdited();
    void setRunning(bool running);

    AppContext& m_context;
    QuickOrder m_order;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_reportShown = false;
    int m_written = 0;

    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_check = nullptr;
    widgets::DataGrid* m_report = nullptr;
    QWidget* m_candidatePanel = nullptr;
    QLabel* m_candidateCaption = nullptr;
    widgets::DataGrid* m_candidates = nullptr;
    QWidget* m_progressPanel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_write = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace kv::basket
