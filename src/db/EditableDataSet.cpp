/*
 * Keeps the selected rows of a table in memory and writes one row at a time back to the server.
 * Opening leads to Browse; setValue, edit or append leads on to Edit or Insert; post writes the
 * touched fields and reads the rows again, while cancel undoes in memory only. m_touched decides
 * which columns reach the statement, and m_before holds what cancel restores. The select must
 * return the key column, because a written row is found again by it.
 */
#include "db/EditableDataSet.h"
#include "db/DbError.h"
#include <QRegularExpression>

namespace kv::db {

namespace {

// Field and table names go into statement text; only plain names are accepted.
const QString& checkedName(const QString& name)
{
    // A name cannot be bound as a parameter, so it is joined into the text. Dotted or bracketed
    // names such as dbo.T are refused too.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("geçersiz alan adı: %1").arg(name));
    return name;
}

ParamType typeOf(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return ParamType::Int32;
    case QMetaType::Double: case QMetaType::Float: return ParamType::Double;
    case QMetaType::Bool: return ParamType::Bool;
    case QMetaType::QDateTime: case QMetaType::QDate: return ParamType::DateTime;
    default: return ParamType::Text;
    }
}

// Two nulls are equal, and null equals no value. Text on one side is enough to compare both as
// text, so the number 12 matches "12".
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.userType() == QMetaType::QString || b.userType() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

}  // namespace

EditableDataSet::EditableDataSet(Connection& connection, QString table, QString keyField)
    : m_connection(connection), m_table(std::move(table)), m_key(std::move(keyField)), m_select(connection)
{
    // Both names are joined into later statements without another check, so a bad one must fail
    // here.
    checkedName(m_table);
    checkedName(m_key);
}

void EditableDataSet::open()
{
    readRows();
    m_current = m_rows.isEmpty() ? -1 : 0;
    setState(State::Browse);
    rowsChanged();
}

void EditableDataSet::close()
{
    m_rows = ResultSet();
    m_current = -1;
    m_before.reset();
    m_touched.clear();
    setState(State::Closed);
    rowsChanged();
}

void EditableDataSet::refresh()
{
    const QVariant key = keyOfCurrent();
    const int previous = m_current;
    readRows();
    // The fallback when the old key is gone: index 4 with three rows left becomes 2, and -1 from
    // an empty set becomes 0.
    m_current = m_rows.isEmpty() ? -1 : std::clamp(previous, 0, m_rows.rowCount() - 1);
    m_before.reset();
    m_touched.clear();
    // Browse must come before locate: setCurrentRow posts a row in edit, and post would lead back
    // into refresh.
    setState(State::Browse);
    if (!key.isNull())
        locate(m_key, key);
    rowsChanged();
}

void EditableDataSet::readRows()
{
    m_rows = m_select.open();
    // Asked for even when no row came, so a select without the key fails on reading and not at the
    // first write.
    m_rows.requireColumn(m_key);
}

bool EditableDataSet::setCurrentRow(int row)
{
    if (row == m_current || row < 0 || row >= m_rows.rowCount())
        return row == m_current;
    if (isEditing()) {
        const int target = row - (m_state == State::Insert && row > m_current ? 1 : 0);
        if (!post())
            return false;
        // post has read the rows again, so the index is held within the new count; with no rows
        // left it becomes -1.
        row = std::min(target, m_rows.rowCount() - 1);
    }
    m_current = row;
    if (hooks.afterScroll)
        hooks.afterScroll();
    return true;
}

// The first match wins. An unknown field gives false instead of an error, and a move posts an
// edited row first, as setCurrentRow does.
bool EditableDataSet::locate(const QString& field, const QVariant& value)
{
    const int column = m_rows.columnIndex(field);
    for (int row = 0; column >= 0 && row < m_rows.rowCount(); ++row) {
        if (sameValue(m_rows.at(row, column), value))
            return setCurrentRow(row);
    }
    return false;
}

QVariant EditableDataSet::value(const QString& field) const
{
    const int column = m_rows.requireColumn(field);
    return m_current >= 0 ? m_rows.at(m_current, column) : QVariant();
}

void EditableDataSet::setValue(const QString& field, const QVariant& value)
{
    const int column = m_rows.requireColumn(field);
    if (m_current < 0)
        return;
    if (m_state == State::Browse)
        edit();
    if (!isEditing())
        return;
    m_rows.setValue(m_current, column, value);
    // A field listed twice would name its column twice in the INSERT or UPDATE, which the server
    // refuses.
    if (!m_touched.contains(field, Qt::CaseInsensitive))
        m_touched << field;
    // The value is stored and marked before the listeners run, so they can already read it.
    for (const auto& listener : m_valueListeners)
        listener(field);
}

void EditableDataSet::append()
{
    if (m_state == State::Closed || (isEditing() && !post()))
        return;
    if (hooks.beforeInsert && !hooks.beforeInsert())
        return;
    // takeRows leaves the columns in place, so the result can be rebuilt from them with a row of
    // empty values at the end.
    std::vector<ResultSet::Row> rows = m_rows.takeRows();
    rows.emplace_back(size_t(m_rows.columnCount()));
    const QStringList columns = m_rows.columns();
    m_rows = ResultSet(columns, std::move(rows));
    m_current = m_rows.rowCount() - 1;
    m_before.reset();
    m_touched.clear();
    setState(State::Insert);
    rowsChanged();
    // Runs in Insert state, so defaults written through setValue count as touched and reach the
    // INSERT.
    if (hooks.afterInsert)
        hooks.afterInsert();
}

void EditableDataSet::edit()
{
    if (m_state != State::Browse || m_current < 0)
        return;
    m_before = m_rows.row(m_current);
    m_touched.clear();
    setState(State::Edit);
}

