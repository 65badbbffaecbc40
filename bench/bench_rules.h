#pragma once
// The rules the benchmarks work on: generated with every edge case the
// fixture knows, decoded as a run of zoredit would.

#include "fixture/fixture.h"
#include "rules/decode.h"
#include "rules/rules_region.h"

namespace zor::bench {

inline rules_model decoded_fixture() {
    fixture::fixture_options options;
    options.edge_values = true;
    const auto region =
        fixture::build_rules_region(fixture::make_fixture_rules(options), options.seed);
    rules_model model;
    split_blocks(model, region);
    decode_rules(model);
    return model;
}

}  // namespace zor::bench
