// wetgas for JavaScript: the library's C interface compiled to WebAssembly,
// with the catalogue, the processes and the chart model. Every call goes to
// the same C++ code as the native library and gives the same numbers.
//
//   import { load } from "wetgas";
//   const wg = await load();
//   wg.eval(wg.PAIR.TDB_TWB, 30, 20, 1.01325, "RH", wg.SI);   // 0.3971...
//
// Failures throw a WetgasError carrying the library's result code and
// reason (the words of wetgas_reason_text). Arguments are taken as given,
// never converted: an input, code or index that is not a number (a pair
// or property may also be a name) throws a TypeError; a code that is not
// an integer, a pair or property code outside the catalogue, or units
// other than SI, IP, "SI" or "IP" a RangeError. Both name the argument and
// what it takes.
import createWetgasModule from "./dist/wetgas.mjs";

export const SI = 0;
export const IP = 1;

// Processes of air-conditioning equipment, as in enum wetgas_process.
export const PROCESS = Object.freeze({
  HEAT_TO_TDB: 0, HEAT: 1, HEAT_FLOW: 2, COIL_ADP: 3, COIL_SURFACE: 4,
  STEAM_T: 5, STEAM_H: 6, EVAPORATIVE: 7, SPRAY_RH: 8, FAN: 9,
});
// How a flow is given (enum wetgas_flow).
export const FLOW = Object.freeze({ MASS: 0, VOLUME: 1 });
// The datum of enthalpies and entropies (enum wetgas_datum): the library's
// (dry air zero at 0 degC and 101325 Pa, liquid water at 0.01 degC) and
// ASHRAE's IP datum (dry air zero at 0 degF, liquid water at 32 degF). A
// call without one takes the library's in SI and ASHRAE's in IP.
export const DATUM = Object.freeze({ LIBRARY: 0, ASHRAE: 1 });
// The argument a failure concerns, by enum wetgas_input (its names in
// wetgas.h are those of the C parameters; these are this package's).
const NO_OPTIONS = 0;  // WETGAS_OPTION_NONE: the process calls with options write every output of the catalogue, and NaN for the fog outputs without fog
const INPUTS = [null, "pair", "a", "b", "p", "prop", "datum", "z", "process", "x", "y", "flow",
  "flowKind", "sensible", "latent", "pointer", "text", "output"];

// The humidity ratio, the dew point and the vapour partial pressure each fix
// the water content and nothing else: no two of them fix a state.
const WATER_CONTENT_ONLY = new Set(["W", "TDEW", "PW"]);

const TEXT_SIZE = 128; // WETGAS_TEXT_SIZE: a buffer that holds every text
const INT_MAX = 2147483647; // the C interface's int

