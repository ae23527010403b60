/*
 * Turns one command-line argument into a typed db::Param. parseCommandLineParam splits off the
 * name and the optional type, typeNamed maps the type word, and valueOf converts the text. A
 * failure at any of these steps goes through refuse, whose exception quotes the whole argument.
 */
#include "server/tools/CommandLineParam.h"
#include "server/engine/SqliteValue.h"
#include <QStringList>
#include <stdexcept>

namespace kv::server {
namespace {

// [[noreturn]] lets typeNamed end in this call without a return value.
[[noreturn]] void refuse(const QString& argument, const QString& reason)
{
    throw std::invalid_argument(QStringLiteral("parameter \"%1\": %2").arg(argument, reason).toStdString());
}

QVariant valueOf(const QString& argument, db::ParamType type, const QString& text)
{
    bool ok = true;
    QVariant value;
    switch (type) {
    case db::ParamType::Text:
        return text;
    case db::ParamType::Int32:
        value = text.toInt(&ok);
        break;
    case db::ParamType::Double:
        value = text.toDouble(&ok);
        break;
    case db::ParamType::Bool: {
        const QString word = text.trimmed().toLower();
        // Checked against the full list first, because the next line would quietly turn "yes" into
        // false.
        ok = QStringList{"true", "false", "1", "0"}.contains(word);
        value = word == u"true" || word == u"1";
        break;
    }
    case db::ParamType::DateTime:
        value = sqlitevalue::parseDateTime(text);
        // The parser's result shows failure by its type: anything other than a QDateTime is
        // refused.
        ok = value.userType() == QMetaType::QDateTime;
        break;
    case db::ParamType::Binary: {
        const QByteArray hex = text.trimmed().toLatin1();
        value = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hex digits, so the bytes are turned back and
        // compared: "0az1" comes back as "00a1" and is refused.
        ok = hex.size() % 2 == 0 && value.toByteArray().toHex() == hex.toLower();
        break;
    }
    }
    if (!ok)
        refuse(argument, QStringLiteral("\"%1\" is not a value of its type").arg(text));
    return value;
}

db::ParamType typeNamed(const QString& argument, const QString& name)
{
    if (name == u"text")
        return db::ParamType::Text;
    if (name == u"int")
        return db::ParamType::Int32;
    if (name == u"bool")
        return db::ParamType::Bool;
    if (name == u"float")
        return db::ParamType::Double;
    if (name == u"datetime")
        return db::ParamType::DateTime;
    if (name == u"hex")
        return db::ParamType::Binary;
    refuse(argument, QStringLiteral("unknown type \"%1\"").arg(name));
}

}  // namespace

db::Param parseCommandLineParam(const QString& argument)
{
    // The first equals sign ends the name, so a value may contain more of them. The colon is
    // sought in the head alone, which keeps the colons of a time out of it.
    const qsizetype equals = argument.indexOf(u'=');
    const QString head = equals < 0 ? argument : argument.left(equals);
    // Starts at 1 so that a leading colon stays with the name: ":code:int=5" splits into ":code"
    // and "int".
    const qsizetype colon = head.indexOf(u':', 1);
    db::Param param;
    param.name = db::bareParamName(colon < 0 ? head : head.left(colon)).trimmed();
    const QString typeName = colon < 0 ? QString() : head.mid(colon + 1).trimmed().toLower();
    if (param.name.isEmpty())
        refuse(argument, QStringLiteral("no name"));
    // Must precede the check for a missing value, since a NULL is written without an equals sign.
    if (typeName == u"null") {
        if (equals >= 0)
            refuse(argument, QStringLiteral("a NULL takes no value"));
        return param;
    }
    if (equals < 0)
        refuse(argument, QStringLiteral("no value (write NAME=VALUE or NAME:null)"));
    param.type = typeName.isEmpty() ? db::ParamType::Text : typeNamed(argument, typeName);
    param.value = valueOf(argument, param.type, argument.mid(equals + 1));
    return param;
}

}  // namespace kv::server
