#pragma once
#include <QStyledItemDelegate>

namespace kv::widgets {

class ResultSetModel;

// Paints the cells of a data grid from the model's roles: row colours, the selected row in
// the shared selection colours, icons, pictures, check boxes and the grid lines; toggles
// editable check boxes by mouse or space bar.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    GridDelegate(const ResultSetModel& model, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Editors of editable text and number cells: a line edit (with a "..." button on ellipsis
    // columns) or a spin box over the column's range.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void buttonClicked(const QModelIndex& index);
    void ellipsisClicked(const QModelIndex& index);

private:
    const ResultSetModel& m_model;

    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QColor& foreground) const;
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace kv::widgets
