#pragma once
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// The picture window "Stok Resim": every stored picture of one product on a page of its
// own. Opened with a list, "Geri" and "İleri" step through the list's rows, moving its
// focused row, so the list stands on the last product viewed; without a list they are hidden.
class TfrmResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResim(AppContext& context, QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString sStok;
    QString sIsim;
    widgets::DataGrid* fquery = nullptr;  // rows with stok_kodu and stok_adi; may be absent

    // Opens the window modally for one product and frees it after.
    static void open(AppContext& context, const QString& stokKodu, const QString& stokAdi,
                     widgets::DataGrid* list, QWidget* parent);

    void btnGeriClick();
    void btnIleriClick();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildBand();
    QWidget* buildButtons();
    // Loads the pictures of the code in edtKod; throws when a picture does not decode,
    // after every page is in place.
    void loadPictures();
    void clearPages();
    void step(int offset);

    AppContext& m_context;
    QLineEdit* m_kod = nullptr;
    QPlainTextEdit* m_isim = nullptr;
    QTabWidget* m_pages = nullptr;
    QPushButton* m_geri = nullptr;
    QPushButton* m_ileri = nullptr;
};

}  // namespace kv::catalogue
