#pragma once
// Generated argument lists, realistic, extreme and malformed, the same on
// every run.

#include <cstddef>
#include <string>
#include <vector>

namespace altfil::testing {

// `count` lists of `arguments` texts each; the lists depend only on `stream`.
std::vector<std::vector<std::string>> generated_argument_lists(std::size_t count, std::size_t arguments,
                                                               unsigned stream);

}  // namespace altfil::testing
