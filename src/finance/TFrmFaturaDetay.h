#pragma once
#include "db/ResultSet.h"
#include "finance/Printout.h"
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

// "Fatura Detay": one ERP invoice or dispatch note with its header, lines, totals and extra
// descriptions; prints it with the amount in words, opens its e-document and (in one
// edition) the cargo tracking page.
class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaturaDetay(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller before showing; the caller also writes the customer name.
    QString FaturaNo;
    QString CariKodu;
    QDateTime fTarih;
    void setCustomerName(const QString& name);

    // Opens the window modally for one document.
    static void open(AppContext& context, const QString& invoiceNo, const QString& customerCode, const QDateTime& date,
                     const QString& customerName, QWidget* parent);

    // The three statements of the window, run when it is first shown.
    void FormShow();
    void btnBasimClick();
    void btnEBelgeClick();
    void btnKargoNeredeClick();

    const db::ResultSet& header() const { return m_header; }
    widgets::DataGrid* lines() const { return m_lines; }

    // Set by the opener (the finance area gives the shared ones).
    PrintoutPreview preview;
    std::function<void(const QString& address)> openEDocument;
    std::function<void(const QString& cargoNo)> openCargoTracking;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field(const QString& name);
    void showHeader();
    void openLines();
    void openExtras();
    QVariant headerValue(const QString& column) const;
    QString vatRateText() const;

    AppContext& m_context;
    db::ResultSet m_header;
    widgets::DataGrid* m_lines = nullptr;
    QHash<QString, QLineEdit*> m_fields;
    QPushButton* m_eBelge = nullptr;
    QPushButton* m_kargo = nullptr;
    bool m_shown = false;
};

// The window's three statements, line by line: header, lines, extra descriptions.
struct InvoiceStatements {
    static const QStringList& header();
    static const QStringList& lines();
    static const QStringList& extras();
};

// The document kind's line filter: GCKOD and BGTIP for FTIRSIP "1" to "4"; other kinds give
// an empty GCKOD and the default BGTIP "F".
struct LineFilter {
    QString gcKod;
    QString bgTip;
};
LineFilter lineFilterOf(const QString& ftirsip);

// The cargo number of a document: its last six characters (all of a shorter number).
QString cargoNumberOf(const QString& documentNo);

// "YALNIZ : " and the amount in words (lira and kuruş); a negative amount is written as its
// absolute value after "EKSİ ", never handed to the words routine as it is.
QString amountInWords(double amount);

}  // namespace kv::finance
