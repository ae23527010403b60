#pragma once
#include "finance/Printout.h"
#include <QString>

class QWidget;

namespace kv {
class AppContext;
}

namespace kv::finance {

// The aging report of one customer and the overdue-debt warning.
class Yaslandirma {
public:
    explicit Yaslandirma(AppContext& context) : m_context(context) {}

    // YaslandirmaRaporu: the open debt documents of the customer in the preview, or
    // "Müşterinin borcu bulunmamaktadır." when there are none.
    void YaslandirmaRaporu(const QString& customerCode);
    // VadeKontrol: warns of overdue debt above the limit; it only informs. No row or an
    // empty amount counts as 0.
    void VadeKontrol();

    PrintoutPreview preview;

private:
    AppContext& m_context;
};

}  // namespace kv::finance
