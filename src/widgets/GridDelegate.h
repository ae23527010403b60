#pragma once
#include <QStyledItemDelegate>

namespace kv::widgets {

class ResultSetModel;

// Paints the cells of a data grid from the model's roles: row colours, the selected row in
// the shared selection colours, icons, pictures, check boxes and the grid lines; toggles
// editable check boxes by mouse or space bar and edits text cells in place.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    GridDelegate(const ResultSetModel& model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Editable text cells: a list of the column's choices, or a line of at most maxLength characters.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const ResultSetModel& m_model;

    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QColor& foreground) const;
    void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace kv::widgets
