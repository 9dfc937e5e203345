// wetgas for JavaScript: the library's C interface compiled to WebAssembly,
// with the catalogue, the processes, the chart model and the conversions and
// words for values typed by people. Every call goes to the same C++ code as
// the native library and gives the same numbers.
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
import { SI, IP, RESULT, REASON, PROCESS, FLOW, DATUM, OPTION, QUANTITY, RESULT_NAMES, INPUT_NAMES, TEXT_SIZE } from "./enums.js";

// The enumerations of wetgas.h (enums.js, generated from the header): the
// unit systems; the result codes and the reasons of a WetgasError; the
// processes of air-conditioning equipment (enum wetgas_process); how a flow
// is given (enum wetgas_flow); the datum of enthalpies and entropies (enum
// wetgas_datum): the library's (dry air zero at 0 degC and 101325 Pa,
// liquid water at 0.01 degC) and ASHRAE's IP datum (dry air zero at 0 degF,
// liquid water at 32 degF), a call without one taking the library's in SI
// and ASHRAE's in IP; the options of the process calls (enum
// wetgas_process_option): FOG lets air that would leave beyond saturation
// leave saturated, carrying the water it cannot hold as drops, where NONE
// refuses it; the quantities the calls take besides the properties (enum
// wetgas_quantity), for their conversions.
export { SI, IP, RESULT, REASON, PROCESS, FLOW, DATUM, OPTION, QUANTITY };

