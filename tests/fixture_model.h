#pragma once
// The generated game's rules (seed 1, no edge values), decoded, for tests
// of the rules text in memory.

#include "fixture/fixture.h"
#include "rules/decode.h"
#include "rules/rules_region.h"

namespace zor::testing {

inline rules_model fixture_model() {
    const auto region = fixture::build_rules_region(fixture::make_fixture_rules({}), 1);
    rules_model model;
    split_blocks(model, region);
    decode_rules(model);
    return model;
}

}  // namespace zor::testing
