#pragma once
#include <QString>
#include <array>

namespace kv::catalogue {

// One remembered search (categories are not remembered).
struct TArama {
    QString Hizli;
    bool Kmp = false;
    bool Yeni = false;
    int StokDurumu = 0;
    QString Tedarikci;
    QString AracMarka;
    QString AracModel;
    QString OrjinalKodu;
    QString GrupKodu;
};

// The last four searches of the session, oldest first, and the cursor of "<".
class SearchHistory {
public:
    static constexpr int Size = 4;

    // Drops the oldest entry and puts the new one last.
    void save(const TArama& entry);
    // "<": the cursor goes 3 after a search, then 2, 1, 0 and wraps to 3; gives that entry.
    const TArama& stepBack();
    void resetCursor() { m_cursor = 0; }
    int cursor() const { return m_cursor; }

private:
    std::array<TArama, Size> m_entries;
    int m_cursor = 0;
};

}  // namespace kv::catalogue
