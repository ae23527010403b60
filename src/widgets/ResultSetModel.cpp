/*
 * Serves a query result to a Qt view by working out each cell's text, icon, hint and style on
 * request. Grid columns are bound to result fields by name, and that binding is rebuilt whenever
 * the columns or the rows change. Sorting leaves the result itself untouched and only builds two
 * index maps, so a view request first turns its model row into a source row and then reads the
 * value. Pictures and footer texts are cached because they cost more to produce; edits and reloads
 * drop what they make stale. Style callbacks run during painting, so their failures are caught and
 * reported later.
 */
#include "widgets/ResultSetModel.h"

#include <QCollator>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kv::widgets {

namespace {

// QCache counts each entry as cost 1 here, so this is the number of decoded pictures kept.
constexpr int PictureCacheSize = 64;

// Goes by the stored type, not the content: a string such as "10" is not a number here and is
// compared as text.
bool isNumber(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The value as the code that icon and text tables are keyed by: "1" for 1 and 1.0.
QString codeOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        const double number = value.toDouble();
        // Only whole numbers below 1e15 take the integer path: a double holds them exactly and
        // they fit a qint64. 2.5, infinity and NaN fail the test and go through general().
        if (number == std::trunc(number) && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return DelphiFormat::general(number);
    }
    return value.toString().trimmed();
}


// Default text by the value's own type, used for calculated columns and for text columns without
// an entry for the value's code.
QString textOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.userType()) {
    case QMetaType::Double: case QMetaType::Float: return DelphiFormat::general(value.toDouble());
    case QMetaType::QDateTime: return DelphiFormat::formatDateTime(QStringLiteral("c"), value.toDateTime());
    case QMetaType::QDate: return DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), value.toDate().startOfDay());
    // formatDateTime works on a date with time, so a bare time is converted first and only its
    // clock part is printed.
    case QMetaType::QTime: return DelphiFormat::formatDateTime(QStringLiteral("hh:nn:ss"), DelphiFormat::dateTimeOf(value));
    default: return value.toString();
    }
}

// Returns -1, 0 or 1 for the sort. Nulls come before every value and equal each other, numbers
// compare by size, dates by time, and the rest by the collator's language rules.
int compareValues(const QVariant& left, const QVariant& right, const QCollator& collator)
{
    if (left.isNull() || right.isNull())
        return left.isNull() == right.isNull() ? 0 : (left.isNull() ? -1 : 1);
    if (isNumber(left) && isNumber(right)) {
        const double a = left.toDouble(), b = right.toDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const QDateTime a = DelphiFormat::dateTimeOf(left), b = DelphiFormat::dateTimeOf(right);
    // A string on the left goes to the collator even where dateTimeOf could read it as a date.
    if (a.isValid() && b.isValid() && left.userType() != QMetaType::QString)
        return a < b ? -1 : (a > b ? 1 : 0);
    return collator.compare(left.toString(), right.toString());
}

// Lays one style over another: only the attributes set in `over` replace those in `into`, so later
// layers win and unset ones show through.
void merge(CellStyle& into, const CellStyle& over, const GridStyle& grid)
{
    // Comes before the explicit background so that a style setting both ends up with its own
    // colour, not the campaign one.
    if (over.campaign)
        into.background = grid.campaignRow;
    if (over.background)
        into.background = over.background;
    if (over.foreground)
        into.foreground = over.foreground;
    if (over.bold)
        into.bold = over.bold;
    if (over.pixelSize)
        into.pixelSize = over.pixelSize;
}

}  // namespace

ResultSetModel::ResultSetModel(QObject* parent) : QAbstractTableModel(parent), m_pictures(PictureCacheSize) {}

// Replaces all columns while keeping the loaded rows. The sort is dropped because its column
// number means nothing in the new set, and shown widths return to 0 (unknown) until the view
// reports them.
void ResultSetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_shownWidths.assign(m_columns.size(), 0);
    m_sortColumn = -1;
    m_order.clear();
    m_position.clear();
    // Must follow the new m_columns: the binding, the formats and the footer cache are all indexed
    // by grid column and need the same length.
    bindFields();
    forgetCaches();
    endResetModel();
}

int ResultSetModel::columnOf(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name == name)
            return int(i);
    }
    return -1;
}

