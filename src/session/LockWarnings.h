#pragma once

namespace kv {

class AppContext;

// The cautions about a customer locked for invoices ("B") or for everything ("C").
namespace LockWarnings {

void atStart(AppContext& context);
void forRepresentative(AppContext& context);

}  // namespace LockWarnings
}  // namespace kv
