#pragma once

namespace kv::server {

class ProcedureRegistry;

// ap_GetBannerNew, ap_GetFooter, ap_GetMessage, ap_GetMessage2, ap_GetYuruyenYazi and
// ap_PlasiyerBildirim: the banners, messages, scrolling texts and announcements.
void registerNotificationProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
