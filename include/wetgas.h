/*
 * wetgas: thermodynamic and transport properties of humid air, dry air and
 * water vapour treated as a real-gas mixture (Hyland and Wexler 1983 virial
 * formulation, IAPWS transport properties).
 *
 * The whole public interface is the functions below: the scalar calls, the
 * batch call, the catalogue of properties, input pairs and process outputs,
 * the processes of air-conditioning equipment, the same calls in a chosen
 * datum of enthalpy and entropy, the reason and the input of the last
 * failure, the psychrometric chart as data, and for hosts that take values
 * from people the calls' unit conversions, the properties by common words
 * and hints for a value given in another unit. Each returns a result code
 * (enum wetgas_result) and writes its answer through `out` only when the
 * result is WETGAS_OK; on any other result *out keeps its previous content.
 * No function keeps a pointer it was given beyond the call.
 *
 * Units: `units` = 0 selects SI (degC, bar, kJ/kg, kJ/(kg K), m3/kg, kg/m3,
 * Pa s, W/(m K), m2/s, m); any other value selects IP (degF, psi, Btu/lb,
 * Btu/(lb degF), ft3/lb, lb/ft3, lb/(ft h), Btu/(h ft degF), ft2/h, ft).
 * A pressure in bar is multiplied by exactly 1e5 to give Pa, and one in Pa
 * divided by it to give bar, each correctly rounded: 1.01325 bar is
 * 101325 Pa, and back. The IP factors are the library's own, and some are
 * rounded: 1 Pa is 0.000145038 psi, 1.8e-6 more than by the psi's
 * definition (0.00014503774), and 1 m3/kg is 16.01846443 ft3/lb, 6.6e-8
 * more than 16.01846337; the reference page gives every factor with its
 * difference. Callers rely on their results, so they stay: one atmosphere
 * is 14.69597535 psi to the library, and 14.6959488 psi, one atmosphere by
 * the definition, is 101324.82 Pa to it. wetgas_to_internal and
 * wetgas_from_internal (below) are the conversions themselves, for hosts
 * that take values in other units. The standard pressure, 101325 Pa, the
 * default pressure of every front end, is what wetgas_pz(0, units, &p)
 * gives in the caller's unit.
 *
 * Relative humidity is a fraction (0.5, not 50), the ratio of the vapour mole
 * fraction to its value at saturation (over ice below 0.01 degC). Every pair
 * that takes it (1, 9, 13 to 18) accepts 0 <= RH <= 2, the same in each:
 * above 1 the state is supersaturated, with more vapour than saturation
 * holds, as a humidity ratio above saturation gives too; 2 bounds the
 * supersaturations met in air (over ice, up to about 1.7). RH < 0 or
 * RH > 2 gives WETGAS_OUT_OF_RANGE, and so does a state whose vapour mole
 * fraction RH * xws would exceed 1 (above the boiling point at p).
 * The humidity ratio is a mass ratio: any W >= 0 is accepted, however large,
 * and any W < 0 (however large in magnitude) gives WETGAS_OUT_OF_RANGE, in
 * every pair that takes W.
 *
 * Limits: temperatures given as inputs (dry bulb, wet bulb, dew point) are
 * compared in the caller's unit with -100..372 degC or -148..701.6 degF (the
 * range 173.15..645.15 K), altitudes with -500..10000 m or -1640.42..32808.4
 * ft, both ends accepted; pressures must convert to 0..5e6 Pa (0 to 50 bar,
 * 0 to 725.19 psi). Every limit that wetgas_const gives lies within these
 * and is accepted when given back; a value that converts to just past the
 * end in kelvin or metres (-148 degF is 173.14999999999998 K) is taken as
 * the end.
 *
 * Example: relative humidity of air at 30 degC with a wet bulb of 20 degC at
 * standard pressure:
 *
 *     double rh;
 *     int rc = wetgas_eval(WETGAS_PAIR_TDB_TWB, 30.0, 20.0, 1.01325,
 *                          WETGAS_PROP_RH, WETGAS_SI, &rh);
 *     if (rc == WETGAS_OK) printf("%.4f\n", rh);   -- prints 0.3971
 */
#ifndef WETGAS_H
#define WETGAS_H

/* Version of the library: the one place where it is set. The build reads
 * these three numbers for the shared library's version and SOVERSION, the
 * DLL's version resource, the CMake and pkg-config packages, the wetgas
 * command and the Python package. */
#define WETGAS_VERSION_MAJOR 0
#define WETGAS_VERSION_MINOR 1
#define WETGAS_VERSION_PATCH 0

/* The same as a string, "MAJOR.MINOR.PATCH". */
#define WETGAS_VERSION_STRINGIFY_(x) #x
#define WETGAS_VERSION_EXPAND_(x) WETGAS_VERSION_STRINGIFY_(x)
#define WETGAS_VERSION_STRING                        \
    WETGAS_VERSION_EXPAND_(WETGAS_VERSION_MAJOR) "." \
    WETGAS_VERSION_EXPAND_(WETGAS_VERSION_MINOR) "." \
    WETGAS_VERSION_EXPAND_(WETGAS_VERSION_PATCH)

#if defined(_WIN32) || defined(__CYGWIN__)
#  if defined(WETGAS_BUILDING_LIBRARY)
#    define WETGAS_API __declspec(dllexport)
#  elif defined(WETGAS_STATIC)
#    define WETGAS_API
#  else
#    define WETGAS_API __declspec(dllimport)
#  endif
#  define WETGAS_CALL __cdecl
#else
#  if defined(WETGAS_BUILDING_LIBRARY) && defined(__GNUC__)
#    define WETGAS_API __attribute__((visibility("default")))
#  else
#    define WETGAS_API
#  endif
#  define WETGAS_CALL
#endif

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes returned by every function. The reason behind a code other
 * than WETGAS_OK is given by wetgas_last_reason (enum wetgas_reason). */
enum wetgas_result {
    WETGAS_OK = 0,               /* success; the answer was stored through out */
    WETGAS_INVALID_ARGUMENT = 1, /* null out, pair/property/selector code out of range, unknown name, text buffer too short */
    WETGAS_FAILURE = 2,          /* an iteration did not converge, or any other internal failure */
    WETGAS_NOT_APPLICABLE = 3,   /* reserved: nothing returns it today */
    WETGAS_OUT_OF_RANGE = 4      /* an input or an intermediate quantity left its valid range */
};

/* Unit systems (any non-zero value selects IP). */
enum wetgas_units {
    WETGAS_SI = 0,
    WETGAS_IP = 1
};

