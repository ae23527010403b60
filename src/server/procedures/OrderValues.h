#pragma once
#include <QString>
#include <QVariant>

namespace kv::server {

class ProcContext;

// The order values the client sends as text to the order save and the payment request,
// read as the order's columns declare them. A value SQL Server would refuse for its column
// (a branch or warehouse code that is no whole number, a note longer than the order note's
// 280 characters) is refused with SQL Server's wording; nothing is stored.
struct OrderValues {
    static constexpr int NoteMaxLength = 280;

    QString note;
    QVariant branch;     // integer, NULL when not given
    QVariant warehouse;  // integer, NULL when not given

    static OrderValues read(const ProcContext& context, const QString& table);
};

}  // namespace kv::server
