// Types of the wetgas package (index.js): the library's C interface in
// WebAssembly, with the catalogue, the processes and the chart model.
//
// Every call takes its arguments as declared here and converts none: a
// value of another type throws a TypeError, a code that is not an integer
// (or a pair or property code outside the catalogue) or units other than
// these a RangeError, each naming the argument. What the library refuses
// throws a WetgasError.

// BEGIN enumerations generated from wetgas.h by web/gen_enums.py
/** Unit systems: SI (degC, bar, kJ/kg, ...) and IP (degF, psi, Btu/lb, ...). */
export declare const SI: 0;
export declare const IP: 1;
/** Result codes of every call (enum wetgas_result); WetgasError.code is one. */
export declare const RESULT: Readonly<{
  /** success; the answer was stored through out */ OK: 0;
  /** null out, pair/property/selector code out of range, unknown name, text buffer too short */ INVALID_ARGUMENT: 1;
  /** an iteration did not converge, or any other internal failure */ FAILURE: 2;
  /** reserved: nothing returns it today */ NOT_APPLICABLE: 3;
  /** an input or an intermediate quantity left its valid range */ OUT_OF_RANGE: 4;
}>;
/** Why a call failed (enum wetgas_reason); WetgasError.reason is one. */
export declare const REASON: Readonly<{
  /** the call succeeded [0] */ NONE: 0;
  /** a pointer argument is null [1] */ NULL_POINTER: 1;
  /** pair code outside 0..WETGAS_PAIR_COUNT-1 [1] */ PAIR_CODE: 2;
  /** property code not below WETGAS_PROPERTY_COUNT [1] */ PROPERTY_CODE: 3;
  /** property name that matches no property [1] */ PROPERTY_NAME: 4;
  /** wetgas_const selector outside 0..9 [1] */ CONSTANT_CODE: 5;
  /** batch of n*m elements beyond the size type [1] */ ARRAY_SIZE: 6;
  /** process code outside enum wetgas_process [1] */ PROCESS_CODE: 7;
  /** flow kind other than mass (0) or volume (1) [1] */ FLOW_KIND: 8;
  /** a mix of no streams [1] */ NO_STREAMS: 9;
  /** a text buffer too small for the text [1] */ TEXT_SIZE: 10;
  /** an input or the pressure is NaN or infinite [4] */ NOT_FINITE: 11;
  /** dry-bulb temperature outside 173.15..645.15 K [4] */ T_RANGE: 12;
  /** total pressure outside 0..5 MPa [4] */ P_RANGE: 13;
  /** mole fraction of water vapour outside 0..1 [4] */ X_RANGE: 14;
  /** relative humidity outside 0..2 [4] */ RH_RANGE: 15;
  /** a negative humidity ratio [4] */ W_RANGE: 16;
  /** water properties needed outside 173.15..647.096 K [4] */ WATER_RANGE: 17;
  /** real-gas equation needed above 645.15 K [4] */ VIRIAL_T: 18;
  /** real-gas equation needed outside 0..5 MPa [4] */ VIRIAL_P: 19;
  /** the real-gas equation has no gas volume here [4] */ NO_GAS_VOLUME: 20;
  /** a wet bulb above the dry bulb [4] */ WET_BULB_ABOVE_DRY_BULB: 21;
  /** no state in the range has the given values [4] */ NO_STATE: 22;
  /** no wet bulb in the range balances the state [4] */ NO_WET_BULB: 23;
  /** altitude outside -500..10000 m [4] */ ALTITUDE_RANGE: 24;
  /** a finite value beyond the caller's unit [4] */ TOO_LARGE_FOR_UNIT: 25;
  /** the property is not finite for the state [4] */ NO_FINITE_VALUE: 26;
  /** a search had no room to start in its range [4] */ SEARCH_WITHOUT_ROOM: 27;
  /** an iteration ran out of evaluations [2] */ NOT_CONVERGED: 28;
  /** a search ended at its limit without a minimum [2] */ SEARCH_LIMIT: 29;
  /** memory ran out [2] */ OUT_OF_MEMORY: 30;
  /** a fault of the library itself [2] */ INTERNAL: 31;
  /** reserved, nothing gives it [3] */ NOT_APPLICABLE: 32;
  /** an effectiveness, factor or flow out of range [4] */ PROCESS_PARAMETER: 33;
  /** streams to mix carry no dry air [4] */ PROCESS_NO_FLOW: 34;
  /** states of one process at different pressures [4] */ PROCESS_PRESSURE: 35;
  /** the leaving air would hold liquid water [4] */ PROCESS_SUPERSATURATED: 36;
  /** a wet coil not below the dew point [4] */ PROCESS_NOT_BELOW_DEW_POINT: 37;
  /** the coil line never meets saturation [4] */ PROCESS_NO_APPARATUS_DEW_POINT: 38;
  /** a coil's leaving air not colder, or wetter [4] */ PROCESS_NOT_COOLED: 39;
  /** a humidifier asked to dry the air [4] */ PROCESS_DRYING: 40;
  /** no temperature gives the leaving enthalpy [4] */ PROCESS_NO_LEAVING_STATE: 41;
  /** batch output arrays overlap others [1] */ ARRAYS_OVERLAP: 42;
  /** liquid-water property below 233.15 K [4] */ LIQUID_RANGE: 43;
  /** dry air: no water vapour, so no dew point [4] */ NO_WATER_VAPOUR: 44;
  /** datum other than those of enum wetgas_datum [1] */ DATUM_CODE: 45;
  /** process output code outside 0..WETGAS_PROC_OUTPUTS-1 [1] */ OUTPUT_CODE: 46;
  /** a chart request that cannot be read or used [1] */ CHART_REQUEST: 47;
  /** no saturated air in the chart's range [4] */ NO_CHART: 48;
  /** process options outside enum wetgas_process_option [1] */ OPTIONS: 49;
  /** quantity code outside enum wetgas_quantity [1] */ QUANTITY_CODE: 50;
}>;
/** Processes of wetgas_process (enum wetgas_process). */
export declare const PROCESS: Readonly<{
  /** sensible heating or cooling; x: leaving dry-bulb temperature */ HEAT_TO_TDB: 0;
  /** x: heat added per mass of dry air, kJ/kg (Btu/lb); negative cools */ HEAT: 1;
  /** x: heat flow added, kW (Btu/h); needs a flow */ HEAT_FLOW: 2;
  /** cooling coil; x: apparatus dew point, y: bypass factor 0..1 */ COIL_ADP: 3;
  /** cooling coil; x: surface temperature, y: contact factor 0..1 */ COIL_SURFACE: 4;
  /** saturated steam; x: its temperature, y: leaving humidity ratio */ STEAM_T: 5;
  /** steam; x: its enthalpy, kJ/kg (Btu/lb), y: leaving humidity ratio */ STEAM_H: 6;
  /** direct evaporative cooler or spray; x: effectiveness 0..1 */ EVAPORATIVE: 7;
  /** adiabatic spray; x: leaving relative humidity */ SPRAY_RH: 8;
  /** x: total pressure rise, bar (psi), y: total efficiency 0..1 */ FAN: 9;
}>;
/** How a flow is given: dry air by mass, or humid air by volume (enum wetgas_flow). */
export declare const FLOW: Readonly<{
  /** dry air by mass: kg/s (IP: lb/h) */ MASS: 0;
  /** humid air by volume at its state: m3/s (IP: ft3/min, cfm) */ VOLUME: 1;
}>;
/** The datum of enthalpies and entropies: the library's, or ASHRAE's IP datum (enum wetgas_datum). */
export declare const DATUM: Readonly<{
  /** dry air zero at 0 degC and 101325 Pa, liquid water zero at 0.01 degC */ LIBRARY: 0;
  /** dry air zero at 0 degF and 101325 Pa, liquid water zero at 32 degF */ ASHRAE: 1;
}>;
/** Options of the process calls: FOG lets air beyond saturation leave as fog (enum wetgas_process_option). */
export declare const OPTION: Readonly<{
  /** leaving air beyond saturation is refused */ NONE: 0;
  /** leaving air beyond saturation leaves as fog */ FOG: 1;
}>;
/** The quantities the calls take besides the properties (enum wetgas_quantity), for quantityToInternal, quantityFromInternal and quantityUnit. */
export declare const QUANTITY: Readonly<{
  /** z of wetgas_pz and wetgas_tz, a chart's altitude: m (ft); m */ ALTITUDE: 0;
  /** a flow of WETGAS_FLOW_MASS, of dry air: kg/s (lb/h); kg/s */ MASS_FLOW: 1;
  /** a flow of WETGAS_FLOW_VOLUME: m3/s (cfm); m3/s */ VOLUME_FLOW: 2;
  /** x of WETGAS_PROCESS_HEAT_FLOW: kW (Btu/h); kW */ HEAT_FLOW: 3;
  /** air_speed of a chart's comfort zone: m/s (ft/min); m/s */ AIR_SPEED: 4;
  /** a temperature x of a process: degC (degF); K */ TEMPERATURE: 5;
  /** a heat or a steam enthalpy x of a process: kJ/kg (Btu/lb); kJ/kg */ ENERGY: 6;
  /** the pressure rise x of a fan: bar (psi); Pa */ PRESSURE: 7;
  /** the leaving humidity ratio y of a humidifier: kg/kg (lb/lb), as given */ HUMIDITY_RATIO: 8;
  /** a factor, effectiveness, efficiency or relative humidity: 1, as given */ FRACTION: 9;
}>;
/** The names of the process outputs (enum wetgas_process_output). */
export type ProcessOutputName =
  | "TDB" | "W" | "HM" | "RH" | "DH" | "DW" | "HEAT" | "SHR" | "WATER" | "WATER_H" | "ADP"
  | "BYPASS" | "DRY_AIR" | "WATER_FLOW" | "KW" | "BTUH" | "TONS" | "M3S_IN" | "M3H_IN" | "CFM_IN"
  | "M3S" | "M3H" | "CFM" | "FOG" | "FOG_H" | "FOG_FLOW";
