#pragma once
#include <QString>

namespace kv::catalogue {

// One item of an image combo as the search reads it: the item index (-1 none), its value
// and its description (the combo's text).
struct ComboChoice {
    int index = -1;
    QString value;
    QString text;
};

// The criteria of the search panel at the moment a search runs.
struct SearchCriteria {
    QString hizliArama;   // edtHizliArama
    QString marka;        // cmbMarka text
    QString aracMarka;    // cmbAracMarka text
    QString aracModel;    // cmbModel text
    ComboChoice ana;      // cmbAna
    ComboChoice alt1;     // cmbAlt1
    ComboChoice alt2;     // cmbAlt2
    ComboChoice durum;    // cmbDurum
    bool kampanya = false;  // chkKmp
    bool yeni = false;      // chkYeni
    bool ldYedek = false;   // chkLDYedek
    QString muadil;        // edtMuadil
    QString tamamlayici;   // edtTamamlayici
    QString orjinalKodu;   // edtOrjinalKodu
    QString grupKodu;      // edtGrupKodu

    // vrtkontrol: at least one criterion is set; the blank stock-status item counts.
    bool hasCriterion() const;
    // The caution shown when nothing was found; empty when only categories or statuses
    // were chosen (then nothing is shown).
    QString notFoundText() const;
    // KISIT1 of the search log: "[label]->{value} " per criterion that is set.
    QString logText() const;
};

}  // namespace kv::catalogue
