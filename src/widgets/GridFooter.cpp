/*
 * Paints a column's summary text under that column, taking position and width from the view's
 * header so that resizing, moving and scrolling columns carry over. Header, scroll bar and model
 * signals share one slot that renews both the height and the picture. The view and the model are
 * held by reference and must stay alive while the footer is in use.
 */
#include "widgets/GridFooter.h"
#include "widgets/ResultSetModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace kv::widgets {

namespace {
constexpr int TextMargin = 3;
constexpr int MaxLines = 2;  // a summary wider than its column takes a second line
constexpr int TextFlags = Qt::AlignLeft | Qt::TextWordWrap;
}

GridFooter::GridFooter(QTableView& view, const ResultSetModel& model, QWidget* parent)
    : QWidget(parent), m_view(view), m_model(model)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // always as tall as its lines
    QHeaderView* header = view.horizontalHeader();
    // A narrower column can push its text onto a second line, so the layout must ask for sizeHint
    // again; update() alone would repaint at the old height.
    auto repaint = [this] {
        updateGeometry();
        update();
    };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(&model, &QAbstractItemModel::modelReset, this, repaint);
    connect(&model, &QAbstractItemModel::dataChanged, this, repaint);
    connect(&model, &QAbstractItemModel::headerDataChanged, this, repaint);
}

QSize GridFooter::sizeHint() const
{
    // With a font 16 pixels high, one line gives 22 and two give 38.
    return {0, linesNeeded() * fontMetrics().height() + 2 * TextMargin};
}

int GridFooter::linesNeeded() const
{
    const QHeaderView* header = m_view.horizontalHeader();
    const int lineHeight = fontMetrics().height();
    // Starting at 1 keeps the band one line high when no column has a text.
    int lines = 1;
    for (int column = 0; column < m_model.columnCount() && lines < MaxLines; ++column) {
        const QString text = m_model.footerText(column);
        if (text.isEmpty() || header->isSectionHidden(column))
            continue;
        // The text is measured without its side margins: a column of 80 gives 74. The lower bound
        // of 1 covers columns narrower than the margins.
        const QRect room(0, 0, std::max(header->sectionSize(column) - 2 * TextMargin, 1), MaxLines * lineHeight);
        lines = std::max(lines, fontMetrics().boundingRect(room, TextFlags, text).height() / lineHeight);
    }
    return std::min(lines, MaxLines);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QHeaderView* header = m_view.horizontalHeader();
    // The viewport's left edge in footer coordinates: at 31 in the shared parent, with the footer
    // at 1, it is 30. mapTo needs the parent to be an ancestor of the viewport.
    const int offset = m_view.viewport()->mapTo(parentWidget(), QPoint()).x() - x();
    const QColor line = palette().color(QPalette::Mid);
    for (int column = 0; column < m_model.columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QRect cell(offset + header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
        if (cell.right() < 0 || cell.left() > width())
            continue;
        const QString text = m_model.footerText(column);
        if (text.isEmpty())
            continue;
        painter.setPen(line);
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
        painter.setPen(palette().color(QPalette::ButtonText));
        const QRect area = cell.adjusted(TextMargin, 0, -TextMargin, 0);
        const Qt::Alignment alignment = m_model.alignmentOf(column) & Qt::AlignHorizontal_Mask;
        // Wrapping is switched on only for a text too wide for one line.
        if (painter.fontMetrics().horizontalAdvance(text) <= area.width())
            painter.drawText(area, int(alignment | Qt::AlignVCenter), text);
        else
            painter.drawText(area, int(alignment | Qt::AlignVCenter | Qt::TextWordWrap), text);
    }
}

}  // namespace kv::widgets
