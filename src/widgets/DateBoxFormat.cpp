/*
 * Listens for the application's Polish events and rewrites the display format of each
 * QDateTimeEdit that shows a day, choosing the date or date-time form by the sections it displays.
 */
#include "widgets/DateBoxFormat.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QPointer>

namespace kv::widgets::DateBoxFormat {

namespace {

void applyTo(QDateTimeEdit& box)
{
    const QDateTimeEdit::Sections shown = box.displayedSections();
    if (!(shown & QDateTimeEdit::DaySection))
        return;
    if (!(shown & QDateTimeEdit::TimeSections_Mask)) {
        box.setDisplayFormat(QString::fromLatin1(DateFormat));
        return;
    }
    // A format that already begins with dd.MM.yyyy keeps its own time part, such as "dd.MM.yyyy
    // HH:mm:ss".
    if (box.displayFormat().startsWith(QString::fromLatin1(DateFormat)))
        return;
    QString format = QString::fromLatin1(DateTimeFormat);
    if (shown & QDateTimeEdit::SecondSection)
        format += QStringLiteral(":ss");
    box.setDisplayFormat(format);
}

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            if (auto* box = qobject_cast<QDateTimeEdit*>(watched))
                applyTo(*box);
        // Returning false lets the box still handle its own Polish event.
        return false;
    }
};

}  // namespace

void install()
{
    // Becomes null when the application deletes the filter, so a later application can install
    // again.
    static QPointer<Filter> installed;
    if (installed || !qApp)
        return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace kv::widgets::DateBoxFormat
