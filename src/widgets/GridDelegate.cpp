/*
 * Draws the cells of a grid or card view and handles their editing. Painting takes colours, font,
 * text and images from the index's roles, while buttons and editors read the column definition
 * from m_model. For text and number cells the view calls createEditor(), setEditorData() and then
 * setModelData(); check boxes and buttons have no editor widget and react in editorEvent(). Index
 * columns are used directly as positions in m_model.columns(), so the two must agree, and the
 * model must outlive the delegate.
 */
#include "widgets/GridDelegate.h"
#include "widgets/ResultSetModel.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

namespace kv::widgets {

namespace {

constexpr int TextMargin = 3;

// An index that gives no value for the role reads as 0, which is ColumnKind::Text.
ColumnKind kindOf(const QModelIndex& index)
{
    return ColumnKind(index.data(ResultSetModel::KindRole).toInt());
}

// Finds the line edit whether it is the editor itself or sits in the box of an ellipsis column. A
// spin box contains a line edit too, so callers test for the spin box first.
QLineEdit* lineOf(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line;
    return editor->findChild<QLineEdit*>();
}

}  // namespace

GridDelegate::GridDelegate(const ResultSetModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

// A card fills its place in the card view's grid, less a margin between cards.
QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The grid size is valid only when the list view has been given one: places of 200x120 make
    // cards of 192x112. Other views get the standard hint.
    if (const auto* cards = qobject_cast<const QListView*>(option.widget); cards && cards->gridSize().isValid())
        return cards->gridSize() - QSize(8, 8);
    return QStyledItemDelegate::sizeHint(option, index);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridStyle& style = m_model.gridStyle();
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = selected ? style.selectedRow : index.data(Qt::BackgroundRole).value<QColor>();
    const QColor foreground = selected ? style.selectedText : index.data(Qt::ForegroundRole).value<QColor>();
    // The painter is shared with the other cells, so the font and pen set below must not leak out.
    painter->save();
    painter->fillRect(option.rect, background);
    paintContent(painter, option, index, foreground);
    painter->setPen(style.gridLine);
    // Only the right and bottom edges are drawn, so neighbouring cells do not double a line. They
    // come after the content, which therefore cannot cover them.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

void GridDelegate::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                const QColor& foreground) const
{
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QRect area = option.rect.adjusted(TextMargin, 1, -TextMargin, -1);
    switch (kindOf(index)) {
    case ColumnKind::Check:
        paintCheck(painter, option, index);
        return;
    case ColumnKind::Button:
        paintButton(painter, option, index);
        return;
    case ColumnKind::Icon: {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QList<QSize> sizes = icon.availableSizes();  // drawn icons at their own size
        // An icon that lists no sizes takes the view's decoration size. Each dimension is capped
        // by the area: in a 40x20 cell the area is 34x18, so a 32x32 icon gets a 32x18 box.
        const QSize size = (sizes.isEmpty() ? option.decorationSize : sizes.first()).boundedTo(area.size());
        icon.paint(painter, QStyle::alignedRect(option.direction, alignment, size, area), Qt::AlignCenter);
        return;
    }
    case ColumnKind::Picture: {
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (picture.isNull())
            return;
        // Scales up as well as down, keeping the proportions: a 400x300 picture in a 100x100 area
        // is drawn at 100x75.
        const QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QStyle::alignedRect(option.direction, alignment, size, area), picture);
        return;
    }
    default: {
        const QVariant font = index.data(Qt::FontRole);
        if (font.isValid())
            painter->setFont(font.value<QFont>());
        painter->setPen(foreground);
        // Measured after the font is set, because the width at which the text is cut depends on
        // it.
        const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                               Qt::ElideRight, area.width());
        painter->drawText(area, int(alignment) | Qt::TextSingleLine, text);
    }
    }
}

// The indicator's size comes from the widget's style, or the application's when there is no
// widget. The box is centred in the whole cell, whatever the column's alignment.
void GridDelegate::paintCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled;
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget));
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

