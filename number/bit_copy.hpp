#pragma once
// The bits of one trivially copyable value as another of the same size:
// std::bit_cast where the library has it, a byte copy where it does not
// (older libc++, as Emscripten's).

#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace altfil {

template <class To, class From>
inline To bit_copy(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_copy needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

}  // namespace altfil