// END enumerations generated from wetgas.h
/** A unit system as a call takes it: SI or IP, or its name (in any case). */
export type Units = typeof SI | typeof IP | "SI" | "IP";
/** A unit system as the library reports it. */
export type UnitSystem = typeof SI | typeof IP;

/** A quantity of QUANTITY by code or by name. */
export type Quantity = (typeof QUANTITY)[keyof typeof QUANTITY] | keyof typeof QUANTITY;
/** A datum as a call takes it, or its name (in any case); by default the
 *  library's in SI and ASHRAE's in IP. */
export type Datum = (typeof DATUM)[keyof typeof DATUM] | keyof typeof DATUM | Lowercase<keyof typeof DATUM>;

/** A process's results, by the names of the catalogue's process outputs
 *  (checked against them); NaN where an output does not apply. */
export type ProcessResult = Record<ProcessOutputName, number>;

/** A call the library refused. */
export declare class WetgasError extends Error {
  /** The result code (RESULT): INVALID_ARGUMENT, FAILURE or OUT_OF_RANGE. */
  readonly code: number;
  /** The result code's name: "INVALID_ARGUMENT", "FAILURE", "OUT_OF_RANGE". */
  readonly result: string;
  /** The library's reason (REASON, enum wetgas_reason). */
  readonly reason: number;
  /** The argument the failure concerns ("a", "p", "flowKind", ...); null for
   *  the state its inputs give together, or where the library names none. */
  readonly input: string | null;
  /** Which of several: the stream of a process, the element of a batch. */
  readonly index: number;
  /** The property whose value the input is ("TDB" for a of TDB_RH); null for a code, a flow, ... */
  readonly quantity: string | null;
  /** The input's range [lower, upper] in the call's units; null where it has none. */
  readonly range: [number, number] | null;
  /** The library's hint when the value reads as another unit ("101325 looks like Pa: 1.01325 bar"); "" for none. */
  readonly hint: string;
}

