Attribute VB_Name = "WetgasDll"
' wetgas.dll for Excel VBA (64-bit Office, VBA7). Generated from
' include/wetgas.h by windows/gen_vba.py: edit those, not this file.
' Import into a workbook (File > Import File in the VBA editor) and put
' wetgas.dll next to the workbook or on the PATH.
Option Explicit

' enum wetgas_result
Public Const WETGAS_OK As Long = 0               ' success; the answer was stored through out
Public Const WETGAS_INVALID_ARGUMENT As Long = 1 ' null out, pair/property/selector code out of range, unknown name, text buffer too short
Public Const WETGAS_FAILURE As Long = 2          ' an iteration did not converge, or any other internal failure
Public Const WETGAS_NOT_APPLICABLE As Long = 3   ' reserved: nothing returns it today
Public Const WETGAS_OUT_OF_RANGE As Long = 4     ' an input or an intermediate quantity left its valid range

' enum wetgas_units
Public Const WETGAS_SI As Long = 0
Public Const WETGAS_IP As Long = 1

' enum wetgas_pair
Public Const WETGAS_PAIR_TDB_TWB As Long = 0     ' dry-bulb temperature, wet-bulb temperature
Public Const WETGAS_PAIR_TDB_RH As Long = 1      ' dry-bulb temperature, relative humidity
Public Const WETGAS_PAIR_TDB_W As Long = 2       ' dry-bulb temperature, humidity ratio
Public Const WETGAS_PAIR_TDB_H As Long = 3       ' dry-bulb temperature, enthalpy per mass of dry air
Public Const WETGAS_PAIR_TDB_S As Long = 4       ' dry-bulb temperature, entropy per mass of dry air
Public Const WETGAS_PAIR_TDB_V As Long = 5       ' dry-bulb temperature, specific volume per mass of dry air
Public Const WETGAS_PAIR_TDB_TDEW As Long = 6    ' dry-bulb temperature, dew-point temperature
Public Const WETGAS_PAIR_W_TWB As Long = 7       ' humidity ratio, wet-bulb temperature
Public Const WETGAS_PAIR_W_TDB As Long = 8       ' humidity ratio, dry-bulb temperature
Public Const WETGAS_PAIR_W_RH As Long = 9        ' humidity ratio, relative humidity
Public Const WETGAS_PAIR_W_H As Long = 10        ' humidity ratio, enthalpy
Public Const WETGAS_PAIR_W_S As Long = 11        ' humidity ratio, entropy
Public Const WETGAS_PAIR_W_V As Long = 12        ' humidity ratio, specific volume
Public Const WETGAS_PAIR_RH_TWB As Long = 13     ' relative humidity, wet-bulb temperature
Public Const WETGAS_PAIR_RH_TDB As Long = 14     ' relative humidity, dry-bulb temperature
Public Const WETGAS_PAIR_RH_W As Long = 15       ' relative humidity, humidity ratio
Public Const WETGAS_PAIR_RH_H As Long = 16       ' relative humidity, enthalpy
Public Const WETGAS_PAIR_RH_S As Long = 17       ' relative humidity, entropy
Public Const WETGAS_PAIR_RH_V As Long = 18       ' relative humidity, specific volume
Public Const WETGAS_PAIR_TWB_TDEW As Long = 19   ' wet-bulb temperature, dew-point temperature
Public Const WETGAS_PAIR_TWB_H As Long = 20      ' wet-bulb temperature, enthalpy
Public Const WETGAS_PAIR_TWB_V As Long = 21      ' wet-bulb temperature, specific volume
Public Const WETGAS_PAIR_TDEW_RH As Long = 22    ' dew-point temperature, relative humidity
Public Const WETGAS_PAIR_TDEW_H As Long = 23     ' dew-point temperature, enthalpy
Public Const WETGAS_PAIR_TDEW_S As Long = 24     ' dew-point temperature, entropy
Public Const WETGAS_PAIR_TDEW_V As Long = 25     ' dew-point temperature, specific volume
Public Const WETGAS_PAIR_H_V As Long = 26        ' enthalpy, specific volume
Public Const WETGAS_PAIR_S_V As Long = 27        ' entropy, specific volume
Public Const WETGAS_PAIR_PW_TDB As Long = 28     ' vapour partial pressure, dry-bulb temperature
Public Const WETGAS_PAIR_PW_TWB As Long = 29     ' vapour partial pressure, wet-bulb temperature
Public Const WETGAS_PAIR_PW_RH As Long = 30      ' vapour partial pressure, relative humidity
Public Const WETGAS_PAIR_PW_H As Long = 31       ' vapour partial pressure, enthalpy
Public Const WETGAS_PAIR_PW_S As Long = 32       ' vapour partial pressure, entropy
Public Const WETGAS_PAIR_PW_V As Long = 33       ' vapour partial pressure, specific volume
Public Const WETGAS_PAIR_PW_AH As Long = 34      ' vapour partial pressure, absolute humidity
Public Const WETGAS_PAIR_AH_TDB As Long = 35     ' absolute humidity, dry-bulb temperature
Public Const WETGAS_PAIR_AH_W As Long = 36       ' absolute humidity, humidity ratio
Public Const WETGAS_PAIR_AH_TDEW As Long = 37    ' absolute humidity, dew-point temperature
Public Const WETGAS_PAIR_AH_RH As Long = 38      ' absolute humidity, relative humidity
Public Const WETGAS_PAIR_AH_TWB As Long = 39     ' absolute humidity, wet-bulb temperature
Public Const WETGAS_PAIR_AH_H As Long = 40       ' absolute humidity, enthalpy
Public Const WETGAS_PAIR_AH_S As Long = 41       ' absolute humidity, entropy
Public Const WETGAS_PAIR_AH_V As Long = 42       ' absolute humidity, specific volume
Public Const WETGAS_PAIR_RHW_TDB As Long = 43    ' relative humidity over liquid water, dry-bulb temperature
Public Const WETGAS_PAIR_RHW_TDEW As Long = 44   ' relative humidity over liquid water, dew-point temperature
Public Const WETGAS_PAIR_RHW_W As Long = 45      ' relative humidity over liquid water, humidity ratio
Public Const WETGAS_PAIR_RHW_PW As Long = 46     ' relative humidity over liquid water, vapour partial pressure
Public Const WETGAS_PAIR_RHW_TWB As Long = 47    ' relative humidity over liquid water, wet-bulb temperature
Public Const WETGAS_PAIR_RHW_H As Long = 48      ' relative humidity over liquid water, enthalpy
Public Const WETGAS_PAIR_RHW_S As Long = 49      ' relative humidity over liquid water, entropy
Public Const WETGAS_PAIR_RHW_V As Long = 50      ' relative humidity over liquid water, specific volume
Public Const WETGAS_PAIR_RHW_AH As Long = 51     ' relative humidity over liquid water, absolute humidity
Public Const WETGAS_PAIR_H_S As Long = 52        ' enthalpy, entropy
Public Const WETGAS_PAIR_TWB_S As Long = 53      ' wet-bulb temperature, entropy
Public Const WETGAS_PAIR_RH_RHW As Long = 54     ' relative humidity, relative humidity over liquid water
' WETGAS_PAIR_COUNT (55 in the header): call wetgas_pair_count, as VBA names ignore case

' enum wetgas_property
Public Const WETGAS_PROP_TDB As Long = 0         ' dry-bulb temperature
Public Const WETGAS_PROP_TWB As Long = 1         ' thermodynamic wet-bulb temperature
Public Const WETGAS_PROP_TDEW As Long = 2        ' dew-point temperature
Public Const WETGAS_PROP_P As Long = 3           ' total pressure
Public Const WETGAS_PROP_PWS As Long = 4         ' saturation pressure of water vapour at the dry-bulb temperature
Public Const WETGAS_PROP_PWET As Long = 5        ' saturation pressure at the wet-bulb temperature
Public Const WETGAS_PROP_PDEW As Long = 6        ' saturation pressure at the dew-point temperature
Public Const WETGAS_PROP_XW As Long = 7          ' mole fraction of water vapour
Public Const WETGAS_PROP_XA As Long = 8          ' mole fraction of dry air
Public Const WETGAS_PROP_MW As Long = 9          ' mass fraction of water vapour
Public Const WETGAS_PROP_MA As Long = 10         ' mass fraction of dry air
Public Const WETGAS_PROP_W As Long = 11          ' humidity ratio
Public Const WETGAS_PROP_WS As Long = 12         ' humidity ratio at saturation
Public Const WETGAS_PROP_RH As Long = 13         ' relative humidity (fraction)
Public Const WETGAS_PROP_VA As Long = 14         ' specific volume of dry air
Public Const WETGAS_PROP_VM As Long = 15         ' specific volume of humid air per unit mass of dry air
Public Const WETGAS_PROP_VW As Long = 16         ' specific volume of condensed water (ice below 273.16 K)
Public Const WETGAS_PROP_VG As Long = 17         ' specific volume of saturated water vapour
Public Const WETGAS_PROP_HA As Long = 18         ' enthalpy of dry air
Public Const WETGAS_PROP_HM As Long = 19         ' enthalpy of humid air per unit mass of dry air
Public Const WETGAS_PROP_HW As Long = 20         ' enthalpy of condensed water
Public Const WETGAS_PROP_HG As Long = 21         ' enthalpy of saturated water vapour
Public Const WETGAS_PROP_SA As Long = 22         ' entropy of dry air
Public Const WETGAS_PROP_SM As Long = 23         ' entropy of humid air per unit mass of dry air
Public Const WETGAS_PROP_SW As Long = 24         ' entropy of condensed water
Public Const WETGAS_PROP_SG As Long = 25         ' entropy of saturated water vapour
Public Const WETGAS_PROP_CPA As Long = 26        ' isobaric heat capacity of dry air
Public Const WETGAS_PROP_CPM As Long = 27        ' heat capacity of humid air per unit mass of dry air
Public Const WETGAS_PROP_CPW As Long = 28        ' heat capacity of liquid water
Public Const WETGAS_PROP_CPG As Long = 29        ' heat capacity of saturated water vapour
Public Const WETGAS_PROP_MUA As Long = 30        ' dynamic viscosity of dry air
Public Const WETGAS_PROP_MUM As Long = 31        ' dynamic viscosity of humid air
Public Const WETGAS_PROP_MUW As Long = 32        ' dynamic viscosity of liquid water
Public Const WETGAS_PROP_MUG As Long = 33        ' dynamic viscosity of saturated water vapour
Public Const WETGAS_PROP_KA As Long = 34         ' thermal conductivity of dry air
Public Const WETGAS_PROP_KM As Long = 35         ' thermal conductivity of humid air
Public Const WETGAS_PROP_KW As Long = 36         ' thermal conductivity of liquid water
Public Const WETGAS_PROP_KG As Long = 37         ' thermal conductivity of saturated water vapour
Public Const WETGAS_PROP_PRA As Long = 38        ' Prandtl number of dry air
Public Const WETGAS_PROP_PRM As Long = 39        ' Prandtl number of humid air
Public Const WETGAS_PROP_PRW As Long = 40        ' Prandtl number of liquid water
Public Const WETGAS_PROP_PRG As Long = 41        ' Prandtl number of saturated water vapour
Public Const WETGAS_PROP_DAW As Long = 42        ' diffusion coefficient of water vapour in air
Public Const WETGAS_PROP_SCM As Long = 43        ' Schmidt number of humid air
Public Const WETGAS_PROP_RHO As Long = 44        ' density of humid air (mass of humid air per volume)
Public Const WETGAS_PROP_DS As Long = 45         ' degree of saturation
Public Const WETGAS_PROP_PW As Long = 46         ' partial pressure of water vapour
Public Const WETGAS_PROP_AH As Long = 47         ' absolute humidity (mass of water vapour per volume)
Public Const WETGAS_PROP_HMH As Long = 48        ' enthalpy of humid air per unit mass of humid air
Public Const WETGAS_PROP_SMH As Long = 49        ' entropy of humid air per unit mass of humid air
Public Const WETGAS_PROP_VMH As Long = 50        ' specific volume of humid air per unit mass of humid air
Public Const WETGAS_PROP_ZM As Long = 51         ' compressibility factor of humid air
Public Const WETGAS_PROP_RHW As Long = 52        ' relative humidity over liquid water (fraction)
' WETGAS_PROPERTY_COUNT (53 in the header): call wetgas_property_count, as VBA names ignore case

