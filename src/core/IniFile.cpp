/*
 * Reads and changes single keys of a settings file by treating it as a list of lines. Each read or
 * write loads the whole file into a Content, finds the section line and then the key line within
 * it; a write replaces or adds a line and stores the whole list again. Content also carries the
 * line ending and byte order mark, so a rewrite keeps them. The boolean calls go through the
 * string calls.
 */
#include "IniFile.h"

#include "Windows1254.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>

namespace kv {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The name of a "[section]" line, or nothing for any other line.
std::optional<QString> sectionNameOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    // Text after the bracket is ignored, and without a closing bracket the rest of the line is the
    // name.
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool isComment(const QString& line)
{
    return line.trimmed().startsWith(u';');
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<QString> keyOf(const QString& line)
{
    // The first '=' divides the line, so a value may contain more of them.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || isComment(line) || sectionNameOf(line))
        return std::nullopt;
    return line.left(equals).trimmed();
}

// The value of a "key=value" line: trimmed, and one pair of enclosing quotes dropped.
QString valueOf(const QString& line)
{
    QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
    // The size test keeps a lone quote character from counting as both ends of a pair. Blanks
    // inside the quotes survive: "\" a \"" keeps its spaces.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == u'"' || value.front() == u'\'')) {
        value = value.mid(1, value.size() - 2);
    }
    return value;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionNameOf(lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

// One past the last line that belongs to the section starting at sectionLine.
qsizetype sectionEnd(const QStringList& lines, qsizetype sectionLine)
{
    qsizetype end = sectionLine + 1;
    while (end < lines.size() && !sectionNameOf(lines[end]))
        ++end;
    return end;
}

// The search stays between this section line and the next, so an equal key in another section, or
// one above the first section, is not found.
qsizetype findKey(const QStringList& lines, qsizetype sectionLine, const QString& key)
{
    const qsizetype end = sectionEnd(lines, sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        const std::optional<QString> name = keyOf(lines[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

// Where a new key goes: after the section's last non-blank line.
qsizetype insertionPoint(const QStringList& lines, qsizetype sectionLine)
{
    // Blank lines that separate sections stay below the new key: with the section at 0, a key at
    // 1, a blank at 2 and the next section at 3, the result is 2.
    qsizetype point = sectionEnd(lines, sectionLine);
    while (point > sectionLine + 1 && lines[point - 1].trimmed().isEmpty())
        --point;
    return point;
}

// UTF-8 is tried first because Turkish letters in Windows-1254 rarely form valid UTF-8. The error
// flag has a meaning only after decoding.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1254::toUnicode(bytes) : text;
}

bool breaksLine(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// Refuses text that would read back differently: a line break would start another line, a ']'
// would end the section name early, and a '=' would move the start of the value.
bool isWritable(const QString& section, const QString& key, const QString& value)
{
    return !breaksLine(section) && !breaksLine(key) && !breaksLine(value)
        && !section.contains(u']') && !key.contains(u'=') && !key.trimmed().isEmpty();
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// A key that is present but empty gives an empty text, not the default.
std::optional<QString> IniFile::readString(const QString& section, const QString& key,
                                           const QString& defaultValue) const
{
    const std::optional<Content> content = load();
    if (!content)
        return std::nullopt;
    const qsizetype sectionLine = findSection(content->lines, section);
    if (sectionLine < 0)
        return defaultValue;
    const qsizetype keyLine = findKey(content->lines, sectionLine, key);
    if (keyLine < 0)
        return defaultValue;
    return valueOf(content->lines[keyLine]);
}

std::optional<bool> IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The empty default is no boolean for textToBool(), so a missing key ends at defaultValue like
    // any unreadable text.
    const std::optional<QString> text = readString(section, key, QString());
    if (!text)
        return std::nullopt;
    return textToBool(*text).value_or(defaultValue);
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) const
{
    if (!isWritable(section, key, value))
        return false;
    std::optional<Content> content = load();
    if (!content)
        return false;
    QStringList& lines = content->lines;
    const QString keyLine = key.trimmed() + u'=' + value;
    const qsizetype sectionLine = findSection(lines, section);
    if (sectionLine < 0) {
        lines << u'[' + section.trimmed() + u']' << keyLine;
    } else if (const qsizetype existing = findKey(lines, sectionLine, key); existing >= 0) {
        // The whole line is replaced, so spacing and quotes around the old value go, while its
        // position stays.
        lines[existing] = keyLine;
    } else {
        lines.insert(insertionPoint(lines, sectionLine), keyLine);
    }
    return store(*content);
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) const
{
    return writeString(section, key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

std::optional<bool> IniFile::textToBool(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (sameName(trimmed, QStringLiteral("true")))
        return true;
    if (sameName(trimmed, QStringLiteral("false")))
        return false;
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        return std::nullopt;
    return number != 0.0;
}

std::optional<IniFile::Content> IniFile::load() const
{
    Content content;
    // A missing file counts as an empty one: reads then give their defaults and a write creates
    // it.
    if (!QFileInfo::exists(m_path))
        return content;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read that breaks off must fail here, or a following store() would replace the file with
    // the part that was read.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    content.byteOrderMark = bytes.startsWith(kUtf8Bom);
    if (bytes.contains("\r\n"))
        content.lineEnd = QStringLiteral("\r\n");
    QString text = decode(content.byteOrderMark ? bytes.mid(kUtf8Bom.size()) : bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.lines = text.split(u'\n');
    // A final line end leaves an empty last entry. Since store() ends each line itself, keeping it
    // would add a blank line with every write.
    if (content.lines.last().isEmpty())
        content.lines.removeLast();
    return content;
}

bool IniFile::store(const Content& content) const
{
    // QSaveFile replaces the old file only on commit(), so a failed write leaves it as it was.
    // With the fallback, a folder that allows no temporary file gets a direct write without that
    // protection.
    QSaveFile file(m_path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = content.byteOrderMark ? kUtf8Bom : QByteArray();
    for (const QString& line : content.lines)
        bytes += (line + content.lineEnd).toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace kv
