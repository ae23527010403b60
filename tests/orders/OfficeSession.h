#pragma once
#include "app/TfrmListeMain.h"
#include "db/Query.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include "widgets/DataGrid.h"
#include <QtTest>

// An office session on the demo, whose seeded orders are: 1005, 1010 waiting (demo customer),
// 1006 waiting and locked (lock password "1234"), 1007 failed transfer, 1008 waiting with an
// extra line discount, 1009 waiting and approved; 1001..1003 transferred, 1004 deleted.
namespace kv::test::orders {

inline QVariant value(ClientWindows& client, const QString& sql)
{
    db::Query query(client.data.dbSirket());
    query.add(sql);
    db::ResultSet& rows = query.open();
    return rows.isEmpty() ? QVariant() : rows.at(0, 0);
}

inline void exec(ClientWindows& client, const QString& sql)
{
    db::Query query(client.data.dbSirket());
    query.add(sql);
    query.execute();
}

// Focuses the row of the grid whose field holds the value; false when none does.
inline bool focusRow(widgets::DataGrid& grid, const QString& field, const QVariant& wanted)
{
    const db::ResultSet& rows = grid.resultSet();
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.at(row, rows.requireColumn(field)).toString() == wanted.toString()) {
            grid.setCurrentRow(row);
            return true;
        }
    }
    return false;
}

}  // namespace kv::test::orders
