/*
 * Provides a maximized window for editing the rows of one table, with a button panel on the left
 * and the empty m_pnlBase beside it for the actual controls. The buttons only pass commands to the
 * data set m_qryKayit, whose state and row callbacks run dtsKayitStateChange to enable the buttons
 * that fit. The window also turns Enter into a move to the next control, and cancels an unfinished
 * edit when it is closed.
 */
#include "lookup/TBaseForm.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

TBaseForm::TBaseForm(AppContext& context, const QString& table, const QString& keyField, QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_qryKayit(std::make_unique<db::EditableDataSet>(context.data->dbSirket(), table, keyField))
{
    setObjectName(QStringLiteral("BaseForm"));
    // Closing only hides the window, so the object stays usable until its owner or parent deletes
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1000, 650);
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The buttons must exist before dtsKayitStateChange is called or registered below, because it
    // uses their pointers without a test.
    layout->addWidget(buildButtonPanel());
    m_pnlBase = new QWidget(this);
    m_pnlBase->setObjectName(QStringLiteral("pnlBase"));
    layout->addWidget(m_pnlBase, 1);
    m_qryKayit->onStateChanged([this] { dtsKayitStateChange(); });
    m_qryKayit->onRowsChanged([this] { dtsKayitStateChange(); });
    // The callbacks report later changes only, so the buttons are set once here to match the
    // initial state.
    dtsKayitStateChange();
    qApp->installEventFilter(this);  // previews the keys of every control of the window
}

TBaseForm::~TBaseForm() = default;

QWidget* TBaseForm::buildButtonPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlTuslar"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The rules select by object name, so renaming pnlTuslar or pnlIslemler would lose the
    // styling.
    panel->setStyleSheet(QStringLiteral("#pnlTuslar { background: #737373; }"
                                        " #pnlTuslar QToolButton { color: white; border: none; padding: 6px; }"
                                        " #pnlTuslar QToolButton:disabled { color: #b0b0b0; }"
                                        " #pnlTuslar QToolButton:hover { background: #8a8a8a; }"
                                        " #pnlIslemler { color: white; font-weight: bold; padding: 8px;"
                                        " background: #5e5e5e; }"));
    panel->setFixedWidth(110);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* heading = new QLabel(QStringLiteral("İşlemler"), panel);
    heading->setObjectName(QStringLiteral("pnlIslemler"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    m_btnEkle = addButton(column, "btnEkle", QStringLiteral("Kayıt Ekle"), QStyle::SP_FileDialogNewFolder);
    m_btnSIL = addButton(column, "btnSIL", QStringLiteral("Kayıt Sil"), QStyle::SP_TrashIcon);
    m_btnKAYDET = addButton(column, "btnKAYDET", QStringLiteral("Kaydet"), QStyle::SP_DialogSaveButton);
    m_btnVAZGEC = addButton(column, "btnVAZGEC", QStringLiteral("Vazgeç"), QStyle::SP_DialogCancelButton);
    column->addStretch(1);
    connect(m_btnEkle, &QToolButton::clicked, this, &TBaseForm::btnEkleClick);
    connect(m_btnSIL, &QToolButton::clicked, this, &TBaseForm::btnSILClick);
    connect(m_btnKAYDET, &QToolButton::clicked, this, &TBaseForm::btnKAYDETClick);
    connect(m_btnVAZGEC, &QToolButton::clicked, this, &TBaseForm::btnVAZGECClick);
    return panel;
}

QToolButton* TBaseForm::addButton(QVBoxLayout* layout, const char* name, const QString& caption, int icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    // The icon number is cast back to a standard pixmap, so callers must pass a QStyle value.
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Clicking a button leaves the focus in the control being edited, and the move on Enter passes
    // the buttons by.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(button);
    return button;
}

// Closed: nothing; browsing: add and delete; editing or inserting: save and cancel.
void TBaseForm::dtsKayitStateChange()
{
    using State = db::EditableDataSet::State;
    const State state = m_qryKayit->state();
    const bool browsing = state == State::Browse;
    // True both while changing a row and while inserting one.
    const bool editing = m_qryKayit->isEditing();
    m_btnEkle->setEnabled(browsing);
    m_btnSIL->setEnabled(browsing);
    m_btnKAYDET->setEnabled(editing);
    m_btnVAZGEC->setEnabled(editing);
}

void TBaseForm::btnEkleClick() { m_qryKayit->append(); }

void TBaseForm::btnSILClick()
{
    // Deleting is enabled while browsing even if the table is empty, so a missing current row,
    // given as a negative number, is caught here.
    if (m_qryKayit->currentRow() >= 0)
        m_qryKayit->remove();
}

void TBaseForm::btnKAYDETClick() { m_qryKayit->post(); }

void TBaseForm::btnVAZGECClick() { m_qryKayit->cancel(); }

// The window sees Enter before its controls do (a grid would take it): the focus moves on to
// the next control and the key goes no further.
bool TBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the whole application and sees events of other objects and
    // windows too. The type test makes the cast valid, and the window test leaves Enter alone in
    // other dialogs and in popups, which are windows of their own.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true stops the key, so the control with the focus never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A row left unsaved at closing is dropped, never half written.
void TBaseForm::closeEvent(QCloseEvent* event)
{
    // The edit is cancelled before the base class handles the close, and a form that is only
    // browsing is left as it is.
    if (m_qryKayit->isEditing())
        m_qryKayit->cancel();
    QDialog::closeEvent(event);
}

}  // namespace kv