// The callback may alter anything in the definition, including field and format, so the bindings
// are rebuilt and the caches dropped before the view is told to redraw. The column number must be
// valid.
void ResultSetModel::changeColumn(int column, const std::function<void(GridColumn&)>& change)
{
    change(m_columns[size_t(column)]);
    bindFields();
    forgetCaches();
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ResultSetModel::setShownWidth(int column, int width)
{
    // An unchanged width sends no signal, which spares the header a needless repaint.
    if (m_shownWidths[size_t(column)] == width)
        return;
    m_shownWidths[size_t(column)] = width;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Loads new rows under the existing columns. The sort column and direction survive, so the new
// rows appear in the order the user last chose.
void ResultSetModel::setResultSet(db::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_styleFailureReported = false;
    // Has to run before sortRows(), which looks up the sorted field through m_fieldIndex; the same
    // field may sit at another position in the new result.
    bindFields();
    forgetCaches();
    sortRows();
    endResetModel();
}

void ResultSetModel::setGridStyle(const GridStyle& style)
{
    m_style = style;
    // Without rows there is no valid index for the range, so only the header is told.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// An empty m_order means unsorted, where model and source rows are the same number.
int ResultSetModel::sourceRow(int modelRow) const
{
    return m_order.empty() ? modelRow : m_order[size_t(modelRow)];
}

int ResultSetModel::modelRow(int sourceRow) const
{
    return m_position.empty() ? sourceRow : m_position[size_t(sourceRow)];
}

QString ResultSetModel::displayText(int sourceRow, int column) const
{
    const GridColumn& definition = m_columns[size_t(column)];
    // Tested before the field lookup, since a calculated column needs no field of its own and
    // would otherwise come out blank.
    if (definition.calculated)
        return textOf(definition.calculated(cellRef(sourceRow, column)));
    const int field = m_fieldIndex[size_t(column)];
    if (field < 0)
        return {};
    const QVariant& value = m_rows.at(sourceRow, field);
    switch (definition.kind) {
    case ColumnKind::Number:
        // A null amount stays blank unless the column asks for nullAsZero; then it is converted
        // and formatted like any other number.
        if (value.isNull() && !definition.nullAsZero)
            return {};
        // Uses the format parsed once in bindFields() rather than parsing the format string for
        // every cell.
        return m_formats[size_t(column)].format(db::ResultSet::doubleOf(value));
    case ColumnKind::DateTime:
        return DelphiFormat::formatDateTime(definition.format.isEmpty() ? QStringLiteral("c") : definition.format,
                                            DelphiFormat::dateTimeOf(value));
    case ColumnKind::Text: return textColumnText(definition, value);
    // The kinds without a case here have no text of their own; data() serves them through the
    // other roles.
    default:
        return {};
    }
}

// The lookup uses codeOf(), so a text stored under "1" is found for an integer 1 and for a double
// 1.0 alike.
QString ResultSetModel::textColumnText(const GridColumn& column, const QVariant& value)
{
    const auto text = column.texts.constFind(codeOf(value));
    return text != column.texts.constEnd() ? *text : textOf(value);
}

// The row whose value takes the most room: the largest amount of a number column, the longest
// text of the others (-1 without rows).
int ResultSetModel::widestRow(int column) const
{
    const int field = m_fieldIndex[size_t(column)];
    if (field < 0 || m_rows.rowCount() == 0)
        return -1;
    int widest = 0;
    if (m_columns[size_t(column)].kind == ColumnKind::Number) {
        // Starts below any magnitude so that a column holding only zeros still picks its first
        // row.
        double largest = -1;
        for (int row = 0; row < m_rows.rowCount(); ++row) {
            const double value = db::ResultSet::doubleOf(m_rows.at(row, field));
            // The half point lets -12 (12.5) beat 12 but not 13. On a tie the earlier row stays.
            const double size = std::fabs(value) + (value < 0 ? 0.5 : 0);  // a minus sign takes room too
            if (size > largest) {
                largest = size;
                widest = row;
            }
        }
        return widest;
    }
    qsizetype longest = -1;
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        const qsizetype length = shownLength(row, column);
        if (length > longest) {
            longest = length;
            widest = row;
        }
    }
    return widest;
}

// Length used to rank rows. With a code table the shown text counts, as a one-letter code may
// stand for a long word; otherwise the raw value's length serves without formatting it. In that
// second case the column must be bound, which widestRow() has checked.
qsizetype ResultSetModel::shownLength(int sourceRow, int column) const
{
    if (!m_columns[size_t(column)].texts.isEmpty())
        return displayText(sourceRow, column).size();
    return m_rows.at(sourceRow, m_fieldIndex[size_t(column)]).toString().size();
}

// Letters differ in width, so of a text column every value near the longest (at most
// MeasuredRows of them) is measured; numbers and dates take the widest value's room.
int ResultSetModel::widestShownWidth(int column, int charLimit, const std::function<int(const QString&)>& measure) const
{
    const int widest = widestRow(column);
    if (widest < 0)
        return 0;
    const auto cut = [charLimit](const QString& text) { return charLimit > 0 ? text.left(charLimit) : text; };
    int room = measure(cut(displayText(widest, column)));
    if (m_columns[size_t(column)].kind != ColumnKind::Text)
        return room;
    qsizetype longest = shownLength(widest, column);
    // Lengths beyond the limit are cut off anyway, so the threshold is taken from the cut length;
    // otherwise texts that fill the limit could be passed over.
    if (charLimit > 0)
        longest = std::min<qsizetype>(longest, charLimit);
    // Texts of at least three quarters of the longest length are measured: with a longest of 20
    // that is 15 characters or more, and with a limit of 10 it is 7 or more.
    const qsizetype near = longest * 3 / 4;
    int measured = 0;
    for (int row = 0; row < m_rows.rowCount() && measured < MeasuredRows; ++row) {
        // The widest row was measured before the loop, and skipping it keeps it from using up one
        // of the measurements.
        if (row == widest || shownLength(row, column) < near)
            continue;
        room = std::max(room, measure(cut(displayText(row, column))));
        ++measured;
    }
    return room;
}

QString ResultSetModel::widestText(int column) const
{
    const int row = widestRow(column);
    return row < 0 ? QString() : displayText(row, column);
}

// Works the summary out on first request and keeps it until the cache entry is reset. A column
// without summary caches its empty text too, so it is not looked at again.
QString ResultSetModel::footerText(int column) const
{
    auto& cached = m_footerCache[size_t(column)];
    if (!cached)
        cached = summaryOf(column);
    return *cached;
}

QString ResultSetModel::summaryOf(int column) const
{
    const FooterSummary& footer = m_columns[size_t(column)].footer;
    if (footer.kind == SummaryKind::None)
        return {};
    // The row count is the starting value, and it is what every summary kind other than Sum shows.
    double total = m_rows.rowCount();
    // A footer may total a field other than the one its column displays; without a name of its own
    // it takes the column's field.
    const int field = footer.field.isEmpty() ? m_fieldIndex[size_t(column)] : m_rows.columnIndex(footer.field);
    if (footer.kind == SummaryKind::Sum) {
        total = 0;
        // An unbound field skips the loop, leaving a sum of 0.
        for (int row = 0; field >= 0 && row < m_rows.rowCount(); ++row)
            total += db::ResultSet::doubleOf(m_rows.at(row, field));
    }
    const QString shown = footer.format.isEmpty() ? DelphiFormat::general(total)
                                                  : DelphiFormat::formatFloat(footer.format, total);
    // With a text of "Total" and a result of 12 the footer reads "Total: 12".
    return footer.text.isEmpty() ? shown : footer.text + QStringLiteral(": ") + shown;
}

int ResultSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ResultSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // From here on cells are read by source row; the model row is needed again only for the row
    // striping in styleData().
    const int row = sourceRow(index.row());
    const int column = index.column();
    const GridColumn& definition = m_columns[size_t(column)];
    const int field = m_fieldIndex[size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case Qt::EditRole:
        return field >= 0 ? m_rows.at(row, field) : QVariant();
    case Qt::DecorationRole:
        if (definition.kind == ColumnKind::Picture)
            return pictureOf(row, column);
        if (definition.kind == ColumnKind::Icon && field >= 0) {
            const auto icon = definition.icons.constFind(codeOf(m_rows.at(row, field)));
            if (icon != definition.icons.constEnd())
                return *icon;
        }
        return {};
    case Qt::CheckStateRole:
        // With noBoxForNull a null cell returns no check state at all, so the view draws no box
        // instead of an empty one.
        if (definition.kind != ColumnKind::Check || (definition.noBoxForNull && isNullCell(row, field)))
            return {};
        return field >= 0 && db::ResultSet::boolOf(m_rows.at(row, field)) ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole: {
        const QString hint = hintOf(row, column);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::TextAlignmentRole:
        return int(alignmentOf(column));
    case KindRole:
        return int(definition.kind);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return styleData(index.row(), row, column, role);
    default:
        return {};
    }
}

// An unbound column counts as null in every row.
bool ResultSetModel::isNullCell(int sourceRow, int field) const
{
    return field < 0 || m_rows.at(sourceRow, field).isNull();
}

// Handles two kinds of edit: a new value from a cell editor, and a click on a check box. Both
// write straight into the result set. The row keeps its place even if the sorted column changed;
// the next sort or load orders it again.
bool ResultSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int column = index.column();
    // An invalid index gets field -1, which stops both branches before its column of -1 is used as
    // a subscript.
    const int field = index.isValid() ? m_fieldIndex[size_t(column)] : -1;
    if (role == Qt::EditRole && field >= 0 && isEditable(column)) {
        const int row = sourceRow(index.row());
        m_rows.setValue(row, field, value);
        // Clears every footer, not just this column's, because another column's summary may add up
        // the edited field.
        m_footerCache.assign(m_columns.size(), std::nullopt);
        emit dataChanged(index, index);
        emit valueEdited(row, column, value);
        emit cellEdited(row, column);
        return true;
    }
    // flags() decides whether a box may be clicked, so read-only grids, columns that are not
    // editable and null cells without a box are refused here by the same rule the view sees.
    if (role != Qt::CheckStateRole || field < 0 || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const GridColumn& definition = m_columns[size_t(column)];
    const int row = sourceRow(index.row());
    // Only Qt::Checked, which is 2, ticks the box; a plain true converts to 1 and would store the
    // unchecked value.
    const bool checked = value.toInt() == Qt::Checked;
    m_rows.setValue(row, field, checked ? definition.checkedValue : definition.uncheckedValue);
    m_footerCache[size_t(column)].reset();
    emit dataChanged(index, index);
    emit cellEdited(row, column);
    return true;
}

void ResultSetModel::setRowIndicator(std::function<QString(int)> indicator)
{
    m_rowIndicator = std::move(indicator);
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

// Covers typed edits only; check boxes have their own test in flags(). Calculated columns are
// excluded because their text does not come from a stored value.
bool ResultSetModel::isEditable(int column) const
{
    const GridColumn& definition = m_columns[size_t(column)];
    return definition.editable && !m_readOnly && !definition.calculated
           && (definition.kind == ColumnKind::Text || definition.kind == ColumnKind::Number);
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The indicator callback is given the source row, so a marker stays with its record when
        // the grid is sorted.
        if (role == Qt::DisplayRole && m_rowIndicator && section >= 0 && section < rowCount())
            return m_rowIndicator(sourceRow(section));
        return role == Qt::TextAlignmentRole ? QVariant(int(Qt::AlignCenter)) : QVariant();
    }
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const GridColumn& definition = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return definition.caption;
    case Qt::ToolTipRole:
        return definition.headerHint.isEmpty() ? QVariant() : QVariant(definition.headerHint);
    case Qt::DecorationRole:
        return definition.headerIcon.isNull() ? QVariant() : QVariant(definition.headerIcon);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter | Qt::TextWordWrap);  // long captions take a second line
    case Qt::ForegroundRole:
        return m_style.headerText;
    case Qt::FontRole:
        return headerFont(section);
    default:
        return {};
    }
}

