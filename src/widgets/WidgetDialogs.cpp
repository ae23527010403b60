#include "widgets/WidgetDialogs.h"
#include "widgets/TfrmSorgu.h"
#include "widgets/TfrmUyari.h"

#include <QFileDialog>
#include <QStringList>

namespace kv::widgets {

void WidgetDialogs::message(const QString& text, MessageKind kind)
{
    TfrmUyari window(text, kind, m_parent);
    window.exec();
}

bool WidgetDialogs::confirm(const QString& text)
{
    TfrmSorgu window(text, m_parent);
    return window.exec() == QDialog::Accepted;
}

QString WidgetDialogs::saveFileName(const QString& caption, const QString& defaultName, const QString& filter,
                                    const QString& defaultSuffix)
{
    QFileDialog chooser(m_parent, caption, QString(), toolkitFilter(filter));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(defaultSuffix);
    chooser.selectFile(defaultName);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles().value(0);
}

QString WidgetDialogs::openFileName(const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, QString(), toolkitFilter(filter));
}

QString WidgetDialogs::toolkitFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        filters << (description.endsWith(u')') ? parts[i] : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace kv::widgets
