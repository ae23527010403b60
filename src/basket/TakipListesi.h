#pragma once
#include <QDialog>
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::basket {

// "Takip Listesine Ekle": puts a product on the session customer's watch list with the
// quantity wanted; a product watched already is refused.
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesiEkle(AppContext& context, const QString& stokKodu, const QString& stokAdi, QWidget* parent = nullptr);

    static void open(AppContext& context, const QString& stokKodu, const QString& stokAdi, QWidget* parent);
    void btnSepeteEkleClick();

private:
    bool insertWatch();

    AppContext& m_context;
    QString fStokKodu;
    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QSpinBox* numMiktar;
};

// "Takip Listesi Gelenler": the watched products now in stock ("1VAR", "2KRT"); the ticked
// ones go into the basket in one step and leave the watch list.
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesi(AppContext& context, QWidget* parent = nullptr);

    // Opens the availability query; false when nothing watched is in stock.
    bool loadArrivals();
    void btnEvetClick();
    widgets::DataGrid& grid() const { return *m_grid; }

    // Every ticked row had been moved from another terminal meanwhile.
    static inline const QString NothingMovedText =
        QStringLiteral("Seçtiğiniz ürünler başka bir terminalden sepete eklenmiş; sepete yeni satır eklenmedi.");

private:
    void postTick(int row);
    int moveTickedToBasket();

    AppContext& m_context;
    widgets::DataGrid* m_grid;
};

// The hourly check of the watch list (tmrTakipListesi) and "Takip Listesi Denetle": shows the
// arrivals window when watched products are in stock. A failing check is silent and the
// next hourly one still runs.
class WatchListCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 3600000;

    WatchListCheck(AppContext& context, TfrmListeMain& shell);

    QTimer& tmrTakipListesi() { return *m_timer; }
    void run();

private:
    AppContext& m_context;
    TfrmListeMain& m_shell;
    QTimer* m_timer;  // a child of the shell, so closing the program stops it
};

// "Takip Edilecek Stok Listesi" of the order page: the customer's watched products, loaded each
// time the tab is shown; "Satır Sil" takes one off the list.
class TakipListesiPage : public QWidget {
    Q_OBJECT
public:
    TakipListesiPage(AppContext& context, TfrmListeMain& shell, QWidget* parent = nullptr);

    void load();
    void clear();
    void satirSil();
    widgets::DataGrid& grid() const { return *m_grid; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_grid;
};

// "Takip Listesi Kontrol" of the representatives' page: the watch lists of all their customers.
class TakipListesiKontrolPage : public QWidget {
    Q_OBJECT
public:
    TakipListesiKontrolPage(AppContext& context, QWidget* parent = nullptr);

    void yenile();
    widgets::DataGrid& grid() const { return *m_grid; }

private:
    AppContext& m_context;
    widgets::DataGrid* m_grid;
};

}  // namespace kv::basket
