#pragma once
#include <QString>

namespace kv::erp {

// The statements that list open lines of the customers' ERP orders: a line still open
// (STHAR_HTUR 'H'), outgoing, of an order that is neither marked 'Y' nor of type 1 or 3, not
// marked 'P', with quantity or free goods left to deliver.
namespace OpenOrderLines {

// Dispatch lists (the dispatch window).
QString dispatchByOrder();      // :SUBE_KODU, :FISNO (ERP database)
QString dispatchByCustomer();   // :SUBE_KODU, :CKOD1, :CKOD2 (ERP database)
QString dispatchByRequests();   // :SUBE_KODU, :CKOD1, :CKOD2 (order database)
QString extraDescriptions();    // :FATIRSNO, :CKOD

// Closing lists (the order-closing windows, order database).
QString closingByOrder();       // :SUBE_KODU, :FISNO
QString closingByCustomer();    // :SUBE_KODU, :CKOD1, :CKOD2
QString closingByRequests();    // :SUBE_KODU, :CKOD1, :CKOD2
QString closingByBrand();       // :SUBEKODU, :MKOD

}  // namespace OpenOrderLines
}  // namespace kv::erp
