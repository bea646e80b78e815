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

// The lists the tests run each program with, in shards that run side by
// side: 1280 lists for each program.
inline constexpr std::size_t argument_list_shards = 8;
inline constexpr std::size_t lists_per_shard = 160;

// The lists of one shard for a program of `arguments` arguments.
std::vector<std::vector<std::string>> shard_argument_lists(std::size_t shard, std::size_t arguments);

// An argument list for a message: each text in brackets, cut at 40
// characters.
std::string bracketed(const std::vector<std::string>& arguments);

}  // namespace altfil::testing
