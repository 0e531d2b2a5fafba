// The style map painted the plainest way, for comparison with ComputeStyleMap.
#ifndef VELMORIC_TESTS_SUPPORT_RULEAFTERRULE_H
#define VELMORIC_TESTS_SUPPORT_RULEAFTERRULE_H

#include <cstdint>
#include <string>

#include "rules/StyleMap.h"

namespace tinyxml2 {
class XMLElement;
}

namespace Velmoric {

// Every NORMAL rule in table order writes its style straight into the map, span by span, with
// the same matches and spans as ComputeStyleMap and the same treatment of refused patterns and
// of the library's limit.
StyleMap PaintRuleAfterRule(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                            const std::string& text);

}  // namespace Velmoric

#endif
