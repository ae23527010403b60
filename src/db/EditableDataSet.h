#pragma once
#include "db/DbError.h"
#include "db/Query.h"
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kv::db {

// A table's rows opened for editing: a select statement fills it, one row at a time is edited
// or inserted, and post / delete write that row to the table at once through parameterised
// statements keyed by the table's own key column (given by the server, never by the client).
// Hooks run around each action; a "before" hook that returns false cancels the action
// silently and leaves the data set as it was (an edited row stays in edit). Database errors
// escape, and the data set stays in its state so that the user can correct or cancel.
class EditableDataSet {
public:
    enum class State { Closed, Browse, Edit, Insert };

    struct Hooks {
        std::function<bool()> beforeInsert;
        std::function<void()> afterInsert;  // the new row is current: set its defaults here
        std::function<bool()> beforePost;
        std::function<void()> afterPost;
        std::function<bool()> beforeDelete;
        std::function<void()> afterDelete;
        std::function<void()> afterCancel;
        std::function<void()> afterScroll;  // another row became current, or the rows were read again
        // A write the server refused (a unique index): true when the window told the user, so the
        // error goes no further and the row stays in edit.
        std::function<bool(const DbError&)> postRefused;
    };

    EditableDataSet(Connection& connection, QString table, QString keyField);

    Hooks hooks;
    // Views follow the data set: the state changed; rows were read again, added or removed.
    void onStateChanged(std::function<void()> listener) { m_stateListeners.push_back(std::move(listener)); }
    void onRowsChanged(std::function<void()> listener) { m_rowsListeners.push_back(std::move(listener)); }
    // A field of the current row was written by setValue.
    void onValueChanged(std::function<void(const QString&)> listener) { m_valueListeners.push_back(std::move(listener)); }

    // The select statement and its parameters; takes effect at the next open.
    Query& select() { return m_select; }
    void open();
    void close();
    // Reads the rows again and stands on the row with the same key, if still there.
    void refresh();

    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Closed; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    const ResultSet& rows() const { return m_rows; }
    int rowCount() const { return m_rows.rowCount(); }
    int currentRow() const { return m_current; }  // -1 without rows
    // Moving to another row posts an edited one first; false when the post was refused.
    bool setCurrentRow(int row);
    bool locate(const QString& field, const QVariant& value);  // exact, letter case ignored for text

    QVariant value(const QString& field) const;  // of the current row; empty without one
    // Writes a field of the current row; a browsed row goes into edit first.
    void setValue(const QString& field, const QVariant& value);

    void append();
    void edit();
    bool post();
    void cancel();
    bool remove();  // deletes the current row at once; false when refused or without a row

private:
    void setState(State state);
    void rowsChanged();
    void insertRow();
    void updateRow();
    void readRows();
    QVariant keyOfCurrent() const;
    QStringList changedFields() const;

    Connection& m_connection;
    QString m_table;
    QString m_key;
    Query m_select;
    ResultSet m_rows;
    int m_current = -1;
    State m_state = State::Closed;
    std::optional<ResultSet::Row> m_before;  // the edited row as it was; empty for an insert
    QStringList m_touched;                   // fields written since edit / append
    std::vector<std::function<void()>> m_stateListeners;
    std::vector<std::function<void()>> m_rowsListeners;
    std::vector<std::function<void(const QString&)>> m_valueListeners;
};

}  // namespace kv::db
