#pragma once
#include "db/ResultSet.h"
#include <QStringList>

class QComboBox;

namespace kv::catalogue {

// Fills the criteria combos: plain combos from a list of texts, image combos (value and
// description) from the first two columns of a result.
namespace ComboFill {

// FillCombo: the combo's items become the list.
void FillCombo(QComboBox& combo, const QStringList& items);
// FillImageCombo: clears the items, then one item per row.
void FillImageCombo(QComboBox& combo, const db::ResultSet& rows);
// Appends one item per row (value = first column, description = second) after the existing ones.
void appendImageItems(QComboBox& combo, const db::ResultSet& rows);
// The first column of every row; a named column when given.
QStringList columnTexts(const db::ResultSet& rows, const QString& column = QString());
// The item value of an image combo's current item.
QString valueOf(const QComboBox& combo);
// Selects the item with this text; none (index -1) when there is no such item.
void selectText(QComboBox& combo, const QString& text);

}  // namespace ComboFill

}  // namespace kv::catalogue
