#pragma once
#include <QDate>
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

// "Ziyaret / Tahsilat Formu": one customer's visit of a day and the collections taken. New
// collections are recorded with today's date; the list shows those of the window's day.
class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    TfrmTahsilat(AppContext& context, const QString& cariKod, const QString& cariIsim, const QDate& date,
                 QWidget* parent = nullptr);

    // The payment kinds in list order; only "Çek" and "Senet" carry their own due date.
    static const QStringList& paymentKinds();
    // today + Round(Σ days × amount / Σ amount); invalid when the amounts sum to 0.
    static QDate averageDue(const QList<QPair<QDate, double>>& collections, const QDate& today);

    void FormShow();
    void btnKaydetClick();
    void mmKayitSilClick();
    void cmbYapilanTahsilatSekliPropertiesChange();
    bool FormCloseQuery();
    widgets::DataGrid* collections() const { return m_grid; }

    std::function<void(const QString& customerCode)> yaslandirmaRaporu;

    static inline const QString VisitConflictText = QStringLiteral(
        "Bu carinin bu günkü ziyareti başka bir terminalden kaydedilmiş. Yazdığınız notlar kaydedilen ziyaretin "
        "notlarına eklendi; pencereyi kapattığınızda kaydedilecek.");

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void openVisit();
    bool saveVisit();
    void keepAfterVisitConflict();
    void resetEntry();
    void openCollections();
    void qryTahsilatAfterOpen();

    AppContext& m_context;
    const QString fCariKod;
    const QString fCariIsim;
    const QDate fdate;
    bool m_visitNew = false;
    bool m_visitOpen = false;
    QDate m_visitDay;
    bool m_shown = false;
    bool m_closing = false;
    QDateTimeEdit* m_giris = nullptr;
    QDateTimeEdit* m_cikis = nullptr;
    QLineEdit* m_notlar = nullptr;
    QComboBox* m_sekil = nullptr;
    QDateEdit* m_vade = nullptr;
    QDoubleSpinBox* m_miktar = nullptr;
    QLineEdit* m_not = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    QLabel* m_adet = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_ortalama = nullptr;
};

}  // namespace kv::finance
