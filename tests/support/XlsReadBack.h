#pragma once
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kv::test {

// An .xls file as a real reader (Debian's python3-xlrd) sees it: per cell its type, value
// and number format. Reading fails the test's expectations with an empty sheet and the
// reader's message in error.
class XlsReadBack {
public:
    enum Type { Empty = 0, Text = 1, Number = 2, Date = 3, Boolean = 4 };  // xlrd's cell types

    explicit XlsReadBack(const QString& fileName);

    QString error;
    int rowCount() const { return int(m_rows.size()); }
    int columnCount(int row) const;
    int type(int row, int column) const;
    QVariant value(int row, int column) const;
    QString format(int row, int column) const;
    QStringList rowTexts(int row) const;

private:
    QJsonArray m_rows;  // rows of [type, value, format]
};

}  // namespace kv::test
