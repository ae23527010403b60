#pragma once
#include "catalogue/SearchCriteria.h"
#include "db/Param.h"
#include "db/ResultSet.h"
#include <QString>

namespace kv {
class AppContext;
}

namespace kv::catalogue {

// qryListe: the list procedure run with the criteria and the session's customer, and the
// log row every executed search leaves in TB_ARAMA.
class ListQuery {
public:
    static inline const QString ListProcedure = QStringLiteral("ap_Liste");
    static inline const QString CatalogueProcedure = QStringLiteral("ap_ListeNew");

    explicit ListQuery(AppContext& context);

    // "ap_Liste" (list view) or "ap_ListeNew" (catalogue view).
    void setProcedure(const QString& name) { m_procedure = name; }
    const QString& procedure() const { return m_procedure; }

    // Runs the list procedure; database errors escape to the caller.
    db::ResultSet open(const SearchCriteria& criteria);
    // The parameters of the last list statement, as they were sent.
    const db::ParamList& params() const { return m_params; }
    const QString& statement() const { return m_statement; }

    // LogSearch: one TB_ARAMA row with the criteria text, the row count and the active minutes.
    void logSearch(const SearchCriteria& criteria, int rowCount, int activeMinutes);

private:
    struct Groups {
        QString ana;
        QString alt1;
        QString alt2;
    };
    Groups groupsOf(const SearchCriteria& criteria) const;
    bool isRepresentative() const;

    AppContext& m_context;
    QString m_procedure = ListProcedure;
    QString m_statement;
    db::ParamList m_params;
};

}  // namespace kv::catalogue
