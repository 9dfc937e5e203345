// Wetgas.cs: the C# binding of wetgas, the real-gas properties of humid air
// (Hyland and Wexler 1983 virial formulation, IAPWS transport properties).
//
// One file to add to a project, for .NET Standard 2.0 and later (.NET
// Framework 4.6.1+, .NET Core 2.0+, .NET 5+, Mono): it calls the C library
// through P/Invoke, wetgas.dll on Windows and libwetgas.so on Linux, found
// where the platform looks for native libraries (beside the program, PATH,
// LD_LIBRARY_PATH, the system's folders).
//
//     double rh = Air.Eval(Property.RH, Pair.TDB_TWB, 30.0, 20.0);   // 0.3971
//     var s = new State(Pair.TDB_RH, 30.0, 0.5);                     // every property
//     double[] hm = Air.Eval(Property.HM, Pair.TDB_RH, temperatures, humidities);
//
// The enums, the header's counts and the declarations of the exports are
// generated from include/wetgas.h by dotnet/gen_cs.py, between the BEGIN
// GENERATED and END GENERATED lines; do not edit those by hand. Names,
// descriptions and units come from the library's catalogue at run time.

using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.InteropServices;
using System.Text;

namespace Wetgas
{
    // BEGIN GENERATED enums (dotnet/gen_cs.py, from include/wetgas.h)
    /// <summary>enum wetgas_result of wetgas.h.</summary>
    public enum Result
    {
        /// <summary>success; the answer was stored through out</summary>
        Ok = 0,
        /// <summary>null out, pair/property/selector code out of range, unknown name, text buffer too short</summary>
        InvalidArgument = 1,
        /// <summary>an iteration did not converge, or any other internal failure</summary>
        Failure = 2,
        /// <summary>reserved: nothing returns it today</summary>
        NotApplicable = 3,
        /// <summary>an input or an intermediate quantity left its valid range</summary>
        OutOfRange = 4,
    }

    /// <summary>enum wetgas_units of wetgas.h.</summary>
    public enum Units
    {
        /// <summary>WETGAS_SI of wetgas.h</summary>
        SI = 0,
        /// <summary>WETGAS_IP of wetgas.h</summary>
        IP = 1,
    }

    /// <summary>enum wetgas_pair of wetgas.h.</summary>
    public enum Pair
    {
        /// <summary>dry-bulb temperature, wet-bulb temperature</summary>
        TDB_TWB = 0,
        /// <summary>dry-bulb temperature, relative humidity</summary>
        TDB_RH = 1,
        /// <summary>dry-bulb temperature, humidity ratio</summary>
        TDB_W = 2,
        /// <summary>dry-bulb temperature, enthalpy per mass of dry air</summary>
        TDB_H = 3,
        /// <summary>dry-bulb temperature, entropy per mass of dry air</summary>
        TDB_S = 4,
        /// <summary>dry-bulb temperature, specific volume per mass of dry air</summary>
        TDB_V = 5,
        /// <summary>dry-bulb temperature, dew-point temperature</summary>
        TDB_TDEW = 6,
        /// <summary>humidity ratio, wet-bulb temperature</summary>
        W_TWB = 7,
        /// <summary>humidity ratio, dry-bulb temperature</summary>
        W_TDB = 8,
        /// <summary>humidity ratio, relative humidity</summary>
        W_RH = 9,
        /// <summary>humidity ratio, enthalpy</summary>
        W_H = 10,
        /// <summary>humidity ratio, entropy</summary>
        W_S = 11,
        /// <summary>humidity ratio, specific volume</summary>
        W_V = 12,
        /// <summary>relative humidity, wet-bulb temperature</summary>
        RH_TWB = 13,
        /// <summary>relative humidity, dry-bulb temperature</summary>
        RH_TDB = 14,
        /// <summary>relative humidity, humidity ratio</summary>
        RH_W = 15,
        /// <summary>relative humidity, enthalpy</summary>
        RH_H = 16,
        /// <summary>relative humidity, entropy</summary>
        RH_S = 17,
        /// <summary>relative humidity, specific volume</summary>
        RH_V = 18,
        /// <summary>wet-bulb temperature, dew-point temperature</summary>
        TWB_TDEW = 19,
        /// <summary>wet-bulb temperature, enthalpy</summary>
        TWB_H = 20,
        /// <summary>wet-bulb temperature, specific volume</summary>
        TWB_V = 21,
        /// <summary>dew-point temperature, relative humidity</summary>
        TDEW_RH = 22,
        /// <summary>dew-point temperature, enthalpy</summary>
        TDEW_H = 23,
        /// <summary>dew-point temperature, entropy</summary>
        TDEW_S = 24,
        /// <summary>dew-point temperature, specific volume</summary>
        TDEW_V = 25,
        /// <summary>enthalpy, specific volume</summary>
        H_V = 26,
        /// <summary>entropy, specific volume</summary>
        S_V = 27,
        /// <summary>vapour partial pressure, dry-bulb temperature</summary>
        PW_TDB = 28,
        /// <summary>vapour partial pressure, wet-bulb temperature</summary>
        PW_TWB = 29,
        /// <summary>vapour partial pressure, relative humidity</summary>
        PW_RH = 30,
        /// <summary>vapour partial pressure, enthalpy</summary>
        PW_H = 31,
        /// <summary>vapour partial pressure, entropy</summary>
        PW_S = 32,
        /// <summary>vapour partial pressure, specific volume</summary>
        PW_V = 33,
        /// <summary>vapour partial pressure, absolute humidity</summary>
        PW_AH = 34,
        /// <summary>absolute humidity, dry-bulb temperature</summary>
        AH_TDB = 35,
        /// <summary>absolute humidity, humidity ratio</summary>
        AH_W = 36,
        /// <summary>absolute humidity, dew-point temperature</summary>
        AH_TDEW = 37,
        /// <summary>absolute humidity, relative humidity</summary>
        AH_RH = 38,
        /// <summary>absolute humidity, wet-bulb temperature</summary>
        AH_TWB = 39,
        /// <summary>absolute humidity, enthalpy</summary>
        AH_H = 40,
        /// <summary>absolute humidity, entropy</summary>
        AH_S = 41,
        /// <summary>absolute humidity, specific volume</summary>
        AH_V = 42,
        /// <summary>relative humidity over liquid water, dry-bulb temperature</summary>
        RHW_TDB = 43,
        /// <summary>relative humidity over liquid water, dew-point temperature</summary>
        RHW_TDEW = 44,
        /// <summary>relative humidity over liquid water, humidity ratio</summary>
        RHW_W = 45,
        /// <summary>relative humidity over liquid water, vapour partial pressure</summary>
        RHW_PW = 46,
        /// <summary>relative humidity over liquid water, wet-bulb temperature</summary>
        RHW_TWB = 47,
        /// <summary>relative humidity over liquid water, enthalpy</summary>
        RHW_H = 48,
        /// <summary>relative humidity over liquid water, entropy</summary>
        RHW_S = 49,
        /// <summary>relative humidity over liquid water, specific volume</summary>
        RHW_V = 50,
        /// <summary>relative humidity over liquid water, absolute humidity</summary>
        RHW_AH = 51,
        /// <summary>enthalpy, entropy</summary>
        H_S = 52,
        /// <summary>wet-bulb temperature, entropy</summary>
        TWB_S = 53,
        /// <summary>relative humidity, relative humidity over liquid water</summary>
        RH_RHW = 54,
    }