/* Input pairs: the two quantities given as a and b, in this order. */
enum wetgas_pair {
    WETGAS_PAIR_TDB_TWB = 0,   /* dry-bulb temperature, wet-bulb temperature */
    WETGAS_PAIR_TDB_RH = 1,    /* dry-bulb temperature, relative humidity */
    WETGAS_PAIR_TDB_W = 2,     /* dry-bulb temperature, humidity ratio */
    WETGAS_PAIR_TDB_H = 3,     /* dry-bulb temperature, enthalpy per mass of dry air */
    WETGAS_PAIR_TDB_S = 4,     /* dry-bulb temperature, entropy per mass of dry air */
    WETGAS_PAIR_TDB_V = 5,     /* dry-bulb temperature, specific volume per mass of dry air */
    WETGAS_PAIR_TDB_TDEW = 6,  /* dry-bulb temperature, dew-point temperature */
    WETGAS_PAIR_W_TWB = 7,     /* humidity ratio, wet-bulb temperature */
    WETGAS_PAIR_W_TDB = 8,     /* humidity ratio, dry-bulb temperature */
    WETGAS_PAIR_W_RH = 9,      /* humidity ratio, relative humidity */
    WETGAS_PAIR_W_H = 10,      /* humidity ratio, enthalpy */
    WETGAS_PAIR_W_S = 11,      /* humidity ratio, entropy */
    WETGAS_PAIR_W_V = 12,      /* humidity ratio, specific volume */
    WETGAS_PAIR_RH_TWB = 13,   /* relative humidity, wet-bulb temperature */
    WETGAS_PAIR_RH_TDB = 14,   /* relative humidity, dry-bulb temperature */
    WETGAS_PAIR_RH_W = 15,     /* relative humidity, humidity ratio */
    WETGAS_PAIR_RH_H = 16,     /* relative humidity, enthalpy */
    WETGAS_PAIR_RH_S = 17,     /* relative humidity, entropy */
    WETGAS_PAIR_RH_V = 18,     /* relative humidity, specific volume */
    WETGAS_PAIR_TWB_TDEW = 19, /* wet-bulb temperature, dew-point temperature */
    WETGAS_PAIR_TWB_H = 20,    /* wet-bulb temperature, enthalpy */
    WETGAS_PAIR_TWB_V = 21,    /* wet-bulb temperature, specific volume */
    WETGAS_PAIR_TDEW_RH = 22,  /* dew-point temperature, relative humidity */
    WETGAS_PAIR_TDEW_H = 23,   /* dew-point temperature, enthalpy */
    WETGAS_PAIR_TDEW_S = 24,   /* dew-point temperature, entropy */
    WETGAS_PAIR_TDEW_V = 25,   /* dew-point temperature, specific volume */
    WETGAS_PAIR_H_V = 26,      /* enthalpy, specific volume */
    WETGAS_PAIR_S_V = 27,      /* entropy, specific volume */
    WETGAS_PAIR_PW_TDB = 28,   /* vapour partial pressure, dry-bulb temperature */
    WETGAS_PAIR_PW_TWB = 29,   /* vapour partial pressure, wet-bulb temperature */
    WETGAS_PAIR_PW_RH = 30,    /* vapour partial pressure, relative humidity */
    WETGAS_PAIR_PW_H = 31,     /* vapour partial pressure, enthalpy */
    WETGAS_PAIR_PW_S = 32,     /* vapour partial pressure, entropy */
    WETGAS_PAIR_PW_V = 33,     /* vapour partial pressure, specific volume */
    WETGAS_PAIR_PW_AH = 34,    /* vapour partial pressure, absolute humidity */
    WETGAS_PAIR_AH_TDB = 35,   /* absolute humidity, dry-bulb temperature */
    WETGAS_PAIR_AH_W = 36,     /* absolute humidity, humidity ratio */
    WETGAS_PAIR_AH_TDEW = 37,  /* absolute humidity, dew-point temperature */
    WETGAS_PAIR_AH_RH = 38,    /* absolute humidity, relative humidity */
    WETGAS_PAIR_AH_TWB = 39,   /* absolute humidity, wet-bulb temperature */
    WETGAS_PAIR_AH_H = 40,     /* absolute humidity, enthalpy */
    WETGAS_PAIR_AH_S = 41,     /* absolute humidity, entropy */
    WETGAS_PAIR_AH_V = 42,     /* absolute humidity, specific volume */
    WETGAS_PAIR_RHW_TDB = 43,  /* relative humidity over liquid water, dry-bulb temperature */
    WETGAS_PAIR_RHW_TDEW = 44, /* relative humidity over liquid water, dew-point temperature */
    WETGAS_PAIR_RHW_W = 45,    /* relative humidity over liquid water, humidity ratio */
    WETGAS_PAIR_RHW_PW = 46,   /* relative humidity over liquid water, vapour partial pressure */
    WETGAS_PAIR_RHW_TWB = 47,  /* relative humidity over liquid water, wet-bulb temperature */
    WETGAS_PAIR_RHW_H = 48,    /* relative humidity over liquid water, enthalpy */
    WETGAS_PAIR_RHW_S = 49,    /* relative humidity over liquid water, entropy */
    WETGAS_PAIR_RHW_V = 50,    /* relative humidity over liquid water, specific volume */
    WETGAS_PAIR_RHW_AH = 51,   /* relative humidity over liquid water, absolute humidity */
    WETGAS_PAIR_H_S = 52,      /* enthalpy, entropy */
    WETGAS_PAIR_TWB_S = 53,    /* wet-bulb temperature, entropy */
    WETGAS_PAIR_RH_RHW = 54,   /* relative humidity, relative humidity over liquid water */
    WETGAS_PAIR_COUNT = 55     /* number of pair codes: every code lies in 0..count-1 */
};

/* Output properties. The names accepted by wetgas_eval_str are these
 * identifiers without the WETGAS_PROP_ prefix ("TDB", "RH", "HM", ...); the
 * comments are the descriptions that wetgas_property_description gives. */
enum wetgas_property {
    WETGAS_PROP_TDB = 0,   /* dry-bulb temperature */
    WETGAS_PROP_TWB = 1,   /* thermodynamic wet-bulb temperature */
    WETGAS_PROP_TDEW = 2,  /* dew-point temperature */
    WETGAS_PROP_P = 3,     /* total pressure */
    WETGAS_PROP_PWS = 4,   /* saturation pressure of water vapour at the dry-bulb temperature */
    WETGAS_PROP_PWET = 5,  /* saturation pressure at the wet-bulb temperature */
    WETGAS_PROP_PDEW = 6,  /* saturation pressure at the dew-point temperature */
    WETGAS_PROP_XW = 7,    /* mole fraction of water vapour */
    WETGAS_PROP_XA = 8,    /* mole fraction of dry air */
    WETGAS_PROP_MW = 9,    /* mass fraction of water vapour */
    WETGAS_PROP_MA = 10,   /* mass fraction of dry air */
    WETGAS_PROP_W = 11,    /* humidity ratio */
    WETGAS_PROP_WS = 12,   /* humidity ratio at saturation */
    WETGAS_PROP_RH = 13,   /* relative humidity (fraction) */
    WETGAS_PROP_VA = 14,   /* specific volume of dry air */
    WETGAS_PROP_VM = 15,   /* specific volume of humid air per unit mass of dry air */
    WETGAS_PROP_VW = 16,   /* specific volume of condensed water (ice below 273.16 K) */
    WETGAS_PROP_VG = 17,   /* specific volume of saturated water vapour */
    WETGAS_PROP_HA = 18,   /* enthalpy of dry air */
    WETGAS_PROP_HM = 19,   /* enthalpy of humid air per unit mass of dry air */
    WETGAS_PROP_HW = 20,   /* enthalpy of condensed water */
    WETGAS_PROP_HG = 21,   /* enthalpy of saturated water vapour */
    WETGAS_PROP_SA = 22,   /* entropy of dry air */
    WETGAS_PROP_SM = 23,   /* entropy of humid air per unit mass of dry air */
    WETGAS_PROP_SW = 24,   /* entropy of condensed water */
    WETGAS_PROP_SG = 25,   /* entropy of saturated water vapour */
    WETGAS_PROP_CPA = 26,  /* isobaric heat capacity of dry air */
    WETGAS_PROP_CPM = 27,  /* heat capacity of humid air per unit mass of dry air */
    WETGAS_PROP_CPW = 28,  /* heat capacity of liquid water */
    WETGAS_PROP_CPG = 29,  /* heat capacity of saturated water vapour */
    WETGAS_PROP_MUA = 30,  /* dynamic viscosity of dry air */
    WETGAS_PROP_MUM = 31,  /* dynamic viscosity of humid air */
    WETGAS_PROP_MUW = 32,  /* dynamic viscosity of liquid water */
    WETGAS_PROP_MUG = 33,  /* dynamic viscosity of saturated water vapour */
    WETGAS_PROP_KA = 34,   /* thermal conductivity of dry air */
    WETGAS_PROP_KM = 35,   /* thermal conductivity of humid air */
    WETGAS_PROP_KW = 36,   /* thermal conductivity of liquid water */
    WETGAS_PROP_KG = 37,   /* thermal conductivity of saturated water vapour */
    WETGAS_PROP_PRA = 38,  /* Prandtl number of dry air */
    WETGAS_PROP_PRM = 39,  /* Prandtl number of humid air */
    WETGAS_PROP_PRW = 40,  /* Prandtl number of liquid water */
    WETGAS_PROP_PRG = 41,  /* Prandtl number of saturated water vapour */
    WETGAS_PROP_DAW = 42,  /* diffusion coefficient of water vapour in air */
    WETGAS_PROP_SCM = 43,  /* Schmidt number of humid air */
    WETGAS_PROP_RHO = 44,  /* density of humid air (mass of humid air per volume) */
    WETGAS_PROP_DS = 45,   /* degree of saturation */
    WETGAS_PROP_PW = 46,   /* partial pressure of water vapour */
    WETGAS_PROP_AH = 47,   /* absolute humidity (mass of water vapour per volume) */
    WETGAS_PROP_HMH = 48,  /* enthalpy of humid air per unit mass of humid air */
    WETGAS_PROP_SMH = 49,  /* entropy of humid air per unit mass of humid air */
    WETGAS_PROP_VMH = 50,  /* specific volume of humid air per unit mass of humid air */
    WETGAS_PROP_ZM = 51,   /* compressibility factor of humid air */
    WETGAS_PROP_RHW = 52,  /* relative humidity over liquid water (fraction) */
    WETGAS_PROPERTY_COUNT = 53 /* number of property codes: every code lies in 0..count-1 */
};

/* Selectors of wetgas_const. 6 to 9 are the reference states of the ASHRAE
 * IP tables (below) in this library's own datum: dry air zero at 0 degC and
 * 101325 Pa, liquid water zero at its triple point, 0.01 degC. */
