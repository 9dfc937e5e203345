"""Property codes, input quantities and input pairs of the C interface.

The property rows are those of the library's own table (code order, names,
descriptions, units); the tests check the names against the library.
"""

from collections import namedtuple

Property = namedtuple("Property", "code name description si_unit ip_unit")

_rows = [
    ("TDB", "dry-bulb temperature", "°C", "°F"),
    ("TWB", "thermodynamic wet-bulb temperature", "°C", "°F"),
    ("TDEW", "dew-point temperature", "°C", "°F"),
    ("P", "total pressure", "bar", "psi"),
    ("PWS", "saturation pressure of water vapour at the dry-bulb temperature", "bar", "psi"),
    ("PWET", "saturation pressure at the wet-bulb temperature", "bar", "psi"),
    ("PDEW", "saturation pressure at the dew-point temperature", "bar", "psi"),
    ("XW", "mole fraction of water vapour", "1", "1"),
    ("XA", "mole fraction of dry air", "1", "1"),
    ("MW", "mass fraction of water vapour", "1", "1"),
    ("MA", "mass fraction of dry air", "1", "1"),
    ("W", "humidity ratio", "kg/kg", "lb/lb"),
    ("WS", "humidity ratio at saturation", "kg/kg", "lb/lb"),
    ("RH", "relative humidity (fraction)", "1", "1"),
    ("VA", "specific volume of dry air", "m³/kg", "ft³/lb"),
    ("VM", "specific volume of humid air per unit mass of dry air", "m³/kg", "ft³/lb"),
    ("VW", "specific volume of condensed water (ice below 273.16 K)", "m³/kg", "ft³/lb"),
    ("VG", "specific volume of saturated water vapour", "m³/kg", "ft³/lb"),
    ("HA", "enthalpy of dry air", "kJ/kg", "Btu/lb"),
    ("HM", "enthalpy of humid air per unit mass of dry air", "kJ/kg", "Btu/lb"),
    ("HW", "enthalpy of condensed water", "kJ/kg", "Btu/lb"),
    ("HG", "enthalpy of saturated water vapour", "kJ/kg", "Btu/lb"),
    ("SA", "entropy of dry air", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("SM", "entropy of humid air per unit mass of dry air", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("SW", "entropy of condensed water", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("SG", "entropy of saturated water vapour", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("CPA", "isobaric heat capacity of dry air", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("CPM", "heat capacity of humid air per unit mass of dry air", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("CPW", "heat capacity of liquid water", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("CPG", "heat capacity of saturated water vapour", "kJ/(kg·K)", "Btu/(lb·°F)"),
    ("MUA", "dynamic viscosity of dry air", "Pa·s", "lb/(ft·h)"),
    ("MUM", "dynamic viscosity of humid air", "Pa·s", "lb/(ft·h)"),
    ("MUW", "dynamic viscosity of liquid water", "Pa·s", "lb/(ft·h)"),
    ("MUG", "dynamic viscosity of saturated water vapour", "Pa·s", "lb/(ft·h)"),
    ("KA", "thermal conductivity of dry air", "W/(m·K)", "Btu/(h·ft·°F)"),
    ("KM", "thermal conductivity of humid air", "W/(m·K)", "Btu/(h·ft·°F)"),
    ("KW", "thermal conductivity of liquid water", "W/(m·K)", "Btu/(h·ft·°F)"),
    ("KG", "thermal conductivity of saturated water vapour", "W/(m·K)", "Btu/(h·ft·°F)"),
    ("PRA", "Prandtl number of dry air", "1", "1"),
    ("PRM", "Prandtl number of humid air", "1", "1"),
    ("PRW", "Prandtl number of liquid water", "1", "1"),
    ("PRG", "Prandtl number of saturated water vapour", "1", "1"),
    ("DAW", "diffusion coefficient of water vapour in air", "m²/s", "ft²/h"),
    ("SCM", "Schmidt number of humid air", "1", "1"),
    ("RHO", "density of humid air (mass of humid air per volume)", "kg/m³", "lb/ft³"),
    ("DS", "degree of saturation", "1", "1"),
]

PROPERTIES = tuple(Property(code, *row) for code, row in enumerate(_rows))
PROPERTY_CODES = {p.name: p.code for p in PROPERTIES}

Input = namedtuple("Input", "name description si_unit ip_unit")

# The quantities that name a state, by keyword (the property names in lower
# case); h, s and v are accepted for hm, sm and vm.
INPUTS = {
    "tdb": Input("TDB", "dry-bulb temperature", "°C", "°F"),
    "twb": Input("TWB", "wet-bulb temperature", "°C", "°F"),
    "tdew": Input("TDEW", "dew-point temperature", "°C", "°F"),
    "rh": Input("RH", "relative humidity", "(fraction)", "(fraction)"),
    "w": Input("W", "humidity ratio", "kg/kg", "lb/lb"),
    "hm": Input("HM", "enthalpy", "kJ/kg", "Btu/lb"),
    "sm": Input("SM", "entropy", "kJ/(kg·K)", "Btu/(lb·°F)"),
    "vm": Input("VM", "specific volume", "m³/kg", "ft³/lb"),
}
INPUT_ALIASES = {"h": "hm", "s": "sm", "v": "vm"}

PRESSURE = Input("P", "total pressure", "bar", "psi")
ALTITUDE = Input("Z", "altitude", "m", "ft")

# Input-pair codes by their two inputs, in the order the C call takes them.
# Pairs that appear twice in the C table with the inputs exchanged (2 and 8,
# 1 and 14, 9 and 15) fix the same state; the first code is used.
PAIRS = {
    ("tdb", "twb"): 0,
    ("tdb", "rh"): 1,
    ("tdb", "w"): 2,
    ("tdb", "hm"): 3,
    ("tdb", "sm"): 4,
    ("tdb", "vm"): 5,
    ("tdb", "tdew"): 6,
    ("w", "twb"): 7,
    ("w", "rh"): 9,
    ("w", "hm"): 10,
    ("w", "sm"): 11,
    ("w", "vm"): 12,
    ("rh", "twb"): 13,
    ("rh", "hm"): 16,
    ("rh", "sm"): 17,
    ("rh", "vm"): 18,
}

RESULTS = {
    0: "success",
    1: "invalid argument",
    2: "the calculation did not converge",
    3: "not applicable to this state",
    4: "an input or an intermediate quantity is outside its valid range",
}