    /// <summary>enum wetgas_property of wetgas.h.</summary>
    public enum Property
    {
        /// <summary>dry-bulb temperature</summary>
        TDB = 0,
        /// <summary>thermodynamic wet-bulb temperature</summary>
        TWB = 1,
        /// <summary>dew-point temperature</summary>
        TDEW = 2,
        /// <summary>total pressure</summary>
        P = 3,
        /// <summary>saturation pressure of water vapour at the dry-bulb temperature</summary>
        PWS = 4,
        /// <summary>saturation pressure at the wet-bulb temperature</summary>
        PWET = 5,
        /// <summary>saturation pressure at the dew-point temperature</summary>
        PDEW = 6,
        /// <summary>mole fraction of water vapour</summary>
        XW = 7,
        /// <summary>mole fraction of dry air</summary>
        XA = 8,
        /// <summary>mass fraction of water vapour</summary>
        MW = 9,
        /// <summary>mass fraction of dry air</summary>
        MA = 10,
        /// <summary>humidity ratio</summary>
        W = 11,
        /// <summary>humidity ratio at saturation</summary>
        WS = 12,
        /// <summary>relative humidity (fraction)</summary>
        RH = 13,
        /// <summary>specific volume of dry air</summary>
        VA = 14,
        /// <summary>specific volume of humid air per unit mass of dry air</summary>
        VM = 15,
        /// <summary>specific volume of condensed water (ice below 273.16 K)</summary>
        VW = 16,
        /// <summary>specific volume of saturated water vapour</summary>
        VG = 17,
        /// <summary>enthalpy of dry air</summary>
        HA = 18,
        /// <summary>enthalpy of humid air per unit mass of dry air</summary>
        HM = 19,
        /// <summary>enthalpy of condensed water</summary>
        HW = 20,
        /// <summary>enthalpy of saturated water vapour</summary>
        HG = 21,
        /// <summary>entropy of dry air</summary>
        SA = 22,
        /// <summary>entropy of humid air per unit mass of dry air</summary>
        SM = 23,
        /// <summary>entropy of condensed water</summary>
        SW = 24,
        /// <summary>entropy of saturated water vapour</summary>
        SG = 25,
        /// <summary>isobaric heat capacity of dry air</summary>
        CPA = 26,
        /// <summary>heat capacity of humid air per unit mass of dry air</summary>
        CPM = 27,
        /// <summary>heat capacity of liquid water</summary>
        CPW = 28,
        /// <summary>heat capacity of saturated water vapour</summary>
        CPG = 29,
        /// <summary>dynamic viscosity of dry air</summary>
        MUA = 30,
        /// <summary>dynamic viscosity of humid air</summary>
        MUM = 31,
        /// <summary>dynamic viscosity of liquid water</summary>
        MUW = 32,
        /// <summary>dynamic viscosity of saturated water vapour</summary>
        MUG = 33,
        /// <summary>thermal conductivity of dry air</summary>
        KA = 34,
        /// <summary>thermal conductivity of humid air</summary>
        KM = 35,
        /// <summary>thermal conductivity of liquid water</summary>
        KW = 36,
        /// <summary>thermal conductivity of saturated water vapour</summary>
        KG = 37,
        /// <summary>Prandtl number of dry air</summary>
        PRA = 38,
        /// <summary>Prandtl number of humid air</summary>
        PRM = 39,
        /// <summary>Prandtl number of liquid water</summary>
        PRW = 40,
        /// <summary>Prandtl number of saturated water vapour</summary>
        PRG = 41,
        /// <summary>diffusion coefficient of water vapour in air</summary>
        DAW = 42,
        /// <summary>Schmidt number of humid air</summary>
        SCM = 43,
        /// <summary>density of humid air (mass of humid air per volume)</summary>
        RHO = 44,
        /// <summary>degree of saturation</summary>
        DS = 45,
        /// <summary>partial pressure of water vapour</summary>
        PW = 46,
        /// <summary>absolute humidity (mass of water vapour per volume)</summary>
        AH = 47,
        /// <summary>enthalpy of humid air per unit mass of humid air</summary>
        HMH = 48,
        /// <summary>entropy of humid air per unit mass of humid air</summary>
        SMH = 49,
        /// <summary>specific volume of humid air per unit mass of humid air</summary>
        VMH = 50,
        /// <summary>compressibility factor of humid air</summary>
        ZM = 51,
        /// <summary>relative humidity over liquid water (fraction)</summary>
        RHW = 52,
    }

    /// <summary>enum wetgas_constant of wetgas.h.</summary>
    public enum Constant
    {
        /// <summary>kg/kmol (lb/lbmol)</summary>
        MolarMassWater = 0,
        /// <summary>kg/kmol (lb/lbmol)</summary>
        MolarMassAir = 1,
        /// <summary>lowest dry-bulb temperature accepted, degC or degF</summary>
        TMin = 2,
        /// <summary>highest dry-bulb temperature accepted, degC or degF</summary>
        TMax = 3,
        /// <summary>lowest pressure accepted, bar or psi</summary>
        PMin = 4,
        /// <summary>highest pressure accepted, bar or psi</summary>
        PMax = 5,
        /// <summary>enthalpy of dry air at 0 degF and 101325 Pa, kJ/kg or Btu/lb</summary>
        HAir0f = 6,
        /// <summary>enthalpy of liquid water at 32 degF, kJ/kg or Btu/lb</summary>
        HWater32f = 7,
        /// <summary>entropy of dry air at 0 degF and 101325 Pa, kJ/(kg K) or Btu/(lb degF)</summary>
        SAir0f = 8,
        /// <summary>entropy of liquid water at 32 degF, kJ/(kg K) or Btu/(lb degF)</summary>
        SWater32f = 9,
    }

    /// <summary>enum wetgas_reason of wetgas.h.</summary>
    public enum Reason
    {
        /// <summary>the call succeeded [0]</summary>
        None = 0,
        /// <summary>a pointer argument is null [1]</summary>
        NullPointer = 1,
        /// <summary>pair code outside 0..WETGAS_PAIR_COUNT-1 [1]</summary>
        PairCode = 2,
        /// <summary>property code not below WETGAS_PROPERTY_COUNT [1]</summary>
        PropertyCode = 3,
        /// <summary>property name that matches no property [1]</summary>
        PropertyName = 4,
        /// <summary>wetgas_const selector outside 0..9 [1]</summary>
        ConstantCode = 5,
        /// <summary>batch of n*m elements beyond the size type [1]</summary>
        ArraySize = 6,
        /// <summary>process code outside enum wetgas_process [1]</summary>
        ProcessCode = 7,
        /// <summary>flow kind other than mass (0) or volume (1) [1]</summary>
        FlowKind = 8,
        /// <summary>a mix of no streams [1]</summary>
        NoStreams = 9,
        /// <summary>a text buffer too small for the text [1]</summary>
        TextSize = 10,
        /// <summary>an input or the pressure is NaN or infinite [4]</summary>
        NotFinite = 11,
        /// <summary>dry-bulb temperature outside 173.15..645.15 K [4]</summary>
        TRange = 12,
        /// <summary>total pressure outside 0..5 MPa [4]</summary>
        PRange = 13,
        /// <summary>mole fraction of water vapour outside 0..1 [4]</summary>
        XRange = 14,
        /// <summary>relative humidity outside 0..2 [4]</summary>
        RhRange = 15,
        /// <summary>a negative humidity ratio [4]</summary>
        WRange = 16,
        /// <summary>water properties needed outside 173.15..647.096 K [4]</summary>
        WaterRange = 17,
        /// <summary>real-gas equation needed above 645.15 K [4]</summary>
        VirialT = 18,
        /// <summary>real-gas equation needed outside 0..5 MPa [4]</summary>
        VirialP = 19,
        /// <summary>the real-gas equation has no gas volume here [4]</summary>
        NoGasVolume = 20,
        /// <summary>a wet bulb above the dry bulb [4]</summary>
        WetBulbAboveDryBulb = 21,
        /// <summary>no state in the range has the given values [4]</summary>
        NoState = 22,
        /// <summary>no wet bulb in the range balances the state [4]</summary>
        NoWetBulb = 23,
        /// <summary>altitude outside -500..10000 m [4]</summary>
        AltitudeRange = 24,
        /// <summary>a finite value beyond the caller's unit [4]</summary>
        TooLargeForUnit = 25,
        /// <summary>the property is not finite for the state [4]</summary>
        NoFiniteValue = 26,
        /// <summary>a search had no room to start in its range [4]</summary>
        SearchWithoutRoom = 27,
        /// <summary>an iteration ran out of evaluations [2]</summary>
        NotConverged = 28,
        /// <summary>a search ended at its limit without a minimum [2]</summary>
        SearchLimit = 29,
        /// <summary>memory ran out [2]</summary>
        OutOfMemory = 30,
        /// <summary>a fault of the library itself [2]</summary>
        Internal = 31,
        /// <summary>reserved, nothing gives it [3]</summary>
        NotApplicable = 32,
        /// <summary>an effectiveness, factor or flow out of range [4]</summary>
        ProcessParameter = 33,
        /// <summary>streams to mix carry no dry air [4]</summary>
        ProcessNoFlow = 34,
        /// <summary>states of one process at different pressures [4]</summary>
        ProcessPressure = 35,
        /// <summary>the leaving air would hold liquid water [4]</summary>
        ProcessSupersaturated = 36,
        /// <summary>a wet coil not below the dew point [4]</summary>
        ProcessNotBelowDewPoint = 37,
        /// <summary>the coil line never meets saturation [4]</summary>
        ProcessNoApparatusDewPoint = 38,
        /// <summary>a coil's leaving air not colder, or wetter [4]</summary>
        ProcessNotCooled = 39,
        /// <summary>a humidifier asked to dry the air [4]</summary>
        ProcessDrying = 40,
        /// <summary>no temperature gives the leaving enthalpy [4]</summary>
        ProcessNoLeavingState = 41,
        /// <summary>batch output arrays overlap others [1]</summary>
        ArraysOverlap = 42,
        /// <summary>liquid-water property below 233.15 K [4]</summary>
        LiquidRange = 43,
        /// <summary>dry air: no water vapour, so no dew point [4]</summary>
        NoWaterVapour = 44,
        /// <summary>datum other than those of enum wetgas_datum [1]</summary>
        DatumCode = 45,
        /// <summary>process output code outside 0..WETGAS_PROC_OUTPUTS-1 [1]</summary>
        OutputCode = 46,
        /// <summary>a chart request that cannot be read or used [1]</summary>
        ChartRequest = 47,
        /// <summary>no saturated air in the chart's range [4]</summary>
        NoChart = 48,
        /// <summary>process options outside enum wetgas_process_option [1]</summary>
        Options = 49,
        /// <summary>quantity code outside enum wetgas_quantity [1]</summary>
        QuantityCode = 50,
    }

