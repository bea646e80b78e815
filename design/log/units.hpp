#pragma once
// Units to feet and seconds, and pressure to altitude by the standard
// atmosphere's troposphere.

#include "design/log/flight_log.hpp"

namespace altfil::design {

inline constexpr double metres_per_foot = 0.3048;            // exactly
inline constexpr double standard_gravity_si = 9.80665;       // m/s2, exactly
inline constexpr double standard_gravity_ft = standard_gravity_si / metres_per_foot;  // ft/s2

// The troposphere: sea-level temperature, lapse rate, and the exponent
// R·L/(g·M) = 0.190263... (universal gas constant, molar mass of dry air).
inline constexpr double sea_level_temperature = 288.15;  // K
inline constexpr double lapse_rate = 0.0065;             // K/m
inline constexpr double gas_constant = 8.31432;          // J/(mol K), as the 1976 standard atmosphere
inline constexpr double molar_mass = 0.0289644;          // kg/mol
inline constexpr double pressure_exponent = gas_constant * lapse_rate / (standard_gravity_si * molar_mass);

// What one unit is in seconds, feet, pascals, ft/s2.
double seconds_per(time_unit unit);
double feet_per(altitude_unit unit);
double pascals_per(pressure_unit unit);
double feet_per_second_squared_per(acceleration_unit unit);

// Altitude in feet above the level where the pressure is the reference:
// h = (T0/L)·(1 − (p/p0)^0.190263...), metres to feet.
double pressure_altitude(double pressure, double reference);
// dh/dp there, in feet per pascal (negative).
double pressure_altitude_slope(double pressure, double reference);

}  // namespace altfil::design
