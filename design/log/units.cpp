/*
 * Translates between unit names and enumerators, gives the factors that bring readings to seconds,
 * feet, pascals and ft/s2, and turns pressure into altitude. A parser reduces its text with
 * unit_key and looks the key up in fixed lists, giving nullopt when nothing matches. The symbols
 * printed by unit_symbol are themselves in those lists, so they parse back to the same unit. A
 * reading times its unit's factor is in the base unit, whose own factor is 1. Nothing here keeps
 * state.
 */
#include "design/log/units.hpp"

#include <array>
#include <cmath>
#include <string>

namespace altfil::design {
namespace {

// Unit text compared in lower case without blanks; "²" and "^2" as "2".
std::string unit_key(std::string_view text) {
    // "M / S^2" and "m/s²" both become "m/s2". Only ASCII letters are lowered, whatever the
    // locale, and other bytes pass unchanged. Names in the lists below must be written in this
    // reduced form, or they can never match.
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '^') {
            continue;
        }
        // The superscript two is two bytes in UTF-8, so the second is skipped once the pair is
        // recognised.
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xB2') {
            key += '2';
            ++i;
            continue;
        }
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// The whole key must match, so "m" is not taken for the start of "ms". The array size at a call
// must equal its number of names: a larger size would add empty names, which an empty key would
// match.
template <std::size_t N>
bool one_of(const std::string& key, const std::array<std::string_view, N>& names) {
    for (const std::string_view name : names) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view unit_symbol(time_unit unit) { return unit == time_unit::milliseconds ? "ms" : "s"; }
std::string_view unit_symbol(altitude_unit unit) { return unit == altitude_unit::metres ? "m" : "ft"; }
std::string_view unit_symbol(pressure_unit unit) {
    // The base unit leaves the switch for the shared return, as in the other switches here; with
    // no default label, a compiler can warn of an enumerator left out.
    switch (unit) {
        case pressure_unit::hectopascals:
            return "hPa";
        case pressure_unit::kilopascals:
            return "kPa";
        case pressure_unit::pascals:
            break;
    }
    return "Pa";
}
std::string_view unit_symbol(acceleration_unit unit) {
    switch (unit) {
        case acceleration_unit::metres_per_second_squared:
            return "m/s2";
        case acceleration_unit::standard_gravity:
            return "g";
        case acceleration_unit::feet_per_second_squared:
            break;
    }
    return "ft/s2";
}

std::optional<time_unit> parse_time_unit(std::string_view text) {
    const std::string key = unit_key(text);
    if (one_of(key, std::array<std::string_view, 5>{"s", "sec", "secs", "second", "seconds"})) {
        return time_unit::seconds;
    }
    if (one_of(key, std::array<std::string_view, 6>{"ms", "msec", "msecs", "millis", "millisecond", "milliseconds"})) {
        return time_unit::milliseconds;
    }
    return std::nullopt;
}

std::optional<altitude_unit> parse_altitude_unit(std::string_view text) {
    const std::string key = unit_key(text);
    if (one_of(key, std::array<std::string_view, 3>{"ft", "feet", "foot"})) {
        return altitude_unit::feet;
    }
    if (one_of(key, std::array<std::string_view, 5>{"m", "meter", "meters", "metre", "metres"})) {
        return altitude_unit::metres;
    }
    return std::nullopt;
}

std::optional<pressure_unit> parse_pressure_unit(std::string_view text) {
    const std::string key = unit_key(text);
    if (one_of(key, std::array<std::string_view, 3>{"pa", "pascal", "pascals"})) {
        return pressure_unit::pascals;
    }
    if (one_of(key,
               std::array<std::string_view, 7>{"hpa", "mbar", "mb", "millibar", "millibars", "hectopascal", "hectopascals"})) {
        return pressure_unit::hectopascals;
    }
    if (one_of(key, std::array<std::string_view, 3>{"kpa", "kilopascal", "kilopascals"})) {
        return pressure_unit::kilopascals;
    }
    return std::nullopt;
}

std::optional<acceleration_unit> parse_acceleration_unit(std::string_view text) {
    const std::string key = unit_key(text);
    if (one_of(key, std::array<std::string_view, 6>{"ft/s2", "ft/sec2", "ft/s/s", "fps2", "fpss", "fts2"})) {
        return acceleration_unit::feet_per_second_squared;
    }
    if (one_of(key, std::array<std::string_view, 5>{"m/s2", "m/sec2", "m/s/s", "mps2", "ms2"})) {
        return acceleration_unit::metres_per_second_squared;
    }
    if (one_of(key, std::array<std::string_view, 4>{"g", "gs", "g's", "gee"})) {
        return acceleration_unit::standard_gravity;
    }
    return std::nullopt;
}

double seconds_per(time_unit unit) { return unit == time_unit::milliseconds ? 0.001 : 1.0; }
// A metre is 1 / 0.3048 = 3.28084 ft, so 100 m becomes 328.084 ft.
double feet_per(altitude_unit unit) { return unit == altitude_unit::metres ? 1.0 / metres_per_foot : 1.0; }
double pascals_per(pressure_unit unit) {
    switch (unit) {
        case pressure_unit::hectopascals:
            return 100.0;
        case pressure_unit::kilopascals:
            return 1000.0;
        case pressure_unit::pascals:
            break;
    }
    return 1.0;
}
double feet_per_second_squared_per(acceleration_unit unit) {
    switch (unit) {
        case acceleration_unit::metres_per_second_squared:
            return 1.0 / metres_per_foot;
        case acceleration_unit::standard_gravity:
            return standard_gravity_ft;
        case acceleration_unit::feet_per_second_squared:
            break;
    }
    return 1.0;
}

// Equal pressures give 0, and a pressure above the reference gives a negative altitude. For 90000
// Pa over 101325 Pa the power is about 0.9777, which makes 988.5 m or 3243 ft. The reference must
// be positive, and a negative pressure gives NaN because the exponent is not a whole number.
double pressure_altitude(double pressure, double reference) {
    const double metres =
        sea_level_temperature / lapse_rate * (1.0 - std::pow(pressure / reference, pressure_exponent));
    return metres / metres_per_foot;
}

// The derivative of pressure_altitude with respect to pressure, so a change to that formula has to
// be made here too. At a pressure and reference of 101325 Pa it is about -0.273 ft/Pa. The
// remaining exponent is negative, so the slope steepens as pressure falls and has no finite value
// at zero.
double pressure_altitude_slope(double pressure, double reference) {
    const double per_pascal = -sea_level_temperature / lapse_rate * pressure_exponent *
                              std::pow(pressure / reference, pressure_exponent - 1.0) / reference;
    return per_pascal / metres_per_foot;
}

}  // namespace altfil::design