    /// <summary>enum wetgas_flow of wetgas.h.</summary>
    public enum Flow
    {
        /// <summary>dry air by mass: kg/s (IP: lb/h)</summary>
        Mass = 0,
        /// <summary>humid air by volume at its state: m3/s (IP: ft3/min, cfm)</summary>
        Volume = 1,
    }

    /// <summary>enum wetgas_process of wetgas.h.</summary>
    public enum Process
    {
        /// <summary>sensible heating or cooling; x: leaving dry-bulb temperature</summary>
        HeatToTdb = 0,
        /// <summary>x: heat added per mass of dry air, kJ/kg (Btu/lb); negative cools</summary>
        Heat = 1,
        /// <summary>x: heat flow added, kW (Btu/h); needs a flow</summary>
        HeatFlow = 2,
        /// <summary>cooling coil; x: apparatus dew point, y: bypass factor 0..1</summary>
        CoilAdp = 3,
        /// <summary>cooling coil; x: surface temperature, y: contact factor 0..1</summary>
        CoilSurface = 4,
        /// <summary>saturated steam; x: its temperature, y: leaving humidity ratio</summary>
        SteamT = 5,
        /// <summary>steam; x: its enthalpy, kJ/kg (Btu/lb), y: leaving humidity ratio</summary>
        SteamH = 6,
        /// <summary>direct evaporative cooler or spray; x: effectiveness 0..1</summary>
        Evaporative = 7,
        /// <summary>adiabatic spray; x: leaving relative humidity</summary>
        SprayRh = 8,
        /// <summary>x: total pressure rise, bar (psi), y: total efficiency 0..1</summary>
        Fan = 9,
    }

    /// <summary>enum wetgas_process_output of wetgas.h.</summary>
    public enum ProcessOutput
    {
        /// <summary>leaving dry-bulb temperature</summary>
        TDB = 0,
        /// <summary>leaving humidity ratio</summary>
        W = 1,
        /// <summary>leaving enthalpy per mass of dry air</summary>
        HM = 2,
        /// <summary>leaving relative humidity</summary>
        RH = 3,
        /// <summary>leaving less entering enthalpy (mix: less the first stream's)</summary>
        DH = 4,
        /// <summary>leaving less entering humidity ratio (mix: as DH)</summary>
        DW = 5,
        /// <summary>heat added per mass of dry air</summary>
        HEAT = 6,
        /// <summary>sensible heat ratio of the load (see below); NaN for a mix or an adiabatic saturation</summary>
        SHR = 7,
        /// <summary>water added per mass of dry air (negative: condensate)</summary>
        WATER = 8,
        /// <summary>enthalpy of that water: steam, spray or condensate</summary>
        WATER_H = 9,
        /// <summary>apparatus dew point (coils)</summary>
        ADP = 10,
        /// <summary>bypass factor (coils)</summary>
        BYPASS = 11,
        /// <summary>dry-air mass flow, kg/s (lb/h)</summary>
        DRY_AIR = 12,
        /// <summary>water flow added, kg/s (lb/h)</summary>
        WATER_FLOW = 13,
        /// <summary>heat flow, kW, in either unit system</summary>
        KW = 14,
        /// <summary>heat flow, Btu/h, in either unit system</summary>
        BTUH = 15,
        /// <summary>heat flow, tons of refrigeration (12000 Btu/h)</summary>
        TONS = 16,
        /// <summary>entering volume flow, m3/s (mix: of all streams)</summary>
        M3S_IN = 17,
        /// <summary>entering volume flow, m3/h</summary>
        M3H_IN = 18,
        /// <summary>entering volume flow, ft3/min</summary>
        CFM_IN = 19,
        /// <summary>leaving volume flow, m3/s</summary>
        M3S = 20,
        /// <summary>leaving volume flow, m3/h</summary>
        M3H = 21,
        /// <summary>leaving volume flow, ft3/min</summary>
        CFM = 22,
        /// <summary>water the leaving air carries as drops, per mass of dry air</summary>
        FOG = 23,
        /// <summary>enthalpy of the drops per mass of water; NaN without drops</summary>
        FOG_H = 24,
        /// <summary>flow of the drops, kg/s (lb/h)</summary>
        FOG_FLOW = 25,
    }

    /// <summary>enum wetgas_datum of wetgas.h.</summary>
    public enum Datum
    {
        /// <summary>dry air zero at 0 degC and 101325 Pa, liquid water zero at 0.01 degC</summary>
        Library = 0,
        /// <summary>dry air zero at 0 degF and 101325 Pa, liquid water zero at 32 degF</summary>
        Ashrae = 1,
    }

    /// <summary>enum wetgas_process_option of wetgas.h.</summary>
    public enum ProcessOption
    {
        /// <summary>leaving air beyond saturation is refused</summary>
        None = 0,
        /// <summary>leaving air beyond saturation leaves as fog</summary>
        Fog = 1,
    }

    /// <summary>enum wetgas_input of wetgas.h.</summary>
    public enum Input
    {
        /// <summary>none alone: the state the inputs give together, or the call</summary>
        None = 0,
        /// <summary>the input-pair code (pair_out, pair_e, pairs[i])</summary>
        Pair = 1,
        /// <summary>the first input of the pair (a_out, a_e, a[i])</summary>
        A = 2,
        /// <summary>the second input of the pair (b_out, b_e, b[i])</summary>
        B = 3,
        /// <summary>the total pressure (p[i] of a batch)</summary>
        P = 4,
        /// <summary>the property code or name (props[j] of a batch)</summary>
        Property = 5,
        /// <summary>the datum</summary>
        Datum = 6,
        /// <summary>the altitude</summary>
        Z = 7,
        /// <summary>the process code</summary>
        Process = 8,
        /// <summary>the process parameter x</summary>
        X = 9,
        /// <summary>the process parameter y</summary>
        Y = 10,
        /// <summary>a flow (flow, flow_e, flows[i])</summary>
        Flow = 11,
        /// <summary>the flow kind</summary>
        FlowKind = 12,
        /// <summary>the sensible effectiveness of a heat recovery</summary>
        Sensible = 13,
        /// <summary>the latent effectiveness of a heat recovery</summary>
        Latent = 14,
        /// <summary>a pointer argument (null, or arrays that overlap)</summary>
        Pointer = 15,
        /// <summary>a text buffer too small, or a request text</summary>
        Text = 16,
        /// <summary>the process output code of the catalogue</summary>
        Output = 17,
        /// <summary>the options of a process</summary>
        Options = 18,
        /// <summary>the quantity code of a conversion (enum wetgas_quantity)</summary>
        Quantity = 19,
    }

    /// <summary>enum wetgas_quantity of wetgas.h.</summary>
    public enum Quantity
    {
        /// <summary>z of wetgas_pz and wetgas_tz, a chart's altitude: m (ft); m</summary>
        Altitude = 0,
        /// <summary>a flow of WETGAS_FLOW_MASS, of dry air: kg/s (lb/h); kg/s</summary>
        MassFlow = 1,
        /// <summary>a flow of WETGAS_FLOW_VOLUME: m3/s (cfm); m3/s</summary>
        VolumeFlow = 2,
        /// <summary>x of WETGAS_PROCESS_HEAT_FLOW: kW (Btu/h); kW</summary>
        HeatFlow = 3,
        /// <summary>air_speed of a chart's comfort zone: m/s (ft/min); m/s</summary>
        AirSpeed = 4,
        /// <summary>a temperature x of a process: degC (degF); K</summary>
        Temperature = 5,
        /// <summary>a heat or a steam enthalpy x of a process: kJ/kg (Btu/lb); kJ/kg</summary>
        Energy = 6,
        /// <summary>the pressure rise x of a fan: bar (psi); Pa</summary>
        Pressure = 7,
        /// <summary>the leaving humidity ratio y of a humidifier: kg/kg (lb/lb), as given</summary>
        HumidityRatio = 8,
        /// <summary>a factor, effectiveness, efficiency or relative humidity: 1, as given</summary>
        Fraction = 9,
    }

