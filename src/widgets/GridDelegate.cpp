#include "widgets/GridDelegate.h"
#include "widgets/ResultSetModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kv::widgets {

namespace {

constexpr int TextMargin = 3;

ColumnKind kindOf(const QModelIndex& index)
{
    return ColumnKind(index.data(ResultSetModel::KindRole).toInt());
}

}  // namespace

GridDelegate::GridDelegate(const ResultSetModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridStyle& style = m_model.gridStyle();
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = selected ? style.selectedRow : index.data(Qt::BackgroundRole).value<QColor>();
    const QColor foreground = selected ? style.selectedText : index.data(Qt::ForegroundRole).value<QColor>();
    painter->save();
    painter->fillRect(option.rect, background);
    paintContent(painter, option, index, foreground);
    painter->setPen(style.gridLine);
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
    case ColumnKind::Icon: {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QSize size = option.decorationSize.boundedTo(area.size());
        icon.paint(painter, QStyle::alignedRect(option.direction, alignment, size, area), Qt::AlignCenter);
        return;
    }
    case ColumnKind::Picture: {
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (picture.isNull())
            return;
        const QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QStyle::alignedRect(option.direction, alignment, size, area), picture);
        return;
    }
    default: {
        const QVariant font = index.data(Qt::FontRole);
        if (font.isValid())
            painter->setFont(font.value<QFont>());
        painter->setPen(foreground);
        const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                               Qt::ElideRight, area.width());
        painter->drawText(area, int(alignment) | Qt::TextSingleLine, text);
    }
    }
}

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

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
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
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn& column = m_model.columns()[size_t(index.column())];
    if (column.kind != ColumnKind::Text || !(index.flags() & Qt::ItemIsEditable))
        return nullptr;
    if (!column.choices.isEmpty()) {
        auto* list = new QComboBox(parent);
        list->addItem(QString(), QString());
        for (const QString& code : column.choices)
            list->addItem(column.texts.value(code, code), code);
        return list;
    }
    auto* line = new QLineEdit(parent);
    if (column.maxLength > 0)
        line->setMaxLength(column.maxLength);
    return line;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString value = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(std::max(0, list->findData(value)));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        model->setData(index, list->currentData(), Qt::EditRole);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

}  // namespace kv::widgets
