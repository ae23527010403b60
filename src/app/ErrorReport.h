#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {

// The HTML error report of the error window, one text line per row, as it is saved and
// mailed to the maker's support. Every value is HTML-escaped, so an error text cannot add
// markup; characters outside ISO-8859-9 become numeric references, so the Windows-1254
// bytes of the report read the same as ISO-8859-9.
class ErrorReport {
public:
    struct Values {
        QString title;  // the program title, the main window's caption
        QString customerCode;
        QString customerName;
        QString version;
        QString time;
        QString className;
        QString sender;
        QString description;
    };

    explicit ErrorReport(const Values& values);

    const QStringList& lines() const { return m_lines; }
    // The lines in Windows-1254, each ended by CR LF.
    QByteArray bytes() const;
    // Writes the bytes to the file (replacing it whole); false when it cannot be written.
    bool save(const QString& path) const;

    static QString escaped(const QString& text);

private:
    QStringList m_lines;
};

}  // namespace kv