    /// <summary>The counts and sizes of the header the binding was generated from; the loaded library's counts come from its catalogue (Catalog).</summary>
    public static class Header
    {
        /// <summary>WETGAS_VERSION_STRING: the version of the header</summary>
        public const string Version = "0.1.0";
        /// <summary>WETGAS_PAIR_COUNT: number of pair codes: every code lies in 0..count-1</summary>
        public const int PairCount = 55;
        /// <summary>WETGAS_PROPERTY_COUNT: number of property codes: every code lies in 0..count-1</summary>
        public const int PropertyCount = 53;
        /// <summary>WETGAS_CONST_COUNT: number of selectors</summary>
        public const int ConstCount = 10;
        /// <summary>WETGAS_TEXT_SIZE: bytes: a buffer of this size holds every text, NUL included</summary>
        public const int TextSize = 128;
        /// <summary>WETGAS_PROC_OUTPUTS: the length of a process's out array</summary>
        public const int ProcOutputs = 26;
        /// <summary>WETGAS_QUANTITY_COUNT: number of quantity codes</summary>
        public const int QuantityCount = 10;
    }
    // END GENERATED enums

    /// <summary>The P/Invoke declarations of the C interface, one per export.</summary>
    internal static class Native
    {
        internal const string Library = "wetgas";