bool EditableDataSet::post()
{
    if (!isEditing())
        return m_state == State::Browse;
    if (hooks.beforePost && !hooks.beforePost())
        return false;
    try {
        if (m_state == State::Insert)
            insertRow();
        else
            updateRow();
    } catch (const DbError& error) {
        // Handled or thrown on, a refused write leaves m_state, m_before and m_touched alone, so
        // the user can correct the row and post again.
        if (hooks.postRefused && hooks.postRefused(error))
            return false;
        throw;
    }
    // insertRow has put the new key into the current row, so refresh finds that row again. It
    // stands outside the try: a failed reread is no refused write and does not go to postRefused.
    refresh();
    if (hooks.afterPost)
        hooks.afterPost();
    return true;
}

void EditableDataSet::cancel()
{
    if (m_state == State::Insert) {
        std::vector<ResultSet::Row> rows = m_rows.takeRows();
        rows.erase(rows.begin() + m_current);
        const QStringList columns = m_rows.columns();
        m_rows = ResultSet(columns, std::move(rows));
        // The inserted row was the last, so the one before it becomes current: 3 becomes 2, and a
        // lone row at 0 gives -1.
        m_current = std::min(m_current, m_rows.rowCount() - 1);
    } else if (m_state == State::Edit && m_before) {
        for (int column = 0; column < m_rows.columnCount(); ++column)
            m_rows.setValue(m_current, column, (*m_before)[size_t(column)]);
    } else {
        return;
    }
    m_before.reset();
    m_touched.clear();
    setState(State::Browse);
    rowsChanged();
    if (hooks.afterCancel)
        hooks.afterCancel();
}

bool EditableDataSet::remove()
{
    if (m_state == State::Closed || m_current < 0 || m_rows.isEmpty())
        return false;
    // This row was never written to the table, so dropping it from memory is enough and
    // beforeDelete is not asked.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (hooks.beforeDelete && !hooks.beforeDelete())
        return false;
    Query statement(m_connection);
    statement.add(QStringLiteral("DELETE FROM %1 WHERE %2 = :KEY").arg(m_table, m_key));
    const QVariant key = keyOfCurrent();
    statement.setValue(QStringLiteral("KEY"), typeOf(key), key);
    statement.execute();
    const int previous = m_current;
    readRows();
    // The index stays, so the following row moves under it; after deleting the last of five rows,
    // 4 becomes 3.
    m_current = m_rows.isEmpty() ? -1 : std::min(previous, m_rows.rowCount() - 1);
    m_before.reset();
    setState(State::Browse);
    rowsChanged();
    if (hooks.afterDelete)
        hooks.afterDelete();
    return true;
}

// The key is left out because the server gives it. Names are checked here since they come from the
// callers of setValue.
QStringList EditableDataSet::changedFields() const
{
    QStringList fields;
    for (const QString& field : m_touched) {
        if (field.compare(m_key, Qt::CaseInsensitive) != 0)
            fields << checkedName(field);
    }
    return fields;
}

// The key is the server's: the row is written without it and the statement itself returns the
// key the server gave this row (OUTPUT INSERTED), so two like rows written at once never swap.
void EditableDataSet::insertRow()
{
    const QStringList fields = changedFields();
    if (fields.isEmpty())
        throw DbError(QStringLiteral("boş kayıt yazılamaz"));
    QStringList names;
    Query statement(m_connection);
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        const QVariant fieldValue = value(fields[i]);
        names << QLatin1Char(':') + name;
        statement.setValue(name, typeOf(fieldValue), fieldValue);
    }
    // With fields AD and KOD, table T and key ID the text is INSERT INTO T (AD,KOD) OUTPUT
    // INSERTED.ID VALUES (:P0,:P1).
    statement.add(QStringLiteral("INSERT INTO %1 (%2) OUTPUT INSERTED.%3 VALUES (%4)")
                      .arg(m_table, fields.join(QLatin1Char(',')), m_key, names.join(QLatin1Char(','))));
    const ResultSet& written = statement.open();
    // Without its key the row could not be found again by refresh, so anything but one returned
    // row is an error.
    if (written.rowCount() != 1)
        throw DbError(QStringLiteral("yazılan kaydın anahtarı alınamadı"));
    m_rows.setValue(m_current, m_rows.requireColumn(m_key), written.at(0, 0));
}

void EditableDataSet::updateRow()
{
    const QStringList fields = changedFields();
    // Nothing was touched: no statement is sent, and post still counts as done.
    if (fields.isEmpty())
        return;
    QStringList assignments;
    Query statement(m_connection);
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        const QVariant fieldValue = value(fields[i]);
        assignments << fields[i] + QStringLiteral(" = :") + name;
        statement.setValue(name, typeOf(fieldValue), fieldValue);
    }
    const QVariant key = keyOfCurrent();
    statement.setValue(QStringLiteral("KEY"), typeOf(key), key);
    statement.add(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :KEY").arg(m_table, assignments.join(QLatin1Char(',')), m_key));
    statement.execute();
}

QVariant EditableDataSet::keyOfCurrent() const
{
    return m_current >= 0 && m_current < m_rows.rowCount() ? m_rows.at(m_current, m_rows.requireColumn(m_key)) : QVariant();
}

// m_state is stored before the listeners run, so they see the new state; setting the same state
// again calls none.
void EditableDataSet::setState(State state)
{
    const bool changed = state != m_state;
    m_state = state;
    for (const auto& listener : m_stateListeners) {
        if (changed)
            listener();
    }
}

// close comes here too, so listeners and afterScroll must cope with having no current row.
void EditableDataSet::rowsChanged()
{
    for (const auto& listener : m_rowsListeners)
        listener();
    if (hooks.afterScroll)
        hooks.afterScroll();
}

}  // namespace kv::db
