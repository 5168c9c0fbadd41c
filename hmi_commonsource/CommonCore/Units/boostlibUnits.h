#pragma once

// The Boost.Units quantity types that the quantity classes accept in their
// constructors. Each type's unit is the base unit of the matching class, so its
// number is taken over unchanged.

#include <boost/units/base_dimension.hpp>
#include <boost/units/base_unit.hpp>
#include <boost/units/base_units/angle/degree.hpp>
#include <boost/units/base_units/metric/liter.hpp>
#include <boost/units/base_units/temperature/celsius.hpp>
#include <boost/units/make_scaled_unit.hpp>
#include <boost/units/quantity.hpp>
#include <boost/units/scale.hpp>
#include <boost/units/scaled_base_unit.hpp>
#include <boost/units/static_rational.hpp>
#include <boost/units/systems/si/area.hpp>
#include <boost/units/systems/si/current.hpp>
#include <boost/units/systems/si/electric_potential.hpp>
#include <boost/units/systems/si/length.hpp>
#include <boost/units/systems/si/mass.hpp>
#include <boost/units/systems/si/time.hpp>
#include <boost/units/systems/si/velocity.hpp>

#include <string>

namespace boost {
namespace units {
namespace custom {

// Percent as a dimension of its own. Boost's base dimensions and base units use
// negative ordinals; positive ones are free for the application.
struct percent_base_dimension : boost::units::base_dimension<percent_base_dimension, 1>
{
};

using percent_dimension = percent_base_dimension::dimension_type;

struct percent_base_unit : boost::units::base_unit<percent_base_unit, percent_dimension, 1>
{
    static std::string name() { return "percent"; }
    static std::string symbol() { return "%"; }
};

} // namespace custom
} // namespace units
} // namespace boost

namespace Units {
namespace BoostUnits {

namespace bu = boost::units;

// Millimetre: the SI metre scaled by 10^-3.
using MillimeterUnit = bu::make_scaled_unit<bu::si::length, bu::scale<10, bu::static_rational<-3>>>::type;
// Square millimetre: the SI square metre scaled by 10^-6.
using SquareMillimeterUnit = bu::make_scaled_unit<bu::si::area, bu::scale<10, bu::static_rational<-6>>>::type;
// Degree of plane angle.
using DegreeUnit = bu::angle::degree_base_unit::unit_type;
// Degree Celsius as a plain (relative) unit.
using CelsiusUnit = bu::temperature::celsius_base_unit::unit_type;
// Litres per minute: the litre over the second scaled by 60.
using MinuteBaseUnit = bu::scaled_base_unit<bu::si::second_base_unit, bu::scale<60, bu::static_rational<1>>>;
using LiterPerMinuteUnit =
    bu::divide_typeof_helper<bu::metric::liter_base_unit::unit_type, MinuteBaseUnit::unit_type>::type;
// Kilograms per second in the SI system.
using KilogramPerSecondUnit = bu::divide_typeof_helper<bu::si::mass, bu::si::time>::type;
// Percent.
using PercentUnit = bu::custom::percent_base_unit::unit_type;

using Length = bu::quantity<MillimeterUnit, double>;
using Angle = bu::quantity<DegreeUnit, double>;
using Temperature = bu::quantity<CelsiusUnit, double>;
using Velocity = bu::quantity<bu::si::velocity, double>;
using VolumetricFlowRate = bu::quantity<LiterPerMinuteUnit, double>;
using MassFlowRate = bu::quantity<KilogramPerSecondUnit, double>;
using Current = bu::quantity<bu::si::current, double>;
using Voltage = bu::quantity<bu::si::electric_potential, double>;
using Time = bu::quantity<bu::si::time, double>;
using Percentage = bu::quantity<PercentUnit, double>;
using Area = bu::quantity<SquareMillimeterUnit, double>;

} // namespace BoostUnits
} // namespace Units
