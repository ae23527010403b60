/*
 * Maintains the table tb_robot, which pairs one correct word with its wrong words. The read-only
 * list shows the whole table, while the fields work on the base form's editing set qryKayit, which
 * loadEditing reopens with a new select for each lookup. Leaving the correct word field edits the
 * stored row of that word or appends a new one, and a double click in the list loads that row by
 * its key. Words are stored folded to plain letters, so every lookup by word must fold too. After
 * a post or delete the fields are emptied and the list is read again.
 */
#include "catalogue/RobotWindow.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace kv::catalogue {

namespace {

// The two strings are paired by position, so they must keep the same length and order: the letter
// at index 2, "Ş", becomes the "S" at index 2.
const QString kTurkish = QStringLiteral("İĞŞıÇÖÜ");
const QString kPlain = QStringLiteral("IGSICOU");

QLineEdit* upperCaseEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // textEdited comes from the user's typing and not from setText, so replacing the text here
    // does not call the handler again. The Turkish locale turns "i" into "İ" and "ı" into "I".
    // setText moves the cursor to the end, so its position is put back for typing in the middle of
    // a word.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int position = edit->cursorPosition();
        edit->setText(QLocale(QLocale::Turkish).toUpper(text));
        edit->setCursorPosition(position);
    });
    return edit;
}

}  // namespace

const QString DuplicateWordText = QStringLiteral("Bu doğru kelime daha önce kaydedilmiş.");

// Replaces the letters of kTurkish and leaves every other character as it is, without changing
// case: "GÖĞÜS" becomes "GOGUS".
QString RobotFoldWord(const QString& word)
{
    QString folded = word;
    for (QChar& c : folded) {
        const qsizetype at = kTurkish.indexOf(c);
        if (at >= 0)
            c = kPlain[at];
    }
    return folded;
}

TfrmRobot::TfrmRobot(AppContext& context, QWidget* parent)
    : TBaseForm(context, QStringLiteral("tb_robot"), QStringLiteral("inckeyno"), parent)
{
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    QPalette background = palette();
    background.setColor(QPalette::Window, context.properties->FP_FormColor);
    setPalette(background);
    buildFields();
    hookData();
}