namespace {
// Captions wrap at spaces, so the widest single word, not the whole caption, sets the room a
// header needs.
int widestWord(const QStringList& words, const QFont& font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& word : words)
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

QStringList captionWords(const GridColumn& column) { return column.caption.split(u' ', Qt::SkipEmptyParts); }
}  // namespace

// The font before any shrinking: the style's header font as it stands, or the default font in bold
// when the style has none.
QFont ResultSetModel::normalHeaderFont() const
{
    QFont font = m_style.headerFont.value_or(QFont());
    if (!m_style.headerFont)
        font.setBold(true);
    return font;
}

// The header font, made smaller (down to a readable size) for a caption whose longest word
// would not fit its column.
QFont ResultSetModel::headerFont(int column) const
{
    QFont font = normalHeaderFont();
    const int room = m_shownWidths[size_t(column)] - HeaderTextMargin;
    const QStringList words = captionWords(m_columns[size_t(column)]);
    // A width of 0 (not yet known) or one within the margin leaves nothing to fit to, so the
    // normal font is kept.
    if (room <= 0 || words.isEmpty())
        return font;
    // QFontInfo gives the size in pixels even when the font was set in points, where
    // QFont::pixelSize() would return -1.
    int pixels = QFontInfo(font).pixelSize();
    // A column 60 wide leaves 52 pixels for text. A 12-pixel font is tried at 12, 11, 10 and 9,
    // stopping at the first size that fits; at 9 it stops even if the word is still too wide.
    while (pixels > SmallestHeaderPixels && widestWord(words, font) > room)
        font.setPixelSize(--pixels);
    return font;
}