enum wetgas_constant {
    WETGAS_CONST_MOLAR_MASS_WATER = 0, /* kg/kmol (lb/lbmol) */
    WETGAS_CONST_MOLAR_MASS_AIR = 1,   /* kg/kmol (lb/lbmol) */
    WETGAS_CONST_T_MIN = 2,            /* lowest dry-bulb temperature accepted, degC or degF */
    WETGAS_CONST_T_MAX = 3,            /* highest dry-bulb temperature accepted, degC or degF */
    WETGAS_CONST_P_MIN = 4,            /* lowest pressure accepted, bar or psi */
    WETGAS_CONST_P_MAX = 5,            /* highest pressure accepted, bar or psi */
    WETGAS_CONST_H_AIR_0F = 6,    /* enthalpy of dry air at 0 degF and 101325 Pa, kJ/kg or Btu/lb */
    WETGAS_CONST_H_WATER_32F = 7, /* enthalpy of liquid water at 32 degF, kJ/kg or Btu/lb */
    WETGAS_CONST_S_AIR_0F = 8,    /* entropy of dry air at 0 degF and 101325 Pa, kJ/(kg K) or Btu/(lb degF) */
    WETGAS_CONST_S_WATER_32F = 9, /* entropy of liquid water at 32 degF, kJ/(kg K) or Btu/(lb degF) */
    WETGAS_CONST_COUNT = 10       /* number of selectors */
};

/* Why a call failed: wetgas_last_reason gives the reason of the calling
 * thread's last failure, wetgas_reason_text its sentence. The numbers never
 * change; new reasons are appended. The result code each reason comes with
 * is given in brackets. */
enum wetgas_reason {
    WETGAS_REASON_NONE = 0,                     /* the call succeeded [0] */
    WETGAS_REASON_NULL_POINTER = 1,             /* a pointer argument is null [1] */
    WETGAS_REASON_PAIR_CODE = 2,                /* pair code outside 0..WETGAS_PAIR_COUNT-1 [1] */
    WETGAS_REASON_PROPERTY_CODE = 3,            /* property code not below WETGAS_PROPERTY_COUNT [1] */
    WETGAS_REASON_PROPERTY_NAME = 4,            /* property name that matches no property [1] */
    WETGAS_REASON_CONSTANT_CODE = 5,            /* wetgas_const selector outside 0..9 [1] */
    WETGAS_REASON_ARRAY_SIZE = 6,               /* batch of n*m elements beyond the size type [1] */
    WETGAS_REASON_PROCESS_CODE = 7,             /* process code outside enum wetgas_process [1] */
    WETGAS_REASON_FLOW_KIND = 8,                /* flow kind other than mass (0) or volume (1) [1] */
    WETGAS_REASON_NO_STREAMS = 9,               /* a mix of no streams [1] */
    WETGAS_REASON_TEXT_SIZE = 10,               /* a text buffer too small for the text [1] */
    WETGAS_REASON_NOT_FINITE = 11,              /* an input or the pressure is NaN or infinite [4] */
    WETGAS_REASON_T_RANGE = 12,                 /* dry-bulb temperature outside 173.15..645.15 K [4] */
    WETGAS_REASON_P_RANGE = 13,                 /* total pressure outside 0..5 MPa [4] */
    WETGAS_REASON_X_RANGE = 14,                 /* mole fraction of water vapour outside 0..1 [4] */
    WETGAS_REASON_RH_RANGE = 15,                /* relative humidity outside 0..2 [4] */
    WETGAS_REASON_W_RANGE = 16,                 /* a negative humidity ratio [4] */
    WETGAS_REASON_WATER_RANGE = 17,             /* water properties needed outside 173.15..647.096 K [4] */
    WETGAS_REASON_VIRIAL_T = 18,                /* real-gas equation needed above 645.15 K [4] */
    WETGAS_REASON_VIRIAL_P = 19,                /* real-gas equation needed outside 0..5 MPa [4] */
    WETGAS_REASON_NO_GAS_VOLUME = 20,           /* the real-gas equation has no gas volume here [4] */
    WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB = 21, /* a wet bulb above the dry bulb [4] */
    WETGAS_REASON_NO_STATE = 22,                /* no state in the range has the given values [4] */
    WETGAS_REASON_NO_WET_BULB = 23,             /* no wet bulb in the range balances the state [4] */
    WETGAS_REASON_ALTITUDE_RANGE = 24,          /* altitude outside -500..10000 m [4] */
    WETGAS_REASON_TOO_LARGE_FOR_UNIT = 25,      /* a finite value beyond the caller's unit [4] */
    WETGAS_REASON_NO_FINITE_VALUE = 26,         /* the property is not finite for the state [4] */
    WETGAS_REASON_SEARCH_WITHOUT_ROOM = 27,     /* a search had no room to start in its range [4] */
    WETGAS_REASON_NOT_CONVERGED = 28,           /* an iteration ran out of evaluations [2] */
    WETGAS_REASON_SEARCH_LIMIT = 29,            /* a search ended at its limit without a minimum [2] */
    WETGAS_REASON_OUT_OF_MEMORY = 30,           /* memory ran out [2] */
    WETGAS_REASON_INTERNAL = 31,                /* a fault of the library itself [2] */
    WETGAS_REASON_NOT_APPLICABLE = 32,          /* reserved, nothing gives it [3] */
    WETGAS_REASON_PROCESS_PARAMETER = 33,       /* an effectiveness, factor or flow out of range [4] */
    WETGAS_REASON_PROCESS_NO_FLOW = 34,         /* streams to mix carry no dry air [4] */
    WETGAS_REASON_PROCESS_PRESSURE = 35,        /* states of one process at different pressures [4] */
    WETGAS_REASON_PROCESS_SUPERSATURATED = 36,  /* the leaving air would hold liquid water [4] */
    WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT = 37, /* a wet coil not below the dew point [4] */
    WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT = 38, /* the coil line never meets saturation [4] */
    WETGAS_REASON_PROCESS_NOT_COOLED = 39,      /* a coil's leaving air not colder, or wetter [4] */
    WETGAS_REASON_PROCESS_DRYING = 40,          /* a humidifier asked to dry the air [4] */
    WETGAS_REASON_PROCESS_NO_LEAVING_STATE = 41, /* no temperature gives the leaving enthalpy [4] */
    WETGAS_REASON_ARRAYS_OVERLAP = 42,          /* batch output arrays overlap others [1] */
    WETGAS_REASON_LIQUID_RANGE = 43,            /* liquid-water property below 233.15 K [4] */
    WETGAS_REASON_NO_WATER_VAPOUR = 44,         /* dry air: no water vapour, so no dew point [4] */
    WETGAS_REASON_DATUM_CODE = 45,              /* datum other than those of enum wetgas_datum [1] */
    WETGAS_REASON_OUTPUT_CODE = 46,             /* process output code outside 0..WETGAS_PROC_OUTPUTS-1 [1] */
    WETGAS_REASON_CHART_REQUEST = 47,           /* a chart request that cannot be read or used [1] */
    WETGAS_REASON_NO_CHART = 48,                /* no saturated air in the chart's range [4] */
    WETGAS_REASON_OPTIONS = 49,                 /* process options outside enum wetgas_process_option [1] */
    WETGAS_REASON_QUANTITY_CODE = 50            /* quantity code outside enum wetgas_quantity [1] */
};

/* Molar masses, the limits of the valid range and the reference states of
 * the ASHRAE datum, in the caller's units. The library's enthalpies and
 * entropies are in its own datum; in the ASHRAE datum (dry air zero at
 * 0 degF, liquid water zero at 32 degF) they are
 *     HA - H_AIR_0F,  HM - H_AIR_0F - W * H_WATER_32F,
 *     HW - H_WATER_32F,  HG - H_WATER_32F,
 * and the same with S for SA, SM, SW and SG; HMH and SMH are then the
 * mixture's divided by 1 + W. */
WETGAS_API int WETGAS_CALL wetgas_const(int which, int units, double* out);

/* Property `prop` of the state given by input pair `pair` (inputs a and b)
 * at total pressure p, all in the units selected by `units`. */
WETGAS_API int WETGAS_CALL wetgas_eval(int pair, double a, double b, double p, int prop,
                                       int units, double* out);

/* As wetgas_eval, with the property named by text: a name of the table above
 * in any case ("rh", "Tdew"), or a property code written in decimal digits
 * only ("19", "019"), white space around either ignored (" HM\t", " 19 ").
 * Any other text names no property: digits followed by anything ("19HM",
 * "13abc", "1 9"), a point, an exponent, a sign or a base prefix ("13.7",
 * "1e1", "+19", "-1", "0x13"), or nothing at all. It gives
 * WETGAS_INVALID_ARGUMENT exactly as a property code out of range does: the
 * state is fixed first, and a state that cannot be fixed reports its own
 * failure. A null prop gives WETGAS_INVALID_ARGUMENT. */
WETGAS_API int WETGAS_CALL wetgas_eval_str(int pair, double a, double b, double p,
                                           const char* prop, int units, double* out);

/* Pressure of the standard atmosphere at altitude z (-500..10000 m). */
WETGAS_API int WETGAS_CALL wetgas_pz(double z, int units, double* out);

/* Temperature of the standard atmosphere at altitude z (-500..10000 m). */
WETGAS_API int WETGAS_CALL wetgas_tz(double z, int units, double* out);

