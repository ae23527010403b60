/*
 * Turns the profile's colours into one style sheet and a matching palette for the main window,
 * paints the toolbar pictures in code, and installs Qt's Turkish texts. The style sheet finds its
 * widgets by object name, and toolbarIcon picks its drawing by button name, so renaming a widget
 * changes its look. toolbarIcon prepares the canvas and the default pen, and the draw functions
 * rely on both, with coordinates for a 32 by 32 picture.
 */
#include "app/MainWindowLook.h"
#include "core/TProperties.h"
#include "widgets/Dialogs.h"
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

namespace kv::MainWindowLook {

namespace {

// The gradient runs from top to bottom. QColor::name() gives #rrggbb, so any transparency in the
// profile colour is dropped.
QString gradient(const QColor& start, const QColor& stop)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(start.name(), stop.name());
}

QString styleSheet(const TProperties& p)
{
    // The placeholders are filled by position in one arg() call, so the order of the arguments
    // below must match the numbers. %6 is the button gradient %5 with its ends swapped, which
    // makes a checked or pressed button look sunken.
    return QStringLiteral(
               "QMainWindow, QMainWindow > QWidget { background: %1; color: %2; }"
               "QToolBar#tbrMain { background: %3; color: %4; border: 0; spacing: 4px; padding: 3px; }"
               "QToolBar#tbrMain QToolButton { background: %5; color: %4; border: 1px solid #c98a2b;"
               " border-radius: 4px; padding: 3px 4px; }"
               "QToolBar#tbrMain QToolButton:hover { border-color: #7a4f0d; }"
               "QToolBar#tbrMain QToolButton:checked, QToolBar#tbrMain QToolButton:pressed { background: %6; }"
               "QWidget#pnlUstBilgi { background: %7; }"
               "QLabel#pnlMusteriAdi { background: transparent; color: %8; font-size: 15px; font-weight: bold; }"
               "QWidget#pnlUstBilgi QGroupBox { background: transparent; border: 1px solid #9a9a9a;"
               " border-radius: 3px; margin-top: 14px; padding-top: 2px; }"
               "QWidget#pnlUstBilgi QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"
               "QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus,"
               " QPlainTextEdit:focus { background: %9; }")
        .arg(p.FP_FormColor.name(), p.FP_FormTextColor.name(), gradient(p.FP_TopBarColorStart, p.FP_TopBarColorStop),
             p.FP_TopBarTextColor.name(), gradient(p.FP_TopBarButtonColorStart, p.FP_TopBarButtonColorStop),
             gradient(p.FP_TopBarButtonColorStop, p.FP_TopBarButtonColorStart),
             gradient(p.FP_NameBarColorStar, p.FP_NameBarColorStop), p.FP_NameBarTextColor.name(),
             p.FP_ComponentsFocusColor.name());
}

void drawBasket(QPainter& painter)
{
    QPainterPath basket;
    basket.moveTo(4, 10);
    basket.lineTo(28, 10);
    basket.lineTo(25, 24);
    basket.lineTo(7, 24);
    basket.closeSubpath();
    painter.setBrush(QColor("#e07b00"));
    painter.drawPath(basket);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is a half circle. It starts at
    // the right and runs over the top, from y 9 up to y 2 and back, which puts the handle just
    // above the rim at y 10.
    painter.drawArc(QRect(9, 2, 14, 14), 0, 180 * 16);
    for (int x : {11, 16, 21})
        painter.drawLine(x, 13, x, 21);
}

void drawKey(QPainter& painter)
{
    painter.setBrush(QColor("#f2c94c"));
    painter.drawEllipse(QRect(3, 9, 13, 13));
    painter.drawRect(QRect(15, 14, 14, 4));
    painter.drawRect(QRect(23, 18, 3, 5));
    painter.setBrush(Qt::white);
    // The hole is painted last, because it has to cover the yellow of the key's head.
    painter.drawEllipse(QRect(7, 13, 5, 5));
}

void drawMagnifier(QPainter& painter)
{
    painter.setBrush(QColor("#d6ecff"));
    painter.drawEllipse(QRect(4, 4, 16, 16));
    // The thick pen is set after the lens is drawn, so the lens keeps the thin outline. The lens
    // has its centre at 12,12 and a radius of 8, so its edge on the diagonal lies near 17.7 and
    // the handle starts at 18.
    painter.setPen(QPen(QColor("#333"), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(18, 18, 27, 27);
}

// A rounded tile with the button's first letter, in a colour of its own.
void drawTile(QPainter& painter, const QString& letter, const QColor& colour)
{
    painter.setBrush(colour);
    painter.drawRoundedRect(QRect(3, 3, 26, 26), 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // A size in pixels keeps the letter in proportion to the fixed tile, whatever the screen's
    // resolution.
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QRect(3, 3, 26, 26), Qt::AlignCenter, letter);
}

}  // namespace

void apply(QMainWindow& window, const TProperties& profile)
{
    window.setStyleSheet(styleSheet(profile));
    // Starting from the window's own palette leaves the other colour roles as they are.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, profile.FP_FormColor);
    palette.setColor(QPalette::WindowText, profile.FP_FormTextColor);
    window.setPalette(palette);
}

QIcon toolbarIcon(const QString& buttonName)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined content, so it must be cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor("#333"), 1.6));
    if (buttonName == QStringLiteral("btnSepet")) {
        drawBasket(painter);
    } else if (buttonName == QStringLiteral("btnPasswordChange")) {
        drawKey(painter);
    } else if (buttonName == QStringLiteral("btnArama")) {
        drawMagnifier(painter);
    } else {
        // Skips a three-letter prefix such as "btn": "btnRapor" gives "R". A name of three letters
        // or fewer gives an empty letter and a plain tile.
        const QString letter = buttonName.mid(3, 1);
        // The remainder keeps the hue within 0 to 359, the range fromHsv accepts; a hash of 725
        // gives hue 5. Equal names get equal colours.
        const QColor colour = QColor::fromHsv(int(qHash(buttonName) % 360), 150, 170);
        drawTile(painter, letter, colour);
    }
    return QIcon(pixmap);
}

void loadTranslation(const QString& homeFolder, Dialogs& dialogs)
{
    auto* translator = new QTranslator(qApp);
    const QString local = QDir(homeFolder).filePath(QStringLiteral("qtbase_tr.qm"));
    // The copy in the home folder wins; Qt's own translation folder is tried only when that one
    // does not load.
    const bool loaded = translator->load(local)
        || translator->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        delete translator;
        dialogs.message(QStringLiteral("Hata : ") + QStringLiteral("qtbase_tr.qm okunamadı"), MessageKind::Caution);
        return;
    }
    // Installing does not pass ownership, so the application, as the parent, keeps the translator
    // alive for as long as it is used.
    QApplication::installTranslator(translator);
}

}  // namespace kv::MainWindowLook
