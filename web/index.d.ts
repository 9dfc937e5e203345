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

export interface ChartSetup {
  units?: Units;
  /** Total pressure, bar (IP: psi); standard atmosphere by default. */
  pressure?: number;
  /** Dry-bulb range and the top of the humidity-ratio axis; a range not given grows to take in the states. */
  tMin?: number;
  tMax?: number;
  wMax?: number;
  /** Picture size, whole px (300..10000 by 200..10000). */
  width?: number;
  height?: number;
  /** Humidity ratio in g/kg (gr/lb) on the axis. */
  grams?: boolean;
  /** A label is one line of text, without a NUL. */
  states?: { label?: string; pair: Pair; a: number; b: number }[];
  /** Arrows from state to state, by index into states. */
  processes?: [number, number][];
}

export interface ChartCurve {
  /** "saturation", "rh", "wet-bulb", "enthalpy", "volume", "dry-bulb", "humidity-ratio". */
  family: string;
  value: number;
  label: string;
  /** Runs of points inside the chart, each flat: t0, w0, t1, w1, ... */
  pieces: number[][];
}
export interface ChartLabel {
  lines: string[];
  x: number;
  y: number;
  angle: number;
  size: number;
  anchor: "start" | "middle" | "end";
  colour: string;
  role: string;
  box: [number, number, number, number];
}
export interface ChartModel {
  options: {
    units: UnitSystem; pressure_pa: number; t_min: number; t_max: number; w_max: number;
    width: number; height: number; grams: boolean; w_unit: string; enthalpy_datum: string;
  };
  frame: { left: number; top: number; width: number; height: number };
  styles: { family: string; colour: string; width: number; dash: string }[];
  curves: ChartCurve[];
  states: { label: string; t: number; w: number; description: string; inside: boolean }[];
  processes: { from: number; to: number; dh: number; dw: number; shr: number | null; text: string[] }[];
  labels: ChartLabel[];
  /** The texts around the plot: title, scales, axis names, legend, protractor. */
  margin_labels: ChartLabel[];
  /** Enthalpy lines carried on past saturation to a straight scale: its line and ticks [x1, y1, x2, y2, major] in px. */
  enthalpy_scale: { shown: boolean; line: [number, number, number, number]; ticks: [number, number, number, number, number][] };
  protractor: { shown: boolean; cx: number; cy: number; r: number; rays: [number, number, number][] };
  /** The legend below the plot. */
  legend: [number, number, number, number];
  legend_lines: string[];
  /** Its swatches: "line" (a family's), "fill" (a zone's or region's colour), "density" or "text", with their boxes. */
  legend_entries: { swatch: string; family: string; colour: string; box: [number, number, number, number] }[];
  /** Picture x (px) of a dry bulb, y of a humidity ratio, and back. */
  x(t: number): number;
  y(w: number): number;
  t(x: number): number;
  w(y: number): number;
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

  process(process: number, pair: Pair, a: number, b: number, p: number, flow: number, flowKind: number, x: number, y?: number, units?: Units, datum?: Datum): ProcessResult;
  coil(pair: Pair, a: number, b: number, pairOut: Pair, aOut: number, bOut: number, p: number, flow: number, flowKind: number, units?: Units, datum?: Datum): ProcessResult;
  mix(streams: { pair: Pair; a: number; b: number; flow: number }[], flowKind: number, p: number, units?: Units, datum?: Datum): ProcessResult;
  /** A heat-recovery device between supply and exhaust air. */
  recovery(pair: Pair, a: number, b: number, flow: number, pairE: Pair, aE: number, bE: number, flowE: number, flowKind: number, p: number, sensible: number, latent: number, units?: Units, datum?: Datum): { supply: ProcessResult; exhaust: ProcessResult };

  chart(setup?: ChartSetup): ChartModel;
}

export declare function load(options?: LoadOptions): Promise<Wetgas>;