export interface CatalogueProperty {
  code: number;
  /** "TDB", "RH", ...: the name eval and evalStr take. */
  name: string;
  description: string;
  /** Its unit in SI and in IP. */
  unit: [string, string];
  /** Whether the datum moves it (the enthalpies and entropies). */
  datum: boolean;
}
export interface CatalogueProcessOutput {
  code: number;
  /** "TDB", "SHR", ...: the key of a process's results. */
  name: ProcessOutputName;
  description: string;
  /** Its unit in SI and in IP. */
  unit: [string, string];
}
export interface CataloguePair {
  code: number;
  /** Property codes of the inputs a and b. */
  inputs: [number, number];
  /** The names of the inputs joined: "TDB_TWB", "W_HM", ... */
  name: string;
}

/** A property by code or by name ("RH", "tdew"); a pair by code or name ("TDB_RH"). */
export type Property = number | string;
export type Pair = number | string;
/** Numbers of a batch: an array or a typed array (not any array-like). */
export type Numbers = readonly number[] | Float64Array | Float32Array | Int32Array | Uint32Array | Int16Array | Uint16Array
  | Int8Array | Uint8Array | Uint8ClampedArray;

export interface BatchResult {
  /** n*m values, state i and property j at i*m + j; NaN where the code is not 0. */
  values: Float64Array;
  /** The result code of each value. */
  codes: Int32Array;
}