/* m properties of each of n states of one input pair. State i is given by
 * a[i], b[i] and p[i]; property j is props[j]. The answer for state i and
 * property j goes to out[i*m + j] and its result code to codes[i*m + j],
 * exactly what wetgas_eval(pair, a[i], b[i], p[i], props[j], units, &x)
 * would return and store; out[i*m + j] is written only where that code is 0.
 * Each state is fixed once for all m properties. threads: 0 uses every
 * core, 1 only the calling thread, k at most k threads. The arrays the call
 * writes (out, n*m doubles; codes, n*m ints) must not overlap each other nor
 * the arrays it reads (a, b, p, n doubles each; props, m ints); the one
 * exception is out being exactly a, b or p when m is 1, where each answer
 * replaces its own row's input. Returns 0 when the call was carried out
 * (the per-element codes tell each result), 1 when a pointer is null while
 * n and m are non-zero, the pair code is outside 0..WETGAS_PAIR_COUNT-1,
 * the arrays overlap otherwise, or n*m doubles cannot exist (nothing is
 * written then). */
WETGAS_API int WETGAS_CALL wetgas_eval_batch(int pair, size_t n, const double* a,
                                             const double* b, const double* p, size_t m,
                                             const int* props, int units, int threads,
                                             double* out, int* codes);

/* The catalogue: what the library computes, for hosts that build their
 * menus, column headings or bindings from the library itself instead of a
 * copy of the tables above. The counts that these functions give are those
 * of the library that was loaded, which may be newer than the header a
 * program was compiled with.
 *
 * Texts are UTF-8 ("°C", "m³/kg"), NUL-terminated, and copied into a buffer
 * of the caller: `text` of `size` bytes. When the text and its NUL fit, the
 * function copies them, stores the text's length in bytes (without the NUL)
 * through `length` if `length` is not NULL, and returns WETGAS_OK. When they
 * do not fit (size 0 with text NULL included) it writes nothing to `text`,
 * still stores the length needed through `length`, and returns
 * WETGAS_INVALID_ARGUMENT: call again with a buffer of *length + 1 bytes. A
 * buffer of WETGAS_TEXT_SIZE bytes holds every text. A code outside the
 * catalogue, or `text` NULL with a non-zero size, gives
 * WETGAS_INVALID_ARGUMENT with nothing written at all. The catalogue is
 * constant: these functions touch no shared data and may be called from any
 * thread at any time.
 *
 *     char unit[WETGAS_TEXT_SIZE];
 *     if (wetgas_property_unit(WETGAS_PROP_HM, WETGAS_SI, unit, sizeof unit, NULL) == WETGAS_OK)
 *         printf("%s\n", unit);                  -- prints kJ/kg
 */
enum wetgas_text {
    WETGAS_TEXT_SIZE = 128     /* bytes: a buffer of this size holds every text, NUL included */
};

/* Number of property codes (WETGAS_PROPERTY_COUNT for this header) through
 * count; WETGAS_INVALID_ARGUMENT when count is NULL. */
WETGAS_API int WETGAS_CALL wetgas_property_count(int* count);

/* Number of input-pair codes (WETGAS_PAIR_COUNT for this header) through
 * count; WETGAS_INVALID_ARGUMENT when count is NULL. */
WETGAS_API int WETGAS_CALL wetgas_pair_count(int* count);

/* Name of property `prop`: "TDB", "RH", ..., the text wetgas_eval_str
 * accepts for it. */
WETGAS_API int WETGAS_CALL wetgas_property_name(int prop, char* text, size_t size,
                                                size_t* length);

/* What property `prop` is, in a few words of English: "dew-point
 * temperature". */
WETGAS_API int WETGAS_CALL wetgas_property_description(int prop, char* text, size_t size,
                                                       size_t* length);

/* Unit of property `prop` in the unit system `units` (0 SI, any other value
 * IP), as wetgas_eval gives it: "°C", "kJ/(kg·K)"; "1" for a fraction or a
 * dimensionless number. */
WETGAS_API int WETGAS_CALL wetgas_property_unit(int prop, int units, char* text, size_t size,
                                                size_t* length);

/* The quantities of the two inputs of pair `pair`, as the property codes
 * whose values and units they take: WETGAS_PAIR_W_H gives WETGAS_PROP_W and
 * WETGAS_PROP_HM. Both are stored only on WETGAS_OK; WETGAS_INVALID_ARGUMENT
 * when pair is outside the catalogue or a or b is NULL. */
WETGAS_API int WETGAS_CALL wetgas_pair_inputs(int pair, int* a, int* b);

/* ---------------------------------------------------------------------------
 * Processes: air followed through equipment.
 *
 * A process takes its entering air as a state, by an input pair (pair, a, b)
 * at total pressure p exactly as wetgas_eval does, and a flow of it, given by
 * flow_kind (below); a flow of 0 gives the results per mass of dry air alone
 * (the flow outputs are then 0). All states of one call are at pressure p.
 * The results go to out, indexed by enum wetgas_process_output (the calls
 * without options write its first 23 elements, those before
 * WETGAS_PROC_FOG; the calls with options all WETGAS_PROC_OUTPUTS), in the
 * units selected by `units`; an output that does not apply to the process
 * (a bypass factor of a heater) is NaN, and every other output is finite.
 * As everywhere, out is written only when the result is WETGAS_OK.
 *
 * Result codes: WETGAS_INVALID_ARGUMENT for a null pointer, a process, pair
 * or flow-kind code out of range, or no streams; WETGAS_OUT_OF_RANGE for a
 * state that cannot be fixed, a parameter outside its range (an
 * effectiveness above 1, a negative flow, a flow so large that an output
 * would overflow: WETGAS_REASON_PROCESS_PARAMETER) and a process that cannot
 * happen as asked: leaving air that would be supersaturated (fog; a coil
 * given its apparatus dew point or surface whose bypassed air and saturated
 * air mix beyond saturation among them; the calls with options give such
 * air as fog where asked to), a coil surface not below the
 * entering dew point, a coil line that never meets saturation (no apparatus
 * dew point), a humidifier asked to dry the air.
 *
 * The processes touch no shared data (the state cache is not used), so they
 * may be called from several threads at once.
 *
 * Example: 1 kg/s of air at 27 degC with a wet bulb of 19.5 degC through a
 * coil that leaves it at 13 degC, 12.5 degC wet bulb:
 *
 *     double r[WETGAS_PROC_OUTPUTS];
 *     int rc = wetgas_coil(WETGAS_PAIR_TDB_TWB, 27, 19.5, WETGAS_PAIR_TDB_TWB,
 *                          13, 12.5, 1.01325, 1.0, WETGAS_FLOW_MASS, WETGAS_SI, r);
 *     -- r[WETGAS_PROC_KW] about -20.1 kW, r[WETGAS_PROC_SHR] about 0.71,
 *        r[WETGAS_PROC_WATER_FLOW] about -0.0023 kg/s of condensate
 * ------------------------------------------------------------------------- */

/* How a flow is given. */
enum wetgas_flow {
    WETGAS_FLOW_MASS = 0,   /* dry air by mass: kg/s (IP: lb/h) */
    WETGAS_FLOW_VOLUME = 1  /* humid air by volume at its state: m3/s (IP: ft3/min, cfm) */
};

/* Processes of wetgas_process and the meaning of their parameters x and y
 * (y is ignored where none is listed). */
enum wetgas_process {
    WETGAS_PROCESS_HEAT_TO_TDB = 0, /* sensible heating or cooling; x: leaving dry-bulb temperature */
    WETGAS_PROCESS_HEAT = 1,        /* x: heat added per mass of dry air, kJ/kg (Btu/lb); negative cools */
    WETGAS_PROCESS_HEAT_FLOW = 2,   /* x: heat flow added, kW (Btu/h); needs a flow */
    WETGAS_PROCESS_COIL_ADP = 3,    /* cooling coil; x: apparatus dew point, y: bypass factor 0..1 */
    WETGAS_PROCESS_COIL_SURFACE = 4, /* cooling coil; x: surface temperature, y: contact factor 0..1 */
    WETGAS_PROCESS_STEAM_T = 5,     /* saturated steam; x: its temperature, y: leaving humidity ratio */
    WETGAS_PROCESS_STEAM_H = 6,     /* steam; x: its enthalpy, kJ/kg (Btu/lb), y: leaving humidity ratio */
    WETGAS_PROCESS_EVAPORATIVE = 7, /* direct evaporative cooler or spray; x: effectiveness 0..1 */
    WETGAS_PROCESS_SPRAY_RH = 8,    /* adiabatic spray; x: leaving relative humidity */
    WETGAS_PROCESS_FAN = 9          /* x: total pressure rise, bar (psi), y: total efficiency 0..1 */
};

