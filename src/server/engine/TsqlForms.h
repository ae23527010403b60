#pragma once
#include "server/engine/SqlTokenizer.h"
#include <QString>
#include <vector>

namespace kv::server {

// Forms of SQLite that SQL Server does not take: a client statement holding one is refused
// with SQL Server's own wording, so nothing that runs only on the stand-in reaches the client.
// LIMIT ("Incorrect syntax near 'LIMIT'."), || for texts ("Incorrect syntax near '|'."), and
// SQLite's own functions such as IFNULL and substr ("'IFNULL' is not a recognized built-in
// function name."). Literals, quoted names and comments are not looked into. The stand-in's own
// procedures run SQLite's SQL on the Database directly and never come here.
void refuseSqliteOnlyForms(const std::vector<SqlToken>& tokens);

// "SELECT [DISTINCT] TOP n ..." and "TOP (expression)" in SQLite's words: the count moves to a
// LIMIT at the end of that SELECT (a SELECT inside parentheses ends at its closing one; one
// member of a UNION is limited alone, as SQL Server limits it). Empty when the text has no TOP.
// TOP ... PERCENT and WITH TIES are refused.
QString selectTopAsLimit(const std::vector<SqlToken>& tokens);

}  // namespace kv::server