// The humidity ratio, the dew point and the vapour partial pressure each fix
// the water content and nothing else: no two of them fix a state.
const WATER_CONTENT_ONLY = new Set(["W", "TDEW", "PW"]);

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
// The datum's and the unit system's words in a chart request.
const DATUM_WORDS = ["library", "ashrae"];
const UNIT_WORDS = ["SI", "IP"];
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
// The JSON value at the start of text, cut short where it is long.
function valueAt(text) {
  let depth = 0, quoted = false, i = 0;
  for (; i < text.length && i < 60; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === "\\") ++i;
      else if (c === '"') quoted = false;
    } else if (c === '"') quoted = true;
    else if (c === "[" || c === "{") ++depth;
    else if (c === "]" || c === "}" || c === ",") {
      if (depth === 0) break;
      if (c !== ",") --depth;
    }
  }
  return i < text.length && i >= 60 ? text.slice(0, i) + "..." : text.slice(0, i);
}
// A call the library refused: `code` is its result code (RESULT:
// INVALID_ARGUMENT, FAILURE, OUT_OF_RANGE), `reason` the code of its reason
// (REASON) and
// `message` the reason's words. Where the library says which input the
// failure concerns: `input` the argument's name ("a", "p", "flowKind", ...;
// null for the state that the inputs give together), `index` which of
// several (the stream of a process, the element of a batch, the state of a
// chart or the byte of a chart request at fault), `quantity` the property
// whose value the input is (null for a code, a flow, ...) and `range` the
// input's range [lower, upper] in the call's units (null where it has
// none). `hint` is the library's hint for the value given when it reads as
// the quantity in another unit ("101325 looks like Pa: 1.01325 bar", "for
// 50 % write 0.5"), "" when there is none; the message ends with it.
export class WetgasError extends Error {
  constructor(code, reason, message, where = {}) {
    super(where.hint ? `${message} (${where.hint})` : message);
    this.name = "WetgasError";
    this.code = code;
    this.result = RESULT_NAMES[code] ?? String(code);
    this.reason = reason;
    this.input = where.input ?? null;
    this.index = where.index ?? 0;
    this.quantity = where.quantity ?? null;
    this.range = where.range ?? null;
    this.hint = where.hint ?? "";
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
    if (!p) throw new WetgasError(RESULT.FAILURE, REASON.OUT_OF_MEMORY, "memory ran out");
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
    this.OPTION = OPTION;
    this.RESULT = RESULT;
    this.REASON = REASON;
    this.QUANTITY = QUANTITY;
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
    if (rc !== RESULT.OK) throw new RangeError(`reason must be a reason code of the library (REASON), not ${reason}`);
    return this.#m.UTF8ToString(this.#cell + 16);
  }
  // The calling thread's last failure as a WetgasError. given: the values
  // of the call's inputs by their names here ({ a, b, p, units }), for the
  // library's hint on the input at fault.
  #fail(rc, given = null) {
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
    const name = INPUT_NAMES[input] ?? null;
    const value = Array.isArray(given?.[name]) ? given[name][index >>> 0] : given?.[name];
    let hint = "";
    if (typeof value === "number" && !(Number.isNaN(lower) && Number.isNaN(upper)))
      hint = this.#hint(quantity, given.units ?? SI, value, lower, upper);
    return new WetgasError(rc, reason, words, {
      input: name,
      index: index >>> 0,
      quantity: quantity >= 0 ? this.catalogue?.properties[quantity]?.name ?? null : null,
      range: Number.isNaN(lower) && Number.isNaN(upper) ? null : [lower, upper],
      hint,
    });
  }
  #hint(quantity, units, value, lower, upper) {
    const rc = this.#m._wetgas_input_hint(quantity, units, value, lower, upper, this.#cell + 16, TEXT_SIZE, 0);
    return rc === 0 ? this.#m.UTF8ToString(this.#cell + 16) : "";
  }
  #double(rc, given = null) {
    if (rc !== 0) throw this.#fail(rc, given);
    return this.#m.HEAPF64[this.#cell / 8];
  }
  // A property or pair by code or by name: a code is an integer of the
  // catalogue; a property's name one of the catalogue's or a word people
  // use for it ("enthalpy", "dew point"), as wetgas_property_lookup reads
  // it; a pair's name the names of its inputs joined.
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
    // A name of the catalogue as it is, without a call; any other text as
    // the library reads it.
    return Object.hasOwn(this.PROP, prop) ? this.PROP[prop] : this.propertyLookup(prop);
  }
  // The property a text names: its code, or a WetgasError
  // (RESULT.INVALID_ARGUMENT, REASON.PROPERTY_NAME) that suggests the nearest name where one is near ("did you mean HM?").
  propertyLookup(text) {
    if (typeof text !== "string") throw new TypeError(`text must be a text, not ${shown(text)}`);
    // The library reads a text up to a NUL: one holding a NUL names nothing.
    const s = new Scratch(this.#m);
    try {
      const rc = text.includes("\0") ? RESULT.INVALID_ARGUMENT : this.#m._wetgas_property_lookup(s.text(text), this.#cell);
      if (rc === RESULT.OK) return this.#m.HEAP32[this.#cell / 4];
    } finally {
      s.free();
    }
    const near = this.propertyNearest(text);
    const also = near === null ? "" : `; did you mean ${this.catalogue.properties[near].name}?`;
    throw new WetgasError(RESULT.INVALID_ARGUMENT, REASON.PROPERTY_NAME, `no property is named ${shown(text)}${also}`, { input: "prop" });
  }
  // The property to suggest for a text that names none: the nearest by name
  // or common word (wetgas_property_nearest), null when none is that near.
  propertyNearest(text) {
    if (typeof text !== "string") throw new TypeError(`text must be a text, not ${shown(text)}`);
    if (text.includes("\0")) return null;
    const s = new Scratch(this.#m);
    try {
      return this.#m._wetgas_property_nearest(s.text(text), this.#cell) === 0 ? this.#m.HEAP32[this.#cell / 4] : null;
    } finally {
      s.free();
    }
  }
  #pair(pair, name = "pair") {
    if (typeof pair === "number") return this.#pairCode(pair, name);
    if (typeof pair !== "string")
      throw new TypeError(`${name} must be an input-pair name such as "TDB_RH" or an input-pair code, not ${shown(pair)}`);
    const key = pair.trim().toUpperCase();
    const code = this.PAIR[key];
    if (code === undefined) throw new WetgasError(RESULT.INVALID_ARGUMENT, REASON.PAIR_CODE, this.#notAPair(key, pair), { input: "pair" });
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
    return this.#double(this.#m._wetgas_eval_datum(...args, this.#cell), { a, b, p, units: flag });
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
      return this.#double(this.#m._wetgas_eval_str_datum(...args, s.text(prop.includes("\0") ? "" : prop), flag, d, this.#cell),
        { a, b, p, units: flag });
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
    const flag = unitsFlag(units);
    return this.#double(this.#m._wetgas_pz(number(z, "z"), flag, this.#cell), { z, units: flag });
  }
  tz(z, units = SI) {
    const flag = unitsFlag(units);
    return this.#double(this.#m._wetgas_tz(number(z, "z"), flag, this.#cell), { z, units: flag });
  }

  // --- values typed by people -------------------------------------------

  // The calls' own conversions of property prop's quantity: a value in
  // units (SI or IP) to the library's internal unit (K, Pa, kJ/kg, ...;
  // humidity ratios and fractions as they are), and back. A value switched
  // between unit systems through both reaches the calls as the same bits
  // from every front end: 101325 Pa is 1.01325 bar, and the psi it is in IP
  // comes back to 101325 Pa.
  toInternal(prop, units, value) {
    const flag = unitsFlag(units);
    return this.#double(this.#m._wetgas_to_internal(this.#prop(prop), flag, number(value, "value"), this.#cell));
  }
  fromInternal(prop, units, internal) {
    const flag = unitsFlag(units);
    return this.#double(this.#m._wetgas_from_internal(this.#prop(prop), flag, number(internal, "internal"), this.#cell));
  }
  // The same for the other quantities the calls take (QUANTITY: ALTITUDE,
  // MASS_FLOW, VOLUME_FLOW, HEAT_FLOW, AIR_SPEED and a process's
  // parameters), by code or name: a value in units to the quantity's
  // internal unit (m, kg/s, m3/s, kW, m/s, K, kJ/kg, Pa) exactly as the
  // calls take it, and back as they give it; and the quantity's unit
  // ("ft", "lb/h", "cfm", "Btu/h", "ft/min").
  quantityToInternal(quantity, units, value) {
    const flag = unitsFlag(units);
    return this.#double(this.#m._wetgas_quantity_to_internal(this.#quantity(quantity), flag, number(value, "value"), this.#cell));
  }
  quantityFromInternal(quantity, units, internal) {
    const flag = unitsFlag(units);
    return this.#double(this.#m._wetgas_quantity_from_internal(this.#quantity(quantity), flag, number(internal, "internal"), this.#cell));
  }
  quantityUnit(quantity, units = SI) {
    const flag = unitsFlag(units);
    return this.#text(this.#m._wetgas_quantity_unit(this.#quantity(quantity), flag, this.#cell + 16, TEXT_SIZE, 0));
  }
  // The quantities of the parameters x and y of a process (PROCESS), as
  // QUANTITY codes: { x, y }, y null where the process takes none.
  processParameters(process) {
    const c = this.#cell;
    const rc = this.#m._wetgas_process_parameters(integer(process, "process"), c, c + 4);
    if (rc !== RESULT.OK) throw this.#fail(rc);
    const [x, y] = [this.#m.HEAP32[c / 4], this.#m.HEAP32[c / 4 + 1]];
    return { x, y: y < 0 ? null : y };
  }
  // A quantity by code (an integer, which the library judges) or by its
  // name in QUANTITY.
  #quantity(q) {
    if (typeof q === "string") {
      const key = q.trim().toUpperCase();
      if (Object.hasOwn(QUANTITY, key)) return QUANTITY[key];
      throw new RangeError(`quantity must be a name of QUANTITY such as "ALTITUDE" or a quantity code, not ${shown(q)}`);
    }
    return integer(q, "quantity", "a quantity code (QUANTITY) or its name");
  }
  // The library's hint for a value refused as an input of quantity prop (a
  // property code or name, or -1 for an input that is no property) whose
  // range is [lower, upper] in units: "101325 looks like Pa: 1.01325 bar",
  // "for 50 % write 0.5"; "" when it reads as no other unit.
  inputHint(prop, units, value, lower, upper) {
    const q = prop === -1 ? -1 : this.#prop(prop);
    return this.#hint(q, unitsFlag(units), number(value, "value"), number(lower, "lower"), number(upper, "upper"));
  }
  // As inputHint, the value the hint takes it for and its unit alone:
  // { unit: "Pa", meant: 1.01325 } (meant in the call's unit), or
  // { unit: "", meant: value } for no hint.
  inputHintUnit(prop, units, value, lower, upper) {
    const q = prop === -1 ? -1 : this.#prop(prop);
    const c = this.#cell;
    const rc = this.#m._wetgas_input_hint_unit(q, unitsFlag(units), number(value, "value"), number(lower, "lower"),
      number(upper, "upper"), c, c + 16, TEXT_SIZE, 0);
    if (rc !== 0) throw this.#fail(rc);
    return { unit: this.#m.UTF8ToString(c + 16), meant: this.#m.HEAPF64[c / 8] };
  }
  // The range [lower, upper] that property prop is held to as an input, in
  // units; -Infinity or Infinity where an end is not checked.
  inputRange(prop, units = SI) {
    const c = this.#cell;
    const rc = this.#m._wetgas_input_range(this.#prop(prop), unitsFlag(units), c, c + 8);
    if (rc !== 0) throw this.#fail(rc);
    return [this.#m.HEAPF64[c / 8], this.#m.HEAPF64[c / 8 + 1]];
  }

  // m properties of n states of one pair: a, b and p are arrays (typed or
  // not) of n numbers, or p one number for all; props codes or names. Gives
  // { values: Float64Array(n*m), codes: Int32Array(n*m) }, state i and
  // property j at i*m + j; a value whose code is not 0 is NaN. Runs on the
  // calling thread.
  evalBatch(pair, a, b, p, props, units = SI, datum = undefined) {
    const code = this.#pair(pair);
    const n = numbers(a, "a").length;
    if (numbers(b, "b").length !== n) throw new WetgasError(RESULT.INVALID_ARGUMENT, REASON.ARRAY_SIZE, "a and b differ in length");
    const pressures = typeof p === "number" ? new Float64Array(n).fill(p) : numbers(p, "p");
    if (pressures.length !== n) throw new WetgasError(RESULT.INVALID_ARGUMENT, REASON.ARRAY_SIZE, "p differs in length from a");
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
  #processOut(call, given, count = 1) {
    const names = this.PROCESS_OUTPUTS, n = names.length;
    const s = new Scratch(this.#m);
    try {
      const out = s.alloc(8 * n * count);
      const rc = call(s, out);
      if (rc !== 0) throw this.#fail(rc, given);
      const v = new Float64Array(this.#m.HEAPF64.buffer, out, n * count);
      return Array.from({ length: count }, (_, k) => Object.fromEntries(names.map((name, i) => [name, v[k * n + i]])));
    } finally {
      s.free();
    }
  }
  #units(units, datum, options) {
    const flag = unitsFlag(units);
    return [flag, datumFlag(datum, flag), options === undefined ? OPTION.NONE : integer(options, "options")];
  }
  // The results are { TDB, W, HM, ..., FOG_FLOW }, the catalogue's process
  // outputs (NaN where an output does not apply). options: OPTION.FOG for
  // fog where the leaving air would be beyond saturation (FOG, FOG_H and
  // FOG_FLOW give the drops), OPTION.NONE (the default) to refuse it.
  process(process, pair, a, b, p, flow, flowKind, x, y, units = SI, datum = undefined, options = undefined) {
    const args = [integer(process, "process"), this.#pair(pair), number(a, "a"), number(b, "b"), number(p, "p"),
      number(flow, "flow"), integer(flowKind, "flowKind"), number(x, "x"), y === undefined ? 0 : number(y, "y"),
      ...this.#units(units, datum, options)];
    return this.#processOut((s, out) => this.#m._wetgas_process_opt(...args, out), { a, b, p, flow, x, y, units: args[9] })[0];
  }
  coil(pair, a, b, pairOut, aOut, bOut, p, flow, flowKind, units = SI, datum = undefined, options = undefined) {
    const args = [this.#pair(pair), number(a, "a"), number(b, "b"), this.#pair(pairOut, "pairOut"), number(aOut, "aOut"),
      number(bOut, "bOut"), number(p, "p"), number(flow, "flow"), integer(flowKind, "flowKind"), ...this.#units(units, datum, options)];
    return this.#processOut((s, out) => this.#m._wetgas_coil_opt(...args, out), { a: [a, aOut], b: [b, bOut], p, flow, units: args[9] })[0];
  }
  // streams: [{ pair, a, b, flow }, ...]
  mix(streams, flowKind, p, units = SI, datum = undefined, options = undefined) {
    if (!Array.isArray(streams)) throw new TypeError(`streams must be an array of { pair, a, b, flow }, not ${shown(streams)}`);
    const pairs = streams.map((q, i) => {
      if (q === null || typeof q !== "object") throw new TypeError(`streams[${i}] must be { pair, a, b, flow }, not ${shown(q)}`);
      for (const k of ["a", "b", "flow"]) number(q[k], `streams[${i}].${k}`);
      return this.#pair(q.pair, `streams[${i}].pair`);
    });
    const args = [integer(flowKind, "flowKind"), number(p, "p"), ...this.#units(units, datum, options)];
    const [a, b, flows] = ["a", "b", "flow"].map((k) => streams.map((q) => q[k]));
    return this.#processOut((s, out) =>
      this.#m._wetgas_mix_opt(streams.length, s.ints(pairs), s.doubles(a), s.doubles(b), s.doubles(flows), ...args, out),
    { a, b, flow: flows, p, units: args[2] })[0];
  }
  // A heat-recovery device: { supply, exhaust }, each a process's results.
  recovery(pair, a, b, flow, pairE, aE, bE, flowE, flowKind, p, sensible, latent, units = SI, datum = undefined, options = undefined) {
    const args = [this.#pair(pair), number(a, "a"), number(b, "b"), number(flow, "flow"), this.#pair(pairE, "pairE"),
      number(aE, "aE"), number(bE, "bE"), number(flowE, "flowE"), integer(flowKind, "flowKind"), number(p, "p"),
      number(sensible, "sensible"), number(latent, "latent"), ...this.#units(units, datum, options)];
    const n = this.PROCESS_OUTPUTS.length;
    const given = { a: [a, aE], b: [b, bE], flow: [flow, flowE], p, sensible, latent, units: args[12] };
    const [supply, exhaust] = this.#processOut((s, out) => this.#m._wetgas_recovery_opt(...args, out, out + 8 * n), given, 2);
    return { supply, exhaust };
  }

  // --- the chart model ----------------------------------------------------

  // The psychrometric chart as data, computed by the library: request is the
  // chart request of wetgas_chart (docs/chart.md: units, datum, pressure or
  // altitude, t_min, t_max, w_max, width, height, grams, states, processes,
  // regions, points, ...), handed to the library as JSON; its units and
  // datum may also be this package's SI, IP and DATUM values. Without a
  // datum the chart takes the library's in SI and ASHRAE's in IP, as every
  // call here does. The model is the library's (schema wetgas-chart-1),
  // with toPicture([t, w, h]) and fromPicture(x, y) added to go between
  // chart and picture coordinates. A request the library cannot use throws a WetgasError of
  // result 1 whose index is the byte of the request at fault, and whose
  // message quotes the request there; a state that cannot be fixed its own
  // failure, "state A: " before the words.
  chart(request = {}) {
    if (request === null || typeof request !== "object" || Array.isArray(request))
      throw new TypeError(`the chart request must be an object, not ${shown(request)}`);
    const units = unitsFlag(request.units);
    const { units: _u, datum: _d, ...rest } = request;
    const text = JSON.stringify({ units: UNIT_WORDS[units], datum: DATUM_WORDS[datumFlag(request.datum, units)], ...rest });
    const s = new Scratch(this.#m);
    let model;
    try {
      const req = s.text(text), length = this.#cell;
      let rc = this.#m._wetgas_chart(req, 0, 0, length);
      const size = this.#m.HEAP32[length / 4] + 1;
      // The first call measures the model (and keeps it: the second one
      // copies it without computing the chart again).
      if (rc === RESULT.INVALID_ARGUMENT && this.lastReason() === REASON.TEXT_SIZE) {
        const out = s.alloc(size);
        rc = this.#m._wetgas_chart(req, out, size, length);
        if (rc === 0) model = JSON.parse(this.#m.UTF8ToString(out));
      }
      if (rc !== 0 || !model) throw this.#chartFailure(rc, request, text);
    } finally {
      s.free();
    }
    // The projection of the model, and back for the two coordinates the
    // layout takes: dry bulb and humidity ratio, or on the h-x diagram
    // humidity ratio and enthalpy.
    const j = model.projection, mollier = model.layout === "mollier";
    model.toPicture = ([t, w, h = 0]) => [j.x0 + j.xt * t + j.xw * w + j.xh * h, j.y0 + j.yt * t + j.yw * w + j.yh * h];
    model.fromPicture = (x, y) => {
      const [p, q, r, u] = mollier ? [j.xw, j.xh, j.yw, j.yh] : [j.xt, j.xw, j.yt, j.yw];
      const det = p * u - q * r, dx = x - j.x0, dy = y - j.y0;
      const a = (u * dx - q * dy) / det, b = (p * dy - r * dx) / det;
      return { pair: mollier ? "W_HM" : "TDB_W", a, b };
    };
    return model;
  }
  #chartFailure(rc, request, text) {
    const e = this.#fail(rc);
    if (e.reason === REASON.CHART_REQUEST) {
      // The request at the byte the library names: the member and its value.
      const bytes = new TextEncoder().encode(text);
      const before = new TextDecoder().decode(bytes.subarray(0, e.index));
      const key = /"((?:[^"\\]|\\.)*)"\s*:\s*$/.exec(before)?.[1];
      e.message = `${e.message}: at ${key === undefined ? "" : `${key}: `}${valueAt(new TextDecoder().decode(bytes.subarray(e.index)))}`;
    } else if (["a", "b", "pair"].includes(e.input) && Array.isArray(request.states)) {
      const state = request.states[e.index];
      if (state !== undefined) e.message = `state ${typeof state?.label === "string" && state.label ? state.label : `states[${e.index}]`}: ${e.message}`;
    }
    return e;
  }
}
