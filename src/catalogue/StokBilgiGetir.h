#pragma once

namespace kv {
class AppContext;
}  // namespace kv

namespace kv::catalogue {

// The product load: fills the current product (context.stokBilgi) for its StokKodu and the
// session's customer from the sales view. Without a row the record keeps its values.
void BilgiGetir(AppContext& context);

}  // namespace kv::catalogue