' enum wetgas_constant
Public Const WETGAS_CONST_MOLAR_MASS_WATER As Long = 0 ' kg/kmol (lb/lbmol)
Public Const WETGAS_CONST_MOLAR_MASS_AIR As Long = 1 ' kg/kmol (lb/lbmol)
Public Const WETGAS_CONST_T_MIN As Long = 2      ' lowest dry-bulb temperature accepted, degC or degF
Public Const WETGAS_CONST_T_MAX As Long = 3      ' highest dry-bulb temperature accepted, degC or degF
Public Const WETGAS_CONST_P_MIN As Long = 4      ' lowest pressure accepted, bar or psi
Public Const WETGAS_CONST_P_MAX As Long = 5      ' highest pressure accepted, bar or psi
Public Const WETGAS_CONST_H_AIR_0F As Long = 6   ' enthalpy of dry air at 0 degF and 101325 Pa, kJ/kg or Btu/lb
Public Const WETGAS_CONST_H_WATER_32F As Long = 7 ' enthalpy of liquid water at 32 degF, kJ/kg or Btu/lb
Public Const WETGAS_CONST_S_AIR_0F As Long = 8   ' entropy of dry air at 0 degF and 101325 Pa, kJ/(kg K) or Btu/(lb degF)
Public Const WETGAS_CONST_S_WATER_32F As Long = 9 ' entropy of liquid water at 32 degF, kJ/(kg K) or Btu/(lb degF)
Public Const WETGAS_CONST_COUNT As Long = 10     ' number of selectors

' enum wetgas_reason
Public Const WETGAS_REASON_NONE As Long = 0      ' the call succeeded [0]
Public Const WETGAS_REASON_NULL_POINTER As Long = 1 ' a pointer argument is null [1]
Public Const WETGAS_REASON_PAIR_CODE As Long = 2 ' pair code outside 0..WETGAS_PAIR_COUNT-1 [1]
Public Const WETGAS_REASON_PROPERTY_CODE As Long = 3 ' property code not below WETGAS_PROPERTY_COUNT [1]
Public Const WETGAS_REASON_PROPERTY_NAME As Long = 4 ' property name that matches no property [1]
Public Const WETGAS_REASON_CONSTANT_CODE As Long = 5 ' wetgas_const selector outside 0..9 [1]
Public Const WETGAS_REASON_ARRAY_SIZE As Long = 6 ' batch of n*m elements beyond the size type [1]
Public Const WETGAS_REASON_PROCESS_CODE As Long = 7 ' process code outside enum wetgas_process [1]
Public Const WETGAS_REASON_FLOW_KIND As Long = 8 ' flow kind other than mass (0) or volume (1) [1]
Public Const WETGAS_REASON_NO_STREAMS As Long = 9 ' a mix of no streams [1]
Public Const WETGAS_REASON_TEXT_SIZE As Long = 10 ' a text buffer too small for the text [1]
Public Const WETGAS_REASON_NOT_FINITE As Long = 11 ' an input or the pressure is NaN or infinite [4]
Public Const WETGAS_REASON_T_RANGE As Long = 12  ' dry-bulb temperature outside 173.15..645.15 K [4]
Public Const WETGAS_REASON_P_RANGE As Long = 13  ' total pressure outside 0..5 MPa [4]
Public Const WETGAS_REASON_X_RANGE As Long = 14  ' mole fraction of water vapour outside 0..1 [4]
Public Const WETGAS_REASON_RH_RANGE As Long = 15 ' relative humidity outside 0..2 [4]
Public Const WETGAS_REASON_W_RANGE As Long = 16  ' a negative humidity ratio [4]
Public Const WETGAS_REASON_WATER_RANGE As Long = 17 ' water properties needed outside 173.15..647.096 K [4]
Public Const WETGAS_REASON_VIRIAL_T As Long = 18 ' real-gas equation needed above 645.15 K [4]
Public Const WETGAS_REASON_VIRIAL_P As Long = 19 ' real-gas equation needed outside 0..5 MPa [4]
Public Const WETGAS_REASON_NO_GAS_VOLUME As Long = 20 ' the real-gas equation has no gas volume here [4]
Public Const WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB As Long = 21 ' a wet bulb above the dry bulb [4]
Public Const WETGAS_REASON_NO_STATE As Long = 22 ' no state in the range has the given values [4]
Public Const WETGAS_REASON_NO_WET_BULB As Long = 23 ' no wet bulb in the range balances the state [4]
Public Const WETGAS_REASON_ALTITUDE_RANGE As Long = 24 ' altitude outside -500..10000 m [4]
Public Const WETGAS_REASON_TOO_LARGE_FOR_UNIT As Long = 25 ' a finite value beyond the caller's unit [4]
Public Const WETGAS_REASON_NO_FINITE_VALUE As Long = 26 ' the property is not finite for the state [4]
Public Const WETGAS_REASON_SEARCH_WITHOUT_ROOM As Long = 27 ' a search had no room to start in its range [4]
Public Const WETGAS_REASON_NOT_CONVERGED As Long = 28 ' an iteration ran out of evaluations [2]
Public Const WETGAS_REASON_SEARCH_LIMIT As Long = 29 ' a search ended at its limit without a minimum [2]
Public Const WETGAS_REASON_OUT_OF_MEMORY As Long = 30 ' memory ran out [2]
Public Const WETGAS_REASON_INTERNAL As Long = 31 ' a fault of the library itself [2]
Public Const WETGAS_REASON_NOT_APPLICABLE As Long = 32 ' reserved, nothing gives it [3]
Public Const WETGAS_REASON_PROCESS_PARAMETER As Long = 33 ' an effectiveness, factor or flow out of range [4]
Public Const WETGAS_REASON_PROCESS_NO_FLOW As Long = 34 ' streams to mix carry no dry air [4]
Public Const WETGAS_REASON_PROCESS_PRESSURE As Long = 35 ' states of one process at different pressures [4]
Public Const WETGAS_REASON_PROCESS_SUPERSATURATED As Long = 36 ' the leaving air would hold liquid water [4]
Public Const WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT As Long = 37 ' a wet coil not below the dew point [4]
Public Const WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT As Long = 38 ' the coil line never meets saturation [4]
Public Const WETGAS_REASON_PROCESS_NOT_COOLED As Long = 39 ' a coil's leaving air not colder, or wetter [4]
Public Const WETGAS_REASON_PROCESS_DRYING As Long = 40 ' a humidifier asked to dry the air [4]
Public Const WETGAS_REASON_PROCESS_NO_LEAVING_STATE As Long = 41 ' no temperature gives the leaving enthalpy [4]
Public Const WETGAS_REASON_ARRAYS_OVERLAP As Long = 42 ' batch output arrays overlap others [1]
Public Const WETGAS_REASON_LIQUID_RANGE As Long = 43 ' liquid-water property below 233.15 K [4]
Public Const WETGAS_REASON_NO_WATER_VAPOUR As Long = 44 ' dry air: no water vapour, so no dew point [4]
Public Const WETGAS_REASON_DATUM_CODE As Long = 45 ' datum other than those of enum wetgas_datum [1]
Public Const WETGAS_REASON_OUTPUT_CODE As Long = 46 ' process output code outside 0..WETGAS_PROC_OUTPUTS-1 [1]
Public Const WETGAS_REASON_CHART_REQUEST As Long = 47 ' a chart request that cannot be read or used [1]
Public Const WETGAS_REASON_NO_CHART As Long = 48 ' no saturated air in the chart's range [4]
Public Const WETGAS_REASON_OPTIONS As Long = 49  ' process options outside enum wetgas_process_option [1]
Public Const WETGAS_REASON_QUANTITY_CODE As Long = 50 ' quantity code outside enum wetgas_quantity [1]

