#pragma once
#include <QString>
#include <QVariant>
#include <vector>

namespace kv::db {

// Data types a statement parameter travels as.
enum class ParamType { Text, Int32, Bool, Double, DateTime, Binary };

enum class ParamDirection { Input, Output, InputOutput };

// One named parameter. The name carries no ':' or '@'; a null value is SQL NULL.
struct Param {
    QString name;
    ParamType type = ParamType::Text;
    ParamDirection direction = ParamDirection::Input;
    QVariant value;

    bool isOutput() const { return direction != ParamDirection::Input; }
};

using ParamList = std::vector<Param>;

// Finds a parameter by name, ignoring letter case and a leading ':' or '@'.
Param* findParam(ParamList& params, const QString& name);
const Param* findParam(const ParamList& params, const QString& name);

// Strips a leading ':' or '@' from a parameter name.
QString bareParamName(const QString& name);

}  // namespace kv::db
