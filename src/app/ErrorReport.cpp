/*
 * Builds the error report as a fixed list of HTML lines with the caller's values set between them.
 * The constructor does all the work: it escapes every value once and then lays out the rows, so
 * lines(), bytes() and save() only hand out or encode finished text. Escaping works on whole code
 * points and leaves in a value only characters that have the same byte in both Turkish code pages.
 */
#include "app/ErrorReport.h"
#include "core/Windows1254.h"
#include <QSaveFile>

namespace kv {

namespace {

const QString kRow = QStringLiteral("<TR>");

QString valueCell(const QString& value)
{
    return QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + value;
}

// Windows-1254 and ISO-8859-9 differ only in the bytes 0x80..0x9F.
bool sharedByBothCodePages(char32_t codePoint)
{
    // ASCII is the same in both code pages, and returning here also settles a real question mark.
    // A '?' found further down can then only mean that the character could not be encoded.
    if (codePoint < 0x80)
        return true;
    const QByteArray bytes = Windows1254::fromUnicode(QString::fromUcs4(&codePoint, 1));
    const auto byte = static_cast<unsigned char>(bytes.at(0));
    // For example, the euro sign is 0x80 in Windows-1254 and is refused, while "ş" is 0xFE in both
    // pages and is kept.
    return bytes.size() == 1 && byte != '?' && byte > 0x9F;
}

QString escapedCharacter(char32_t codePoint)
{
    switch (codePoint) {
    case '&': return QStringLiteral("&amp;");
    case '<': return QStringLiteral("&lt;");
    case '>': return QStringLiteral("&gt;");
    case '"': return QStringLiteral("&quot;");
    case '\'': return QStringLiteral("&#39;");
    default: break;
    }
    if (sharedByBothCodePages(codePoint))
        return QString::fromUcs4(&codePoint, 1);
    // The reference holds the decimal code point, so the euro sign, U+20AC, becomes &#8364;.
    return QStringLiteral("&#%1;").arg(static_cast<uint>(codePoint));
}

}  // namespace

ErrorReport::ErrorReport(const Values& values)
{
    // Escaping comes before the markup is joined on; escaping the finished lines would turn the
    // tags themselves into text. The initialisers follow the order of the fields in Values, so a
    // new field must be added at the same place here.
    const Values v{escaped(values.title),   escaped(values.customerCode), escaped(values.customerName),
                   escaped(values.version), escaped(values.time),         escaped(values.className),
                   escaped(values.sender),  escaped(values.description)};
    m_lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
        QStringLiteral("<Body style=\"font-family: verdana;\">"),
        QStringLiteral("<Center>"),
        QStringLiteral("<H4>QOR Yazılım"),
        QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
        QStringLiteral("<HR Style=\"Color: Red;\">"),
        QStringLiteral("<Table Width=\"100%\">"),
        kRow,
        QStringLiteral("<TD Width='17%'><b>Program Türü"),
        valueCell(v.title + QStringLiteral(" Müşteri Kaveltra<b>")),
        kRow,
        kRow,
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        valueCell(v.customerCode + QStringLiteral(" - ") + v.customerName + QStringLiteral("<b>")),
        kRow,
        kRow,
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        valueCell(v.version + QStringLiteral("<b>")),
        kRow,
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + v.time,
        kRow,
        QStringLiteral("<TD><b>Başlık<TD>"),
        v.title,
        kRow,
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        v.className,
        kRow,
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        v.sender,
        kRow,
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
        v.description,
        QStringLiteral("</Table>"),
        QStringLiteral("<br><HR Style=\"Color: navy;\"> "),
        QStringLiteral("</Center>"),
        QStringLiteral("</Body>"),
        QStringLiteral("</html>"),
    };
}

QByteArray ErrorReport::bytes() const
{
    QByteArray bytes;
    for (const QString& line : m_lines)
        bytes += Windows1254::fromUnicode(line) + "\r\n";
    return bytes;
}

bool ErrorReport::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = bytes();
    // Without commit() the QSaveFile discards what was written, so a short write leaves an
    // existing file at this path untouched.
    return file.write(content) == content.size() && file.commit();
}

QString ErrorReport::escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Going through UCS-4 keeps a surrogate pair together, so a character beyond U+FFFF gives one
    // reference instead of two broken halves.
    for (const char32_t codePoint : text.toUcs4())
        result += escapedCharacter(codePoint);
    return result;
}

}  // namespace kv