/* What each element of a process's out array holds. Heats are added to the
 * air and its water (negative: removed); heat flows and tons carry the same
 * sign.
 *
 * The sensible heat ratio is that of the load a process puts on the air:
 * the change of enthalpy at the entering humidity ratio over the whole
 * change. Heating and cooling (WETGAS_PROCESS_HEAT_TO_TDB, _HEAT, _HEAT_FLOW,
 * _FAN), the coils (_COIL_ADP, _COIL_SURFACE, wetgas_coil), steam
 * (_STEAM_T, _STEAM_H; near 0, a latent load) and heat recovery have one. A
 * mix (wetgas_mix) and an adiabatic saturation (_EVAPORATIVE, _SPRAY_RH)
 * give NaN: no load acts on the air there (the small change of enthalpy of
 * a spray is the water's own), and a ratio of the line would mean nothing.
 * NaN too when the enthalpy does not change.
 *
 * The calls without options (wetgas_process, wetgas_coil, wetgas_mix,
 * wetgas_recovery and their _datum forms) write out[0 .. WETGAS_PROC_FOG-1]
 * alone, the 23 elements they have always written, and leave the rest of
 * the array as it is: an array of 23 doubles serves them as before. The
 * calls with options (below) write all WETGAS_PROC_OUTPUTS. */
enum wetgas_process_output {
    WETGAS_PROC_TDB = 0,         /* leaving dry-bulb temperature */
    WETGAS_PROC_W = 1,           /* leaving humidity ratio */
    WETGAS_PROC_HM = 2,          /* leaving enthalpy per mass of dry air */
    WETGAS_PROC_RH = 3,          /* leaving relative humidity */
    WETGAS_PROC_DH = 4,          /* leaving less entering enthalpy (mix: less the first stream's) */
    WETGAS_PROC_DW = 5,          /* leaving less entering humidity ratio (mix: as DH) */
    WETGAS_PROC_HEAT = 6,        /* heat added per mass of dry air */
    WETGAS_PROC_SHR = 7,         /* sensible heat ratio of the load (see below); NaN for a mix or an adiabatic saturation */
    WETGAS_PROC_WATER = 8,       /* water added per mass of dry air (negative: condensate) */
    WETGAS_PROC_WATER_H = 9,     /* enthalpy of that water: steam, spray or condensate */
    WETGAS_PROC_ADP = 10,        /* apparatus dew point (coils) */
    WETGAS_PROC_BYPASS = 11,     /* bypass factor (coils) */
    WETGAS_PROC_DRY_AIR = 12,    /* dry-air mass flow, kg/s (lb/h) */
    WETGAS_PROC_WATER_FLOW = 13, /* water flow added, kg/s (lb/h) */
    WETGAS_PROC_KW = 14,         /* heat flow, kW, in either unit system */
    WETGAS_PROC_BTUH = 15,       /* heat flow, Btu/h, in either unit system */
    WETGAS_PROC_TONS = 16,       /* heat flow, tons of refrigeration (12000 Btu/h) */
    WETGAS_PROC_M3S_IN = 17,     /* entering volume flow, m3/s (mix: of all streams) */
    WETGAS_PROC_M3H_IN = 18,     /* entering volume flow, m3/h */
    WETGAS_PROC_CFM_IN = 19,     /* entering volume flow, ft3/min */
    WETGAS_PROC_M3S = 20,        /* leaving volume flow, m3/s */
    WETGAS_PROC_M3H = 21,        /* leaving volume flow, m3/h */
    WETGAS_PROC_CFM = 22,        /* leaving volume flow, ft3/min */
    WETGAS_PROC_FOG = 23,        /* water the leaving air carries as drops, per mass of dry air */
    WETGAS_PROC_FOG_H = 24,      /* enthalpy of the drops per mass of water; NaN without drops */
    WETGAS_PROC_FOG_FLOW = 25,   /* flow of the drops, kg/s (lb/h) */
    WETGAS_PROC_OUTPUTS = 26     /* the length of a process's out array */
};

/* A process of enum wetgas_process on one stream, with parameters x and y. */
WETGAS_API int WETGAS_CALL wetgas_process(int process, int pair, double a, double b, double p,
                                          double flow, int flow_kind, double x, double y,
                                          int units, double* out);

/* A cooling and dehumidifying coil whose leaving state is given, by the
 * input pair (pair_out, a_out, b_out). The apparatus dew point is where the
 * line from the entering through the leaving state meets saturation; the
 * condensate leaves at it. */
WETGAS_API int WETGAS_CALL wetgas_coil(int pair, double a, double b, int pair_out, double a_out,
                                       double b_out, double p, double flow, int flow_kind,
                                       int units, double* out);

/* Adiabatic mixing of n >= 1 streams: stream i is (pairs[i], a[i], b[i])
 * with flow flows[i], all of one flow kind and at pressure p. The flows
 * must not all be 0 (they weigh the streams). */
WETGAS_API int WETGAS_CALL wetgas_mix(size_t n, const int* pairs, const double* a,
                                      const double* b, const double* flows, int flow_kind,
                                      double p, int units, double* out);

/* A heat-recovery device between supply air (pair, a, b, flow) and exhaust
 * air (pair_e, a_e, b_e, flow_e): the supply air is moved towards the exhaust
 * by the sensible effectiveness in temperature and the latent effectiveness
 * in humidity ratio, on the smaller of the two flows (equal flows when both
 * are 0). out_supply and out_exhaust each take the outputs of one side
 * (see enum wetgas_process_output for how many); the exhaust side closes
 * the balances. */
WETGAS_API int WETGAS_CALL wetgas_recovery(int pair, double a, double b, double flow, int pair_e,
                                           double a_e, double b_e, double flow_e, int flow_kind,
                                           double p, double sensible, double latent, int units,
                                           double* out_supply, double* out_exhaust);

/* The reason of the calling thread's last failure, stored through reason
 * as a code of enum wetgas_reason.
 *
 * Every other function of this header records a reason for the calling
 * thread as it returns: the reason of its failure when its result is not
 * WETGAS_OK, WETGAS_REASON_NONE when it is. wetgas_eval_batch records, when
 * it carried the call out (result 0), the reason of the first element in
 * the order of out (i*m + j) whose code is not 0, or WETGAS_REASON_NONE when
 * every code is 0; when it refused the call, the reason of the refusal.
 * wetgas_last_reason and wetgas_reason_text leave the record as it is, so
 * the reason of a failure can be read, and its text fetched, after it. Each
 * thread has its own record, WETGAS_REASON_NONE before its first call.
 * Returns 1 (and records nothing) when reason is null. */
WETGAS_API int WETGAS_CALL wetgas_last_reason(int* reason);

/* The sentence of a reason of enum wetgas_reason, short and in English:
 * "the dry-bulb temperature is outside 173.15 to 645.15 K". Copied into text
 * as the catalogue's texts are (size, length, WETGAS_TEXT_SIZE: see above);
 * a code outside enum wetgas_reason gives WETGAS_INVALID_ARGUMENT with
 * nothing written. */
WETGAS_API int WETGAS_CALL wetgas_reason_text(int reason, char* text, size_t size,
                                              size_t* length);

/* ---------------------------------------------------------------------------
 * The process outputs in the catalogue: the names, descriptions and units of
 * the elements of a process's out array (enum wetgas_process_output), as
 * texts copied by the catalogue's convention (size, length, WETGAS_TEXT_SIZE:
 * see above). An output code outside 0..WETGAS_PROC_OUTPUTS-1 gives
 * WETGAS_INVALID_ARGUMENT (reason WETGAS_REASON_OUTPUT_CODE) with nothing
 * written.
 * ------------------------------------------------------------------------- */

/* Number of process outputs (WETGAS_PROC_OUTPUTS for this header) through
 * count; WETGAS_INVALID_ARGUMENT when count is NULL. */
WETGAS_API int WETGAS_CALL wetgas_process_output_count(int* count);

/* Name of process output `output`: "TDB", "SHR", ..., the enumerator of
 * enum wetgas_process_output without WETGAS_PROC_. */
WETGAS_API int WETGAS_CALL wetgas_process_output_name(int output, char* text, size_t size,
                                                      size_t* length);

/* What the output is, in a few words of English: "sensible heat ratio". */
WETGAS_API int WETGAS_CALL wetgas_process_output_description(int output, char* text,
                                                             size_t size, size_t* length);

/* Unit of the output in the unit system `units` (0 SI, any other value IP),
 * as the process calls give it: "kJ/kg", "cfm"; "1" for a ratio. */
WETGAS_API int WETGAS_CALL wetgas_process_output_unit(int output, int units, char* text,
                                                      size_t size, size_t* length);

