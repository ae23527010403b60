#pragma once
#include <QFrame>

class QToolButton;

namespace kv::notifications {

class BannerPicture;

// A strip of rotating pictures with its "Geri" and "İleri" buttons over its right end: the
// banner strip Panel41 above the search (two pictures of 345 x 152 pixels, one at each end) or
// the footer pnlFooter (one picture the whole width).
class BannerStrip : public QFrame {
    Q_OBJECT
public:
    // The banner strip of the edition: 154 pixels high with the buttons at 118 (Merdo 91 and
    // 54, torvesk 150 and 110).
    static BannerStrip* bannerStrip(const QString& edition, QWidget* parent = nullptr);
    static BannerStrip* footer(QWidget* parent = nullptr);

    BannerPicture* left() const { return m_left; }
    BannerPicture* right() const { return m_right; }  // null on the footer
    QToolButton* prior() const { return m_prior; }
    QToolButton* next() const { return m_next; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BannerStrip(const QString& name, int height, int buttonsTop, QWidget* parent);
    QToolButton* button(const QString& name, Qt::ArrowType arrow, const QString& hint);

    BannerPicture* m_left = nullptr;
    BannerPicture* m_right = nullptr;
    QToolButton* m_prior = nullptr;
    QToolButton* m_next = nullptr;
    int m_buttonsTop;
    // The footer picture width from which the buttons keep 64 and 40 pixels from the right edge.
    int m_followFrom = 250;
};

}  // namespace kv::notifications
