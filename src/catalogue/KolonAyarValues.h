#pragma once
#include <QHash>
#include <QString>

namespace kv {
class AppContext;
}  // namespace kv

namespace kv::catalogue {

// The current user's column settings as they are applied to the grids: the own title of
// the selling-price column and the value of every visibility setting. The multiplier is
// the server's alone.
struct KolonAyarValues {
    QString baslik;

    // Value 0 or 2 (and an empty or missing value) hides; any other value shows.
    bool shows(const QString& setting) const;

    // Reads the user's record; a missing record gives empty values, so everything hides.
    static KolonAyarValues read(AppContext& context);

private:
    QHash<QString, int> m_values;  // by the lower-cased setting name
};

}  // namespace kv::catalogue