/* ---------------------------------------------------------------------------
 * The datum of enthalpies and entropies, chosen per call.
 *
 * The calls above give and take enthalpies and entropies in the library's
 * own datum. The calls below are the same calls with one more argument,
 * `datum`, of enum wetgas_datum: every enthalpy and entropy they take (an
 * input HM or SM of a pair, the steam enthalpy of WETGAS_PROCESS_STEAM_H)
 * and give (the properties HA, HM, HW, HG, SA, SM, SW, SG, HMH and SMH; the
 * process outputs HM, DH and WATER_H) is in that datum. With
 * WETGAS_DATUM_LIBRARY each gives exactly what the call without `datum`
 * gives, bit for bit. Any other property, and the heat of a process (the
 * same in every datum), is that of the call without `datum`.
 *
 * In the ASHRAE datum a property is the library's less the reference
 * states' (wetgas_const 6 to 9) in the caller's units: HM - H_AIR_0F -
 * W H_WATER_32F, HW - H_WATER_32F, and so on (see wetgas_const). An
 * enthalpy or entropy input of a pair without W is moved by the humidity
 * ratio of the state it fixes, found by fixing the state again until the
 * humidity ratio no longer changes (at most three times; it moves by some
 * 1e-6 of itself the first time).
 *
 * A datum outside enum wetgas_datum gives WETGAS_INVALID_ARGUMENT (reason
 * WETGAS_REASON_DATUM_CODE), refused before anything is computed; the batch
 * refuses it as it refuses a pair code, with nothing written.
 * ------------------------------------------------------------------------- */
enum wetgas_datum {
    WETGAS_DATUM_LIBRARY = 0, /* dry air zero at 0 degC and 101325 Pa, liquid water zero at 0.01 degC */
    WETGAS_DATUM_ASHRAE = 1   /* dry air zero at 0 degF and 101325 Pa, liquid water zero at 32 degF */
};

/* Whether the datum moves property `prop`: 1 through moves for HA, HM, HW,
 * HG, SA, SM, SW, SG, HMH and SMH, 0 for the others. WETGAS_INVALID_ARGUMENT
 * for a property code out of range or a null moves. */
WETGAS_API int WETGAS_CALL wetgas_property_datum(int prop, int* moves);

/* wetgas_eval in a datum. */
WETGAS_API int WETGAS_CALL wetgas_eval_datum(int pair, double a, double b, double p, int prop,
                                             int units, int datum, double* out);

/* wetgas_eval_str in a datum. */
WETGAS_API int WETGAS_CALL wetgas_eval_str_datum(int pair, double a, double b, double p,
                                                 const char* prop, int units, int datum,
                                                 double* out);

/* wetgas_eval_batch in a datum: each element as wetgas_eval_datum gives it. */
WETGAS_API int WETGAS_CALL wetgas_eval_batch_datum(int pair, size_t n, const double* a,
                                                   const double* b, const double* p, size_t m,
                                                   const int* props, int units, int datum,
                                                   int threads, double* out, int* codes);

/* wetgas_process in a datum. */
WETGAS_API int WETGAS_CALL wetgas_process_datum(int process, int pair, double a, double b,
                                                double p, double flow, int flow_kind, double x,
                                                double y, int units, int datum, double* out);

/* wetgas_coil in a datum. */
WETGAS_API int WETGAS_CALL wetgas_coil_datum(int pair, double a, double b, int pair_out,
                                             double a_out, double b_out, double p, double flow,
                                             int flow_kind, int units, int datum, double* out);

/* wetgas_mix in a datum. */
WETGAS_API int WETGAS_CALL wetgas_mix_datum(size_t n, const int* pairs, const double* a,
                                            const double* b, const double* flows, int flow_kind,
                                            double p, int units, int datum, double* out);

/* wetgas_recovery in a datum. */
WETGAS_API int WETGAS_CALL wetgas_recovery_datum(int pair, double a, double b, double flow,
                                                 int pair_e, double a_e, double b_e,
                                                 double flow_e, int flow_kind, double p,
                                                 double sensible, double latent, int units,
                                                 int datum, double* out_supply,
                                                 double* out_exhaust);

/* ---------------------------------------------------------------------------
 * The processes with options: the calls above with a datum and `options`, a
 * sum of enum wetgas_process_option values. With options 0 each gives what
 * its _datum form gives, bit for bit, in out[0 .. WETGAS_PROC_FOG-1], and
 * NaN in the fog outputs (they do not apply to a call that refuses fog). Each
 * writes all WETGAS_PROC_OUTPUTS doubles of out (of out_supply and
 * out_exhaust) on WETGAS_OK. An option outside the enum gives
 * WETGAS_INVALID_ARGUMENT (reason WETGAS_REASON_OPTIONS, input
 * WETGAS_INPUT_OPTIONS), refused before anything is computed.
 *
 * Fog: air that would leave beyond saturation (two streams mixed, steam or
 * water added beyond what the air holds, a coil whose bypassed and saturated
 * air mix beyond saturation, sensible cooling below the dew point, either
 * side of a heat recovery) leaves saturated at the temperature where the
 * energy balance closes, carrying the water it cannot hold as drops at that
 * temperature: liquid water at and above 0.01 degC, ice below. Then
 *   TDB, W, RH   the saturated air's (W the vapour alone, RH 1),
 *   HM           the enthalpy of the air and the drops per mass of dry air,
 *   DH           that less the entering air's enthalpy,
 *   DW           W less the entering humidity ratio (the vapour's change),
 *   WATER        the water added to the air, vapour and drops (for a coil,
 *                less its condensate; for a mix or a heater, 0),
 *   FOG, FOG_H   the drops per mass of dry air and their enthalpy per mass
 *                of water (at 0.01 degC the drops may be part ice, part
 *                liquid, and FOG_H lies between the two enthalpies),
 *   FOG_FLOW     the drops' flow,
 * so that entering W + WATER = W + FOG and entering HM + HEAT + WATER *
 * WATER_H = HM. The y of WETGAS_PROCESS_STEAM_T and _STEAM_H is the water
 * the air holds after the humidifier, vapour and drops; water sprayed by
 * an atomiser and carried by the air is _STEAM_H with the water's enthalpy
 * as x. Air that leaves as a gas gives FOG 0 and FOG_H NaN. Without
 * WETGAS_OPTION_FOG such air is refused (WETGAS_OUT_OF_RANGE, reason
 * WETGAS_REASON_PROCESS_SUPERSATURATED), as by the calls without options.
 * In the ASHRAE datum the drops are water like any other: HM is moved by
 * (W + FOG) times H_WATER_32F, FOG_H as HW is.
 *
 *     double r[WETGAS_PROC_OUTPUTS];
 *     int pairs[2] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
 *     double t[2] = {-10, 30}, rh[2] = {0.9, 0.95}, flows[2] = {1, 1};
 *     int rc = wetgas_mix_opt(2, pairs, t, rh, flows, WETGAS_FLOW_MASS, 1.01325,
 *                             WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_OPTION_FOG, r);
 *     -- rc WETGAS_OK, r[WETGAS_PROC_TDB] about 15.9 degC, r[WETGAS_PROC_RH] 1,
 *        r[WETGAS_PROC_FOG] about 0.0023 kg/kg of drops (wetgas_mix refuses it)
 * ------------------------------------------------------------------------- */
enum wetgas_process_option {
    WETGAS_OPTION_NONE = 0, /* leaving air beyond saturation is refused */
    WETGAS_OPTION_FOG = 1   /* leaving air beyond saturation leaves as fog */
};

/* wetgas_process_datum with options. */
WETGAS_API int WETGAS_CALL wetgas_process_opt(int process, int pair, double a, double b,
                                              double p, double flow, int flow_kind, double x,
                                              double y, int units, int datum, int options,
                                              double* out);

/* wetgas_coil_datum with options (its leaving state is given, so it makes
 * no fog: the fog outputs are 0 and NaN with WETGAS_OPTION_FOG). */
WETGAS_API int WETGAS_CALL wetgas_coil_opt(int pair, double a, double b, int pair_out,
                                           double a_out, double b_out, double p, double flow,
                                           int flow_kind, int units, int datum, int options,
                                           double* out);

/* wetgas_mix_datum with options. */
WETGAS_API int WETGAS_CALL wetgas_mix_opt(size_t n, const int* pairs, const double* a,
                                          const double* b, const double* flows, int flow_kind,
                                          double p, int units, int datum, int options,
                                          double* out);

/* wetgas_recovery_datum with options. */
WETGAS_API int WETGAS_CALL wetgas_recovery_opt(int pair, double a, double b, double flow,
                                               int pair_e, double a_e, double b_e,
                                               double flow_e, int flow_kind, double p,
                                               double sensible, double latent, int units,
                                               int datum, int options, double* out_supply,
                                               double* out_exhaust);

/* ---------------------------------------------------------------------------
 * Which input a failure concerns, and the range of an input.
 *
 * With its reason, every call records for the calling thread which of its
 * inputs the failure concerns, so that a host can name the input it was
 * given and its range in its own words: "tdb 400 degC is above 372 degC".
 * ------------------------------------------------------------------------- */

