#pragma once
// LabelShare: writes into a benchmark's label the average, per iteration, of what it counts ("grounded 1.00": the
// share of moves that ended on the ground; "found 1.00": colliders found per overlap), so a figure taken from a
// walk that fell off the course, or from sweeps that met nothing, shows. A label rather than a counter: the CSV report that scripts/bench reads needs every counter in
// every benchmark of a program, and these shares mean something only where they are set.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace bench {

inline void LabelShare(benchmark::State& state, const char* what, long long count) {
    const double iterations = static_cast<double>(state.iterations());
    state.SetLabel(fmt::format("{} {:.2f}", what, iterations > 0 ? static_cast<double>(count) / iterations : 0.0));
}

}  // namespace bench
