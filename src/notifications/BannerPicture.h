#pragma once
#include <QByteArray>
#include <QLabel>

namespace kv::notifications {

struct BannerRow;

// A banner or footer picture: the row's JPEG stretched to the control (not proportional),
// empty when there is no row or the picture does not decode; a double click is reported.
class BannerPicture : public QLabel {
    Q_OBJECT
public:
    BannerPicture(const QString& name, QWidget* parent);

    void showRow(const BannerRow* row);
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QByteArray m_shown;
    QPixmap m_picture;
};

}  // namespace kv::notifications
