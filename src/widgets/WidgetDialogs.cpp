/*
 * Opens modal windows for messages, questions and file names and returns once the user has closed
 * them. Each call picks the owner window, builds the dialog on the stack, carries the owner's
 * stay-on-top flag over to it and runs it with exec(). In builds without NDEBUG,
 * requireNoTransaction is called before anything opens.
 */
#include "widgets/WidgetDialogs.h"
#include "widgets/TfrmSorgu.h"
#include "widgets/TfrmUyari.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace kv::widgets {

namespace {

// Above an always-on-top owner (the error window) a dialog stays on top as well.
void standAbove(QDialog& dialog)
{
    const QWidget* owner = dialog.parentWidget();
    // The owner may be a child widget, so the flag is read from its top-level window. It has to be
    // set before exec(), because changing the window flags hides a window that is already visible.
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

}  // namespace

// A dialog stands above the window that opens it: the modal window in front, else the
// active window, else the window the dialogs were made for.
QWidget* WidgetDialogs::owner() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_parent;
}

void WidgetDialogs::message(const QString& text, MessageKind kind)
{
#ifndef NDEBUG
    requireNoTransaction(text);
#endif
    TfrmUyari window(text, kind, owner());
    standAbove(window);
    window.exec();
}

bool WidgetDialogs::confirm(const QString& text)
{
#ifndef NDEBUG
    requireNoTransaction(text);
#endif
    TfrmSorgu window(text, owner());
    standAbove(window);
    return window.exec() == QDialog::Accepted;
}

QString WidgetDialogs::saveFileName(const QString& caption, const QString& defaultName, const QString& filter,
                                    const QString& defaultSuffix)
{
#ifndef NDEBUG
    requireNoTransaction(caption);
#endif
    QFileDialog chooser(owner(), caption, QString(), toolkitFilter(filter));
    standAbove(chooser);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(defaultSuffix);
    chooser.selectFile(defaultName);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles().value(0);
}

QString WidgetDialogs::openFileName(const QString& caption, const QString& filter)
{
#ifndef NDEBUG
    requireNoTransaction(caption);
#endif
    QFileDialog chooser(owner(), caption, QString(), toolkitFilter(filter));
    standAbove(chooser);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles().value(0);
}

QString WidgetDialogs::toolkitFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are read in pairs of description and patterns. A last description without patterns is
    // dropped: "A|*.a|B" gives only "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // A description ending in ')' is taken to name its patterns already. Otherwise they are
        // added with spaces for semicolons: "Resim|*.jpg;*.png" becomes "Resim (*.jpg *.png)".
        filters << (description.endsWith(u')') ? parts[i] : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace kv::widgets
