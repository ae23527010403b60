#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// A settings file read and written the way Windows profile files are: sections and keys
// compare without letter case, the first match wins, values are trimmed and not escaped,
// lines beginning with ';' are comments. The file is opened anew for every call.
// Reads give std::nullopt when the file exists but cannot be read; a missing file or key
// gives the default.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    std::optional<QString> readString(const QString& section, const QString& key,
                                      const QString& defaultValue) const;
    // Boolean rule: "-1"/"True" true, "0"/"False" false, other numbers true when not zero,
    // anything else (also a missing key) the default.
    std::optional<bool> readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Changes one key and keeps every other line; creates the file and the section when
    // missing. False when the file cannot be read or written, or the text would break a line.
    bool writeString(const QString& section, const QString& key, const QString& value) const;
    // Writes "-1" for true and "0" for false.
    bool writeBool(const QString& section, const QString& key, bool value) const;

    static std::optional<bool> textToBool(const QString& text);

private:
    struct Content {
        QStringList lines;
        QString lineEnd = QStringLiteral("\n");
        bool byteOrderMark = false;
    };

    std::optional<Content> load() const;
    bool store(const Content& content) const;

    QString m_path;
};

}  // namespace kv
