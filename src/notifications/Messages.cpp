/*
 * Fetches messages from the server and shows them in a modal window, once at login and then on two
 * timers. Both paths send the user's codes and terminal number and end in showFirstRow, which
 * shows one row and, for the timers' place "P", has the showing recorded. The timers differ in
 * their procedure and in the recording: the first inserts a row, the second updates the time of an
 * existing one. Errors are reported at login and swallowed on the timers.
 */
#include "notifications/Messages.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "notifications/TfrmBildirim.h"
#include "widgets/Dialogs.h"
#include <QScopeGuard>

namespace kv::notifications {

namespace {
const QString kMessageQuery = QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI");
const QString kDueAgainQuery = QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO");
const QString kInsert = QStringLiteral("INSERT");
const QString kUpdate = QStringLiteral("UPDATE");
}  // namespace

// The intervals are milliseconds: 405000 is 6 minutes 45 seconds, 360000 is 6 minutes. The window
// is both the parent of this object and that of the message windows.
Messages::Messages(AppContext& context, QWidget* window)
    : QObject(window),
      m_context(context),
      m_window(window),
      m_tmrReklam(QStringLiteral("tmrReklam"), 405000, this),
      m_tmrReklam2(QStringLiteral("tmrReklam2"), 360000, this)
{
    m_tmrReklam.onTimer = [this] { tmrReklamTimer(); };
    m_tmrReklam2.onTimer = [this] { tmrReklam2Timer(); };
}

// A customer login sends the customer code, a representative the representative code.
QString Messages::representativeCode() const
{
    // This and customerCode() test the same flag in opposite ways, so at most one of them returns
    // a code and the other is empty.
    return m_context.user->Plasiyermi == QStringLiteral("E") ? m_context.user->PlasiyerKodu : QString();
}

QString Messages::customerCode() const
{
    return m_context.user->Plasiyermi == QStringLiteral("E") ? QString() : m_context.user->CariKodu;
}

void Messages::showLoginMessage()
{
    try {
        db::Query query(m_context.data->dbSirket());
        query.add(kMessageQuery);
        query.setText(QStringLiteral("PLAKODU"), representativeCode());
        query.setText(QStringLiteral("CARIKOD"), customerCode());
        query.setInt(QStringLiteral("TERMINALNO"), m_context.user->TerninalNo);
        query.setText(QStringLiteral("YERI"), QStringLiteral("A"));
        // The place "A" keeps showFirstRow from recording, so the kInsert passed here has no
        // effect.
        showFirstRow(query.open(), QStringLiteral("A"), kInsert);
    } catch (const std::exception& error) {
        m_context.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(error.what()), MessageKind::Caution);
    }
}

void Messages::startTimers()
{
    m_tmrReklam.setEnabled(true);
    m_tmrReklam2.setEnabled(true);
}

// The flag must match the statement: kMessageQuery has a :YERI parameter, while kDueAgainQuery has
// none.
void Messages::tmrReklamTimer() { runTimerQuery(m_tmrReklam, kMessageQuery, true, kInsert); }

void Messages::tmrReklam2Timer() { runTimerQuery(m_tmrReklam2, kDueAgainQuery, false, kUpdate); }

// The timer pauses while its message is up; errors, the recording's too, stay silent, and
// the timer runs on in every case.
void Messages::runTimerQuery(WindowTimer& timer, const QString& statement, bool withPlace, const QString& recording)
{
    // exec() runs its own event loop, in which an enabled timer could fire again and open a second
    // message over the first.
    timer.setEnabled(false);
    // Created before the session test, so the timer also runs on after a tick without an open
    // session.
    const auto restart = qScopeGuard([&timer] { timer.setEnabled(true); });
    if (!m_context.session.open)
        return;
    try {
        db::Query query(m_context.data->dbSirket());
        query.add(statement);
        query.setText(QStringLiteral("PLAKODU"), representativeCode());
        query.setText(QStringLiteral("CARIKOD"), customerCode());
        query.setInt(QStringLiteral("TERMINALNO"), m_context.user->TerninalNo);
        if (withPlace)
            query.setText(QStringLiteral("YERI"), QStringLiteral("P"));
        showFirstRow(query.open(), QStringLiteral("P"), recording);
    } catch (const std::exception&) {
    }
}

void Messages::showFirstRow(db::ResultSet& rows, const QString& place, const QString& recording)
{
    // An empty result is the normal case of no message due: no window opens and nothing is
    // recorded.
    if (rows.isEmpty())
        return;
    // Further rows are ignored; one call shows one message.
    rows.first();
    TfrmBildirim window(m_context.properties->Company, m_context.properties->MesajBaslik, m_window);
    window.fTip = rows.text(QStringLiteral("TIP"));
    window.fMesaj = rows.text(QStringLiteral("ACIKLAMA"));
    window.fYeri = place;
    window.fIslem = recording;
    window.finckeyno = rows.toInt(QStringLiteral("INCKEYNO"));
    // Only type "R" reads the picture column; other types show their text alone.
    if (window.fTip == QStringLiteral("R"))
        window.loadPicture(rows.value(QStringLiteral("RESIM")).toByteArray());
    // Returns when the user closes the window. The object lives on this stack frame, so record()
    // can still read its fields, and a message is recorded only after it was closed.
    window.exec();
    if (window.fYeri == QStringLiteral("P"))
        record(window);
}

// Login messages are never recorded; a periodic one records its showing for this terminal
// and user, by the statement its query asks for.
void Messages::record(const TfrmBildirim& window)
{
    // An exception from here passes through showFirstRow to runTimerQuery, which drops it.
    db::Query query(m_context.data->dbSirket());
    if (window.fIslem == kInsert) {
        query.add(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)"));
        query.add(QStringLiteral("values(:reklam_id,:terminal_no,:musteri_id)"));
        query.setInt(QStringLiteral("reklam_id"), window.finckeyno);
        query.setInt(QStringLiteral("terminal_no"), m_context.user->TerninalNo);
        // The customer code is used if there is one, otherwise the representative code. The update
        // below must choose the same way, or it would not find the row inserted here.
        query.setText(QStringLiteral("musteri_id"), customerCode().isEmpty() ? representativeCode() : customerCode());
    } else {
        // GETDATE() takes the time from the database server, so the terminal's clock does not
        // matter. If no row matches, the update changes nothing.
        query.add(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
                                 "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"));
        query.setInt(QStringLiteral("REKLAM_ID"), window.finckeyno);
        query.setInt(QStringLiteral("TERMINAL_NO"), m_context.user->TerninalNo);
        query.setText(QStringLiteral("MUSTERI_ID"), customerCode().isEmpty() ? representativeCode() : customerCode());
    }
    query.execute();
}

}  // namespace kv::notifications