/** A state as the chart takes it: an input pair by name or code and its inputs. */
export interface ChartStateRequest {
  /** A label of one line; A, B, ... by default. */
  label?: string;
  pair: Pair;
  a: number;
  b: number;
}
/** A zone of the standards (docs/chart.md). */
export type ChartZoneRequest =
  | { kind: "comfort"; name?: string; clo?: number; met?: number; air_speed?: number; pmv_limit?: number; w_limit?: number | null }
  | { kind: "adaptive"; name?: string; t_outdoor: number; acceptability?: 80 | 90 }
  | { kind: "envelope"; name?: string; envelope: "recommended" | "A1" | "A2" | "A3" | "A4"; edition?: 2015 | 2021 };
type Ref = string | number;
/** The chart request of wetgas_chart (docs/chart.md), handed to the library as JSON. */
export interface ChartRequest {
  units?: Units;
  /** By default the library's datum in SI, ASHRAE's in IP. */
  datum?: Datum;
  /** Total pressure, bar (IP: psi); the standard atmosphere at the altitude by default. */
  pressure?: number;
  /** Altitude of the standard atmosphere, m (ft); not with pressure. */
  altitude?: number;
  /** Dry-bulb range and the top of the humidity-ratio axis; one not given grows to take in the states. */
  t_min?: number;
  t_max?: number;
  w_max?: number;
  /** The standard ranges of the ASHRAE charts. */
  range?: "normal" | "low" | "high";
  layout?: "psychrometric" | "mollier";
  paper?: "a4" | "letter";
  portrait?: boolean;
  title?: string;
  /** Picture size, whole px (300..10000 by 200..10000). */
  width?: number;
  height?: number;
  /** Humidity ratio in g/kg (gr/lb) on the axis and in the process numbers. */
  grams?: boolean;
  protractor?: boolean;
  states?: ChartStateRequest[];
  /** Arrows, each a chain of two or more labels or indexes into states. */
  processes?: [Ref, Ref, ...Ref[]][];
  /** Mixing lines: [a, b, m], or a mixture made by the library and added to the states. */
  mixes?: ([Ref, Ref, Ref] | { a: Ref; b: Ref; m?: Ref; fraction_a?: number; label?: string })[];
  zones?: ChartZoneRequest[];
  /** Regions of three or more corners. */
  regions?: { name?: string; corners: Omit<ChartStateRequest, "label">[] }[];
  /** Many states drawn as a density and counted in the zones. */
  points?: Omit<ChartStateRequest, "label">[];
}