int ResultSetModel::captionWidthNeeded(int column) const
{
    const QStringList words = captionWords(m_columns[size_t(column)]);
    if (words.isEmpty())
        return 0;
    QFont smallest = normalHeaderFont();
    // The minimum keeps a header font that is already below the smallest size from being enlarged,
    // matching headerFont(), which never grows it.
    smallest.setPixelSize(std::min(SmallestHeaderPixels, QFontInfo(smallest).pixelSize()));
    return widestWord(words, smallest) + HeaderTextMargin;
}

Qt::ItemFlags ResultSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& definition = m_columns[size_t(index.column())];
    const int field = m_fieldIndex[size_t(index.column())];
    // Same condition as the check state in data(), so a cell drawn without a box cannot be toggled
    // either.
    const bool boxShown = !definition.noBoxForNull || !isNullCell(sourceRow(index.row()), field);
    if (definition.kind == ColumnKind::Check && definition.editable && !m_readOnly && boxShown)
        result |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    if (isEditable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

// Reorders the rows while keeping the view's selection and current cell on the same records.
// Column numbers out of range, including -1, leave the present order as it is.
void ResultSetModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The source rows must be noted before sortRows() replaces m_order, as afterwards the old
    // model rows can no longer be translated.
    std::vector<int> sources;
    sources.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        sources.push_back(sourceRow(index.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    QModelIndexList after;
    after.reserve(before.size());
    // If source row 5 was shown first and is now fourth, its index moves from model row 0 to 3.
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(modelRow(sources[size_t(i)]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Rebuilds both row maps from the current sort column. Without one, or when it is unbound, the
// maps stay empty and the rows show in their source order.
void ResultSetModel::sortRows()
{
    m_order.clear();
    m_position.clear();
    const int field = m_sortColumn >= 0 ? m_fieldIndex[size_t(m_sortColumn)] : -1;
    if (field < 0)
        return;
    m_order.resize(size_t(m_rows.rowCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    // Turkish rules put letters such as "ç" and "ş" right after "c" and "s" instead of behind "z".
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const int order = compareValues(m_rows.at(a, field), m_rows.at(b, field), collator);
        // Descending swaps the test rather than reversing the finished list, so equal rows keep
        // their source order in both directions. Nulls come first ascending and last descending.
        return descending ? order > 0 : order < 0;
    });
    // The inverse of m_order: an order of 2, 0, 1 gives positions 1, 2, 0.
    m_position.resize(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_position[size_t(m_order[i])] = int(i);
}

void ResultSetModel::bindFields()
{
    m_fieldIndex.clear();
    m_formats.clear();
    for (const GridColumn& column : m_columns) {
        m_fieldIndex.push_back(column.field.isEmpty() ? -1 : m_rows.columnIndex(column.field));
        // Other kinds get an empty format as a placeholder, so that the list can be indexed by
        // grid column.
        m_formats.emplace_back(column.kind == ColumnKind::Number ? column.format : QString());
    }
}

// Describes a cell to the callbacks. Column -1 stands for the row as a whole and carries no field,
// which is how the row style is called.
CellRef ResultSetModel::cellRef(int sourceRow, int column) const
{
    if (column < 0)
        return CellRef{m_rows, sourceRow, -1, {}};
    return CellRef{m_rows, sourceRow, m_fieldIndex[size_t(column)], m_columns[size_t(column)].field};
}

// Builds a cell's style in layers, from weakest to strongest: cost column, row style, then the
// column's own style.
CellStyle ResultSetModel::resolvedStyle(int sourceRow, int column) const
{
    CellStyle style;
    const GridColumn& definition = m_columns[size_t(column)];
    if (definition.cost) {
        style.background = m_style.costColumn;
        style.bold = true;
    }
    try {
        if (m_rowStyle)
            merge(style, m_rowStyle(cellRef(sourceRow, -1)), m_style);
        if (definition.style)
            merge(style, definition.style(cellRef(sourceRow, column)), m_style);
    } catch (const std::exception& error) {
        // Layers merged before the exception remain, so a failing column style still leaves the
        // row's style in place.
        reportStyleFailure(QString::fromUtf8(error.what()));
    }
    return style;
}

void ResultSetModel::reportStyleFailure(const QString& message) const
{
    if (m_styleFailureReported)
        return;
    // Set before the signal is queued, so the many cells of one paint cause a single report;
    // setResultSet() clears it.
    m_styleFailureReported = true;
    // Painting is under way: the page hears of it once the paint is over.
    auto* self = const_cast<ResultSetModel*>(this);
    // Passing self as the context object makes Qt drop the queued call if the model is destroyed
    // first.
    QMetaObject::invokeMethod(self, [self, message] { emit self->styleFailed(message); }, Qt::QueuedConnection);
}

QVariant ResultSetModel::styleData(int modelRow, int sourceRow, int column, int role) const
{
    const CellStyle style = resolvedStyle(sourceRow, column);
    // Striping uses the model row, so the two colours keep alternating on screen when the rows are
    // sorted.
    if (role == Qt::BackgroundRole)
        return style.background.value_or(modelRow % 2 == 0 ? m_style.firstRow : m_style.nextRow);
    if (role == Qt::ForegroundRole)
        return style.foreground.value_or(m_style.text);
    // With nothing to change, no font is returned and the view draws with its own.
    if (!m_style.rowFont && !style.bold && !style.pixelSize)
        return {};
    QFont font = m_style.rowFont.value_or(QFont());
    if (style.bold)
        font.setBold(*style.bold);
    if (style.pixelSize)
        font.setPixelSize(*style.pixelSize);
    return font;
}

QVariant ResultSetModel::pictureOf(int sourceRow, int column) const
{
    const int field = m_fieldIndex[size_t(column)];
    if (field < 0)
        return {};
    // Gives each cell its own number: with 3 columns, row 5 and column 2 make 17. Being based on
    // the source row it survives sorting, but not a change in columns or rows, hence
    // forgetCaches().
    const qint64 key = qint64(sourceRow) * qint64(m_columns.size()) + column;
    if (const QPixmap* cached = m_pictures.object(key))
        return *cached;
    auto picture = std::make_unique<QPixmap>();
    picture->loadFromData(m_rows.at(sourceRow, field).toByteArray());
    // Copied before the insert, because the cache then owns the picture and may delete it at any
    // time. The copy shares its pixels, so it is cheap.
    const QPixmap result = *picture;
    m_pictures.insert(key, picture.release());
    return result.isNull() ? QVariant() : QVariant(result);
}

QString ResultSetModel::hintOf(int sourceRow, int column) const
{
    const GridColumn& definition = m_columns[size_t(column)];
    return definition.hint ? definition.hint(cellRef(sourceRow, column)) : QString();
}

// Fills in only the direction the definition leaves open: a column set to top alignment alone
// still gets its horizontal side from its kind.
Qt::Alignment ResultSetModel::alignmentOf(int column) const
{
    const GridColumn& definition = m_columns[size_t(column)];
    Qt::Alignment alignment = definition.alignment;
    if (!(alignment & Qt::AlignHorizontal_Mask)) {
        switch (definition.kind) {
        case ColumnKind::Number: alignment |= Qt::AlignRight; break;
        case ColumnKind::Icon: case ColumnKind::Check: case ColumnKind::Picture: case ColumnKind::Button:
            alignment |= Qt::AlignHCenter; break;
        default: alignment |= Qt::AlignLeft; break;
        }
    }
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    return alignment;
}

void ResultSetModel::forgetCaches()
{
    m_pictures.clear();
    // Also resizes the list to the present columns, which footerText() relies on when it indexes
    // it.
    m_footerCache.assign(m_columns.size(), std::nullopt);
}

}  // namespace kv::widgets
