/*
 * Runs one lookup window on the stack until it closes; the key is copied out before the form is
 * destroyed.
 */
#include "lookup/RehberCreate.h"
#include "lookup/TBaseRehberForm.h"
#include <QApplication>

namespace kv {

QString RehberCreate(AppContext& context, TRehberListType kind, [[maybe_unused]] bool mandatory,
                     const QStringList& restrictions)
{
    TBaseRehberForm form(context, TRehber::forKind(kind), restrictions, QApplication::activeWindow());
    form.exec();
    return form.ReturnValue();
}

}  // namespace kv