/* The inputs of the calls, by their parameter names in this header. */
enum wetgas_input {
    WETGAS_INPUT_NONE = 0,      /* none alone: the state the inputs give together, or the call */
    WETGAS_INPUT_PAIR = 1,      /* the input-pair code (pair_out, pair_e, pairs[i]) */
    WETGAS_INPUT_A = 2,         /* the first input of the pair (a_out, a_e, a[i]) */
    WETGAS_INPUT_B = 3,         /* the second input of the pair (b_out, b_e, b[i]) */
    WETGAS_INPUT_P = 4,         /* the total pressure (p[i] of a batch) */
    WETGAS_INPUT_PROPERTY = 5,  /* the property code or name (props[j] of a batch) */
    WETGAS_INPUT_DATUM = 6,     /* the datum */
    WETGAS_INPUT_Z = 7,         /* the altitude */
    WETGAS_INPUT_PROCESS = 8,   /* the process code */
    WETGAS_INPUT_X = 9,         /* the process parameter x */
    WETGAS_INPUT_Y = 10,        /* the process parameter y */
    WETGAS_INPUT_FLOW = 11,     /* a flow (flow, flow_e, flows[i]) */
    WETGAS_INPUT_FLOW_KIND = 12, /* the flow kind */
    WETGAS_INPUT_SENSIBLE = 13, /* the sensible effectiveness of a heat recovery */
    WETGAS_INPUT_LATENT = 14,   /* the latent effectiveness of a heat recovery */
    WETGAS_INPUT_POINTER = 15,  /* a pointer argument (null, or arrays that overlap) */
    WETGAS_INPUT_TEXT = 16,     /* a text buffer too small, or a request text */
    WETGAS_INPUT_OUTPUT = 17,   /* the process output code of the catalogue */
    WETGAS_INPUT_OPTIONS = 18,  /* the options of a process */
    WETGAS_INPUT_QUANTITY = 19  /* the quantity code of a conversion (enum wetgas_quantity) */
};

/* The calling thread's last failure, recorded by the same calls and at the
 * same time as the reason that wetgas_last_reason gives (and left as it is
 * by both of these functions and by wetgas_reason_text):
 *   reason    its code of enum wetgas_reason (WETGAS_REASON_NONE after a
 *             success);
 *   input     the input it concerns, of enum wetgas_input: an input outside
 *             its own range (wetgas_input_range), a code out of range, a
 *             wet bulb above the dry bulb, a process parameter out of its
 *             range; WETGAS_INPUT_NONE when the inputs are each within
 *             their ranges and the state they give together fails;
 *   index     which of several: the stream of a process (0 for the
 *             entering air, the supply, or the first stream of a mix; 1 for
 *             the leaving state of wetgas_coil or the exhaust of a heat
 *             recovery; i for stream i of a mix), or the element i*m + j of
 *             a batch, in the order of out, whose reason the batch
 *             recorded; 0 otherwise;
 *   quantity  the property code whose value and unit the input takes
 *             (WETGAS_PROP_TDB for a of WETGAS_PAIR_TDB_RH, WETGAS_PROP_P
 *             for p), -1 when the input is no property (a code, a flow, an
 *             effectiveness, the altitude);
 *   lower, upper  the range of the input in the caller's units, as
 *             wetgas_input_range gives it for quantity (for the altitude,
 *             -500..10000 m or -1640.42..32808.4 ft); for a process
 *             parameter, the range the process held it to (an
 *             effectiveness or factor 0..1, a steam temperature the water's
 *             range -100..373.946 degC, a humidifier's leaving humidity
 *             ratio from the entering one up, a spray's leaving relative
 *             humidity from the entering one to 1); NaN when input is
 *             WETGAS_INPUT_NONE or the input has no range of its own.
 * Returns WETGAS_INVALID_ARGUMENT, storing nothing, when any pointer is
 * NULL. */
WETGAS_API int WETGAS_CALL wetgas_last_failure(int* reason, int* input, size_t* index,
                                               int* quantity, double* lower, double* upper);

/* The range that property `prop` is held to when it is given as an input,
 * in the units selected by `units`: both ends are accepted. The
 * temperatures (TDB, TWB, TDEW) are compared with -100..372 degC or
 * -148..701.6 degF, the relative humidities (RH, RHW) with 0..2, the total
 * pressure (P) with 0..50 bar or 0..725.19 psi, the humidity ratio (W), the
 * vapour pressure (PW) and the absolute humidity (AH) with 0 and above; an
 * end that is not checked is -HUGE_VAL or HUGE_VAL (every other property).
 * An input within its range may still give no state together with the
 * other. WETGAS_INVALID_ARGUMENT for a property code out of range or a null
 * pointer. */
WETGAS_API int WETGAS_CALL wetgas_input_range(int prop, int units, double* lower,
                                              double* upper);

/* ---------------------------------------------------------------------------
 * The psychrometric chart as data: dry-bulb temperature across, humidity
 * ratio up, at one pressure, with every curve (saturation, relative
 * humidity, wet bulb, enthalpy, volume, the grid), the marked states and
 * the processes between them, comfort regions, a density of points, the
 * sensible-heat-ratio protractor and every label placed with its box, in
 * picture coordinates for a renderer of its own. docs/chart.md gives the
 * schema of both texts.
 *
 * `request` is JSON text (UTF-8), for example
 *     {"units": "SI", "pressure": 1.01325,
 *      "states": [{"label": "A", "pair": "TDB_RH", "a": 30, "b": 0.5},
 *                 {"label": "B", "pair": "TDB_RH", "a": 14, "b": 0.9}],
 *      "processes": [["A", "B"]]}
 * The model is copied into `json` by the catalogue's convention (size,
 * length: see above; it is usually some hundreds of kilobytes, so ask for
 * the length with size 0 first): a second call with the same request on the
 * same thread gives the same text without computing the chart again.
 *
 * Result codes: WETGAS_INVALID_ARGUMENT for a null request, `json` NULL
 * with a non-zero size, a buffer too short (reason WETGAS_REASON_TEXT_SIZE),
 * or a request that is not JSON of the schema or holds a value out of range
 * (reason WETGAS_REASON_CHART_REQUEST; wetgas_last_failure's index is the
 * byte offset in `request` of the value at fault); a state that cannot be
 * fixed gives its own reason, the input A, B or PAIR with the index of the
 * state (the states in order, then the corners of the regions); a pressure
 * or altitude out of range WETGAS_OUT_OF_RANGE with input P or Z; a range
 * in which no saturated air lies at the pressure WETGAS_OUT_OF_RANGE
 * (reason WETGAS_REASON_NO_CHART). Nothing is written to `json` then.
 * ------------------------------------------------------------------------- */
WETGAS_API int WETGAS_CALL wetgas_chart(const char* request, char* json, size_t size,
                                        size_t* length);

/* ---------------------------------------------------------------------------
 * For hosts that take values from people: the calls' own unit conversions,
 * the properties by the words people use, and hints for a value given in
 * another unit than the call's.
 * ------------------------------------------------------------------------- */

/* The conversions of the calls themselves, for property `prop`'s quantity:
 * wetgas_to_internal takes `value` in the units selected by `units` to the
 * library's internal unit, exactly as the calls take an input of that
 * quantity; wetgas_from_internal takes an internal value to the caller's
 * unit, exactly as the calls give their answers. The internal units are K,
 * Pa, kJ/kg, kJ/(kg K), m3/kg, kg/m3, Pa s, W/(m K) and m2/s; humidity
 * ratios, fractions and dimensionless numbers are not converted. A
 * temperature between its limits in the caller's unit (-148 degF) comes back
 * within 173.15..645.15 K, as the calls take it.
 *
 * A host that holds a value in another unit (a pressure typed in Pa or
 * hPa, a temperature in K) passes wetgas_from_internal of it, and shows a
 * value switched between unit systems through both, so that every host
 * gives the calls the same bits for the same value: 101325 Pa is 1.01325
 * bar and 14.69597535 psi, and the calls take each of them back as exactly
 * 101325 Pa. A double in bar or psi cannot stand for every double in Pa: of
 * the pressures from 30 to 110 kPa, some 12 % in bar and 7 % in psi come
 * back one unit in the last place away (1.5e-11 Pa near 1 atm), the same
 * for every host that passes them so.
 *
 * WETGAS_INVALID_ARGUMENT for a property code out of range or a null
 * pointer; WETGAS_OUT_OF_RANGE for a value that is NaN or infinite (reason
 * WETGAS_REASON_NOT_FINITE) or whose conversion is not finite
 * (WETGAS_REASON_TOO_LARGE_FOR_UNIT). */
WETGAS_API int WETGAS_CALL wetgas_to_internal(int prop, int units, double value,
                                              double* internal);
WETGAS_API int WETGAS_CALL wetgas_from_internal(int prop, int units, double internal,
                                                double* value);