' enum wetgas_text
Public Const WETGAS_TEXT_SIZE As Long = 128      ' bytes: a buffer of this size holds every text, NUL included

' enum wetgas_flow
Public Const WETGAS_FLOW_MASS As Long = 0        ' dry air by mass: kg/s (IP: lb/h)
Public Const WETGAS_FLOW_VOLUME As Long = 1      ' humid air by volume at its state: m3/s (IP: ft3/min, cfm)

' enum wetgas_process
Public Const WETGAS_PROCESS_HEAT_TO_TDB As Long = 0 ' sensible heating or cooling; x: leaving dry-bulb temperature
Public Const WETGAS_PROCESS_HEAT As Long = 1     ' x: heat added per mass of dry air, kJ/kg (Btu/lb); negative cools
Public Const WETGAS_PROCESS_HEAT_FLOW As Long = 2 ' x: heat flow added, kW (Btu/h); needs a flow
Public Const WETGAS_PROCESS_COIL_ADP As Long = 3 ' cooling coil; x: apparatus dew point, y: bypass factor 0..1
Public Const WETGAS_PROCESS_COIL_SURFACE As Long = 4 ' cooling coil; x: surface temperature, y: contact factor 0..1
Public Const WETGAS_PROCESS_STEAM_T As Long = 5  ' saturated steam; x: its temperature, y: leaving humidity ratio
Public Const WETGAS_PROCESS_STEAM_H As Long = 6  ' steam; x: its enthalpy, kJ/kg (Btu/lb), y: leaving humidity ratio
Public Const WETGAS_PROCESS_EVAPORATIVE As Long = 7 ' direct evaporative cooler or spray; x: effectiveness 0..1
Public Const WETGAS_PROCESS_SPRAY_RH As Long = 8 ' adiabatic spray; x: leaving relative humidity
Public Const WETGAS_PROCESS_FAN As Long = 9      ' x: total pressure rise, bar (psi), y: total efficiency 0..1

' enum wetgas_process_output
Public Const WETGAS_PROC_TDB As Long = 0         ' leaving dry-bulb temperature
Public Const WETGAS_PROC_W As Long = 1           ' leaving humidity ratio
Public Const WETGAS_PROC_HM As Long = 2          ' leaving enthalpy per mass of dry air
Public Const WETGAS_PROC_RH As Long = 3          ' leaving relative humidity
Public Const WETGAS_PROC_DH As Long = 4          ' leaving less entering enthalpy (mix: less the first stream's)
Public Const WETGAS_PROC_DW As Long = 5          ' leaving less entering humidity ratio (mix: as DH)
Public Const WETGAS_PROC_HEAT As Long = 6        ' heat added per mass of dry air
Public Const WETGAS_PROC_SHR As Long = 7         ' sensible heat ratio of the load (see below); NaN for a mix or an adiabatic saturation
Public Const WETGAS_PROC_WATER As Long = 8       ' water added per mass of dry air (negative: condensate)
Public Const WETGAS_PROC_WATER_H As Long = 9     ' enthalpy of that water: steam, spray or condensate
Public Const WETGAS_PROC_ADP As Long = 10        ' apparatus dew point (coils)
Public Const WETGAS_PROC_BYPASS As Long = 11     ' bypass factor (coils)
Public Const WETGAS_PROC_DRY_AIR As Long = 12    ' dry-air mass flow, kg/s (lb/h)
Public Const WETGAS_PROC_WATER_FLOW As Long = 13 ' water flow added, kg/s (lb/h)
Public Const WETGAS_PROC_KW As Long = 14         ' heat flow, kW, in either unit system
Public Const WETGAS_PROC_BTUH As Long = 15       ' heat flow, Btu/h, in either unit system
Public Const WETGAS_PROC_TONS As Long = 16       ' heat flow, tons of refrigeration (12000 Btu/h)
Public Const WETGAS_PROC_M3S_IN As Long = 17     ' entering volume flow, m3/s (mix: of all streams)
Public Const WETGAS_PROC_M3H_IN As Long = 18     ' entering volume flow, m3/h
Public Const WETGAS_PROC_CFM_IN As Long = 19     ' entering volume flow, ft3/min
Public Const WETGAS_PROC_M3S As Long = 20        ' leaving volume flow, m3/s
Public Const WETGAS_PROC_M3H As Long = 21        ' leaving volume flow, m3/h
Public Const WETGAS_PROC_CFM As Long = 22        ' leaving volume flow, ft3/min
Public Const WETGAS_PROC_FOG As Long = 23        ' water the leaving air carries as drops, per mass of dry air
Public Const WETGAS_PROC_FOG_H As Long = 24      ' enthalpy of the drops per mass of water; NaN without drops
Public Const WETGAS_PROC_FOG_FLOW As Long = 25   ' flow of the drops, kg/s (lb/h)
Public Const WETGAS_PROC_OUTPUTS As Long = 26    ' the length of a process's out array

' enum wetgas_datum
Public Const WETGAS_DATUM_LIBRARY As Long = 0    ' dry air zero at 0 degC and 101325 Pa, liquid water zero at 0.01 degC
Public Const WETGAS_DATUM_ASHRAE As Long = 1     ' dry air zero at 0 degF and 101325 Pa, liquid water zero at 32 degF

' enum wetgas_process_option
Public Const WETGAS_OPTION_NONE As Long = 0      ' leaving air beyond saturation is refused
Public Const WETGAS_OPTION_FOG As Long = 1       ' leaving air beyond saturation leaves as fog

' enum wetgas_input
Public Const WETGAS_INPUT_NONE As Long = 0       ' none alone: the state the inputs give together, or the call
Public Const WETGAS_INPUT_PAIR As Long = 1       ' the input-pair code (pair_out, pair_e, pairs[i])
Public Const WETGAS_INPUT_A As Long = 2          ' the first input of the pair (a_out, a_e, a[i])
Public Const WETGAS_INPUT_B As Long = 3          ' the second input of the pair (b_out, b_e, b[i])
Public Const WETGAS_INPUT_P As Long = 4          ' the total pressure (p[i] of a batch)
Public Const WETGAS_INPUT_PROPERTY As Long = 5   ' the property code or name (props[j] of a batch)
Public Const WETGAS_INPUT_DATUM As Long = 6      ' the datum
Public Const WETGAS_INPUT_Z As Long = 7          ' the altitude
Public Const WETGAS_INPUT_PROCESS As Long = 8    ' the process code
Public Const WETGAS_INPUT_X As Long = 9          ' the process parameter x
Public Const WETGAS_INPUT_Y As Long = 10         ' the process parameter y
Public Const WETGAS_INPUT_FLOW As Long = 11      ' a flow (flow, flow_e, flows[i])
Public Const WETGAS_INPUT_FLOW_KIND As Long = 12 ' the flow kind
Public Const WETGAS_INPUT_SENSIBLE As Long = 13  ' the sensible effectiveness of a heat recovery
Public Const WETGAS_INPUT_LATENT As Long = 14    ' the latent effectiveness of a heat recovery
Public Const WETGAS_INPUT_POINTER As Long = 15   ' a pointer argument (null, or arrays that overlap)
Public Const WETGAS_INPUT_TEXT As Long = 16      ' a text buffer too small, or a request text
Public Const WETGAS_INPUT_OUTPUT As Long = 17    ' the process output code of the catalogue
Public Const WETGAS_INPUT_OPTIONS As Long = 18   ' the options of a process
Public Const WETGAS_INPUT_QUANTITY As Long = 19  ' the quantity code of a conversion (enum wetgas_quantity)

' enum wetgas_quantity
Public Const WETGAS_QUANTITY_ALTITUDE As Long = 0 ' z of wetgas_pz and wetgas_tz, a chart's altitude: m (ft); m
Public Const WETGAS_QUANTITY_MASS_FLOW As Long = 1 ' a flow of WETGAS_FLOW_MASS, of dry air: kg/s (lb/h); kg/s
Public Const WETGAS_QUANTITY_VOLUME_FLOW As Long = 2 ' a flow of WETGAS_FLOW_VOLUME: m3/s (cfm); m3/s
Public Const WETGAS_QUANTITY_HEAT_FLOW As Long = 3 ' x of WETGAS_PROCESS_HEAT_FLOW: kW (Btu/h); kW
Public Const WETGAS_QUANTITY_AIR_SPEED As Long = 4 ' air_speed of a chart's comfort zone: m/s (ft/min); m/s
Public Const WETGAS_QUANTITY_TEMPERATURE As Long = 5 ' a temperature x of a process: degC (degF); K
Public Const WETGAS_QUANTITY_ENERGY As Long = 6  ' a heat or a steam enthalpy x of a process: kJ/kg (Btu/lb); kJ/kg
Public Const WETGAS_QUANTITY_PRESSURE As Long = 7 ' the pressure rise x of a fan: bar (psi); Pa
Public Const WETGAS_QUANTITY_HUMIDITY_RATIO As Long = 8 ' the leaving humidity ratio y of a humidifier: kg/kg (lb/lb), as given
Public Const WETGAS_QUANTITY_FRACTION As Long = 9 ' a factor, effectiveness, efficiency or relative humidity: 1, as given
Public Const WETGAS_QUANTITY_COUNT As Long = 10  ' number of quantity codes

