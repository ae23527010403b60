#pragma once
#include <QWidget>

class QTableView;

namespace kv::widgets {

class ResultSetModel;

// The footer band under a grid: each column's summary text, lined up with the column.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    GridFooter(QTableView& view, const ResultSetModel& model, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int linesNeeded() const;

    QTableView& m_view;
    const ResultSetModel& m_model;
};

}  // namespace kv::widgets
