#pragma once
#include <QString>
#include <vector>

namespace kv {

// The lookup kinds, numbered from 0 in this order. rbBekleyenSip and rbMuadil are kinds
// without a configuration: no window asks for them.
enum TRehberListType : int {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};

// One filter box and grid column of a lookup.
struct TRehberColumn {
    QString field;
    QString caption;
    int width = 0;
    bool money = false;  // shown in the program's money format, right-aligned
};

// The configuration of one lookup kind: what the window shows, where it reads and what it
// returns. TableName ends in an always-true condition so that conditions follow with "and".
struct TRehber {
    QString caption;
    QString TableName;
    QString ReturnField;
    QString SortField;         // empty: no order
    QString FocusControlName;  // filter box focused at opening; empty: none
    std::vector<TRehberColumn> columns;
    int width = 0;

    static bool isConfigured(TRehberListType kind);
    // Throws std::invalid_argument for a kind without a configuration.
    static TRehber forKind(TRehberListType kind);
};

}  // namespace kv
