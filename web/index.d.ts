// Types of the wetgas package (index.js): the library's C interface in
// WebAssembly, with the catalogue, the processes and the chart model.
//
// Every call takes its arguments as declared here and converts none: a
// value of another type throws a TypeError, a code that is not an integer
// (or a pair or property code outside the catalogue) or units other than
// these a RangeError, each naming the argument. What the library refuses
// throws a WetgasError.

/** Unit systems: SI (degC, bar, kJ/kg, ...) and IP (degF, psi, Btu/lb, ...). */
export declare const SI: 0;
export declare const IP: 1;
/** A unit system as a call takes it: SI or IP, or its name (in any case). */
export type Units = 0 | 1 | "SI" | "IP";
/** A unit system as the library reports it. */
export type UnitSystem = 0 | 1;

/** Processes of wetgas_process (enum wetgas_process). */
export declare const PROCESS: Readonly<{
  HEAT_TO_TDB: 0; HEAT: 1; HEAT_FLOW: 2; COIL_ADP: 3; COIL_SURFACE: 4;
  STEAM_T: 5; STEAM_H: 6; EVAPORATIVE: 7; SPRAY_RH: 8; FAN: 9;
}>;
/** How a flow is given: dry air by mass, or humid air by volume. */
export declare const FLOW: Readonly<{ MASS: 0; VOLUME: 1 }>;
/** The datum of enthalpies and entropies: the library's, or ASHRAE's IP datum. */
export declare const DATUM: Readonly<{ LIBRARY: 0; ASHRAE: 1 }>;
/** Options of the process calls: FOG lets air beyond saturation leave as fog. */
export declare const OPTION: Readonly<{ NONE: 0; FOG: 1 }>;
/** A datum as a call takes it, or its name (in any case); by default the
 *  library's in SI and ASHRAE's in IP. */
export type Datum = 0 | 1 | "LIBRARY" | "ASHRAE" | "library" | "ashrae";

export type ProcessOutputName =
  | "TDB" | "W" | "HM" | "RH" | "DH" | "DW" | "HEAT" | "SHR" | "WATER" | "WATER_H" | "ADP"
  | "BYPASS" | "DRY_AIR" | "WATER_FLOW" | "KW" | "BTUH" | "TONS" | "M3S_IN" | "M3H_IN"
  | "CFM_IN" | "M3S" | "M3H" | "CFM" | "FOG" | "FOG_H" | "FOG_FLOW";
/** A process's results, by the names of the catalogue's process outputs
 *  (checked against them); NaN where an output does not apply. */
export type ProcessResult = Record<ProcessOutputName, number>;

/** A call the library refused. */
export declare class WetgasError extends Error {
  /** The result code: 1 invalid argument, 2 failure, 4 out of range. */
  readonly code: number;
  /** The result code's name: "INVALID_ARGUMENT", "FAILURE", "OUT_OF_RANGE". */
  readonly result: string;
  /** The library's reason (enum wetgas_reason); -1 for a chart setup refused. */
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