void TfrmRobot::buildFields()
{
    auto* layout = new QVBoxLayout(pnlBase());
    auto* fields = new QGridLayout;
    m_edtDogru = upperCaseEdit("edtDogru");
    m_edtYanlis = upperCaseEdit("edtYanlis");
    fields->addWidget(new QLabel(QStringLiteral("Doğru Kelime")), 0, 0);
    fields->addWidget(m_edtDogru, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Yanlış Kelimeler")), 1, 0);
    fields->addWidget(m_edtYanlis, 1, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    m_list = new widgets::DataGrid(QStringLiteral("grdStokDBTableView1"), pnlBase());
    std::vector<widgets::GridColumn> columns(3);
    const char* specs[3][3] = {{"grdStokDBTableView1inckeyno", "inckeyno", "Sıra No"},
                               {"grdStokDBTableView1d_kelime", "d_kelime", "Doğru Kelime"},
                               {"grdStokDBTableView1y_kelime", "y_kelime", "Yanlış Kelimeler"}};
    const int widths[3] = {60, 200, 500};
    for (int i = 0; i < 3; ++i) {
        columns[size_t(i)].name = QString::fromLatin1(specs[i][0]);
        columns[size_t(i)].field = QString::fromLatin1(specs[i][1]);
        // The captions hold Turkish letters and need UTF-8, while the names and fields are plain
        // ASCII.
        columns[size_t(i)].caption = QString::fromUtf8(specs[i][2]);
        columns[size_t(i)].width = widths[i];
    }
    m_list->setColumns(std::move(columns));
    GridLook::apply(*m_list, *m_context.properties);
    widgets::GridOptions options;
    options.readOnly = true;
    options.fillWidth = true;
    m_list->setOptions(options);
    layout->addWidget(m_list, 1);
    m_edtDogru->installEventFilter(this);
    // Connected after the handler of upperCaseEdit and so run after it, which is why the field's
    // text, already in capitals, is read instead of the signal's argument. Without a current row
    // nothing is written; the text then waits in the field for edtDogruExit.
    connect(m_edtYanlis, &QLineEdit::textEdited, this, [this](const QString&) {
        if (qryKayit().currentRow() >= 0)
            qryKayit().setValue(QStringLiteral("y_kelime"), m_edtYanlis->text());
    });
    connect(m_list, &widgets::DataGrid::cellDoubleClicked, this, [this](int row) { loadListRow(row); });
}

void TfrmRobot::hookData()
{
    auto& hooks = qryKayit().hooks;
    // Both words must be there; they are stored folded.
    hooks.beforePost = [this] {
        if (m_edtDogru->text().trimmed().isEmpty() || m_edtYanlis->text().trimmed().isEmpty())
            return false;
        // Checked for a new row alone, because a row being edited would find itself.
        if (qryKayit().state() == db::EditableDataSet::State::Insert && wordIsStored()) {
            // edtDogruExit overwrites the wrong words field with the stored ones, so the typed
            // words are kept first and put back after. This post is refused; the next one updates
            // the stored row, replacing its wrong words with the typed ones.
            const QString words = m_edtYanlis->text();
            edtDogruExit();  // the stored row is edited instead of a second one
            m_edtYanlis->setText(words);
            qryKayit().setValue(QStringLiteral("y_kelime"), words);
            return false;
        }
        qryKayit().setValue(QStringLiteral("y_kelime"), RobotFoldWord(m_edtYanlis->text().trimmed()));
        qryKayit().setValue(QStringLiteral("d_kelime"), RobotFoldWord(m_edtDogru->text().trimmed()));
        return true;
    };
    // The server stores a folded word once: a word another row (or another terminal) holds is
    // refused, the row stays in edit.
    hooks.postRefused = [this](const db::DbError& error) {
        // Another terminal can store the same word between the query of wordIsStored and the
        // write, so the duplicate key has to be handled here as well.
        if (!error.isDuplicateKey())
            return false;
        m_context.dialogs.message(DuplicateWordText, MessageKind::Caution);
        return true;
    };
    hooks.afterPost = [this] { afterWrite(); };
    hooks.beforeDelete = [this] { return m_context.dialogs.confirm(QStringLiteral("Kayıt Silinecek eminmisiniz")); };
    hooks.afterDelete = [this] { afterWrite(); };
    hooks.afterCancel = [this] {
        m_edtDogru->setFocus();
        m_edtDogru->setText(qryKayit().currentRow() >= 0 ? qryKayit().value(QStringLiteral("d_kelime")).toString()
                                                         : QString());
        showEditedWords();
    };
    hooks.afterScroll = [this] { showEditedWords(); };
}

void TfrmRobot::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // The list and the first new row are prepared at the first showing only; showing the window
    // again keeps what is being edited.
    if (m_shown)
        return;
    m_shown = true;
    openList();
    loadEditing(QStringLiteral("select * from tb_robot where d_kelime like :d_kelime"), QStringLiteral("d_kelime"),
                QString());
    qryKayit().append();
    m_edtDogru->setFocus();
}

void TfrmRobot::openList()
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select * from tb_robot order by d_kelime"));
    m_list->setResultSet(query.open());
}

// The name must match the placeholder in the statement. A string value is bound as text and any
// other as an integer, so a key has to be passed as a number.
void TfrmRobot::loadEditing(const QString& sql, const QString& name, const QVariant& value)
{
    qryKayit().close();  // an unsaved row is dropped without the user's cancel handling
    db::Query& select = qryKayit().select();
    select.clear();
    select.add(sql);
    if (value.userType() == QMetaType::QString)
        select.setText(name, value.toString());
    else
        select.setInt(name, value.toInt());
    qryKayit().open();
}

