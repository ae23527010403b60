#include "ReportLayout.h"

#include "reports/ReportError.h"
#include "reports/TextMeasure.h"

namespace kv::reports {

namespace {

// One pass of the layout; the page count of the first pass is known to the second.
class LayoutPass {
public:
    LayoutPass(const ReportTemplate& report, const ReportData& data, int totalPages)
        : m_report(report), m_data(data), m_totalPages(totalPages) {
        m_document.name = report.name;
        m_document.pageSize = report.pageSize;
        m_document.orientation = report.orientation;
        m_document.sizeMm = report.pageSizeMm();
    }

    ReportDocument run() {
        startPage();
        place(m_report.title, nullptr);
        place(m_report.pageHeader, nullptr);
        place(m_report.columnHeader, nullptr);
        for (const ReportRecord& row : m_data.rows) {
            const double height = heightOf(m_report.row, &row);
            // A page without rows takes the row whatever its height; otherwise a row taller than
            // the body would first leave behind a page of headings alone. On portrait A4 with a 10
            // mm bottom margin and a 12 mm footer the body ends at 297 - 10 - 12 = 275, so a 6 mm
            // row at 270 moves to the next page.
            if (m_y + height > bodyBottom() && m_rowsOnPage > 0) nextPage();
            place(m_report.row, &row, height);
            ++m_rowsOnPage;
        }
        const double summaryHeight = heightOf(m_report.summary, nullptr);
        if (m_y + summaryHeight > bodyBottom() && m_rowsOnPage > 0) nextPage();
        place(m_report.summary, nullptr, summaryHeight);
        finishPage();
        return m_document;
    }

private:
    const ReportTemplate& m_report;
    const ReportData& m_data;
    const int m_totalPages;
    ReportDocument m_document;
    double m_y = 0;
    int m_rowsOnPage = 0;

    double bodyBottom() const {
        return m_document.sizeMm.height() - m_report.margins.bottom() - m_report.pageFooter.height;
    }

    void startPage() {
        m_document.pages.append(ReportPage());
        m_y = m_report.margins.top();
        m_rowsOnPage = 0;
    }

    void finishPage() {
        const double footerTop = m_document.sizeMm.height() - m_report.margins.bottom() - m_report.pageFooter.height;
        // The footer borrows the cursor to be placed at a fixed height, however far the rows
        // reached.
        const double keep = m_y;
        m_y = footerTop;
        place(m_report.pageFooter, nullptr);
        m_y = keep;
    }

    void nextPage() {
        finishPage();
        startPage();
        place(m_report.pageHeader, nullptr);
        place(m_report.columnHeader, nullptr);
    }

    // The two page names are tested first, so a row value or variable with the same name is not
    // consulted. In the first pass m_totalPages is 0 and the current page number stands in for the
    // total.
    QString valueText(const TemplateItem& item, const QString& name, const ReportRecord* row) const {
        const int page = static_cast<int>(m_document.pages.size());
        if (name.compare(QStringLiteral("Page#"), Qt::CaseInsensitive) == 0) return QString::number(page);
        if (name.compare(QStringLiteral("TotalPages#"), Qt::CaseInsensitive) == 0)
            return QString::number(qMax(m_totalPages, page));
        if (row && row->contains(name)) return item.format.apply(row->value(name));
        if (m_data.variables.contains(name)) return item.format.apply(m_data.variables.value(name));
        throw ReportError(QStringLiteral("Rapor şablonunda bilinmeyen değer (%1): [%2]").arg(m_report.name, name));
    }

    QString textOf(const TemplateItem& item, const ReportRecord* row) const {
        QString text;
        for (const TextPart& part : item.parts) text += part.isName ? valueText(item, part.text, row) : part.text;
        return text;
    }

    // An outline text: its values as plain text.
    QString textOf(const QList<TextPart>& parts, const ReportRecord* row) const {
        TemplateItem plain;
        plain.parts = parts;
        return textOf(plain, row);
    }

    // A band never shrinks below its template height. For example, a 6 mm band with a wrapped text
    // at y = 1 that needs 12 mm becomes 13 mm high.
    double heightOf(const TemplateBand& band, const ReportRecord* row) const {
        if (!band.stretch) return band.height;
        double height = band.height;
        for (const TemplateItem& item : band.items) {
            if (item.kind != TemplateItem::Kind::Text || !item.wrap) continue;
            const double needed = TextMeasure::wrappedHeightMm(textOf(item, row), item.font, item.rect.width());
            height = qMax(height, item.rect.y() + needed);
        }
        return height;
    }

    void place(const TemplateBand& band, const ReportRecord* row, double height = -1) {
        if (band.isEmpty()) return;
        if (height < 0) height = heightOf(band, row);
        const double grow = height - band.height;
        ReportPage& page = m_document.pages.last();
        for (const TemplateItem& item : band.items) {
            PlacedItem placed;
            placed.kind = item.kind;
            placed.rect = item.rect.translated(m_report.margins.left(), m_y);
            if (band.stretch && item.wrap) placed.rect.setHeight(item.rect.height() + grow);
            placed.font = item.font;
            placed.align = item.align;
            placed.wrap = item.wrap;
            placed.penWidth = item.penWidth;
            if (item.kind == TemplateItem::Kind::Text) placed.text = textOf(item, row);
            if (item.kind == TemplateItem::Kind::Image) placed.image = item.image;
            page.items.append(placed);
        }
        if (!band.outline.isEmpty())
            m_document.outline.append({textOf(band.outline, row), int(m_document.pages.size()) - 1, m_y});
        m_y += height;
    }
};

}  // namespace

ReportDocument ReportLayout::layout(const ReportTemplate& report, const ReportData& data) {
    const int totalPages = static_cast<int>(LayoutPass(report, data, 0).run().pages.size());
    return LayoutPass(report, data, totalPages).run();
}

}  // namespace kv::reports
