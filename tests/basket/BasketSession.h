#pragma once
#include "app/TfrmListeMain.h"
#include "basket/SepetPage.h"
#include "db/Query.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A customer's session on the demo with lines put straight into its basket.
namespace kv::test::basket {

inline const QString Customer = QStringLiteral("120.01.001");

inline bool startCustomerSession(ClientWindows& client) { return kv::test::startSession(client, Customer); }

inline QStringList productCodes(ClientWindows& client, int count)
{
    db::Query query(client.data.dbSirket());
    query.add("SELECT TOP (:n) stok_kodu FROM tb_stoksabit ORDER BY stok_kodu").setInt("n", count);
    QStringList codes;
    for (db::ResultSet& rows = query.open(); !rows.eof(); rows.next())
        codes << rows.text("stok_kodu");
    return codes;
}

// The demo fills some baskets; the tests start from none.
inline void emptyBasket(ClientWindows& client)
{
    db::Query clear(client.data.dbSirket());
    clear.add("DELETE FROM tb_sepet");
    clear.execute();
}

// The demo holds sent orders; tests that count orders start from none.
inline void removeOrders(ClientWindows& client)
{
    for (const char* statement : {"DELETE FROM tb_siparisdetay", "DELETE FROM tb_siparis"}) {
        db::Query clear(client.data.dbSirket());
        clear.add(statement);
        clear.execute();
    }
}

// Who wrote a basket line: this customer on its terminal 1, on another terminal, or its rep.
struct Writer {
    QString plasiyermi = QStringLiteral("H");
    QString plasiyerKodu;
    int terminal = 1;
};

inline int addLine(ClientWindows& client, const QString& stokKodu, double miktar, bool marked = true,
                   const Writer& writer = {})
{
    db::Query insert(client.data.dbSirket());
    insert.add("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay)");
    insert.add("VALUES (:cari, :stok, :miktar, :pm, :pk, :terminal, :kayit, :onay)");
    insert.setText("cari", Customer).setText("stok", stokKodu).setDouble("miktar", miktar);
    insert.setText("pm", writer.plasiyermi).setText("pk", writer.plasiyerKodu).setInt("terminal", writer.terminal);
    insert.setText("kayit", writer.plasiyermi == "E" ? writer.plasiyerKodu : Customer).setInt("onay", marked ? 1 : 0);
    insert.execute();
    db::Query last(client.data.dbSirket());
    last.add("SELECT max(inckeyno) AS k FROM tb_sepet");
    return last.open().toInt("k");
}

// The value of a statement's column n, e.g. "SELECT count(*) AS n FROM ...".
inline int scalar(ClientWindows& client, const QString& sql)
{
    db::Query query(client.data.dbSirket());
    query.add(sql);
    return query.open().toInt("n");
}

inline kv::basket::SepetPage& sepetPage(ClientWindows& client)
{
    client.shell.showPage(QStringLiteral("tabSepet"));
    return *client.sepetPage;
}

inline double doubleBox(QWidget& page, const char* name)
{
    return page.findChild<QDoubleSpinBox*>(QString::fromLatin1(name))->value();
}

}  // namespace kv::test::basket
