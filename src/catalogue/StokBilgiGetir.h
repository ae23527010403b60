#pragma once

namespace kv {
class AppContext;
}  // namespace kv

namespace kv::catalogue {

// The product load: fills the current product (context.stokBilgi) for its StokKodu and the
// session's customer from the sales view. The product values are emptied first, so a
// product the view no longer lists (made inactive) leaves none of an earlier product's;
// false then.
bool BilgiGetir(AppContext& context);

}  // namespace kv::catalogue
