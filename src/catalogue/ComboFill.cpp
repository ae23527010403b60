/*
 * Fills combos from text lists or query results; image combos show the description and keep the
 * value as item data, which valueOf reads back.
 */
#include "catalogue/ComboFill.h"
#include <QComboBox>
#include <QSignalBlocker>

namespace kv::catalogue::ComboFill {

void FillCombo(QComboBox& combo, const QStringList& items)
{
    combo.clear();
    combo.addItems(items);
}

void FillImageCombo(QComboBox& combo, const db::ResultSet& rows)
{
    // Clearing and adding items change the current index, so signals are held back until the combo
    // ends with nothing selected.
    const QSignalBlocker updating(combo);
    combo.clear();
    appendImageItems(combo, rows);
    combo.setCurrentIndex(-1);
}

void appendImageItems(QComboBox& combo, const db::ResultSet& rows)
{
    // Fewer than two columns cannot give value and description, so nothing is added.
    if (rows.columnCount() < 2)
        return;
    // A row ("7", "Filtre") shows "Filtre" and stores "7".
    for (int row = 0; row < rows.rowCount(); ++row)
        combo.addItem(rows.at(row, 1).toString(), rows.at(row, 0).toString());
}

QStringList columnTexts(const db::ResultSet& rows, const QString& column)
{
    const int index = column.isEmpty() ? 0 : rows.requireColumn(column);
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row)
        texts.append(rows.at(row, index).toString());
    return texts;
}

QString valueOf(const QComboBox& combo) { return combo.currentData().toString(); }

void selectText(QComboBox& combo, const QString& text) { combo.setCurrentIndex(combo.findText(text)); }

}  // namespace kv::catalogue::ComboFill