/* The property that `text` names, for hosts that take names from people:
 * what wetgas_eval_str accepts (a name of the catalogue in any case, a code
 * in decimal digits, white space around either), or one of the common words
 * listed on the reference page: "enthalpy" (HM), "humidity ratio" (W), "wet
 * bulb" (TWB), "dew point" (TDEW), "relative humidity" (RH), ..., in any
 * case, with '-' and '_' read as spaces and any run of white space as one
 * ("Dew-point temperature"). The code goes through prop on WETGAS_OK. A
 * text that names no property gives WETGAS_INVALID_ARGUMENT with reason
 * WETGAS_REASON_PROPERTY_NAME, a code out of range WETGAS_REASON_PROPERTY_CODE,
 * a null pointer WETGAS_REASON_NULL_POINTER. wetgas_eval_str keeps its own
 * rule and takes no common word. */
WETGAS_API int WETGAS_CALL wetgas_property_lookup(const char* text, int* prop);

/* The property to suggest for a text that names none ("did you mean HM?"):
 * the one whose name or common word is nearest to the text, read as
 * wetgas_property_lookup reads words, at most two edits away (a letter
 * inserted, deleted or replaced, or two neighbours exchanged) and by fewer
 * edits than half the text's letters; of several as near, the first in the
 * catalogue's order, then the words'. "ENTHALPIE" gives HM, "TWD" TWB. A
 * text that names a property gives it. WETGAS_INVALID_ARGUMENT (reason
 * WETGAS_REASON_PROPERTY_NAME) when nothing is that near, nothing stored. */
WETGAS_API int WETGAS_CALL wetgas_property_nearest(const char* text, int* prop);

/* A hint for a value that was refused as an input (or that gave no state
 * with the others): whether it reads as the quantity in another unit than
 * the caller's. Called with the input's quantity (a property code, or -1 for
 * an input that is no property), the unit system of the call, the value
 * given and the input's range in the caller's units, as wetgas_last_failure
 * gives them (or wetgas_input_range for a property). The rules:
 *   - a fraction, the quantity RH or RHW or an input that is no property
 *     with the range 0..1 (a bypass factor, an effectiveness), given above
 *     1 and up to 100 reads as a percentage: "for 10 % write 0.1";
 *   - a total pressure (P) that is no air pressure (30 to 110 kPa) in the
 *     caller's unit but one in kPa, hPa or Pa, or, when it is outside its
 *     range, in the other unit system's bar or psi: "101325 looks like Pa:
 *     1.01325 bar". A value within the range is questioned only when it
 *     reads as 80 to 110 kPa;
 *   - a temperature (TDB, TWB, TDEW) that is no air temperature (-60 to
 *     60 degC) in the caller's unit but one in K, or (SI only) one above
 *     it that reads as one in degF: "293.15 looks like K: 20 degC";
 *   - nothing else gives a hint, and neither does a NaN or infinite value.
 * wetgas_input_hint copies the hint as a short sentence of English (UTF-8:
 * "95 looks like °F: 35 °C") into text by the catalogue's convention (size,
 * length, WETGAS_TEXT_SIZE: see above); "" when there is none.
 * wetgas_input_hint_unit copies only the unit the value reads in ("Pa",
 * "hPa", "kPa", "bar", "psi", "K", "°F", or "%" for a percentage; "" for no
 * hint) and stores through meant the value the hint takes it for, in the
 * caller's unit (1.01325 bar, 20 degC, 0.1; the value itself for no hint),
 * for hosts that say in their own words how to state a unit. A quantity
 * other than -1 and the property codes gives WETGAS_INVALID_ARGUMENT (reason
 * WETGAS_REASON_PROPERTY_CODE), a null meant WETGAS_REASON_NULL_POINTER, with
 * nothing written. */
WETGAS_API int WETGAS_CALL wetgas_input_hint(int quantity, int units, double value, double lower,
                                             double upper, char* text, size_t size,
                                             size_t* length);
WETGAS_API int WETGAS_CALL wetgas_input_hint_unit(int quantity, int units, double value,
                                                  double lower, double upper, double* meant,
                                                  char* unit, size_t size, size_t* length);

/* ---------------------------------------------------------------------------
 * The other quantities the calls take in the caller's units: the altitude,
 * the flows and the heat flow of the processes, the parameters of the
 * processes and the air speed of a chart's comfort zone, with the calls'
 * own conversions and the names of their units, as wetgas_to_internal,
 * wetgas_from_internal and wetgas_property_unit give them for properties.
 * A host that switches a process between unit systems converts its
 * parameters through these, so that the calls get the same bits from every
 * host: 1000 lb/h is 0.12599788055555555 kg/s to the processes, 12000 Btu/h
 * 3.5168528420666663 kW.
 *
 * The internal unit of each is given after its units; an input is taken
 * in by exactly the operations of the call that takes it, and an output
 * given back by those the calls give their answers with (a process's
 * DRY_AIR, BTUH and CFM_IN for the flows and the heat flow).
 * ------------------------------------------------------------------------- */
enum wetgas_quantity {
    WETGAS_QUANTITY_ALTITUDE = 0,       /* z of wetgas_pz and wetgas_tz, a chart's altitude: m (ft); m */
    WETGAS_QUANTITY_MASS_FLOW = 1,      /* a flow of WETGAS_FLOW_MASS, of dry air: kg/s (lb/h); kg/s */
    WETGAS_QUANTITY_VOLUME_FLOW = 2,    /* a flow of WETGAS_FLOW_VOLUME: m3/s (cfm); m3/s */
    WETGAS_QUANTITY_HEAT_FLOW = 3,      /* x of WETGAS_PROCESS_HEAT_FLOW: kW (Btu/h); kW */
    WETGAS_QUANTITY_AIR_SPEED = 4,      /* air_speed of a chart's comfort zone: m/s (ft/min); m/s */
    WETGAS_QUANTITY_TEMPERATURE = 5,    /* a temperature x of a process: degC (degF); K */
    WETGAS_QUANTITY_ENERGY = 6,         /* a heat or a steam enthalpy x of a process: kJ/kg (Btu/lb); kJ/kg */
    WETGAS_QUANTITY_PRESSURE = 7,       /* the pressure rise x of a fan: bar (psi); Pa */
    WETGAS_QUANTITY_HUMIDITY_RATIO = 8, /* the leaving humidity ratio y of a humidifier: kg/kg (lb/lb), as given */
    WETGAS_QUANTITY_FRACTION = 9,       /* a factor, effectiveness, efficiency or relative humidity: 1, as given */
    WETGAS_QUANTITY_COUNT = 10          /* number of quantity codes */
};

/* The conversions of the calls for quantity `quantity` (enum
 * wetgas_quantity): wetgas_quantity_to_internal takes `value` in the units
 * selected by `units` to the quantity's internal unit, exactly as the calls
 * take an input of it (an altitude or a process's temperature at its limit
 * in the caller's unit, -1640.42 ft or -148 degF, comes back as the
 * internal limit, as the calls take it); wetgas_quantity_from_internal
 * takes an internal value to the caller's unit, exactly as the calls give
 * their answers. WETGAS_INVALID_ARGUMENT for a quantity code outside the
 * enum (reason WETGAS_REASON_QUANTITY_CODE, input WETGAS_INPUT_QUANTITY) or
 * a null pointer; WETGAS_OUT_OF_RANGE for a value that is NaN or infinite
 * (WETGAS_REASON_NOT_FINITE) or whose conversion is not finite
 * (WETGAS_REASON_TOO_LARGE_FOR_UNIT). Nothing is written then. */
WETGAS_API int WETGAS_CALL wetgas_quantity_to_internal(int quantity, int units, double value,
                                                       double* internal);
WETGAS_API int WETGAS_CALL wetgas_quantity_from_internal(int quantity, int units,
                                                         double internal, double* value);

/* The unit of quantity `quantity` in the unit system `units` (0 SI, any
 * other value IP), in UTF-8 by the catalogue's convention (size, length,
 * WETGAS_TEXT_SIZE: see above): "m", "lb/h", "cfm", "Btu/h", "ft/min",
 * "°C"; "1" for a fraction. A quantity code outside the enum gives
 * WETGAS_INVALID_ARGUMENT (reason WETGAS_REASON_QUANTITY_CODE) with nothing
 * written. */
WETGAS_API int WETGAS_CALL wetgas_quantity_unit(int quantity, int units, char* text, size_t size,
                                                size_t* length);

/* The quantities of the parameters x and y of process `process` (enum
 * wetgas_process), stored through x and y: WETGAS_QUANTITY_TEMPERATURE for
 * x of WETGAS_PROCESS_COIL_ADP, WETGAS_QUANTITY_FRACTION for its y; -1 for
 * a parameter the process does not take (y of WETGAS_PROCESS_HEAT). A
 * process's flow is WETGAS_QUANTITY_MASS_FLOW or _VOLUME_FLOW by its flow
 * kind, and the effectivenesses of wetgas_recovery are fractions.
 * WETGAS_INVALID_ARGUMENT for a process code outside the enum (reason
 * WETGAS_REASON_PROCESS_CODE) or a null pointer, nothing stored. */
WETGAS_API int WETGAS_CALL wetgas_process_parameters(int process, int* x, int* y);

#ifdef __cplusplus
}
#endif

#endif /* WETGAS_H */
