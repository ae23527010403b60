#pragma once
#include "core/DelphiFormat.h"
#include "db/ResultSet.h"
#include "widgets/GridColumn.h"
#include "widgets/GridStyle.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QPixmap>
#include <vector>

namespace kv::widgets {

// A table model that reads a ResultSet in place, one model column per GridColumn (hidden
// ones included). Text, icons, hints and colours are worked out when a cell is drawn, so
// nothing per cell is stored. "Row" in the public functions is the ResultSet's row; the
// model rows differ from them only while sorted.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role { KindRole = Qt::UserRole + 1 };

    explicit ResultSetModel(QObject* parent = nullptr);

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return m_columns; }
    int columnOf(const QString& name) const;  // -1 when no column has that name
    // Changes one column's definition and refreshes what depends on it.
    void changeColumn(int column, const std::function<void(GridColumn&)>& change);
    // Layout the view changed itself: kept in the definition, nothing to redraw.
    void rememberWidth(int column, int width) { m_columns[size_t(column)].width = width; }
    void rememberVisible(int column, bool visible) { m_columns[size_t(column)].visible = visible; }
    // The width the view gives a column now; the header fits its caption's font to it.
    void setShownWidth(int column, int width);

    // Room a header caption leaves on both sides together.
    static constexpr int HeaderTextMargin = 8;
    static constexpr int SmallestHeaderPixels = 9;
    // The width below which the caption's longest word is cut even in the smallest header font.
    int captionWidthNeeded(int column) const;

    void setResultSet(db::ResultSet rows);
    const db::ResultSet& resultSet() const { return m_rows; }
    void setGridStyle(const GridStyle& style);
    const GridStyle& gridStyle() const { return m_style; }
    void setRowStyle(CellStyler styler) { m_rowStyle = std::move(styler); }
    // Whether a row or cell style may change how the column's cells look (a bold row, say).
    bool isStyled(int column) const { return bool(m_rowStyle) || bool(m_columns[size_t(column)].style); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The row marker of the row indicator (vertical header) per source row; none: no text.
    void setRowIndicator(std::function<QString(int sourceRow)> indicator);
    bool isEditable(int column) const;

    int sourceRow(int modelRow) const;
    int modelRow(int sourceRow) const;
    int resultColumn(int column) const { return m_fieldIndex[size_t(column)]; }

    QString displayText(int sourceRow, int column) const;
    // What a text column shows for a value: the text of its code, or the value itself.
    static QString textColumnText(const GridColumn& column, const QVariant& value);
    // The longest text the column shows for the loaded rows (numbers: the largest magnitude).
    int widestRow(int column) const;  // a row of the ResultSet, -1 without rows
    // The most room a shown value takes by `measure`, each cut to charLimit characters (0: whole).
    int widestShownWidth(int column, int charLimit, const std::function<int(const QString&)>& measure) const;
    static constexpr int MeasuredRows = 1000;
    QString widestText(int column) const;
    QString footerText(int column) const;  // empty for a column without summary
    Qt::Alignment alignmentOf(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    void cellEdited(int sourceRow, int column);
    // A text or number cell took a new value from its editor.
    void valueEdited(int sourceRow, int column, const QVariant& value);
    // A style callback threw while cells were drawn; told once per loaded result, after the
    // paint. The cells concerned keep the normal look.
    void styleFailed(const QString& message);

private:
    qsizetype shownLength(int sourceRow, int column) const;

    db::ResultSet m_rows;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndex;        // result column per grid column, -1 when unbound
    std::vector<DelphiFormat> m_formats;  // parsed display format per grid column
    std::vector<int> m_order;             // model row -> source row while sorted, else empty
    std::vector<int> m_position;          // source row -> model row while sorted, else empty
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    GridStyle m_style;
    CellStyler m_rowStyle;
    bool m_readOnly = false;
    std::function<QString(int)> m_rowIndicator;
    mutable QCache<qint64, QPixmap> m_pictures;
    mutable std::vector<std::optional<QString>> m_footerCache;
    mutable bool m_styleFailureReported = false;

    void bindFields();
    void sortRows();
    void reportStyleFailure(const QString& message) const;
    CellRef cellRef(int sourceRow, int column) const;
    bool isNullCell(int sourceRow, int field) const;
    QVariant styleData(int modelRow, int sourceRow, int column, int role) const;
    CellStyle resolvedStyle(int sourceRow, int column) const;
    QVariant pictureOf(int sourceRow, int column) const;
    QString hintOf(int sourceRow, int column) const;
    QString summaryOf(int column) const;
    void forgetCaches();
    QFont headerFont(int column) const;
    QFont normalHeaderFont() const;
    std::vector<int> m_shownWidths;       // per grid column, 0 while unknown
};

}  // namespace kv::widgets
