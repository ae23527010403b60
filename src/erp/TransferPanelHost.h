#pragma once

namespace kv {
class AppContext;
namespace orders { class TFrmSiparisDetay; }
}  // namespace kv

namespace kv::erp {

// Puts the ERP transfer panel into an order detail window before it is shown: the panel reads
// the window's loaded order and closes the window after a transfer.
void hostTransferPanel(AppContext& context, orders::TFrmSiparisDetay& detail);

}  // namespace kv::erp