/** [t, w, h]: dry bulb (°C or °F), humidity ratio (kg/kg or lb/lb), enthalpy in the chart's datum. */
export type ChartPoint = number[];
/** [x0, y0, x1, y1] in px. */
export type ChartBox = [number, number, number, number];
export interface ChartCurve {
  /** "saturation", "rh", "wet-bulb", "enthalpy", "volume", "dry-bulb", "humidity-ratio". */
  family: string;
  value: number;
  label: string;
  /** Runs of points inside the chart. */
  pieces: ChartPoint[][];
}
export interface ChartLabel {
  role: string;
  lines: string[];
  x: number;
  y: number;
  angle: number;
  size: number;
  anchor: "start" | "middle" | "end";
  colour: string;
  box: ChartBox;
  /** The four corners [x, y] of the rotated text. */
  outline: [number, number][];
  /** A curve's label: the index of its curve and the point [x, y] it stands at; null otherwise. */
  curve: number | null;
  at: [number, number] | null;
}
export interface ChartZone {
  name: string;
  kind: "comfort" | "adaptive" | "envelope";
  inputs: string;
  source: string;
  colour: string;
  corners: ChartPoint[];
  /** The points inside and on each side ("inside", "too hot", "too hot and humid", ...), each point an hour. */
  hours: { total: number; sides: { side: string; hours: number; fraction: number }[] };
}
/** The chart model of wetgas_chart (schema wetgas-chart-1, docs/chart.md). */
export interface ChartModel {
  schema: "wetgas-chart-1";
  units: "SI" | "IP";
  datum: "library" | "ashrae";
  layout: "psychrometric" | "mollier";
  title: string;
  pressure: number;
  pressure_unit: string;
  altitude: number | null;
  altitude_unit: string;
  t_unit: string;
  w_unit: string;
  h_unit: string;
  grams: boolean;
  /** The datum's words for the legend. */
  enthalpy_datum: string;
  size: { width: number; height: number };
  paper: { width_mm: number; height_mm: number } | null;
  range: { t_min: number; t_max: number; w_max: number };
  frame: { left: number; top: number; width: number; height: number };
  /** x = x0 + xt t + xw w + xh h, y = y0 + yt t + yw w + yh h. */
  projection: { x0: number; xt: number; xw: number; xh: number; y0: number; yt: number; yw: number; yh: number; skew: number };
  styles: { family: string; colour: string; width: number; dash: string }[];
  curves: ChartCurve[];
  enthalpy_scale: { shown: boolean; line: ChartBox; ticks: { value: number; from: [number, number]; to: [number, number]; major: boolean }[] };
  states: { label: string; at: ChartPoint; description: string; inside: boolean }[];
  processes: { from: number; to: number; dh: number; dw: number; shr: number | null; text: string[] }[];
  mixes: { a: number; b: number; m: number; fraction_a: number; text: string[] }[];
  labels: ChartLabel[];
  /** The texts around the plot: title, scales, axis names, legend, protractor. */
  margin_labels: ChartLabel[];
  regions: { name: string; corners: ChartPoint[] }[];
  zones: ChartZone[];
  /** Cells [t0, t1, w0, w1, count, x0, y0, x1, y1]. */
  density: { points: number; outside: number; failed: number; max: number; cells: number[][] };
  protractor: { shown: boolean; centre: [number, number]; r: number; rays: { shr: number; direction: [number, number] }[] };
  legend: { box: ChartBox; lines: string[]; entries: { swatch: "line" | "fill" | "density" | "text"; family: string; colour: string; box: ChartBox }[]; left_out: string[] };
  /** States whose label found no clear place. */
  unlabelled: number[];
  unplaced: string[];
  layout_faults: string[];
  missing_labels: string[];
  /** A chart point [t, w, h] in the picture, [x, y] px. */
  toPicture(point: ChartPoint): [number, number];
  /** The state at picture point (x, y), as a state of the request takes it: by dry bulb and humidity ratio, or on the h-x diagram by humidity ratio and enthalpy (in the chart's datum). */
  fromPicture(x: number, y: number): { pair: "TDB_W" | "W_HM"; a: number; b: number };
}

export interface LoadOptions {
  /** The bytes of dist/wetgas.wasm, when the caller has them. */
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** Where to fetch the .wasm (default: beside index.js). */
  wasmUrl?: string | URL;
}

export interface Wetgas {
  readonly SI: 0;
  readonly IP: 1;
  readonly PROCESS: typeof PROCESS;
  readonly FLOW: typeof FLOW;
  readonly DATUM: typeof DATUM;
  readonly OPTION: typeof OPTION;
  readonly RESULT: typeof RESULT;
  readonly REASON: typeof REASON;
  readonly QUANTITY: typeof QUANTITY;
  /** The names of a process's outputs, from the catalogue, in the order of its out array. */
  readonly PROCESS_OUTPUTS: readonly ProcessOutputName[];
  /** Property codes by name: PROP.RH, PROP.HM, ... */
  readonly PROP: Readonly<Record<string, number>>;
  /** Pair codes by name: PAIR.TDB_TWB, PAIR.W_HM, ... */
  readonly PAIR: Readonly<Record<string, number>>;
  readonly catalogue: Readonly<{ properties: CatalogueProperty[]; pairs: CataloguePair[]; processOutputs: CatalogueProcessOutput[] }>;