// A value as a message shows it: strings quoted, objects by their kind.
function shown(v) {
  if (typeof v === "string") return JSON.stringify(v);
  if (typeof v === "bigint") return `${v}n`;
  if (v === null || typeof v !== "object") return String(v);
  if (Array.isArray(v)) return "an array";
  const kind = v.constructor?.name;
  return kind && kind !== "Object" ? `a ${kind}` : "an object";
}
// The arguments as the C interface takes them, checked and never coerced.
function number(v, name) {
  if (typeof v !== "number") throw new TypeError(`${name} must be a number, not ${shown(v)}`);
  return v;
}
function integer(v, name, what = "an integer") {
  if (typeof v !== "number") throw new TypeError(`${name} must be ${what}, not ${shown(v)}`);
  if (!Number.isInteger(v) || Math.abs(v) > INT_MAX) throw new RangeError(`${name} must be ${what}, not ${v}`);
  return v;
}
function datumFlag(datum, units) {
  if (datum === undefined) return units === IP ? DATUM.ASHRAE : DATUM.LIBRARY;
  if (datum === DATUM.LIBRARY || datum === DATUM.ASHRAE) return datum;
  const what = 'DATUM.LIBRARY or DATUM.ASHRAE (0 or 1, or "library" or "ashrae")';
  if (typeof datum === "string") {
    const key = datum.trim().toUpperCase();
    if (key in DATUM) return DATUM[key];
    throw new RangeError(`datum must be ${what}, not ${shown(datum)}`);
  }
  if (typeof datum === "number") throw new RangeError(`datum must be ${what}, not ${datum}`);
  throw new TypeError(`datum must be ${what}, not ${shown(datum)}`);
}
function unitsFlag(units) {
  if (units === undefined || units === SI || units === IP) return units ?? SI;
  const what = 'SI or IP (0 or 1, or "SI" or "IP")';
  if (typeof units === "string") {
    const key = units.trim().toUpperCase();
    if (key === "SI" || key === "IP") return key === "IP" ? IP : SI;
    throw new RangeError(`units must be ${what}, not ${shown(units)}`);
  }
  if (typeof units === "number") throw new RangeError(`units must be ${what}, not ${units}`);
  throw new TypeError(`units must be ${what}, not ${shown(units)}`);
}
// A code of a catalogue of count entries: an integer from 0 to count - 1.
function codeOf(v, name, kind, count) {
  const what = `${kind} (an integer from 0 to ${count - 1})`;
  integer(v, name, what);
  if (v < 0 || v >= count) throw new RangeError(`${name} must be ${what}, not ${v}`);
  return v;
}
function numbers(v, name) {
  if (!(Array.isArray(v) || (ArrayBuffer.isView(v) && !(v instanceof DataView))))
    throw new TypeError(`${name} must be an array or a typed array of numbers, not ${shown(v)}`);
  for (let i = 0; i < v.length; ++i) if (typeof v[i] !== "number") number(v[i], `${name}[${i}]`);
  return v;
}
const RESULT_NAMES = ["OK", "INVALID_ARGUMENT", "FAILURE", "NOT_APPLICABLE", "OUT_OF_RANGE"];

// A call the library refused: `code` is its result code (1 invalid
// argument, 2 failure, 4 out of range), `reason` the code of its reason and
// `message` the reason's words. Where the library says which input the
// failure concerns: `input` the argument's name ("a", "p", "flowKind", ...;
// null for the state that the inputs give together), `index` which of
// several (the stream of a process, the element of a batch), `quantity` the
// property whose value the input is (null for a code, a flow, ...) and
// `range` the input's range [lower, upper] in the call's units (null where
// it has none).
export class WetgasError extends Error {
  constructor(code, reason, message, where = {}) {
    super(message);
    this.name = "WetgasError";
    this.code = code;
    this.result = RESULT_NAMES[code] ?? String(code);
    this.reason = reason;
    this.input = where.input ?? null;
    this.index = where.index ?? 0;
    this.quantity = where.quantity ?? null;
    this.range = where.range ?? null;
  }
}