// Fills the wrong words field only; the correct word stays as typed unless the caller sets it.
// setText does not emit textEdited, so nothing is written back to the row.
void TfrmRobot::showEditedWords()
{
    const bool hasRow = qryKayit().currentRow() >= 0;
    m_edtYanlis->setText(hasRow ? qryKayit().value(QStringLiteral("y_kelime")).toString() : QString());
}

// The word is looked up in the folded form it is stored in, so "ŞİŞE" finds "SISE" (an empty
// one, never stored, starts a new row).
void TfrmRobot::edtDogruExit()
{
    const QString typed = m_edtDogru->text().trimmed();
    loadEditing(QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"), QStringLiteral("d_kelime"),
                RobotFoldWord(typed));
    if (qryKayit().rowCount() > 0) {
        qryKayit().edit();
        showEditedWords();
        return;
    }
    // The new row takes the word unfolded, since beforePost folds it. Changing the correct word of
    // a loaded row and leaving the field also ends here when the new word is not stored: a further
    // row is started and the old one is not renamed.
    qryKayit().append();
    qryKayit().setValue(QStringLiteral("d_kelime"), typed);
    if (!m_edtYanlis->text().isEmpty())
        qryKayit().setValue(QStringLiteral("y_kelime"), m_edtYanlis->text());
}

// Asks the database instead of the list, which may lack rows stored by other terminals since it
// was read.
bool TfrmRobot::wordIsStored() const
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("select inckeyno from tb_robot where d_kelime=:d_kelime"));
    query.setText(QStringLiteral("d_kelime"), RobotFoldWord(m_edtDogru->text().trimmed()));
    return !query.open().isEmpty();
}

void TfrmRobot::loadListRow(int row)
{
    if (row < 0)
        return;
    const db::ResultSet& rows = m_list->resultSet();
    // The row is read again by its key, so the fields show its present content and not the list's
    // older copy.
    loadEditing(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"),
                db::ResultSet::intOf(rows.at(row, rows.requireColumn(QStringLiteral("inckeyno")))));
    m_edtDogru->setText(qryKayit().value(QStringLiteral("d_kelime")).toString());
    showEditedWords();
}

void TfrmRobot::afterWrite()
{
    m_edtDogru->setFocus();
    m_edtDogru->clear();
    openList();
    loadEditing(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"), 0);
    m_edtYanlis->clear();
}

// Leaving an empty "Doğru Kelime" forward (Tab, Enter, a click into a later control) puts the
// focus back; any other move looks the word up.
bool TfrmRobot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edtDogru && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup is not leaving the field; a lookup then
        // would reload the editing set and drop unsaved input.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return TBaseForm::eventFilter(watched, event);
        // The focus change is still under way during FocusOut, so setFocus is queued to run after
        // it. With an empty field, Tab brings the focus back, while Shift+Tab goes on to the
        // lookup.
        if (m_edtDogru->text().trimmed().isEmpty() && focusMovesForward(reason))
            QMetaObject::invokeMethod(m_edtDogru, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        else
            edtDogruExit();
    }
    return TBaseForm::eventFilter(watched, event);
}

// The control taking the focus comes after "Doğru Kelime" in the window's tab order.
bool TfrmRobot::focusMovesForward(Qt::FocusReason reason) const
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        return reason == Qt::TabFocusReason;
    // Qt has already set the new focus widget when FocusOut arrives, so this is the control taking
    // the focus.
    const QWidget* taking = QApplication::focusWidget();
    if (!taking)
        return false;
    bool afterWord = false;
    // The focus chain is a ring, walked once from the window. A control met before the word field
    // gives false and one met after it true, so a click into the wrong words field, if that
    // follows in the chain, counts as forward. A control outside this chain ends the loop and
    // gives false.
    for (const QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (widget == m_edtDogru)
            afterWord = true;
        else if (widget == taking)
            return afterWord;
    }
    return false;
}

}  // namespace kv::catalogue
