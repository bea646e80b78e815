#pragma once
// The most passes a run makes. Some arguments make the passes go on for
// ever (two gains taking turns growing, so that one of them grows in every
// pass); a run that reaches this many passes without meeting its end
// condition stops and reports that its gains did not converge.

#include <cstdint>

namespace altfil {

inline constexpr std::int32_t pass_bound = 10'000'000;

}  // namespace altfil