' The exported functions. Every one returns a result code (WETGAS_OK
' on success) and writes its answer to the ByRef out only on success.
Public Declare PtrSafe Function wetgas_const_dll Lib "wetgas.dll" Alias "wetgas_const" (ByVal which As Long, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_eval Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal prop As Long, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_eval_str Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal prop As String, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_pz_dll Lib "wetgas.dll" Alias "wetgas_pz" (ByVal z As Double, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_tz_dll Lib "wetgas.dll" Alias "wetgas_tz" (ByVal z As Double, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_eval_batch Lib "wetgas.dll" (ByVal pair As Long, ByVal n As LongPtr, ByRef a As Double, ByRef b As Double, ByRef p As Double, ByVal m As LongPtr, ByRef props As Long, ByVal units As Long, ByVal threads As Long, ByRef out As Double, ByRef codes As Long) As Long
Public Declare PtrSafe Function wetgas_property_count Lib "wetgas.dll" (ByRef count As Long) As Long
Public Declare PtrSafe Function wetgas_pair_count Lib "wetgas.dll" (ByRef count As Long) As Long
Public Declare PtrSafe Function wetgas_property_name Lib "wetgas.dll" (ByVal prop As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_property_description Lib "wetgas.dll" (ByVal prop As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_property_unit Lib "wetgas.dll" (ByVal prop As Long, ByVal units As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_pair_inputs Lib "wetgas.dll" (ByVal pair As Long, ByRef a As Long, ByRef b As Long) As Long
Public Declare PtrSafe Function wetgas_process Lib "wetgas.dll" (ByVal process As Long, ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal flow As Double, ByVal flow_kind As Long, ByVal x As Double, ByVal y As Double, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_coil_dll Lib "wetgas.dll" Alias "wetgas_coil" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal pair_out As Long, ByVal a_out As Double, ByVal b_out As Double, ByVal p As Double, ByVal flow As Double, ByVal flow_kind As Long, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_mix Lib "wetgas.dll" (ByVal n As LongPtr, ByRef pairs As Long, ByRef a As Double, ByRef b As Double, ByRef flows As Double, ByVal flow_kind As Long, ByVal p As Double, ByVal units As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_recovery Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal flow As Double, ByVal pair_e As Long, ByVal a_e As Double, ByVal b_e As Double, ByVal flow_e As Double, ByVal flow_kind As Long, ByVal p As Double, ByVal sensible As Double, ByVal latent As Double, ByVal units As Long, ByRef out_supply As Double, ByRef out_exhaust As Double) As Long
Public Declare PtrSafe Function wetgas_last_reason Lib "wetgas.dll" (ByRef reason As Long) As Long
Public Declare PtrSafe Function wetgas_reason_text Lib "wetgas.dll" (ByVal reason As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_process_output_count Lib "wetgas.dll" (ByRef count As Long) As Long
Public Declare PtrSafe Function wetgas_process_output_name Lib "wetgas.dll" (ByVal output As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_process_output_description Lib "wetgas.dll" (ByVal output As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_process_output_unit Lib "wetgas.dll" (ByVal output As Long, ByVal units As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_property_datum Lib "wetgas.dll" (ByVal prop As Long, ByRef moves As Long) As Long
Public Declare PtrSafe Function wetgas_eval_datum Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal prop As Long, ByVal units As Long, ByVal datum As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_eval_str_datum Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal prop As String, ByVal units As Long, ByVal datum As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_eval_batch_datum Lib "wetgas.dll" (ByVal pair As Long, ByVal n As LongPtr, ByRef a As Double, ByRef b As Double, ByRef p As Double, ByVal m As LongPtr, ByRef props As Long, ByVal units As Long, ByVal datum As Long, ByVal threads As Long, ByRef out As Double, ByRef codes As Long) As Long
Public Declare PtrSafe Function wetgas_process_datum Lib "wetgas.dll" (ByVal process As Long, ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal flow As Double, ByVal flow_kind As Long, ByVal x As Double, ByVal y As Double, ByVal units As Long, ByVal datum As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_coil_datum Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal pair_out As Long, ByVal a_out As Double, ByVal b_out As Double, ByVal p As Double, ByVal flow As Double, ByVal flow_kind As Long, ByVal units As Long, ByVal datum As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_mix_datum Lib "wetgas.dll" (ByVal n As LongPtr, ByRef pairs As Long, ByRef a As Double, ByRef b As Double, ByRef flows As Double, ByVal flow_kind As Long, ByVal p As Double, ByVal units As Long, ByVal datum As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_recovery_datum Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal flow As Double, ByVal pair_e As Long, ByVal a_e As Double, ByVal b_e As Double, ByVal flow_e As Double, ByVal flow_kind As Long, ByVal p As Double, ByVal sensible As Double, ByVal latent As Double, ByVal units As Long, ByVal datum As Long, ByRef out_supply As Double, ByRef out_exhaust As Double) As Long
Public Declare PtrSafe Function wetgas_process_opt Lib "wetgas.dll" (ByVal process As Long, ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal p As Double, ByVal flow As Double, ByVal flow_kind As Long, ByVal x As Double, ByVal y As Double, ByVal units As Long, ByVal datum As Long, ByVal options As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_coil_opt Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal pair_out As Long, ByVal a_out As Double, ByVal b_out As Double, ByVal p As Double, ByVal flow As Double, ByVal flow_kind As Long, ByVal units As Long, ByVal datum As Long, ByVal options As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_mix_opt Lib "wetgas.dll" (ByVal n As LongPtr, ByRef pairs As Long, ByRef a As Double, ByRef b As Double, ByRef flows As Double, ByVal flow_kind As Long, ByVal p As Double, ByVal units As Long, ByVal datum As Long, ByVal options As Long, ByRef out As Double) As Long
Public Declare PtrSafe Function wetgas_recovery_opt Lib "wetgas.dll" (ByVal pair As Long, ByVal a As Double, ByVal b As Double, ByVal flow As Double, ByVal pair_e As Long, ByVal a_e As Double, ByVal b_e As Double, ByVal flow_e As Double, ByVal flow_kind As Long, ByVal p As Double, ByVal sensible As Double, ByVal latent As Double, ByVal units As Long, ByVal datum As Long, ByVal options As Long, ByRef out_supply As Double, ByRef out_exhaust As Double) As Long
Public Declare PtrSafe Function wetgas_last_failure Lib "wetgas.dll" (ByRef reason As Long, ByRef input As Long, ByRef index As LongPtr, ByRef quantity As Long, ByRef lower As Double, ByRef upper As Double) As Long
Public Declare PtrSafe Function wetgas_input_range Lib "wetgas.dll" (ByVal prop As Long, ByVal units As Long, ByRef lower As Double, ByRef upper As Double) As Long
Public Declare PtrSafe Function wetgas_chart Lib "wetgas.dll" (ByVal request As String, ByRef json As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_to_internal Lib "wetgas.dll" (ByVal prop As Long, ByVal units As Long, ByVal value As Double, ByRef internal As Double) As Long
Public Declare PtrSafe Function wetgas_from_internal Lib "wetgas.dll" (ByVal prop As Long, ByVal units As Long, ByVal internal As Double, ByRef value As Double) As Long
Public Declare PtrSafe Function wetgas_property_lookup Lib "wetgas.dll" (ByVal text As String, ByRef prop As Long) As Long
Public Declare PtrSafe Function wetgas_property_nearest Lib "wetgas.dll" (ByVal text As String, ByRef prop As Long) As Long
Public Declare PtrSafe Function wetgas_input_hint Lib "wetgas.dll" (ByVal quantity As Long, ByVal units As Long, ByVal value As Double, ByVal lower As Double, ByVal upper As Double, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_input_hint_unit Lib "wetgas.dll" (ByVal quantity As Long, ByVal units As Long, ByVal value As Double, ByVal lower As Double, ByVal upper As Double, ByRef meant As Double, ByRef unit As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_quantity_to_internal Lib "wetgas.dll" (ByVal quantity As Long, ByVal units As Long, ByVal value As Double, ByRef internal As Double) As Long
Public Declare PtrSafe Function wetgas_quantity_from_internal Lib "wetgas.dll" (ByVal quantity As Long, ByVal units As Long, ByVal internal As Double, ByRef value As Double) As Long
Public Declare PtrSafe Function wetgas_quantity_unit Lib "wetgas.dll" (ByVal quantity As Long, ByVal units As Long, ByRef text As Byte, ByVal size As LongPtr, ByRef length As LongPtr) As Long
Public Declare PtrSafe Function wetgas_process_parameters Lib "wetgas.dll" (ByVal process As Long, ByRef x As Long, ByRef y As Long) As Long

' ---------------------------------------------------------------------------
' Worksheet functions. In a cell:
'   =WETGAS("HM", "tdb", 30, "rh", 0.5)  enthalpy at 30 degC, 50 % RH, sea level
'   =WETGAS("RH", "tdb", 86, "twb", 70, "alt", 5000, "IP")
'                                        RH from dry and wet bulb at 5000 ft, IP
'   =WETGAS("HM", "tdb", 95, "twb", 75, "IP")  38.41 Btu/lb, the ASHRAE datum
'   =WETGAS("HM", "tdb", 95, "twb", 75, "IP", "library")
'                                        30.72 Btu/lb, the library's datum
'   =WETGAS("enthalpy", "tdb", 30, "rh", 0.5)  a common word for HM
'   =WETGAS(1, 30, 0.5, 1.01325, "HM")   by pair code, at 1.01325 bar
'   =WETGAS_WHY("HM", "tdb", 30, "rh", 50)  the relative humidity is outside
'                                        0 to 2 (for 50 % write 0.5)
'   =WETGAS_PZ(1500)                     standard-atmosphere pressure at 1500 m
'   =WETGAS_UNIT("HM")                   kJ/kg; WETGAS_NAME(19) is HM
' A result code other than 0 shows as an Excel error: 1 (invalid argument)
' as #VALUE!, 4 (out of range) as #NUM!, 2 and 3 (no result) as #N/A.
' ---------------------------------------------------------------------------

Private Declare PtrSafe Function WetgasLoadLibrary Lib "kernel32" Alias "LoadLibraryW" _
    (ByVal lpLibFileName As LongPtr) As LongPtr
Private Declare PtrSafe Function WetgasUtf8ToUtf16 Lib "kernel32" Alias "MultiByteToWideChar" _
    (ByVal CodePage As Long, ByVal dwFlags As Long, ByRef lpMultiByteStr As Byte, _
     ByVal cbMultiByte As Long, ByVal lpWideCharStr As LongPtr, ByVal cchWideChar As Long) As Long

Private wetgasLoaded As Boolean

' Loads wetgas.dll from the folder of the workbook (or add-in) that holds
' this module, if it is there; otherwise Windows' search path decides. Once
' loaded, the Declare lines above bind to it.
Private Sub WetgasEnsureLoaded()
    If wetgasLoaded Then Exit Sub
    WetgasLoadLibrary StrPtr(ThisWorkbook.Path & "\wetgas.dll")
    wetgasLoaded = True
End Sub

Private Function WetgasResult(ByVal rc As Long, ByVal value As Double) As Variant
    Select Case rc
        Case WETGAS_OK: WetgasResult = value
        Case WETGAS_INVALID_ARGUMENT: WetgasResult = CVErr(xlErrValue)
        Case WETGAS_OUT_OF_RANGE: WetgasResult = CVErr(xlErrNum)
        Case Else: WetgasResult = CVErr(xlErrNA)
    End Select
End Function

' WETGAS and WETGAS_WHY take either form:
'   WETGAS(prop, name1, value1, name2, value2 [, "p" | "alt", value] [, units]
'          [, datum])
'     prop a property name ("HM"), code or common word ("enthalpy"); the
'     inputs by the names of the catalogue ("tdb", "rh", "twb", "w", "hm",
'     ...) in either order; the total pressure "p" (bar, psi) or the
'     altitude "alt" (m, ft), the standard sea-level pressure when neither
'     is given; units "SI" (the default) or "IP"; the datum of enthalpies
'     and entropies, "library" or "ashrae": by default the ASHRAE datum in
'     IP, as the IP tables and charts, and the library's in SI.
'   WETGAS(pair, a, b, p, prop [, units])
'     by pair code, as sheets written before the names were accepted, in the
'     library's datum in both unit systems.
' Any of the values and the property may be a range or an array: the result
' is then an array of the same shape (a row spread over the rows of a
' column, and the other way round), which Excel 365 spills into the cells
' below and to the right; older Excel takes it as an array formula
' (Ctrl+Shift+Enter). The cells of each property are computed by one call
' of wetgas_eval_batch.
Public Function WETGAS(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS = WetgasCall(list, False)
End Function

' The sentence saying why WETGAS with the same arguments gives an error
' ("the relative humidity is outside 0 to 2"); "no failure" where it gives a
' number.
Public Function WETGAS_WHY(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS_WHY = WetgasCall(list, True)
End Function

' A cell, a range, an array constant or a value as a 2-D array of values
' with bounds 1 To rows, 1 To columns.
Private Function WetgasGrid(ByVal x As Variant) As Variant
    Dim g() As Variant
    Dim i As Long, j As Long
    If IsObject(x) Then x = x.Value
    If Not IsArray(x) Then
        ReDim g(1 To 1, 1 To 1)
        g(1, 1) = x
    ElseIf WetgasDimensions(x) = 1 Then
        ReDim g(1 To 1, 1 To UBound(x) - LBound(x) + 1)
        For j = LBound(x) To UBound(x)
            g(1, j - LBound(x) + 1) = x(j)
        Next j
    Else
        ReDim g(1 To UBound(x, 1) - LBound(x, 1) + 1, 1 To UBound(x, 2) - LBound(x, 2) + 1)
        For i = LBound(x, 1) To UBound(x, 1)
            For j = LBound(x, 2) To UBound(x, 2)
                g(i - LBound(x, 1) + 1, j - LBound(x, 2) + 1) = x(i, j)
            Next j
        Next i
    End If
    WetgasGrid = g
End Function

' The number of dimensions of an array.
Private Function WetgasDimensions(ByRef x As Variant) As Long
    Dim d As Long, bound As Long
    On Error GoTo Done
    For d = 1 To 60
        bound = UBound(x, d)
        WetgasDimensions = d
    Next d
Done:
End Function

' The element of grid g for cell (i, j) of the result: a grid of one row or
' one column is spread along the other direction.
Private Function WetgasAt(ByRef g As Variant, ByVal i As Long, ByVal j As Long) As Variant
    If UBound(g, 1) = 1 Then i = 1
    If UBound(g, 2) = 1 Then j = 1
    WetgasAt = g(i, j)
End Function

' Widens the result's extent n (rows or columns) to a grid's extent k;
' False when the two cannot be combined.
Private Function WetgasSpread(ByRef n As Long, ByVal k As Long) As Boolean
    WetgasSpread = True
    If k = 1 Or k = n Then Exit Function
    If n = 1 Then
        n = k
    Else
        WetgasSpread = False
    End If
End Function

Private Function WetgasIsNumber(ByVal x As Variant) As Boolean
    Select Case VarType(x)
        Case vbDouble, vbSingle, vbInteger, vbLong, vbCurrency, vbDecimal: WetgasIsNumber = True
    End Select
End Function

' The unit system given as "SI" or "IP" (any case) or as 0 (SI) or another
' number (IP); -1 for anything else.
Private Function WetgasUnits(ByVal x As Variant) As Long
    WetgasUnits = -1
    If IsObject(x) Then x = x.Value
    If VarType(x) = vbString Then
        Select Case UCase$(Trim$(x))
            Case "SI": WetgasUnits = WETGAS_SI
            Case "IP": WetgasUnits = WETGAS_IP
        End Select
    ElseIf WetgasIsNumber(x) Then
        If x = 0 Then WetgasUnits = WETGAS_SI Else WetgasUnits = WETGAS_IP
    End If
End Function

' The datum given as "library" or "ashrae" (any case); -1 for anything else.
Private Function WetgasDatum(ByVal x As Variant) As Long
    WetgasDatum = -1
    If IsObject(x) Then x = x.Value
    If VarType(x) = vbString Then
        Select Case LCase$(Trim$(x))
            Case "library": WetgasDatum = WETGAS_DATUM_LIBRARY
            Case "ashrae": WetgasDatum = WETGAS_DATUM_ASHRAE
        End Select
    End If
End Function

' The datum of the functions by name when none is given: ASHRAE's in IP,
' as the IP tables and charts, the library's in SI.
Private Function WetgasDefaultDatum(ByVal units As Long) As Long
    If units = WETGAS_IP Then
        WetgasDefaultDatum = WETGAS_DATUM_ASHRAE
    Else
        WetgasDefaultDatum = WETGAS_DATUM_LIBRARY
    End If
End Function

' Whether list(k) stands where the unit system goes: last, or last but one
' before a datum.
Private Function WetgasAtUnits(ByRef list As Variant, ByVal k As Long) As Boolean
    If k = UBound(list) Then
        WetgasAtUnits = True
    ElseIf k = UBound(list) - 1 Then
        WetgasAtUnits = WetgasDatum(list(UBound(list))) >= 0
    End If
End Function

' The names of the inputs of every pair, from the catalogue: "TDB, TWB, ...".

Private Function WetgasInputNames() As String
    Dim count As Long, pair As Long, ia As Long, ib As Long, k As Long
    Dim names As String, name As Variant
    names = ", "
    If wetgas_pair_count(count) = WETGAS_OK Then
        For pair = 0 To count - 1
            If wetgas_pair_inputs(pair, ia, ib) = WETGAS_OK Then
                For k = 0 To 1
                    If k = 0 Then name = WetgasText(0, ia, WETGAS_SI) Else name = WetgasText(0, ib, WETGAS_SI)
                    If Not IsError(name) Then
                        If InStr(names, ", " & name & ", ") = 0 Then names = names & name & ", "
                    End If
                Next k
            End If
        Next pair
    End If
    If Len(names) > 2 Then WetgasInputNames = Mid$(names, 3, Len(names) - 4)
End Function

' The property code of input `position`, named x, through code if some pair
' takes it; "" then, or else the sentence that says what it must be.
Private Function WetgasInput(ByVal x As Variant, ByVal position As Long, ByRef code As Long) As String
    Dim count As Long, pair As Long, ia As Long, ib As Long
    If IsObject(x) Then x = x.Value
    code = -1
    If VarType(x) = vbString Then code = WetgasPropertyCode(x)
    If code >= 0 And wetgas_pair_count(count) = WETGAS_OK Then
        For pair = 0 To count - 1
            If wetgas_pair_inputs(pair, ia, ib) = WETGAS_OK Then
                If ia = code Or ib = code Then Exit Function
            End If
        Next pair
    End If
    code = -1
    WetgasInput = "input " & position & " must be the name of an input: " & WetgasInputNames()
End Function

' Reads the arguments of WETGAS: the pair, the grids of the inputs a and b,
' of the pressure p (of the altitude when altitude is True) and of the
' property, the unit system and the datum. Returns "", or the sentence of
' what is wrong.
Private Function WetgasRead(ByRef list As Variant, ByRef pair As Long, ByRef a As Variant, _
                            ByRef b As Variant, ByRef p As Variant, ByRef altitude As Boolean, _
                            ByRef prop As Variant, ByRef units As Long, ByRef datum As Long) As String

    Dim n As Long, k As Long, first As Long, second As Long
    Dim count As Long, code As Long, ia As Long, ib As Long, swapped As Long
    Dim key As Variant, head As Variant, standard As Double, havePressure As Boolean
    Dim haveUnits As Boolean
    Const UNITS_TEXT As String = "the unit system must be ""SI"" or ""IP"""
    Const AFTER_INPUTS As String = "after the two inputs come ""p"" or ""alt"" with a value, then the unit system (""SI"" or ""IP""), then the datum (""library"" or ""ashrae"")"
    n = UBound(list) - LBound(list) + 1
    k = LBound(list)
    units = WETGAS_SI
    datum = WETGAS_DATUM_LIBRARY
    altitude = False
    If n = 0 Then
        WetgasRead = "WETGAS needs a property and two inputs"
        Exit Function
    End If
    head = list(k)
    If IsObject(head) Then head = head.Value
    If WetgasIsNumber(head) Then
        ' WETGAS(pair, a, b, p, prop [, units])
        If n < 5 Or n > 6 Then
            WetgasRead = "WETGAS with a pair code takes pair, a, b, p, property and optionally the unit system"
            Exit Function
        End If
        If head <> Int(head) Or head < 0 Or head > 2147483647# Then
            WetgasRead = "the pair code must be a whole number"
            Exit Function
        End If
        pair = CLng(head)
        a = WetgasGrid(list(k + 1))
        b = WetgasGrid(list(k + 2))
        p = WetgasGrid(list(k + 3))
        prop = WetgasGrid(list(k + 4))
        If n = 6 Then units = WetgasUnits(list(k + 5))
        If units < 0 Then WetgasRead = UNITS_TEXT
        Exit Function
    End If
    ' WETGAS(prop, name1, value1, name2, value2 [, "p" | "alt", value] [, units])
    If n < 5 Then
        WetgasRead = "WETGAS needs a property and two inputs, each a name and a value"
        Exit Function
    End If
    prop = WetgasGrid(list(k))
    WetgasRead = WetgasInput(list(k + 1), 1, first)
    If WetgasRead <> "" Then Exit Function
    WetgasRead = WetgasInput(list(k + 3), 2, second)
    If WetgasRead <> "" Then Exit Function
    pair = -1
    swapped = -1
    If wetgas_pair_count(count) = WETGAS_OK Then
        For code = 0 To count - 1
            If wetgas_pair_inputs(code, ia, ib) = WETGAS_OK Then
                If ia = first And ib = second Then
                    pair = code
                    Exit For
                End If
                If ia = second And ib = first And swapped < 0 Then swapped = code
            End If
        Next code
    End If
    If pair >= 0 Then
        a = WetgasGrid(list(k + 2))
        b = WetgasGrid(list(k + 4))
    ElseIf swapped >= 0 Then
        pair = swapped
        a = WetgasGrid(list(k + 4))
        b = WetgasGrid(list(k + 2))
    Else
        WetgasRead = "no input pair takes " & WetgasText(0, first, WETGAS_SI) & " and " & _
                     WetgasText(0, second, WETGAS_SI)
        Exit Function
    End If
    k = k + 5
    datum = -1
    Do While k <= UBound(list)
        key = list(k)
        If IsObject(key) Then key = key.Value
        If VarType(key) = vbString Then key = LCase$(Trim$(key))
        If VarType(key) = vbString And (key = "p" Or key = "alt") And Not havePressure _
           And Not haveUnits And datum < 0 And k < UBound(list) Then
            p = WetgasGrid(list(k + 1))
            altitude = (key = "alt")
            havePressure = True
            k = k + 2
        ElseIf k = UBound(list) And WetgasDatum(key) >= 0 Then
            datum = WetgasDatum(key)
            k = k + 1
        ElseIf Not haveUnits And WetgasAtUnits(list, k) Then
            units = WetgasUnits(key)
            If units < 0 Then
                WetgasRead = UNITS_TEXT
                Exit Function
            End If
            haveUnits = True
            k = k + 1
        Else
            WetgasRead = AFTER_INPUTS
            Exit Function
        End If
    Loop
    If datum < 0 Then datum = WetgasDefaultDatum(units)
    If Not havePressure Then
        If wetgas_pz_dll(0, units, standard) <> WETGAS_OK Then
            WetgasRead = WetgasReason()
            Exit Function
        End If
        p = WetgasGrid(standard)
    End If
End Function

' The sentence of the calling thread's last failure.
Private Function WetgasReason() As String
    Dim reason As Long
    Dim text As Variant
    If wetgas_last_reason(reason) <> WETGAS_OK Then Exit Function
    text = WetgasText(3, reason, WETGAS_SI)
    If Not IsError(text) Then WetgasReason = text
End Function

' The sentence of the calling thread's last failure ("no failure" after a
' success), with the library's hint for the value of the input it concerns
' when that value reads as another unit or as a percentage: a and b the
' inputs of the state, a2 and b2 those of a second state (the leaving air of
' a coil), x and y the parameters of a process, p the pressure, which gets
' no hint when it came from an altitude (pGiven False).
Private Function WetgasFailure(ByVal units As Long, ByVal a As Double, ByVal b As Double, _
                               ByVal a2 As Double, ByVal b2 As Double, ByVal x As Double, _
                               ByVal y As Double, ByVal p As Double, ByVal pGiven As Boolean) As String
    Dim reason As Long, inp As Long, quantity As Long, index As LongPtr
    Dim lower As Double, upper As Double, value As Double, known As Boolean, hint As String
    WetgasFailure = WetgasReason()
    If wetgas_last_failure(reason, inp, index, quantity, lower, upper) <> WETGAS_OK Then Exit Function
    known = True
    Select Case inp
        Case WETGAS_INPUT_A
            If index = 0 Then value = a Else value = a2
        Case WETGAS_INPUT_B
            If index = 0 Then value = b Else value = b2
        Case WETGAS_INPUT_X
            value = x
        Case WETGAS_INPUT_Y
            value = y
        Case WETGAS_INPUT_P
            value = p
            known = pGiven
        Case Else
            known = False
    End Select
    If Not known Then Exit Function
    hint = WetgasHint(quantity, units, value, lower, upper)
    If hint <> "" Then WetgasFailure = WetgasFailure & " (" & hint & ")"
End Function

' The library's hint for a value refused as an input, as a sentence ("for 50
' % write 0.5", "101325 looks like Pa: 1.01325 bar"); "" for none.
Private Function WetgasHint(ByVal quantity As Long, ByVal units As Long, ByVal value As Double, _
                            ByVal lower As Double, ByVal upper As Double) As String
    Dim bytes(0 To WETGAS_TEXT_SIZE - 1) As Byte
    Dim length As LongPtr
    If wetgas_input_hint(quantity, units, value, lower, upper, bytes(0), WETGAS_TEXT_SIZE, length) _
       <> WETGAS_OK Then Exit Function
    WetgasHint = WetgasFromUtf8(bytes, length)
End Function

' The sentence for a text that names no property, with the property the
' library suggests for it: no property is named "ENTHALPIE"; did you mean
' HM (enthalpy of humid air per unit mass of dry air)?
Private Function WetgasUnknownProperty(ByVal text As String) As String
    Dim code As Long
    WetgasUnknownProperty = "no property is named """ & text & """"
    If wetgas_property_nearest(text, code) = WETGAS_OK Then
        WetgasUnknownProperty = WetgasUnknownProperty & "; did you mean " & _
            WetgasText(0, code, WETGAS_SI) & " (" & WetgasText(1, code, WETGAS_SI) & ")?"
    End If
End Function

' WETGAS (why False) and WETGAS_WHY (why True) over the argument list.
Private Function WetgasCall(ByRef list As Variant, ByVal why As Boolean) As Variant
    Dim pair As Long, units As Long, datum As Long, altitude As Boolean
    Dim a As Variant, b As Variant, p As Variant, prop As Variant
    Dim message As String
    Dim rows As Long, cols As Long, i As Long, j As Long, ii As Long, jj As Long
    Dim k As Long, n As Long, code As Long, rc As Long
    Dim codes() As Long, done() As Boolean, result() As Variant
    Dim av() As Double, bv() As Double, pv() As Double
    Dim sa() As Double, sb() As Double, sp() As Double, ov() As Double, cv() As Long
    Dim ri() As Long, rj() As Long, props(0 To 0) As Long
    Dim pz As Double, x As Variant, value As Double

    WetgasEnsureLoaded
    message = WetgasRead(list, pair, a, b, p, altitude, prop, units, datum)
    If message <> "" Then
        If why Then WetgasCall = message Else WetgasCall = CVErr(xlErrValue)
        Exit Function
    End If
    rows = 1
    cols = 1
    If Not (WetgasSpread(rows, UBound(a, 1)) And WetgasSpread(rows, UBound(b, 1)) And _
            WetgasSpread(rows, UBound(p, 1)) And WetgasSpread(rows, UBound(prop, 1)) And _
            WetgasSpread(cols, UBound(a, 2)) And WetgasSpread(cols, UBound(b, 2)) And _
            WetgasSpread(cols, UBound(p, 2)) And WetgasSpread(cols, UBound(prop, 2))) Then
        If why Then
            WetgasCall = "the ranges have different numbers of rows or columns"
        Else
            WetgasCall = CVErr(xlErrValue)
        End If
        Exit Function
    End If

    ' Each cell's inputs and property code; a cell that fails before the
    ' library is asked gets its error (or sentence) here and code -1.
    ReDim result(1 To rows, 1 To cols)
    ReDim codes(1 To rows, 1 To cols)
    ReDim done(1 To rows, 1 To cols)
    ReDim av(0 To rows * cols - 1)
    ReDim bv(0 To rows * cols - 1)
    ReDim pv(0 To rows * cols - 1)
    For i = 1 To rows
        For j = 1 To cols
            codes(i, j) = -1
            message = ""
            rc = WETGAS_INVALID_ARGUMENT
            x = WetgasAt(p, i, j)
            If Not WetgasIsNumber(x) Then
                If altitude Then message = "the altitude must be a number" Else message = "the pressure must be a number"
            ElseIf altitude Then
                rc = wetgas_pz_dll(CDbl(x), units, pz)
                If rc <> WETGAS_OK Then message = WetgasReason()
            Else
                pz = CDbl(x)
            End If
            If message = "" And Not WetgasIsNumber(WetgasAt(a, i, j)) Then message = "the first input must be a number"
            If message = "" And Not WetgasIsNumber(WetgasAt(b, i, j)) Then message = "the second input must be a number"
            If message = "" Then
                k = (i - 1) * cols + (j - 1)
                av(k) = CDbl(WetgasAt(a, i, j))
                bv(k) = CDbl(WetgasAt(b, i, j))
                pv(k) = pz
                x = WetgasAt(prop, i, j)
                If why Then
                    code = WetgasPropertyCode(x)
                    If code < 0 And VarType(x) = vbString Then
                        result(i, j) = WetgasUnknownProperty(CStr(x))
                    Else
                        rc = wetgas_eval_datum(pair, av(k), bv(k), pv(k), code, units, datum, value)
                        result(i, j) = WetgasFailure(units, av(k), bv(k), 0, 0, 0, 0, pv(k), Not altitude)
                    End If
                Else
                    codes(i, j) = WetgasPropertyCode(x)
                    If codes(i, j) < 0 Then result(i, j) = CVErr(xlErrValue)
                End If
            ElseIf why Then
                result(i, j) = message
            ElseIf rc = WETGAS_INVALID_ARGUMENT Then
                result(i, j) = CVErr(xlErrValue)
            Else
                result(i, j) = WetgasResult(rc, 0)
            End If
        Next j
    Next i

    ' One batch call for the cells of each property.
    If Not why Then
        ReDim sa(0 To rows * cols - 1)
        ReDim sb(0 To rows * cols - 1)
        ReDim sp(0 To rows * cols - 1)
        ReDim ov(0 To rows * cols - 1)
        ReDim cv(0 To rows * cols - 1)
        ReDim ri(0 To rows * cols - 1)
        ReDim rj(0 To rows * cols - 1)
        For i = 1 To rows
            For j = 1 To cols
                If codes(i, j) >= 0 And Not done(i, j) Then
                    code = codes(i, j)
                    n = 0
                    For ii = 1 To rows
                        For jj = 1 To cols
                            If codes(ii, jj) = code And Not done(ii, jj) Then
                                k = (ii - 1) * cols + (jj - 1)
                                sa(n) = av(k)
                                sb(n) = bv(k)
                                sp(n) = pv(k)
                                ri(n) = ii
                                rj(n) = jj
                                done(ii, jj) = True
                                n = n + 1
                            End If
                        Next jj
                    Next ii
                    props(0) = code
                    rc = wetgas_eval_batch_datum(pair, n, sa(0), sb(0), sp(0), 1, props(0), units, datum, _
                                                 0, ov(0), cv(0))
                    For k = 0 To n - 1
                        If rc <> WETGAS_OK Then
                            result(ri(k), rj(k)) = WetgasResult(rc, 0)
                        Else
                            result(ri(k), rj(k)) = WetgasResult(cv(k), ov(k))
                        End If
                    Next k
                End If
            Next j
        Next i
    End If
    If rows = 1 And cols = 1 Then WetgasCall = result(1, 1) Else WetgasCall = result
End Function

' A cooling and dehumidifying coil, one library call per cell formula:
'   WETGAS_COIL(output, name1, value1, name2, value2, leaving1, x, leaving2, y
'               [, "mass" | "volume", flow] [, "p" | "alt", value] [, units]
'               [, datum])
'     output the name of a process output ("SHR", "KW", "WATER_FLOW", the
'     leaving "TDB", "W", ...; see WetgasOutputCode), or a range or array of
'     them, which gives an array of the same shape; the entering state by two
'     input names and values as WETGAS takes them; the leaving side either as
'     the leaving state (two input names and values), or "adp", the apparatus
'     dew point, and "bf", the bypass factor, or "ts", the surface
'     temperature, and "cf", the contact factor; the dry-air mass flow
'     ("mass", kg/s or lb/h) or the volume flow of the entering air
'     ("volume", m3/s or cfm), none (per mass of dry air, flows 0) by
'     default; pressure, units and datum as for WETGAS (the datum of the
'     leaving HM, DH and WATER_H).
'   =WETGAS_COIL("SHR", "tdb", 27, "twb", 19.5, "tdb", 13, "twb", 12.5, "mass", 1)
Public Function WETGAS_COIL(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS_COIL = WetgasCoilCall(list, False)
End Function

' The sentence saying why WETGAS_COIL with the same arguments gives an
' error; "no failure" where it gives a number.
Public Function WETGAS_COIL_WHY(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS_COIL_WHY = WetgasCoilCall(list, True)
End Function

' The pair that takes input codes first and second, in this order (swapped
' False) or the other (True); -1 for none.
Private Function WetgasPairOf(ByVal first As Long, ByVal second As Long, ByRef swapped As Boolean) As Long
    Dim count As Long, code As Long, ia As Long, ib As Long
    WetgasPairOf = -1
    swapped = False
    If wetgas_pair_count(count) <> WETGAS_OK Then Exit Function
    For code = 0 To count - 1
        If wetgas_pair_inputs(code, ia, ib) = WETGAS_OK Then
            If ia = first And ib = second Then
                WetgasPairOf = code
                swapped = False
                Exit Function
            End If
            If ia = second And ib = first And WetgasPairOf < 0 Then
                WetgasPairOf = code
                swapped = True
            End If
        End If
    Next code
End Function

' Reads the number x (a cell or a value) into value; "" or the sentence
' saying what must be a number.
Private Function WetgasNumber(ByVal x As Variant, ByVal what As String, ByRef value As Double) As String
    If IsObject(x) Then x = x.Value
    If WetgasIsNumber(x) Then
        value = CDbl(x)
    Else
        WetgasNumber = what & " must be a number"
    End If
End Function

' A state by the input names and values at list(k) .. list(k + 3): its pair
' and values a, b in the pair's order; "" or the sentence of what is wrong.
Private Function WetgasState(ByRef list As Variant, ByVal k As Long, ByVal position As Long, _
                             ByRef pair As Long, ByRef a As Double, ByRef b As Double) As String
    Dim first As Long, second As Long, swapped As Boolean
    WetgasState = WetgasInput(list(k), position, first)
    If WetgasState = "" Then WetgasState = WetgasInput(list(k + 2), position + 1, second)
    If WetgasState <> "" Then Exit Function
    pair = WetgasPairOf(first, second, swapped)
    If pair < 0 Then
        WetgasState = "no input pair takes " & WetgasText(0, first, WETGAS_SI) & " and " & _
                      WetgasText(0, second, WETGAS_SI)
    ElseIf swapped Then
        WetgasState = WetgasNumber(list(k + 3), "input " & position, a)
        If WetgasState = "" Then WetgasState = WetgasNumber(list(k + 1), "input " & (position + 1), b)
    Else
        WetgasState = WetgasNumber(list(k + 1), "input " & position, a)
        If WetgasState = "" Then WetgasState = WetgasNumber(list(k + 3), "input " & (position + 1), b)
    End If
End Function

' The lower-case text of x, or "" when it is no text.
Private Function WetgasKey(ByVal x As Variant) As String
    If IsObject(x) Then x = x.Value
    If VarType(x) = vbString Then WetgasKey = LCase$(Trim$(x))
End Function

' Reads the arguments of WETGAS_COIL and calls the library: the grid of the
' outputs asked, the result code rc and, when it is WETGAS_OK, the outputs
' in out. Returns "", or the sentence of what is wrong with the arguments.
Private Function WetgasCoilRun(ByRef list As Variant, ByRef outputs As Variant, _
                               ByRef out() As Double, ByRef rc As Long, ByRef why As String) As String
    Dim n As Long, k As Long, pair As Long, pairOut As Long, coil As Long, units As Long
    Dim datum As Long, haveUnits As Boolean
    Dim a As Double, b As Double, x As Double, y As Double, flow As Double, kind As Long
    Dim p As Double, z As Double, havePressure As Boolean, haveAltitude As Boolean
    Dim haveFlow As Boolean, key As String, partner As String, message As String
    n = UBound(list) - LBound(list) + 1
    k = LBound(list)
    If n < 9 Then
        WetgasCoilRun = "WETGAS_COIL needs an output, the entering state (two names and values) " & _
                        "and the leaving side (two names and values)"
        Exit Function
    End If
    outputs = WetgasGrid(list(k))
    message = WetgasState(list, k + 1, 1, pair, a, b)
    If message <> "" Then
        WetgasCoilRun = message
        Exit Function
    End If
    key = WetgasKey(list(k + 5))
    coil = -1
    If key = "adp" Then
        coil = WETGAS_PROCESS_COIL_ADP
        partner = "bf"
    ElseIf key = "ts" Then
        coil = WETGAS_PROCESS_COIL_SURFACE
        partner = "cf"
    End If
    If coil >= 0 Then
        If WetgasKey(list(k + 7)) <> partner Then
            message = """" & key & """ must be followed by """ & partner & """ and its value"
        Else
            message = WetgasNumber(list(k + 6), "the value of """ & key & """", x)
            If message = "" Then message = WetgasNumber(list(k + 8), "the value of """ & partner & """", y)
        End If
    Else
        message = WetgasState(list, k + 5, 3, pairOut, x, y)
    End If
    If message <> "" Then
        WetgasCoilRun = message
        Exit Function
    End If
    units = WETGAS_SI
    datum = -1
    kind = WETGAS_FLOW_MASS
    k = k + 9
    Do While k <= UBound(list)
        key = WetgasKey(list(k))
        If (key = "mass" Or key = "volume") And Not haveFlow And Not haveUnits And datum < 0 _
           And k < UBound(list) Then
            message = WetgasNumber(list(k + 1), "the value of """ & key & """", flow)
            If key = "volume" Then kind = WETGAS_FLOW_VOLUME
            haveFlow = True
            k = k + 2
        ElseIf (key = "p" Or key = "alt") And Not (havePressure Or haveAltitude) And Not haveUnits _
               And datum < 0 And k < UBound(list) Then
            If key = "p" Then
                message = WetgasNumber(list(k + 1), "the value of ""p""", p)
                havePressure = True
            Else
                message = WetgasNumber(list(k + 1), "the value of ""alt""", z)
                haveAltitude = True
            End If
            k = k + 2
        ElseIf k = UBound(list) And WetgasDatum(list(k)) >= 0 Then
            datum = WetgasDatum(list(k))
            k = k + 1
        ElseIf Not haveUnits And WetgasAtUnits(list, k) Then
            units = WetgasUnits(list(k))
            If units < 0 Then message = "the unit system must be ""SI"" or ""IP"""
            haveUnits = True
            k = k + 1
        Else
            message = "after the leaving side come ""mass"" or ""volume"" with a flow, ""p"" or " & _
                      """alt"" with a value, then the unit system, then the datum (""library"" or " & _
                      """ashrae"")"
        End If
        If message <> "" Then
            WetgasCoilRun = message
            Exit Function
        End If
    Loop
    If datum < 0 Then datum = WetgasDefaultDatum(units)
    If Not havePressure Then
        rc = wetgas_pz_dll(z, units, p)
        If rc <> WETGAS_OK Then
            why = WetgasReason()
            Exit Function
        End If
    End If
    If coil >= 0 Then
        rc = wetgas_process_opt(coil, pair, a, b, p, flow, kind, x, y, units, _
                                datum, WETGAS_OPTION_NONE, out(0))
    Else
        rc = wetgas_coil_opt(pair, a, b, pairOut, x, y, p, flow, kind, units, _
                             datum, WETGAS_OPTION_NONE, out(0))
    End If
    why = WetgasFailure(units, a, b, x, y, x, y, p, havePressure)
End Function

' True for a NaN, the value of an output that does not apply (a comparison
' with NaN is False, or raises an error).
Private Function WetgasIsNaN(ByVal x As Double) As Boolean
    On Error GoTo Failed
    WetgasIsNaN = Not (x = x)
    Exit Function
Failed:
    WetgasIsNaN = True
End Function

' WETGAS_COIL (why False) and WETGAS_COIL_WHY (why True) over the argument
' list: one library call, its outputs in the shape of the output argument.
Private Function WetgasCoilCall(ByRef list As Variant, ByVal why As Boolean) As Variant
    Dim out(0 To WETGAS_PROC_OUTPUTS - 1) As Double
    Dim outputs As Variant, result() As Variant, x As Variant
    Dim message As String, reason As String
    Dim rc As Long, i As Long, j As Long, code As Long
    WetgasEnsureLoaded
    message = WetgasCoilRun(list, outputs, out, rc, reason)
    If message <> "" Then
        If why Then WetgasCoilCall = message Else WetgasCoilCall = CVErr(xlErrValue)
        Exit Function
    End If
    ReDim result(1 To UBound(outputs, 1), 1 To UBound(outputs, 2))
    For i = 1 To UBound(outputs, 1)
        For j = 1 To UBound(outputs, 2)
            x = outputs(i, j)
            code = -1
            If VarType(x) = vbString Then code = WetgasOutputCode(x)
            If code < 0 Then
                If why Then
                    result(i, j) = "the output must be one of " & WetgasOutputNames()
                Else
                    result(i, j) = CVErr(xlErrValue)
                End If
            ElseIf rc <> WETGAS_OK Then
                If why Then result(i, j) = reason Else result(i, j) = WetgasResult(rc, 0)
            ElseIf WetgasIsNaN(out(code)) Then
                If why Then
                    result(i, j) = "the output " & UCase$(Trim$(x)) & " does not apply to this process"
                Else
                    result(i, j) = CVErr(xlErrNA)
                End If
            ElseIf why Then
                result(i, j) = reason
            Else
                result(i, j) = out(code)
            End If
        Next j
    Next i
    If UBound(result, 1) = 1 And UBound(result, 2) = 1 Then
        WetgasCoilCall = result(1, 1)
    Else
        WetgasCoilCall = result
    End If
End Function

' Pressure of the standard atmosphere at altitude z (m or ft).
Public Function WETGAS_PZ(ByVal z As Double, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_PZ = WetgasResult(wetgas_pz_dll(z, units, value), value)
End Function

' Temperature of the standard atmosphere at altitude z (m or ft).
Public Function WETGAS_TZ(ByVal z As Double, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_TZ = WetgasResult(wetgas_tz_dll(z, units, value), value)
End Function

' The code of a property given by name ("HM", " rh"), common word
' ("enthalpy", "dew point") or code (19, "19"); -1 for none of them.
Private Function WetgasPropertyCode(ByVal prop As Variant) As Long
    Dim code As Long
    Dim key As Variant
    WetgasPropertyCode = -1
    key = prop
    Select Case VarType(key)
        Case vbString
            If wetgas_property_lookup(CStr(key), code) = WETGAS_OK Then WetgasPropertyCode = code
        Case vbDouble, vbSingle, vbInteger, vbLong, vbCurrency, vbDecimal
            If key = Int(key) And Abs(key) <= 2147483647# Then WetgasPropertyCode = CLng(key)
    End Select
End Function

' Text `which` (0 name, 1 description, 2 unit of property code prop; 3 the
' sentence of reason code prop), from the UTF-8 bytes the DLL writes; the
' Excel error of the result otherwise.
Private Function WetgasText(ByVal which As Long, ByVal prop As Long, ByVal units As Long) As Variant
    Dim bytes(0 To WETGAS_TEXT_SIZE - 1) As Byte
    Dim length As LongPtr
    Dim rc As Long
    Select Case which
        Case 0: rc = wetgas_property_name(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case 1: rc = wetgas_property_description(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case 3: rc = wetgas_reason_text(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case Else: rc = wetgas_property_unit(prop, units, bytes(0), WETGAS_TEXT_SIZE, length)
    End Select
    If rc <> WETGAS_OK Then
        WetgasText = WetgasResult(rc, 0)
        Exit Function
    End If
    WetgasText = WetgasFromUtf8(bytes, length)
End Function

' The text of the first `length` UTF-8 bytes the DLL wrote into bytes.
Private Function WetgasFromUtf8(ByRef bytes() As Byte, ByVal length As LongPtr) As String
    Dim s As String
    Dim n As Long
    If length = 0 Then Exit Function
    ' UTF-16 needs no more units than UTF-8 has bytes.
    s = String$(CLng(length), vbNullChar)
    n = WetgasUtf8ToUtf16(65001, 0, bytes(LBound(bytes)), CLng(length), StrPtr(s), CLng(length))
    WetgasFromUtf8 = Left$(s, n)
End Function


' Name of a property ("HM" for 19).
Public Function WETGAS_NAME(ByVal prop As Variant) As Variant
    WetgasEnsureLoaded
    WETGAS_NAME = WetgasText(0, WetgasPropertyCode(prop), WETGAS_SI)
End Function

' What a property is, in words.
Public Function WETGAS_DESCRIPTION(ByVal prop As Variant) As Variant
    WetgasEnsureLoaded
    WETGAS_DESCRIPTION = WetgasText(1, WetgasPropertyCode(prop), WETGAS_SI)
End Function

' Unit of a property in the unit system (0 SI, the default; 1 IP).
Public Function WETGAS_UNIT(ByVal prop As Variant, Optional ByVal units As Long = WETGAS_SI) As Variant
    WetgasEnsureLoaded
    WETGAS_UNIT = WetgasText(2, WetgasPropertyCode(prop), units)
End Function

' Molar masses (0 water, 1 dry air) and range limits (2, 3 temperature;
' 4, 5 pressure).
Public Function WETGAS_CONST(ByVal which As Long, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_CONST = WetgasResult(wetgas_const_dll(which, units, value), value)
End Function

' The code of a process output named as in enum wetgas_process_output less
' WETGAS_PROC_ ("SHR", "KW", "WATER_FLOW"; any case); -1 for none.
Private Function WetgasOutputCode(ByVal name As String) As Long
    Select Case UCase$(Trim$(name))
        Case "TDB": WetgasOutputCode = WETGAS_PROC_TDB
        Case "W": WetgasOutputCode = WETGAS_PROC_W
        Case "HM": WetgasOutputCode = WETGAS_PROC_HM
        Case "RH": WetgasOutputCode = WETGAS_PROC_RH
        Case "DH": WetgasOutputCode = WETGAS_PROC_DH
        Case "DW": WetgasOutputCode = WETGAS_PROC_DW
        Case "HEAT": WetgasOutputCode = WETGAS_PROC_HEAT
        Case "SHR": WetgasOutputCode = WETGAS_PROC_SHR
        Case "WATER": WetgasOutputCode = WETGAS_PROC_WATER
        Case "WATER_H": WetgasOutputCode = WETGAS_PROC_WATER_H
        Case "ADP": WetgasOutputCode = WETGAS_PROC_ADP
        Case "BYPASS": WetgasOutputCode = WETGAS_PROC_BYPASS
        Case "DRY_AIR": WetgasOutputCode = WETGAS_PROC_DRY_AIR
        Case "WATER_FLOW": WetgasOutputCode = WETGAS_PROC_WATER_FLOW
        Case "KW": WetgasOutputCode = WETGAS_PROC_KW
        Case "BTUH": WetgasOutputCode = WETGAS_PROC_BTUH
        Case "TONS": WetgasOutputCode = WETGAS_PROC_TONS
        Case "M3S_IN": WetgasOutputCode = WETGAS_PROC_M3S_IN
        Case "M3H_IN": WetgasOutputCode = WETGAS_PROC_M3H_IN
        Case "CFM_IN": WetgasOutputCode = WETGAS_PROC_CFM_IN
        Case "M3S": WetgasOutputCode = WETGAS_PROC_M3S
        Case "M3H": WetgasOutputCode = WETGAS_PROC_M3H
        Case "CFM": WetgasOutputCode = WETGAS_PROC_CFM
        Case "FOG": WetgasOutputCode = WETGAS_PROC_FOG
        Case "FOG_H": WetgasOutputCode = WETGAS_PROC_FOG_H
        Case "FOG_FLOW": WetgasOutputCode = WETGAS_PROC_FOG_FLOW
        Case Else: WetgasOutputCode = -1
    End Select
End Function

' The names WetgasOutputCode knows, for the sentence of an unknown one.
Private Function WetgasOutputNames() As String
    WetgasOutputNames = "TDB, W, HM, RH, DH, DW, HEAT, SHR, WATER, WATER_H, ADP, BYPASS, DRY_AIR, WATER_FLOW, KW, BTUH, TONS, M3S_IN, M3H_IN, CFM_IN, M3S, M3H, CFM, FOG, FOG_H, FOG_FLOW"
End Function