// The button is only a drawing, not a child widget; its clicks are recognised in editorEvent().
// The caption serves as text only when the column has no button icon.
void GridDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn& column = m_model.columns()[size_t(index.column())];
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.rect = option.rect.adjusted(2, 1, -2, -1);
    button.icon = column.buttonIcon;
    button.iconSize = QSize(16, 16);
    if (column.buttonIcon.isNull())
        button.text = column.caption;
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn& column = m_model.columns()[size_t(index.column())];
    if (column.kind == ColumnKind::Number) {
        auto* spin = new QDoubleSpinBox(parent);
        spin->setObjectName(column.name + QStringLiteral("Editor"));
        spin->setRange(column.minimum, column.maximum);
        // Any point in the format gives two decimals, "0.0" as well as "0.000"; a format without
        // one gives whole numbers.
        spin->setDecimals(column.format.contains(QLatin1Char('.')) ? 2 : 0);
        spin->setAlignment(m_model.alignmentOf(index.column()) & Qt::AlignHorizontal_Mask);
        spin->setFrame(false);
        return spin;
    }
    // Created without a parent because that depends on the column: the view's parent widget for a
    // plain editor, the holder box for an ellipsis column.
    auto* line = new QLineEdit;
    line->setObjectName(column.name + QStringLiteral("Editor"));
    line->setFrame(false);
    if (!column.ellipsis) {
        line->setParent(parent);
        return line;
    }
    auto* holder = new QWidget(parent);
    holder->setObjectName(column.name + QStringLiteral("EditorBox"));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line, 1);
    auto* dots = new QToolButton(holder);
    dots->setObjectName(column.name + QStringLiteral("Ellipsis"));
    dots->setText(QStringLiteral("..."));
    // Clicking the button must not take the focus from the line edit, since losing it would end
    // the edit before the click is handled.
    dots->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(dots);
    // The view gives the focus to the editor it was handed, here the box, which passes it on to
    // the line edit.
    holder->setFocusProxy(line);
    // Committing may change the model's rows, so the cell is held by a persistent index that
    // follows its row and turns invalid if the row goes.
    const QPersistentModelIndex cell(index);
    // The typed text is kept and the editor closed first, so what the button's handler writes
    // into the cell is not overwritten when the editor closes.
    connect(dots, &QToolButton::clicked, this, [this, cell, holder] {
        auto* self = const_cast<GridDelegate*>(this);
        emit self->commitData(holder);
        emit self->closeEditor(holder, QAbstractItemDelegate::NoHint);
        if (cell.isValid())
            emit self->ellipsisClicked(cell);
    });
    return holder;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        spin->setValue(value.toDouble());
    else if (QLineEdit* line = lineOf(editor))
        line->setText(value.toString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QVariant before = index.data(Qt::EditRole);
    QVariant after;
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
        // The type written follows the decimals: without any, 12 goes to the model as an integer,
        // otherwise as a double.
        after = spin->decimals() == 0 ? QVariant(qlonglong(spin->value())) : QVariant(spin->value());
        // An unchanged number is not written back. NULL is excluded from the test because it
        // converts to 0 and would look the same as an entered 0.
        if (!before.isNull() && before.toDouble() == spin->value())
            return;
    } else {
        QLineEdit* line = lineOf(editor);
        if (!line)
            return;
        after = line->text();
        // NULL and empty text compare equal here, so a NULL cell whose editor is left empty stays
        // NULL.
        if (before.toString() == line->text())
            return;
    }
    model->setData(index, after, Qt::EditRole);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (kindOf(index) == ColumnKind::Button) {
        // The release must fall inside the cell, so pressing the button and dragging away reports
        // nothing.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            emit buttonClicked(index);
            return true;
        }
        // Consuming the double click keeps the view from treating it as a request to edit the
        // cell.
        return event->type() == QEvent::MouseButtonDblClick;
    }
    // The model decides through the item flags which boxes may be toggled; events for the others
    // go back to the view unhandled.
    if (kindOf(index) != ColumnKind::Check || !(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    const bool click = event->type() == QEvent::MouseButtonRelease
                       && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                       && option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;  // a fast second click toggles nothing more
    if (!click && !space)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The model's answer is passed on, so a toggle it refuses counts as unhandled.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace kv::widgets