async function wasmBytes(options) {
  if (options.wasmBinary) return options.wasmBinary;
  const url = options.wasmUrl ?? new URL("./dist/wetgas.wasm", import.meta.url);
  const isNode = typeof process !== "undefined" && process.versions?.node;
  if (isNode && String(url).startsWith("file:")) {
    const { readFile } = await import("node:fs/promises");
    return new Uint8Array(await readFile(new URL(url)));
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`wetgas: cannot load ${url}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

// Loads the module and returns the library's calls. options.wasmBinary (the
// bytes of dist/wetgas.wasm) or options.wasmUrl (where to fetch them) are
// optional: by default the .wasm beside this file is read (Node) or fetched
// (browser).
export async function load(options = {}) {
  const wasmBinary = await wasmBytes(options);
  const m = await createWetgasModule({ wasmBinary, print: () => {}, printErr: () => {} });
  return new Wetgas(m);
}

class Scratch {
  // Memory of the module for one call, released by free().
  constructor(m) {
    this.m = m;
    this.blocks = [];
  }
  alloc(bytes) {
    const p = this.m._malloc(Math.max(bytes, 8));
    if (!p) throw new WetgasError(2, 30, "memory ran out");
    this.blocks.push(p);
    return p;
  }
  doubles(values) {
    const p = this.alloc(8 * values.length);
    this.m.HEAPF64.set(values, p / 8);
    return p;
  }
  ints(values) {
    const p = this.alloc(4 * values.length);
    this.m.HEAP32.set(values, p / 4);
    return p;
  }
  text(s) {
    const n = this.m.lengthBytesUTF8(s) + 1;
    const p = this.alloc(n);
    this.m.stringToUTF8(s, p, n);
    return p;
  }
  free() {
    for (const p of this.blocks) this.m._free(p);
    this.blocks = [];
  }
}

class Wetgas {
  #m; // the module
  #cell; // one scratch block for the scalar calls: an out double, ints, text
  constructor(m) {
    this.#m = m;
    this.SI = SI;
    this.IP = IP;
    this.PROCESS = PROCESS;
    this.FLOW = FLOW;
    this.DATUM = DATUM;
    this.#cell = m._malloc(TEXT_SIZE + 64);
    this.catalogue = this.#readCatalogue();
    this.PROCESS_OUTPUTS = Object.freeze(this.catalogue.processOutputs.map((q) => q.name));
    this.PROP = Object.freeze(Object.fromEntries(this.catalogue.properties.map((p) => [p.name, p.code])));
    this.PAIR = Object.freeze(Object.fromEntries(this.catalogue.pairs.map((p) => [p.name, p.code])));
  }

  // --- the C interface, one call each -----------------------------------

  lastReason() {
    this.#m._wetgas_last_reason(this.#cell);
    return this.#m.HEAP32[this.#cell / 4];
  }
  reasonText(reason) {
    const rc = this.#m._wetgas_reason_text(integer(reason, "reason"), this.#cell + 16, TEXT_SIZE, 0);
    if (rc !== 0) throw new WetgasError(rc, 10, `no reason has the code ${reason}`);
    return this.#m.UTF8ToString(this.#cell + 16);
  }
  #fail(rc) {
    // reason, input, index (a size_t: 4 bytes here), quantity, lower, upper
    const f = this.#cell, i32 = f / 4;
    this.#m._wetgas_last_failure(f, f + 4, f + 8, f + 12, f + 16, f + 24);
    const [reason, input, index, quantity] = [0, 1, 2, 3].map((k) => this.#m.HEAP32[i32 + k]);
    const [lower, upper] = [this.#m.HEAPF64[f / 8 + 2], this.#m.HEAPF64[f / 8 + 3]];
    let words;
    try {
      words = this.reasonText(reason);
    } catch {
      words = `result ${rc}`;
    }
    return new WetgasError(rc, reason, words, {
      input: INPUTS[input] ?? null,
      index: index >>> 0,
      quantity: quantity >= 0 ? this.catalogue?.properties[quantity]?.name ?? null : null,
      range: Number.isNaN(lower) && Number.isNaN(upper) ? null : [lower, upper],
    });
  }
  #double(rc) {
    if (rc !== 0) throw this.#fail(rc);
    return this.#m.HEAPF64[this.#cell / 8];
  }
  // A property or pair by code or by name: a code is an integer of the
  // catalogue, a name one of its names.
  #propCode(prop, name = "prop") {
    return codeOf(prop, name, "a property code", this.catalogue.properties.length);
  }
  #pairCode(pair, name = "pair") {
    return codeOf(pair, name, "an input-pair code", this.catalogue.pairs.length);
  }
  #prop(prop, name = "prop") {
    if (typeof prop === "number") return this.#propCode(prop, name);
    if (typeof prop !== "string")
      throw new TypeError(`${name} must be a property name such as "RH" or a property code, not ${shown(prop)}`);
    const code = this.PROP[prop.trim().toUpperCase()];
    if (code === undefined) throw new WetgasError(1, 4, `no property is named ${prop}`, { input: "prop" });
    return code;
  }
  #pair(pair, name = "pair") {
    if (typeof pair === "number") return this.#pairCode(pair, name);
    if (typeof pair !== "string")
      throw new TypeError(`${name} must be an input-pair name such as "TDB_RH" or an input-pair code, not ${shown(pair)}`);
    const key = pair.trim().toUpperCase();
    const code = this.PAIR[key];
    if (code === undefined) throw new WetgasError(1, 2, this.#notAPair(key, pair), { input: "pair" });
    return code;
  }
  // Why a name is no pair, when it names two properties: they are a pair
  // in the other order, or both give only the water content, or they fix no
  // state together.
  #notAPair(name, given) {
    const parts = name.split("_");
    if (parts.length !== 2 || !parts.every((q) => q in this.PROP)) return `no input pair is named ${given}`;
    const [a, b] = parts;
    if (`${b}_${a}` in this.PAIR) return `no input pair is named ${given}; the pair of ${a} and ${b} is ${b}_${a}`;
    if (WATER_CONTENT_ONLY.has(a) && WATER_CONTENT_ONLY.has(b))
      return `${a} and ${b} both give only the water content and leave the temperature open; give one of them with TDB, TWB, RH, HM, SM or VM`;
    return `${a} and ${b} do not fix a state together`;
  }

  // Property prop (code or name) of the state (pair, a, b) at total
  // pressure p, in units (SI or IP).
  eval(pair, a, b, p, prop, units = SI, datum = undefined) {
    const flag = unitsFlag(units);
    const args = [this.#pair(pair), number(a, "a"), number(b, "b"), number(p, "p"), this.#prop(prop), flag, datumFlag(datum, flag)];
    return this.#double(this.#m._wetgas_eval_datum(...args, this.#cell));
  }
  // As eval, with the property named by text as wetgas_eval_str reads it.
  // A text holding a NUL names no property (C would read it only up to the
  // NUL), so it is handed over as the empty text, which names none either.
  evalStr(pair, a, b, p, prop, units = SI, datum = undefined) {
    const args = [this.#pair(pair), number(a, "a"), number(b, "b"), number(p, "p")];
    if (typeof prop !== "string") throw new TypeError(`prop must be a text such as "RH" or "19", not ${shown(prop)}`);
    const flag = unitsFlag(units), d = datumFlag(datum, flag);
    const s = new Scratch(this.#m);
    try {
      return this.#double(this.#m._wetgas_eval_str_datum(...args, s.text(prop.includes("\0") ? "" : prop), flag, d, this.#cell));
    } finally {
      s.free();
    }
  }
  // wetgas_const: molar masses, range limits and the ASHRAE datum.
  constant(which, units = SI) {
    return this.#double(this.#m._wetgas_const(integer(which, "which"), unitsFlag(units), this.#cell));
  }
  // Pressure and temperature of the standard atmosphere at altitude z.
  pz(z, units = SI) {
    return this.#double(this.#m._wetgas_pz(number(z, "z"), unitsFlag(units), this.#cell));
  }
  tz(z, units = SI) {
    return this.#double(this.#m._wetgas_tz(number(z, "z"), unitsFlag(units), this.#cell));
  }

  // m properties of n states of one pair: a, b and p are arrays (typed or
  // not) of n numbers, or p one number for all; props codes or names. Gives
  // { values: Float64Array(n*m), codes: Int32Array(n*m) }, state i and
  // property j at i*m + j; a value whose code is not 0 is NaN. Runs on the
  // calling thread.
  evalBatch(pair, a, b, p, props, units = SI, datum = undefined) {
    const code = this.#pair(pair);
    const n = numbers(a, "a").length;
    if (numbers(b, "b").length !== n) throw new WetgasError(1, 6, "a and b differ in length");
    const pressures = typeof p === "number" ? new Float64Array(n).fill(p) : numbers(p, "p");
    if (pressures.length !== n) throw new WetgasError(1, 6, "p differs in length from a");
    const list = Array.isArray(props) || ArrayBuffer.isView(props);
    const codes = (list ? Array.from(props) : [props]).map((q, j) => this.#prop(q, list ? `props[${j}]` : "props"));
    const flag = unitsFlag(units), d = datumFlag(datum, flag);
    const m = codes.length;
    const s = new Scratch(this.#m);
    try {
      const pa = s.doubles(a), pb = s.doubles(b), pp = s.doubles(pressures), pprops = s.ints(codes);
      const out = s.alloc(8 * n * m), rcs = s.alloc(4 * n * m);
      const rc = this.#m._wetgas_eval_batch_datum(code, n, pa, pb, pp, m, pprops, flag, d, 1, out, rcs);
      if (rc !== 0) throw this.#fail(rc);
      const values = new Float64Array(this.#m.HEAPF64.buffer, out, n * m).slice();
      const results = new Int32Array(this.#m.HEAP32.buffer, rcs, n * m).slice();
      for (let i = 0; i < values.length; ++i) if (results[i] !== 0) values[i] = NaN;
      return { values, codes: results };
    } finally {
      s.free();
    }
  }

  // Every property of one state as { NAME: value }; throws when the state
  // cannot be fixed, and a property the state has no value of is NaN.
  state(pair, a, b, p, units = SI, datum = undefined) {
    number(a, "a");
    number(b, "b");
    number(p, "p");
    const { values, codes } = this.evalBatch(pair, [a], [b], p, this.catalogue.properties.map((q) => q.code), units, datum);
    const tdb = codes[this.PROP.TDB];
    if (tdb !== 0) {
      // The state itself failed: the same failure as a scalar call gives.
      this.eval(pair, a, b, p, this.PROP.TDB, units, datum);
    }
    return Object.fromEntries(this.catalogue.properties.map((q, i) => [q.name, values[i]]));
  }

  propertyCount() {
    return this.#intOut(this.#m._wetgas_property_count(this.#cell));
  }
  pairCount() {
    return this.#intOut(this.#m._wetgas_pair_count(this.#cell));
  }
  #intOut(rc) {
    if (rc !== 0) throw this.#fail(rc);
    return this.#m.HEAP32[this.#cell / 4];
  }
  #text(rc) {
    if (rc !== 0) throw this.#fail(rc);
    return this.#m.UTF8ToString(this.#cell + 16);
  }
  propertyName(prop) {
    return this.#name(this.#propCode(prop));
  }
  propertyDescription(prop) {
    return this.#description(this.#propCode(prop));
  }
  propertyUnit(prop, units = SI) {
    return this.#unit(this.#propCode(prop), unitsFlag(units));
  }
  // [a, b] property codes of the inputs of a pair.
  pairInputs(pair) {
    return this.#inputs(this.#pairCode(pair));
  }
  #name(code) {
    return this.#text(this.#m._wetgas_property_name(code, this.#cell + 16, TEXT_SIZE, 0));
  }
  #description(code) {
    return this.#text(this.#m._wetgas_property_description(code, this.#cell + 16, TEXT_SIZE, 0));
  }
  #unit(code, flag) {
    return this.#text(this.#m._wetgas_property_unit(code, flag, this.#cell + 16, TEXT_SIZE, 0));
  }
  #inputs(code) {
    const rc = this.#m._wetgas_pair_inputs(code, this.#cell, this.#cell + 4);
    if (rc !== 0) throw this.#fail(rc);
    return [this.#m.HEAP32[this.#cell / 4], this.#m.HEAP32[this.#cell / 4 + 1]];
  }

  #readCatalogue() {
    const m = this.#m, text = (fn, ...args) => this.#text(fn(...args, this.#cell + 16, TEXT_SIZE, 0));
    const properties = [];
    for (let code = 0, n = this.propertyCount(); code < n; ++code)
      properties.push({
        code,
        name: this.#name(code),
        description: this.#description(code),
        unit: [this.#unit(code, SI), this.#unit(code, IP)],
        datum: this.#intOut(m._wetgas_property_datum(code, this.#cell)) === 1,
      });
    const pairs = [];
    for (let code = 0, n = this.pairCount(); code < n; ++code) {
      const inputs = this.#inputs(code);
      pairs.push({ code, inputs, name: inputs.map((q) => properties[q].name).join("_") });
    }
    const processOutputs = [];
    for (let code = 0, n = this.#intOut(m._wetgas_process_output_count(this.#cell)); code < n; ++code)
      processOutputs.push({
        code,
        name: text(m._wetgas_process_output_name, code),
        description: text(m._wetgas_process_output_description, code),
        unit: [text(m._wetgas_process_output_unit, code, SI), text(m._wetgas_process_output_unit, code, IP)],
      });
    return Object.freeze({ properties, pairs, processOutputs });
  }

  // --- processes ----------------------------------------------------------

  // The results of a process call, by the names of the catalogue's
  // process outputs: one object, or `count` of them one after the other.
  #processOut(call, count = 1) {
    const names = this.PROCESS_OUTPUTS, n = names.length;
    const s = new Scratch(this.#m);
    try {
      const out = s.alloc(8 * n * count);
      const rc = call(s, out);
      if (rc !== 0) throw this.#fail(rc);
      const v = new Float64Array(this.#m.HEAPF64.buffer, out, n * count);
      return Array.from({ length: count }, (_, k) => Object.fromEntries(names.map((name, i) => [name, v[k * n + i]])));
    } finally {
      s.free();
    }
  }
  #units(units, datum) {
    const flag = unitsFlag(units);
    return [flag, datumFlag(datum, flag)];
  }
  // The results are { TDB, W, HM, ..., CFM }, the catalogue's process
  // outputs (NaN where an output does not apply).
  process(process, pair, a, b, p, flow, flowKind, x, y, units = SI, datum = undefined) {
    const args = [integer(process, "process"), this.#pair(pair), number(a, "a"), number(b, "b"), number(p, "p"),
      number(flow, "flow"), integer(flowKind, "flowKind"), number(x, "x"), y === undefined ? 0 : number(y, "y"),
      ...this.#units(units, datum)];
    return this.#processOut((s, out) => this.#m._wetgas_process_opt(...args, NO_OPTIONS, out))[0];
  }
  coil(pair, a, b, pairOut, aOut, bOut, p, flow, flowKind, units = SI, datum = undefined) {
    const args = [this.#pair(pair), number(a, "a"), number(b, "b"), this.#pair(pairOut, "pairOut"), number(aOut, "aOut"),
      number(bOut, "bOut"), number(p, "p"), number(flow, "flow"), integer(flowKind, "flowKind"), ...this.#units(units, datum)];
    return this.#processOut((s, out) => this.#m._wetgas_coil_opt(...args, NO_OPTIONS, out))[0];
  }
  // streams: [{ pair, a, b, flow }, ...]
  mix(streams, flowKind, p, units = SI, datum = undefined) {
    if (!Array.isArray(streams)) throw new TypeError(`streams must be an array of { pair, a, b, flow }, not ${shown(streams)}`);
    const pairs = streams.map((q, i) => {
      if (q === null || typeof q !== "object") throw new TypeError(`streams[${i}] must be { pair, a, b, flow }, not ${shown(q)}`);
      for (const k of ["a", "b", "flow"]) number(q[k], `streams[${i}].${k}`);
      return this.#pair(q.pair, `streams[${i}].pair`);
    });
    const args = [integer(flowKind, "flowKind"), number(p, "p"), ...this.#units(units, datum)];
    return this.#processOut((s, out) =>
      this.#m._wetgas_mix_opt(streams.length, s.ints(pairs), s.doubles(streams.map((q) => q.a)),
        s.doubles(streams.map((q) => q.b)), s.doubles(streams.map((q) => q.flow)), ...args, NO_OPTIONS, out))[0];
  }
  // A heat-recovery device: { supply, exhaust }, each a process's results.
  recovery(pair, a, b, flow, pairE, aE, bE, flowE, flowKind, p, sensible, latent, units = SI, datum = undefined) {
    const args = [this.#pair(pair), number(a, "a"), number(b, "b"), number(flow, "flow"), this.#pair(pairE, "pairE"),
      number(aE, "aE"), number(bE, "bE"), number(flowE, "flowE"), integer(flowKind, "flowKind"), number(p, "p"),
      number(sensible, "sensible"), number(latent, "latent"), ...this.#units(units, datum)];
    const n = this.PROCESS_OUTPUTS.length;
    const [supply, exhaust] = this.#processOut((s, out) => this.#m._wetgas_recovery_opt(...args, NO_OPTIONS, out, out + 8 * n), 2);
    return { supply, exhaust };
  }

  // --- the chart model ----------------------------------------------------

  // The psychrometric chart as data, computed by the library. setup:
  //   { units, pressure (bar or psi), tMin, tMax, wMax (each optional: the
  //     range grows to take in the states), width, height (px), grams,
  //     states: [{ label, pair, a, b }], processes: [[from, to], ...] }
  // The model has curves (family, value, label, pieces as flat t, w runs),
  // states, processes with their numbers, placed labels, the protractor,
  // the legend and the frame; x(t), y(w), t(x), w(y) convert between chart
  // and picture coordinates.
  chart(setup = {}) {
    if (setup === null || typeof setup !== "object") throw new TypeError(`the chart's setup must be an object, not ${shown(setup)}`);
    const units = unitsFlag(setup.units);
    const option = (key, check, fallback) => (setup[key] === undefined ? fallback : check(setup[key], `setup.${key}`));
    const list = (key) => {
      const v = setup[key] ?? [];
      if (!Array.isArray(v)) throw new TypeError(`setup.${key} must be an array, not ${shown(v)}`);
      return v;
    };
    const given = (setup.tMin !== undefined ? 1 : 0) | (setup.tMax !== undefined ? 2 : 0) | (setup.wMax !== undefined ? 4 : 0);
    const pressure = option("pressure", number, units ? 14.6959 : 1.01325);
    const tMin = option("tMin", number, units ? 14 : -10);
    const tMax = option("tMax", number, units ? 122 : 50);
    const wMax = option("wMax", number, 0.03);
    const width = option("width", integer, 1100), height = option("height", integer, 760);
    const grams = option("grams", (v, name) => {
      if (typeof v !== "boolean") throw new TypeError(`${name} must be true or false, not ${shown(v)}`);
      return v;
    }, false);
    const states = list("states").map((q, i) => {
      const name = `setup.states[${i}]`;
      if (q === null || typeof q !== "object") throw new TypeError(`${name} must be { label, pair, a, b }, not ${shown(q)}`);
      const label = q.label ?? "";
      if (typeof label !== "string") throw new TypeError(`${name}.label must be a text, not ${shown(label)}`);
      // The labels go to the module as one text, a line each.
      if (/[\n\0]/.test(label)) throw new WetgasError(1, 0, "a state's label holds a line break or a NUL");
      return { label, pair: this.#pair(q.pair, `${name}.pair`), a: number(q.a, `${name}.a`), b: number(q.b, `${name}.b`) };
    });
    const processes = list("processes").map((q, k) => {
      const name = `setup.processes[${k}]`;
      if (!Array.isArray(q) || q.length !== 2) throw new TypeError(`${name} must be [from, to], two indexes into the states, not ${shown(q)}`);
      return [integer(q[0], `${name}[0]`), integer(q[1], `${name}[1]`)];
    });
    const s = new Scratch(this.#m);
    let json = 0;
    try {
      const out = s.alloc(8);
      const rc = this.#m._wetgas_web_chart(
        units, pressure, tMin, tMax, wMax, given, width, height, grams ? 1 : 0, states.length,
        s.ints(states.map((q) => q.pair)), s.doubles(states.map((q) => q.a)), s.doubles(states.map((q) => q.b)),
        s.text(states.map((q) => q.label).join("\n")), processes.length, s.ints(processes.flat()), out);
      json = this.#m.HEAP32[out / 4];
      if (!json) throw new WetgasError(2, 30, "memory ran out");
      const model = JSON.parse(this.#m.UTF8ToString(json));
      if (rc !== 0) {
        const reason = rc === 1 && model.state < 0 ? -1 : this.lastReason();
        const where = model.state >= 0 ? `state ${states[model.state].label || model.state}: ` : "";
        throw new WetgasError(rc, reason, where + model.error);
      }
      const o = model.options, f = model.frame;
      model.x = (t) => f.left + ((t - o.t_min) / (o.t_max - o.t_min)) * f.width;
      model.y = (w) => f.top + f.height * (1 - w / o.w_max);
      model.t = (x) => o.t_min + ((x - f.left) / f.width) * (o.t_max - o.t_min);
      model.w = (y) => (1 - (y - f.top) / f.height) * o.w_max;
      return model;
    } finally {
      if (json) this.#m._wetgas_web_free(json);
      s.free();
    }
  }
}
