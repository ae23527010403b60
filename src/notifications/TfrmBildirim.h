#pragma once
#include <QDialog>
#include <QImage>

class QLabel;
class QFrame;

namespace kv::notifications {

// The message window frmBildirim: borderless, always on top, centred on the desktop. A text
// message ("M") shows the heading and the text on the message panel, a picture message ("R")
// the picture at its size (within the screen). A click anywhere closes it.
class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    // title: the program title; heading: the profile's MesajBaslik.
    TfrmBildirim(const QString& title, const QString& heading, QWidget* parent = nullptr);

    QString fTip;     // "M" text, "R" picture
    QString fMesaj;
    QString fYeri;    // "A" at login, "P" periodic
    QString fIslem;   // what the showing records: "INSERT" or "UPDATE"
    int finckeyno = 0;

    // PNGLoadImage: a field that is not a PNG picture gives an empty picture.
    void loadPicture(const QByteArray& png);
    const QImage& picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showText();
    void showPicture();
    void centreOnDesktop();

    QString m_heading;
    QImage m_picture;
    QLabel* m_imgResim = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_lblCompany = nullptr;
    QLabel* m_lblMesaj = nullptr;
    bool m_prepared = false;
};

}  // namespace kv::notifications