  eval(pair: Pair, a: number, b: number, p: number, prop: Property, units?: Units, datum?: Datum): number;
  evalStr(pair: Pair, a: number, b: number, p: number, prop: string, units?: Units, datum?: Datum): number;
  /** wetgas_const: molar masses, range limits, the ASHRAE datum's reference states. */
  constant(which: number, units?: Units): number;
  pz(z: number, units?: Units): number;
  tz(z: number, units?: Units): number;
  evalBatch(pair: Pair, a: Numbers, b: Numbers, p: Numbers | number, props: Property[] | Property, units?: Units, datum?: Datum): BatchResult;
  /** Every property of one state by name. */
  state(pair: Pair, a: number, b: number, p: number, units?: Units, datum?: Datum): Record<string, number>;
  propertyCount(): number;
  pairCount(): number;
  propertyName(prop: number): string;
  propertyDescription(prop: number): string;
  propertyUnit(prop: number, units?: Units): string;
  pairInputs(pair: number): [number, number];
  lastReason(): number;
  reasonText(reason: number): string;

  /** A value of property prop's quantity in units to the library's internal unit (K, Pa, kJ/kg, ...), as the calls take it. */
  toInternal(prop: Property, units: Units, value: number): number;
  /** An internal value to units, as the calls give it. */
  fromInternal(prop: Property, units: Units, internal: number): number;
  /** The calls' conversions of the other quantities they take (an altitude, a flow, a heat flow,
   *  an air speed, a process's parameter), by QUANTITY code or name: to the internal unit and back. */
  quantityToInternal(quantity: Quantity, units: Units, value: number): number;
  quantityFromInternal(quantity: Quantity, units: Units, internal: number): number;
  /** The unit of a quantity: "ft", "lb/h", "cfm", "Btu/h", "ft/min", "°C", "1". */
  quantityUnit(quantity: Quantity, units?: Units): string;
  /** The QUANTITY codes of a process's parameters x and y; y null where the process takes none. */
  processParameters(process: number): { x: number; y: number | null };
  /** The property a name or common word names ("enthalpy"); throws, suggesting the nearest, when none. */
  propertyLookup(text: string): number;
  /** The property nearest a text that names none, or null. */
  propertyNearest(text: string): number | null;
  /** The range a property is held to as an input. */
  inputRange(prop: Property, units?: Units): [number, number];
  /** The library's hint for a refused value ("" for none); prop -1 for an input that is no property. */
  inputHint(prop: Property | -1, units: Units, value: number, lower: number, upper: number): string;
  inputHintUnit(prop: Property | -1, units: Units, value: number, lower: number, upper: number): { unit: string; meant: number };

  /** options: OPTION.FOG gives air beyond saturation as fog (FOG, FOG_H, FOG_FLOW) instead of refusing it. */
  process(process: number, pair: Pair, a: number, b: number, p: number, flow: number, flowKind: number, x: number, y?: number, units?: Units, datum?: Datum, options?: number): ProcessResult;
  coil(pair: Pair, a: number, b: number, pairOut: Pair, aOut: number, bOut: number, p: number, flow: number, flowKind: number, units?: Units, datum?: Datum, options?: number): ProcessResult;
  mix(streams: { pair: Pair; a: number; b: number; flow: number }[], flowKind: number, p: number, units?: Units, datum?: Datum, options?: number): ProcessResult;
  /** A heat-recovery device between supply and exhaust air. */
  recovery(pair: Pair, a: number, b: number, flow: number, pairE: Pair, aE: number, bE: number, flowE: number, flowKind: number, p: number, sensible: number, latent: number, units?: Units, datum?: Datum, options?: number): { supply: ProcessResult; exhaust: ProcessResult };

  /** The chart model of the library for a chart request. */
  chart(request?: ChartRequest): ChartModel;
}

export declare function load(options?: LoadOptions): Promise<Wetgas>;