        // BEGIN GENERATED declarations (dotnet/gen_cs.py, from include/wetgas.h)
        [DllImport(Library, EntryPoint = "wetgas_const", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_const(int which, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_eval", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_eval(int pair, double a, double b, double p, int prop, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_eval_str", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_eval_str(int pair, double a, double b, double p, byte[] prop, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_pz", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_pz(double z, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_tz", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_tz(double z, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_eval_batch", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_eval_batch(int pair, UIntPtr n, double[] a, double[] b, double[] p, UIntPtr m, int[] props, int units, int threads, double[] @out, int[] codes);

        [DllImport(Library, EntryPoint = "wetgas_property_count", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_count(int[] count);

        [DllImport(Library, EntryPoint = "wetgas_pair_count", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_pair_count(int[] count);

        [DllImport(Library, EntryPoint = "wetgas_property_name", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_name(int prop, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_property_description", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_description(int prop, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_property_unit", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_unit(int prop, int units, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_pair_inputs", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_pair_inputs(int pair, int[] a, int[] b);

        [DllImport(Library, EntryPoint = "wetgas_process", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process(int process, int pair, double a, double b, double p, double flow, int flow_kind, double x, double y, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_coil", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_coil(int pair, double a, double b, int pair_out, double a_out, double b_out, double p, double flow, int flow_kind, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_mix", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_mix(UIntPtr n, int[] pairs, double[] a, double[] b, double[] flows, int flow_kind, double p, int units, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_recovery", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_recovery(int pair, double a, double b, double flow, int pair_e, double a_e, double b_e, double flow_e, int flow_kind, double p, double sensible, double latent, int units, double[] out_supply, double[] out_exhaust);

        [DllImport(Library, EntryPoint = "wetgas_last_reason", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_last_reason(int[] reason);

        [DllImport(Library, EntryPoint = "wetgas_reason_text", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_reason_text(int reason, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_process_output_count", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_output_count(int[] count);

        [DllImport(Library, EntryPoint = "wetgas_process_output_name", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_output_name(int output, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_process_output_description", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_output_description(int output, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_process_output_unit", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_output_unit(int output, int units, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_property_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_datum(int prop, int[] moves);

        [DllImport(Library, EntryPoint = "wetgas_eval_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_eval_datum(int pair, double a, double b, double p, int prop, int units, int datum, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_eval_str_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_eval_str_datum(int pair, double a, double b, double p, byte[] prop, int units, int datum, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_eval_batch_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_eval_batch_datum(int pair, UIntPtr n, double[] a, double[] b, double[] p, UIntPtr m, int[] props, int units, int datum, int threads, double[] @out, int[] codes);

        [DllImport(Library, EntryPoint = "wetgas_process_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_datum(int process, int pair, double a, double b, double p, double flow, int flow_kind, double x, double y, int units, int datum, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_coil_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_coil_datum(int pair, double a, double b, int pair_out, double a_out, double b_out, double p, double flow, int flow_kind, int units, int datum, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_mix_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_mix_datum(UIntPtr n, int[] pairs, double[] a, double[] b, double[] flows, int flow_kind, double p, int units, int datum, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_recovery_datum", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_recovery_datum(int pair, double a, double b, double flow, int pair_e, double a_e, double b_e, double flow_e, int flow_kind, double p, double sensible, double latent, int units, int datum, double[] out_supply, double[] out_exhaust);

        [DllImport(Library, EntryPoint = "wetgas_process_opt", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_opt(int process, int pair, double a, double b, double p, double flow, int flow_kind, double x, double y, int units, int datum, int options, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_coil_opt", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_coil_opt(int pair, double a, double b, int pair_out, double a_out, double b_out, double p, double flow, int flow_kind, int units, int datum, int options, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_mix_opt", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_mix_opt(UIntPtr n, int[] pairs, double[] a, double[] b, double[] flows, int flow_kind, double p, int units, int datum, int options, double[] @out);

        [DllImport(Library, EntryPoint = "wetgas_recovery_opt", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_recovery_opt(int pair, double a, double b, double flow, int pair_e, double a_e, double b_e, double flow_e, int flow_kind, double p, double sensible, double latent, int units, int datum, int options, double[] out_supply, double[] out_exhaust);

        [DllImport(Library, EntryPoint = "wetgas_last_failure", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_last_failure(int[] reason, int[] input, UIntPtr[] index, int[] quantity, double[] lower, double[] upper);

        [DllImport(Library, EntryPoint = "wetgas_input_range", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_input_range(int prop, int units, double[] lower, double[] upper);

        [DllImport(Library, EntryPoint = "wetgas_chart", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_chart(byte[] request, byte[] json, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_to_internal", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_to_internal(int prop, int units, double value, double[] @internal);

        [DllImport(Library, EntryPoint = "wetgas_from_internal", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_from_internal(int prop, int units, double @internal, double[] value);

        [DllImport(Library, EntryPoint = "wetgas_property_lookup", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_lookup(byte[] text, int[] prop);

        [DllImport(Library, EntryPoint = "wetgas_property_nearest", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_property_nearest(byte[] text, int[] prop);

        [DllImport(Library, EntryPoint = "wetgas_input_hint", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_input_hint(int quantity, int units, double value, double lower, double upper, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_input_hint_unit", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_input_hint_unit(int quantity, int units, double value, double lower, double upper, double[] meant, byte[] unit, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_quantity_to_internal", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_quantity_to_internal(int quantity, int units, double value, double[] @internal);

        [DllImport(Library, EntryPoint = "wetgas_quantity_from_internal", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_quantity_from_internal(int quantity, int units, double @internal, double[] value);

        [DllImport(Library, EntryPoint = "wetgas_quantity_unit", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_quantity_unit(int quantity, int units, byte[] text, UIntPtr size, UIntPtr[] length);

        [DllImport(Library, EntryPoint = "wetgas_process_parameters", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern int wetgas_process_parameters(int process, int[] x, int[] y);
        // END GENERATED declarations
    }

    /// <summary>
    /// A failure of the library: its result code, its reason (a stable code of
    /// enum wetgas_reason) and the reason's sentence, and where it happened.
    /// </summary>
    public sealed class WetgasException : Exception
    {
        /// <summary>The library's result code (never Result.Ok).</summary>
        public Result Code { get; }

        /// <summary>The library's reason for the failure.</summary>
        public Reason Reason { get; }

        /// <summary>The library's sentence for the reason.</summary>
        public string Sentence { get; }

        /// <summary>The index of the failed state in the arrays of the call; -1 for a scalar call.</summary>
        public int Index { get; }

        /// <summary>The property that failed on a state that was fixed; null when the state failed.</summary>
        public Property? Property { get; }

        /// <summary>The input the failure concerns (Input.None: the state the inputs give together).</summary>
        public Input Input { get; }

        /// <summary>The range of that input in the caller's units, as the library holds it; NaN where it has none.</summary>
        public double Lower { get; }

        /// <summary>The upper end of the input's range.</summary>
        public double Upper { get; }

        /// <summary>Of a process: the stream the failure concerns (0 the entering air or the supply, 1 the
        /// leaving state of a coil or the exhaust, i stream i of a mix).</summary>
        public int Stream { get; }

        /// <summary>The number of states of the call that failed, and the number evaluated.</summary>
        public int Count { get; }

        /// <summary>The number of states evaluated.</summary>
        public int Total { get; }

        internal WetgasException(string message, Result code, Reason reason, string sentence,
                                 int index = -1, Property? property = null, int count = 1,
                                 int total = 1, Failure failure = null)
            : base(message)
        {
            Code = code;
            Reason = reason;
            Sentence = sentence;
            Index = index;
            Property = property;
            Count = count;
            Total = total;
            Input = failure?.Input ?? Input.None;
            Lower = failure?.Lower ?? double.NaN;
            Upper = failure?.Upper ?? double.NaN;
            Stream = failure?.Index ?? 0;
        }
    }

    /// <summary>The calling thread's last failure, as wetgas_last_failure gives it.</summary>
    internal sealed class Failure
    {
        internal Reason Reason;
        internal Input Input;
        internal int Index;
        internal double Lower = double.NaN;
        internal double Upper = double.NaN;

        internal static Failure Last()
        {
            var reason = new int[1];
            var input = new int[1];
            var index = new UIntPtr[1];
            var quantity = new int[1];
            var lower = new double[1];
            var upper = new double[1];
            if (Native.wetgas_last_failure(reason, input, index, quantity, lower, upper) != (int)Result.Ok)
                return new Failure();
            return new Failure
            {
                Reason = (Reason)reason[0], Input = (Input)input[0], Index = (int)(ulong)index[0],
                Lower = lower[0], Upper = upper[0],
            };
        }

        // "RH = 50 is outside 0 to 2": a value against the range of its input;
        // null where the value lies within it (the failure is then of the
        // state the inputs give together, not of the input).
        internal string Outside(string name, double value, string unit)
        {
            if (double.IsNaN(Lower) || double.IsNaN(Upper) || double.IsNaN(value) ||
                (value >= Lower && value <= Upper))
                return null;
            string u = unit == "1" ? "" : " " + unit;
            string range = !double.IsInfinity(Lower) && !double.IsInfinity(Upper)
                ? $"is outside {Air.Number(Lower)} to {Air.Number(Upper)}{u}"
                : !double.IsInfinity(Lower) ? $"is below {Air.Number(Lower)}{u}" : $"is above {Air.Number(Upper)}{u}";
            string hint = unit == "1" && Upper <= 2 && value > Upper && value <= 100
                ? " (a fraction, not a percentage)" : "";
            return $"{name} = {Air.Format(value, unit)} {range}{hint}";
        }
    }

    /// <summary>One property of the catalogue.</summary>
    public sealed class PropertyInfo
    {
        /// <summary>The property's code.</summary>
        public Property Code { get; }

        /// <summary>Its name, "TDB", "HM", ...: the text wetgas_eval_str accepts.</summary>
        public string Name { get; }

        /// <summary>What it is, in a few words of English.</summary>
        public string Description { get; }

        /// <summary>Its unit in SI, as the library gives it ("kJ/kg").</summary>
        public string UnitSI { get; }

        /// <summary>Its unit in IP ("Btu/lb").</summary>
        public string UnitIP { get; }

        internal PropertyInfo(Property code, string name, string description, string si,
                              string ip)
        {
            Code = code;
            Name = name;
            Description = description;
            UnitSI = si;
            UnitIP = ip;
        }

        /// <summary>The unit in the unit system given.</summary>
        public string Unit(Units units) => units == Units.SI ? UnitSI : UnitIP;

        /// <inheritdoc/>
        public override string ToString() => $"{Name} ({Description}; {UnitSI}, {UnitIP})";
    }

    /// <summary>One input pair of the catalogue: the quantities of its two inputs.</summary>
    public sealed class PairInfo
    {
        /// <summary>The pair's code.</summary>
        public Pair Code { get; }

        /// <summary>The quantity of the first input, a, as the property whose value and unit it takes.</summary>
        public Property A { get; }

        /// <summary>The quantity of the second input, b.</summary>
        public Property B { get; }

        internal PairInfo(Pair code, Property a, Property b)
        {
            Code = code;
            A = a;
            B = b;
        }

        /// <inheritdoc/>
        public override string ToString() =>
            $"{Code}: {Catalog.Properties[(int)A].Name}, {Catalog.Properties[(int)B].Name}";
    }

    /// <summary>One output of the processes, as the catalogue names it.</summary>
    public sealed class OutputInfo
    {
        /// <summary>The output's code.</summary>
        public ProcessOutput Code { get; }

        /// <summary>Its name, "TDB", "SHR", ...</summary>
        public string Name { get; }

        /// <summary>What it is, in a few words of English.</summary>
        public string Description { get; }

        /// <summary>Its unit in SI.</summary>
        public string UnitSI { get; }

        /// <summary>Its unit in IP.</summary>
        public string UnitIP { get; }

        internal OutputInfo(ProcessOutput code, string name, string description, string si, string ip)
        {
            Code = code;
            Name = name;
            Description = description;
            UnitSI = si;
            UnitIP = ip;
        }

        /// <summary>The unit in the unit system given.</summary>
        public string Unit(Units units) => units == Units.SI ? UnitSI : UnitIP;
    }

    /// <summary>
    /// What the loaded library computes, read from it once: the properties
    /// with their names, descriptions and units, the input pairs and the
    /// outputs of the processes.
    /// </summary>
    public static class Catalog
    {
        /// <summary>The properties, indexed by property code.</summary>
        public static IReadOnlyList<PropertyInfo> Properties { get; }

        /// <summary>The input pairs, indexed by pair code.</summary>
        public static IReadOnlyList<PairInfo> Pairs { get; }

        /// <summary>The outputs of the processes, indexed by output code.</summary>
        public static IReadOnlyList<OutputInfo> ProcessOutputs { get; }

        static Catalog()
        {
            var count = new int[1];
            Check(Native.wetgas_property_count(count), "wetgas_property_count");
            var props = new PropertyInfo[count[0]];
            for (int i = 0; i < props.Length; i++)
            {
                props[i] = new PropertyInfo((Property)i,
                    Text((t, n, l) => Native.wetgas_property_name(i, t, n, l)),
                    Text((t, n, l) => Native.wetgas_property_description(i, t, n, l)),
                    Text((t, n, l) => Native.wetgas_property_unit(i, (int)Units.SI, t, n, l)),
                    Text((t, n, l) => Native.wetgas_property_unit(i, (int)Units.IP, t, n, l)));
            }
            Properties = props;
            Check(Native.wetgas_pair_count(count), "wetgas_pair_count");
            var pairs = new PairInfo[count[0]];
            var a = new int[1];
            var b = new int[1];
            for (int i = 0; i < pairs.Length; i++)
            {
                Check(Native.wetgas_pair_inputs(i, a, b), "wetgas_pair_inputs");
                pairs[i] = new PairInfo((Pair)i, (Property)a[0], (Property)b[0]);
            }
            Pairs = pairs;
            Check(Native.wetgas_process_output_count(count), "wetgas_process_output_count");
            var outputs = new OutputInfo[count[0]];
            for (int i = 0; i < outputs.Length; i++)
            {
                outputs[i] = new OutputInfo((ProcessOutput)i,
                    Text((t, n, l) => Native.wetgas_process_output_name(i, t, n, l)),
                    Text((t, n, l) => Native.wetgas_process_output_description(i, t, n, l)),
                    Text((t, n, l) => Native.wetgas_process_output_unit(i, (int)Units.SI, t, n, l)),
                    Text((t, n, l) => Native.wetgas_process_output_unit(i, (int)Units.IP, t, n, l)));
            }
            ProcessOutputs = outputs;
        }

        /// <summary>The property of a name of the catalogue, in any case ("hm", "RH").</summary>
        public static Property PropertyNamed(string name)
        {
            string key = (name ?? "").Trim();
            foreach (var p in Properties)
            {
                if (string.Equals(p.Name, key, StringComparison.OrdinalIgnoreCase)) return p.Code;
            }
            var names = new List<string>();
            foreach (var p in Properties) names.Add(p.Name);
            throw new WetgasException($"unknown property \"{name}\"; the properties are " +
                                      string.Join(", ", names),
                                      Result.InvalidArgument, Reason.PropertyName,
                                      Air.ReasonText(Reason.PropertyName));
        }

        private static void Check(int rc, string call)
        {
            if (rc != (int)Result.Ok)
                throw new InvalidOperationException($"the wetgas library's {call} failed (result {rc})");
        }

        internal delegate int TextCall(byte[] text, UIntPtr size, UIntPtr[] length);

        // A text of the catalogue, UTF-8, fetched again into a buffer of the
        // length the library asks for if it does not fit the header's size.
        internal static string Text(TextCall call)
        {
            var buffer = new byte[Header.TextSize];
            var length = new UIntPtr[1];
            int rc = call(buffer, (UIntPtr)buffer.Length, length);
            if (rc != (int)Result.Ok && (ulong)length[0] >= (ulong)buffer.Length)
            {
                buffer = new byte[(int)length[0] + 1];
                rc = call(buffer, (UIntPtr)buffer.Length, length);
            }
            return rc == (int)Result.Ok ? Encoding.UTF8.GetString(buffer, 0, (int)length[0]) : null;
        }
    }

    /// <summary>
    /// Properties of humid air, one state or many. A state is given by an
    /// input pair and its two inputs, at a total pressure p (bar or psi; by
    /// default that of the standard atmosphere at sea level, 101325 Pa), in
    /// SI or IP units. Enthalpies and entropies, inputs and outputs, are in
    /// the datum asked for: by default the library's in SI and ASHRAE's in IP
    /// (DefaultDatum).
    /// Every value is bit for bit that of the C call. A NaN input is missing
    /// data: its state gives NaN, and no exception.
    /// </summary>
    public static class Air
    {
        /// <summary>The datum of enthalpies and entropies where none is named: the library's in SI,
        /// the ASHRAE tables' (dry air zero at 0 °F, liquid water at 32 °F) in IP.</summary>
        public static Datum DefaultDatum(Units units) => units == Units.SI ? Datum.Library : Datum.Ashrae;

        /// <summary>The pressure of the standard atmosphere at sea level, 101325 Pa, in bar or psi.</summary>
        public static double StandardPressure(Units units = Units.SI) => Pz(0.0, units);

        /// <summary>The pressure of the standard atmosphere at altitude z (m or ft), bar or psi.</summary>
        public static double Pz(double z, Units units = Units.SI) => Atmosphere(true, z, units);

        /// <summary>The temperature of the standard atmosphere at altitude z (m or ft), °C or °F.</summary>
        public static double Tz(double z, Units units = Units.SI) => Atmosphere(false, z, units);

        private static double Atmosphere(bool pressure, double z, Units units)
        {
            if (double.IsNaN(z)) return double.NaN;
            var value = new double[1];
            int rc = pressure ? Native.wetgas_pz(z, (int)units, value)
                              : Native.wetgas_tz(z, (int)units, value);
            if (rc != (int)Result.Ok)
            {
                Reason reason = LastReason();
                string unit = units == Units.SI ? "m" : "ft";
                string what = pressure ? "pressure" : "temperature";
                throw new WetgasException(
                    $"no standard-atmosphere {what} for z = {Format(z, unit)}: {ReasonText(reason)}",
                    (Result)rc, reason, ReasonText(reason));
            }
            return value[0];
        }

        /// <summary>Property prop of the state given by pair (inputs a, b) at pressure p.</summary>
        /// <exception cref="WetgasException">The state or the property cannot be evaluated.</exception>
        public static double Eval(Property prop, Pair pair, double a, double b, double? p = null,
                                  Units units = Units.SI, Datum? datum = null)
        {
            double pressure = p ?? StandardPressure(units);
            Datum d = datum ?? DefaultDatum(units);
            if (double.IsNaN(a) || double.IsNaN(b) || double.IsNaN(pressure)) return double.NaN;
            var value = new double[1];
            int rc = Native.wetgas_eval_datum((int)pair, a, b, pressure, (int)prop, (int)units, (int)d, value);
            if (rc != (int)Result.Ok) throw StateFailure(pair, a, b, pressure, units, d, -1, 1, 1, new[] { prop });
            return value[0];
        }

        /// <summary>Property prop of each state i given by (a[i], b[i]) at pressure p[i] (p null: the
        /// default pressure; one element: the same pressure for every state).</summary>
        /// <exception cref="WetgasException">The first state or property that cannot be evaluated.</exception>
        public static double[] Eval(Property prop, Pair pair, double[] a, double[] b,
                                    double[] p = null, Units units = Units.SI, Datum? datum = null,
                                    int threads = 0)
        {
            var values = Eval(new[] { prop }, pair, a, b, p, units, datum, threads);
            return Column(values, 0);
        }

        /// <summary>The properties props of each state i given by (a[i], b[i]) at pressure p[i]:
        /// element [i, j] is property props[j] of state i.</summary>
        /// <exception cref="WetgasException">The first state or property that cannot be evaluated.</exception>
        public static double[,] Eval(Property[] props, Pair pair, double[] a, double[] b,
                                     double[] p = null, Units units = Units.SI, Datum? datum = null,
                                     int threads = 0)
        {
            Datum d = datum ?? DefaultDatum(units);
            var batch = Run(props, pair, a, b, p, units, d, threads);
            int first = batch.FirstFailed();
            if (first >= 0)
            {
                throw StateFailure(pair, a[first], b[first], batch.Pressure(first), units, d, first,
                                   batch.FailedCount(), a.Length, props);
            }
            return batch.Values;
        }

        /// <summary>As Eval, with NaN where a value fails instead of an exception, and the
        /// library's result code of every value in codes (Result.Ok for missing states).</summary>
        public static double[,] TryEval(Property[] props, Pair pair, double[] a, double[] b,
                                        double[] p, Units units, Datum? datum, out Result[,] codes,
                                        int threads = 0)
        {
            var batch = Run(props, pair, a, b, p, units, datum ?? DefaultDatum(units), threads);
            codes = batch.Codes;
            return batch.Values;
        }

        /// <summary>As Eval for one property, with NaN where a value fails and the codes beside.</summary>
        public static double[] TryEval(Property prop, Pair pair, double[] a, double[] b,
                                       double[] p, Units units, Datum? datum, out Result[] codes,
                                       int threads = 0)
        {
            var batch = Run(new[] { prop }, pair, a, b, p, units, datum ?? DefaultDatum(units), threads);
            codes = new Result[a.Length];
            for (int i = 0; i < codes.Length; i++) codes[i] = batch.Codes[i, 0];
            return Column(batch.Values, 0);
        }

        /// <summary>The library's sentence for a reason.</summary>
        public static string ReasonText(Reason reason) =>
            Catalog.Text((t, n, l) => Native.wetgas_reason_text((int)reason, t, n, l)) ?? reason.ToString();

        internal static Reason LastReason()
        {
            var reason = new int[1];
            Native.wetgas_last_reason(reason);
            return (Reason)reason[0];
        }

        private static double[] Column(double[,] values, int j)
        {
            var column = new double[values.GetLength(0)];
            for (int i = 0; i < column.Length; i++) column[i] = values[i, j];
            return column;
        }

        // One batch: the states with a NaN input left out, the others in one
        // call of wetgas_eval_batch.
        private sealed class Batch
        {
            internal double[,] Values;
            internal Result[,] Codes;
            internal double[] P;
            internal double DefaultP;

            internal double Pressure(int i) => P == null ? DefaultP : P.Length == 1 ? P[0] : P[i];

            internal int FirstFailed()
            {
                for (int i = 0; i < Codes.GetLength(0); i++)
                    for (int j = 0; j < Codes.GetLength(1); j++)
                        if (Codes[i, j] != Result.Ok) return i;
                return -1;
            }

            internal int FailedCount()
            {
                int failed = 0;
                for (int i = 0; i < Codes.GetLength(0); i++)
                    for (int j = 0; j < Codes.GetLength(1); j++)
                        if (Codes[i, j] != Result.Ok) { failed++; break; }
                return failed;
            }
        }

        private static Batch Run(Property[] props, Pair pair, double[] a, double[] b, double[] p,
                                 Units units, Datum datum, int threads)
        {
            if (props == null || a == null || b == null) throw new ArgumentNullException(props == null ? nameof(props) : a == null ? nameof(a) : nameof(b));
            if (a.Length != b.Length) throw new ArgumentException($"a has {a.Length} elements, b {b.Length}");
            if (p != null && p.Length != 1 && p.Length != a.Length)
                throw new ArgumentException($"p has {p.Length} elements: give one, or as many as a ({a.Length}), or null");
            if (threads < 0) throw new ArgumentOutOfRangeException(nameof(threads), "0 (every core), 1 or more");
            int n = a.Length, m = props.Length;
            var batch = new Batch { P = p, DefaultP = p == null ? StandardPressure(units) : double.NaN };
            batch.Values = new double[n, m];
            batch.Codes = new Result[n, m];
            var rows = new List<int>(n);
            for (int i = 0; i < n; i++)
            {
                if (double.IsNaN(a[i]) || double.IsNaN(b[i]) || double.IsNaN(batch.Pressure(i)))
                {
                    for (int j = 0; j < m; j++) batch.Values[i, j] = double.NaN;
                }
                else
                {
                    rows.Add(i);
                }
            }
            int k = rows.Count;
            if (k == 0 || m == 0) return batch;
            var ra = new double[k];
            var rb = new double[k];
            var rp = new double[k];
            for (int r = 0; r < k; r++)
            {
                ra[r] = a[rows[r]];
                rb[r] = b[rows[r]];
                rp[r] = batch.Pressure(rows[r]);
            }
            var codes = new int[m];
            for (int j = 0; j < m; j++) codes[j] = (int)props[j];
            var outValues = new double[(long)k * m];
            var outCodes = new int[(long)k * m];
            int rc = Native.wetgas_eval_batch_datum((int)pair, (UIntPtr)k, ra, rb, rp, (UIntPtr)m, codes,
                                                    (int)units, (int)datum, threads, outValues, outCodes);
            if (rc != (int)Result.Ok)
            {
                Reason reason = LastReason();
                throw new WetgasException($"wetgas_eval_batch refused the call: {ReasonText(reason)}",
                                          (Result)rc, reason, ReasonText(reason));
            }
            for (int r = 0; r < k; r++)
            {
                for (int j = 0; j < m; j++)
                {
                    int code = outCodes[(long)r * m + j];
                    batch.Codes[rows[r], j] = (Result)code;
                    batch.Values[rows[r], j] = code == (int)Result.Ok ? outValues[(long)r * m + j] : double.NaN;
                }
            }
            return batch;
        }

        internal static string Number(double x) => x.ToString("G10", CultureInfo.InvariantCulture);

        internal static string Format(double x, string unit) => Number(x) + (unit == "1" ? "" : " " + unit);

        internal static string Describe(Pair pair, double a, double b, double p, Units units)
        {
            var pp = Catalog.Properties[(int)Property.P];
            if ((int)pair < 0 || (int)pair >= Catalog.Pairs.Count)
                return $"pair {(int)pair}, a = {Format(a, "1")}, b = {Format(b, "1")}, P = {Format(p, pp.Unit(units))}";
            var info = Catalog.Pairs[(int)pair];
            var pa = Catalog.Properties[(int)info.A];
            var pb = Catalog.Properties[(int)info.B];
            return $"{pa.Name} = {Format(a, pa.Unit(units))}, {pb.Name} = {Format(b, pb.Unit(units))}, " +
                   $"P = {Format(p, pp.Unit(units))}";
        }

        // The exception for a failed state: the library is asked again for
        // that state alone (the state first, then each property), so that
        // its last failure is the state's: its reason, and the input it
        // concerns with that input's range.
        internal static WetgasException StateFailure(Pair pair, double a, double b, double p, Units units,
                                                     Datum datum, int index, int count, int total,
                                                     Property[] props = null)
        {
            string where = index >= 0 ? $" at index {index}" : "";
            string counted = total > 1 ? $"; {count} of {total} states failed" : "";
            string state = Describe(pair, a, b, p, units);
            var value = new double[1];
            int rc = Native.wetgas_eval_datum((int)pair, a, b, p, (int)Property.P, (int)units, (int)datum, value);
            if (rc != (int)Result.Ok)
            {
                var failure = Failure.Last();
                string fault = InputFault(failure, pair, a, b, p, units);
                string text = fault != null ? $"no state{where}: {fault} ({state})"
                                            : $"no state{where} with {state}: {ReasonText(failure.Reason)}";
                return new WetgasException(text + counted, (Result)rc, failure.Reason, ReasonText(failure.Reason),
                                           index, null, count, total, failure);
            }
            foreach (var prop in props ?? AllProperties())
            {
                rc = Native.wetgas_eval_datum((int)pair, a, b, p, (int)prop, (int)units, (int)datum, value);
                if (rc == (int)Result.Ok) continue;
                var failure = Failure.Last();
                string name = (int)prop >= 0 && (int)prop < Catalog.Properties.Count
                    ? $"{Catalog.Properties[(int)prop].Name} ({Catalog.Properties[(int)prop].Description})"
                    : $"property {(int)prop}";
                return new WetgasException(
                    $"{name} cannot be evaluated{where} for {state}: {ReasonText(failure.Reason)}{counted}",
                    (Result)rc, failure.Reason, ReasonText(failure.Reason), index, prop, count, total, failure);
            }
            return new WetgasException($"no state{where} with {state}{counted}", Result.Failure,
                                       Reason.Internal, ReasonText(Reason.Internal), index, null, count, total);
        }

        // The input a failure concerns, by its name in the catalogue, with
        // its value and range where the value lies outside it.
        private static string InputFault(Failure failure, Pair pair, double a, double b, double p, Units units)
        {
            if ((int)pair < 0 || (int)pair >= Catalog.Pairs.Count) return null;
            var info = Catalog.Pairs[(int)pair];
            PropertyInfo quantity;
            double value;
            switch (failure.Input)
            {
                case Input.A: quantity = Catalog.Properties[(int)info.A]; value = a; break;
                case Input.B: quantity = Catalog.Properties[(int)info.B]; value = b; break;
                case Input.P: quantity = Catalog.Properties[(int)Property.P]; value = p; break;
                default: return null;
            }
            return failure.Outside(quantity.Name, value, quantity.Unit(units));
        }

        internal static Property[] AllProperties()
        {
            var all = new Property[Catalog.Properties.Count];
            for (int i = 0; i < all.Length; i++) all[i] = (Property)i;
            return all;
        }
    }

    /// <summary>
    /// One state of humid air with every property of the catalogue, fixed
    /// once: state[Property.HM], state.TryGet(Property.CPW, out v).
    /// </summary>
    public sealed class State
    {
        private readonly double[] _values;
        private readonly Result[] _codes;

        /// <summary>The pair, inputs, pressure and unit system the state was given by.</summary>
        public Pair Pair { get; }

        /// <summary>The first input of the pair.</summary>
        public double A { get; }

        /// <summary>The second input of the pair.</summary>
        public double B { get; }

        /// <summary>The total pressure, bar or psi.</summary>
        public double P { get; }

        /// <summary>The unit system of the inputs and the values.</summary>
        public Units Units { get; }

        /// <summary>The datum of the enthalpies and entropies.</summary>
        public Datum Datum { get; }

        /// <summary>Fixes the state given by pair (inputs a, b) at pressure p (by default that of the
        /// standard atmosphere at sea level).</summary>
        /// <exception cref="WetgasException">The state cannot be fixed, or an input is NaN.</exception>
        public State(Pair pair, double a, double b, double? p = null, Units units = Units.SI,
                     Datum? datum = null)
        {
            Pair = pair;
            A = a;
            B = b;
            P = p ?? Air.StandardPressure(units);
            Units = units;
            Datum = datum ?? Air.DefaultDatum(units);
            // One state is no array with data missing: a NaN input fails as
            // the library has it fail.
            if (double.IsNaN(a) || double.IsNaN(b) || double.IsNaN(P))
                throw Air.StateFailure(pair, a, b, P, units, Datum, -1, 1, 1, new[] { Property.P });
            var props = Air.AllProperties();
            var values = Air.TryEval(props, pair, new[] { a }, new[] { b }, new[] { P }, units, Datum,
                                     out var codes, 1);
            if (codes[0, (int)Property.P] != Result.Ok)
                throw Air.StateFailure(pair, a, b, P, units, Datum, -1, 1, 1, new[] { Property.P });
            _values = new double[props.Length];
            _codes = new Result[props.Length];
            for (int j = 0; j < props.Length; j++)
            {
                _values[j] = values[0, j];
                _codes[j] = codes[0, j];
            }
        }

        /// <summary>A property of the state.</summary>
        /// <exception cref="WetgasException">The property cannot be evaluated for this state.</exception>
        public double this[Property prop]
        {
            get
            {
                if (TryGet(prop, out double value)) return value;
                throw Air.StateFailure(Pair, A, B, P, Units, Datum, -1, 1, 1, new[] { prop });
            }
        }

        /// <summary>A property of the state by name, in any case ("HM", "rh").</summary>
        public double this[string name] => this[Catalog.PropertyNamed(name)];

        /// <summary>The property's value, or false (and NaN) where it cannot be evaluated.</summary>
        public bool TryGet(Property prop, out double value)
        {
            int j = (int)prop;
            if (j < 0 || j >= _values.Length) throw new ArgumentOutOfRangeException(nameof(prop));
            value = _values[j];
            return _codes[j] == Result.Ok;
        }

        /// <summary>The library's result code of a property of the state.</summary>
        public Result Code(Property prop) => _codes[(int)prop];

        /// <summary>Every property by name, NaN where it cannot be evaluated.</summary>
        public IReadOnlyDictionary<string, double> ToDictionary()
        {
            var all = new Dictionary<string, double>();
            foreach (var p in Catalog.Properties) all[p.Name] = _values[(int)p.Code];
            return all;
        }

        /// <summary>A table of every property with its unit and description.</summary>
        public override string ToString()
        {
            var text = new StringBuilder();
            text.Append($"wetgas state: {Air.Describe(Pair, A, B, P, Units)} ({Units}, {Datum} datum)\n");
            foreach (var p in Catalog.Properties)
            {
                int j = (int)p.Code;
                string shown = _codes[j] == Result.Ok
                    ? _values[j].ToString("G6", CultureInfo.InvariantCulture) : "-";
                text.Append($"  {p.Name,-5} {shown,12}  {p.Unit(Units),-13} {p.Description}\n");
            }
            return text.ToString();
        }
    }

    /// <summary>The outputs of a process, by output code or name, in the call's units.</summary>
    public sealed class ProcessResult
    {
        private readonly double[] _values;

        /// <summary>The unit system of the outputs.</summary>
        public Units Units { get; }

        internal ProcessResult(double[] values, Units units)
        {
            _values = values;
            Units = units;
        }

        /// <summary>An output; NaN where it does not apply to the process (the bypass factor of a heater).</summary>
        public double this[ProcessOutput output] => _values[(int)output];

        /// <summary>An output by its name in the catalogue, in any case ("KW", "shr").</summary>
        public double this[string name]
        {
            get
            {
                foreach (var o in Catalog.ProcessOutputs)
                    if (string.Equals(o.Name, (name ?? "").Trim(), StringComparison.OrdinalIgnoreCase))
                        return _values[(int)o.Code];
                throw new ArgumentException($"no process output \"{name}\"", nameof(name));
            }
        }

        /// <summary>A table of every output with its unit and description.</summary>
        public override string ToString()
        {
            var text = new StringBuilder();
            foreach (var o in Catalog.ProcessOutputs)
            {
                string shown = _values[(int)o.Code].ToString("G6", CultureInfo.InvariantCulture);
                text.Append($"  {o.Name,-10} {shown,12}  {o.Unit(Units),-10} {o.Description}\n");
            }
            return text.ToString();
        }
    }

    /// <summary>The supply and the exhaust of a heat recovery.</summary>
    public sealed class RecoveryResult
    {
        /// <summary>The supply air leaving the device.</summary>
        public ProcessResult Supply { get; }

        /// <summary>The exhaust air leaving the device.</summary>
        public ProcessResult Exhaust { get; }

        internal RecoveryResult(ProcessResult supply, ProcessResult exhaust)
        {
            Supply = supply;
            Exhaust = exhaust;
        }
    }

    /// <summary>
    /// Air followed through equipment: the library's process calls. The
    /// entering air is a state by an input pair, at pressure p (by default
    /// the standard atmosphere at sea level), with a flow of kind Flow.Mass
    /// (dry air, kg/s or lb/h) or Flow.Volume (the air at its state, m³/s or
    /// cfm); a flow of 0 gives the results per mass of dry air.
    /// </summary>
    public static class Processes
    {
        // The length of a process's out array: the loaded library writes as
        // many outputs as its catalogue lists, which may be more than the
        // header Wetgas.cs was generated from.
        private static int Outputs => Math.Max(Header.ProcOutputs, Catalog.ProcessOutputs.Count);

        /// <summary>A process of enum Process with its parameters x and y (Process says what they are).</summary>
        /// <exception cref="WetgasException">The process cannot be carried out as asked.</exception>
        public static ProcessResult Run(Process process, Pair pair, double a, double b, double x,
                                        double y = double.NaN, double flow = 0.0, Flow kind = Flow.Mass,
                                        double? p = null, Units units = Units.SI, Datum? datum = null)
        {
            var values = new double[Outputs];
            int rc = Native.wetgas_process_datum((int)process, (int)pair, a, b, p ?? Air.StandardPressure(units),
                                                 flow, (int)kind, x, y, (int)units,
                                                 (int)(datum ?? Air.DefaultDatum(units)), values);
            Check(rc, $"{process}", new Dictionary<Input, KeyValuePair<string, double>>
            {
                { Input.X, Named("x", x) }, { Input.Y, Named("y", y) }, { Input.Flow, Named("flow", flow) },
            });
            return new ProcessResult(values, units);
        }

        /// <summary>A cooling coil from its entering state to its leaving state (pairOut, aOut, bOut).</summary>
        /// <exception cref="WetgasException">The coil cannot take the air there.</exception>
        public static ProcessResult Coil(Pair pair, double a, double b, Pair pairOut, double aOut, double bOut,
                                         double flow = 0.0, Flow kind = Flow.Mass, double? p = null,
                                         Units units = Units.SI, Datum? datum = null)
        {
            var values = new double[Outputs];
            int rc = Native.wetgas_coil_datum((int)pair, a, b, (int)pairOut, aOut, bOut,
                                              p ?? Air.StandardPressure(units), flow, (int)kind, (int)units,
                                              (int)(datum ?? Air.DefaultDatum(units)), values);
            Check(rc, "Coil", new Dictionary<Input, KeyValuePair<string, double>> { { Input.Flow, Named("flow", flow) } });
            return new ProcessResult(values, units);
        }

        /// <summary>Adiabatic mixing of streams: stream i is (pairs[i], a[i], b[i]) with flow flows[i].</summary>
        /// <exception cref="WetgasException">The streams cannot be mixed as given.</exception>
        public static ProcessResult Mix(Pair[] pairs, double[] a, double[] b, double[] flows, Flow kind = Flow.Mass,
                                        double? p = null, Units units = Units.SI, Datum? datum = null)
        {
            if (pairs == null || a == null || b == null || flows == null)
                throw new ArgumentNullException(pairs == null ? nameof(pairs) : a == null ? nameof(a)
                                                : b == null ? nameof(b) : nameof(flows));
            int n = pairs.Length;
            if (a.Length != n || b.Length != n || flows.Length != n)
                throw new ArgumentException($"pairs, a, b and flows have {n}, {a.Length}, {b.Length} and {flows.Length} elements");
            var codes = new int[n];
            for (int i = 0; i < n; i++) codes[i] = (int)pairs[i];
            var values = new double[Outputs];
            int rc = Native.wetgas_mix_datum((UIntPtr)n, codes, a, b, flows, (int)kind, p ?? Air.StandardPressure(units),
                                             (int)units, (int)(datum ?? Air.DefaultDatum(units)), values);
            Check(rc, "Mix", new Dictionary<Input, KeyValuePair<string, double>>());
            return new ProcessResult(values, units);
        }

        /// <summary>A heat-recovery device between supply air and exhaust air, by its sensible and latent
        /// effectivenesses.</summary>
        /// <exception cref="WetgasException">The device cannot be carried out as asked.</exception>
        public static RecoveryResult Recovery(Pair pair, double a, double b, double flow, Pair pairE, double aE,
                                              double bE, double flowE, double sensible, double latent,
                                              Flow kind = Flow.Mass, double? p = null, Units units = Units.SI,
                                              Datum? datum = null)
        {
            var supply = new double[Outputs];
            var exhaust = new double[Outputs];
            int rc = Native.wetgas_recovery_datum((int)pair, a, b, flow, (int)pairE, aE, bE, flowE, (int)kind,
                                                  p ?? Air.StandardPressure(units), sensible, latent, (int)units,
                                                  (int)(datum ?? Air.DefaultDatum(units)), supply, exhaust);
            Check(rc, "Recovery", new Dictionary<Input, KeyValuePair<string, double>>
            {
                { Input.Sensible, Named("sensible", sensible) }, { Input.Latent, Named("latent", latent) },
                { Input.Flow, Named("flow", flow) },
            });
            return new RecoveryResult(new ProcessResult(supply, units), new ProcessResult(exhaust, units));
        }

        private static KeyValuePair<string, double> Named(string name, double value) =>
            new KeyValuePair<string, double>(name, value);

        // The exception of a failed process: the parameter the failure
        // concerns named with its value and range, or the library's reason.
        private static void Check(int rc, string what, Dictionary<Input, KeyValuePair<string, double>> parameters)
        {
            if (rc == (int)Result.Ok) return;
            var failure = Failure.Last();
            string text = Air.ReasonText(failure.Reason);
            if (parameters.TryGetValue(failure.Input, out var given))
                text = failure.Outside(given.Key, given.Value, "1") ?? text;
            throw new WetgasException($"{what}: the process cannot be carried out: {text}", (Result)rc,
                                      failure.Reason, Air.ReasonText(failure.Reason), -1, null, 1, 1, failure);
        }
    }
}
