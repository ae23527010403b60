#pragma once
#include <QLabel>

namespace kv::catalogue {

// One stored picture on its page: fitted to the page or at its natural size, switched by
// every click; it has no context menu, and a press on it never reaches the window (which
// would start moving the window).
class ResimImage : public QLabel {
    Q_OBJECT
public:
    explicit ResimImage(const QString& name, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    bool isStretched() const { return hasScaledContents(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kv::catalogue
