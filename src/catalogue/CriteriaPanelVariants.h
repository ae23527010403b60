#pragma once
#include <QString>

namespace kv::catalogue {

class SearchPage;

// The criteria panel of each edition: hidden criteria, other label captions, criteria moved
// under other labels, and whether the list/catalogue view switch is offered.
namespace CriteriaPanelVariants {

void apply(SearchPage& page, const QString& edition);

}  // namespace CriteriaPanelVariants

}  // namespace kv::catalogue
