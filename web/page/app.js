// The calculator page: a state from any input pair and all its properties,
// the library's chart model drawn beside it with the state on it, the lists
// of states and of processes with their loads, zones of the standards with
// the hours of a year of data in them, and exports of the chart (SVG, PNG,
// PDF) and of the states (CSV), with a link that holds them. Every number
// comes from the wetgas module, converted between unit systems by the
// library's own conversions; user text reaches the page only as
// textContent.
import { load, WetgasError, SI, IP, PROCESS, FLOW, OPTION, QUANTITY } from "../index.js";

const SVG = "http://www.w3.org/2000/svg";
const MAX_STATES = 60;
const MAX_LABEL = 12;
const MAX_HOURS = 100000;
const $ = (id) => document.getElementById(id);

const wg = await load();
const cat = wg.catalogue;
const P = wg.PROP;
const OUT = Object.fromEntries(cat.processOutputs.map((q) => [q.name, q]));

// The property table's groups, by the properties' names; a property the
// catalogue has and no group names goes to the last.
const GROUPS = [
  ["Psychrometric", ["TDB", "TWB", "TDEW", "RH", "RHW", "W", "WS", "DS", "P", "PW", "PWS", "PWET", "PDEW", "AH", "XW", "XA", "MW", "MA", "VM", "VMH", "VA", "RHO", "ZM"]],
  ["Energy", ["HM", "HMH", "HA", "SM", "SMH", "SA", "CPM", "CPA"]],
  ["Transport", ["MUM", "MUA", "KM", "KA", "PRM", "PRA", "DAW", "SCM"]],
  ["Water", ["HW", "HG", "SW", "SG", "VW", "VG", "CPW", "CPG", "MUW", "MUG", "KW", "KG", "PRW", "PRG"]],
];

// Equipment a process runs through, with the words of its parameters; what
// quantity each parameter is (and so its unit and conversion) the library
// says (processParameters), a mix's other stream being a flow.
const EQUIPMENT = {
  "heat-to": { name: "heating or cooling to a dry bulb", process: PROCESS.HEAT_TO_TDB, x: "leaving dry bulb" },
  heat: { name: "heat added per mass of dry air", process: PROCESS.HEAT, x: "heat added (negative: removed)" },
  "heat-flow": { name: "heat flow added", process: PROCESS.HEAT_FLOW, x: "heat flow added (negative: removed)" },
  "coil-adp": { name: "cooling coil by its apparatus dew point", process: PROCESS.COIL_ADP, x: "apparatus dew point", y: "bypass factor" },
  "coil-surface": { name: "cooling coil by its surface temperature", process: PROCESS.COIL_SURFACE, x: "surface temperature", y: "contact factor" },
  "coil-to": { name: "cooling coil to a state", with: true },
  steam: { name: "steam humidifier", process: PROCESS.STEAM_T, x: "steam temperature", y: "leaving humidity ratio" },
  evaporative: { name: "evaporative cooler", process: PROCESS.EVAPORATIVE, x: "effectiveness" },
  spray: { name: "adiabatic spray to a relative humidity", process: PROCESS.SPRAY_RH, x: "leaving relative humidity" },
  fan: { name: "fan", process: PROCESS.FAN, x: "total pressure rise", y: "total efficiency" },
  mix: { name: "mixing with a state", with: true, x: "flow of the other stream" },
};
// The quantity (QUANTITY) of parameter k ("x", "y" or "flow") of the
// equipment key at a flow kind, or null where it takes none.
const flowQuantity = (flowKind) => (flowKind === FLOW.VOLUME ? QUANTITY.VOLUME_FLOW : QUANTITY.MASS_FLOW);
function parameterQuantity(key, k, flowKind) {
  const eq = EQUIPMENT[key];
  if (k === "flow" || (key === "mix" && k === "x")) return flowQuantity(flowKind);
  if (eq.process === undefined || !eq[k]) return null;
  return wg.processParameters(eq.process)[k];
}

const page = {
  units: SI,
  datum: "library",
  datumChosen: false, // the datum follows the unit system until one is chosen
  pmode: "pressure",
  // The pressure as typed: bar or psi in its unit system, or an altitude
  // in m or ft; the page shows it in other units through the library's
  // conversions and keeps what was typed.
  pressure: { text: "1.01325", value: wg.pz(0, SI), units: SI },
  layout: "psychrometric",
  range: "",
  grams: false,
  // { label, pair, a, b, origin: { a, b, units, datum }, derived }: inputs
  // in the page's units and datum, and as they were typed.
  states: [],
  // { kind: "arrow", from, to } or { kind: "equipment", key, from, to,
  // with, x, y, flow, flowKind, fog, units, result, error }.
  processes: [],
  zones: [], // zone requests, numbers in the page's units
  hours: null, // { name, pair, a, b, units, datum, rows, skipped }
};
// The form's inputs as typed ({ text, value, units, datum }) and as shown.
const form = { a: null, b: null };
let current = null; // { pair, a, b, label } of the state computed, drawn on the chart
let model = null; // the chart model last drawn
let cursor = null; // { x, y } of the keyboard cursor, picture px
let lastRequest = null; // the request of the chart drawn

// --- numbers and units -----------------------------------------------------

const unitOf = (prop, units = page.units) => cat.properties[prop].unit[units];
const unitName = (units) => (units ? "IP" : "SI");
function shown(v, digits = 6) {
  if (!Number.isFinite(v)) return "—";
  if (v === 0) return "0";
  const a = Math.abs(v);
  if (a >= 1e-4 && a < 1e7) return Number(v.toPrecision(digits)).toString();
  return v.toExponential(digits - 1);
}
// A value converted from what was typed, to one digit more than was typed
// (at least four): 30 degC is shown as 86 degF, 1.01325 bar as 14.69598 psi.
function shownConverted(v, typed) {
  const digits = String(typed).replace(/^[^1-9]*/, "").replace(/[eE].*$/, "").replace(/[^0-9]/g, "").replace(/0+$/, "").length;
  return shown(v, Math.min(10, Math.max(4, digits + 1)));
}
const percentOf = (q) => q === P.RH || q === P.RHW;
// A number as people type it: a point for decimals, a sign, an exponent;
// for a relative humidity or a fraction also a percentage ("50%").
function readNumber(text, percent = false) {
  let s = String(text).trim().replace(/\u2212/g, "-");
  let scale = 1;
  if (percent && /%$/.test(s)) {
    s = s.slice(0, -1).trim();
    scale = 100;
  }
  if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(s)) return NaN;
  return Number(s) / scale;
}
function errorWords(e) {
  return e instanceof WetgasError ? e.message : String(e?.message ?? e);
}
// The words of a failure. Where the library names the input it concerns
// and that input's range, the input as given, in the page's units ("the
// dry-bulb temperature 400 °C is above 372 °C"), and the library's hint on
// it; given: the values of the call's inputs a, b, p and z.
function failureWords(e, given, units = page.units, names = {}) {
  if (!(e instanceof WetgasError) || !e.range || !(e.input in given) || !Number.isFinite(given[e.input])) return errorWords(e);
  const q = e.quantity ? cat.properties[P[e.quantity]] : null;
  if (!q && e.input !== "z" && !names[e.input]) return errorWords(e);
  const what = names[e.input] ?? (q ? q.description : "altitude");
  const unit = q ? q.unit[units] : e.input === "z" ? wg.quantityUnit(QUANTITY.ALTITUDE, units) : "";
  const u = unit === "1" || unit === "" ? "" : ` ${unit}`;
  const v = given[e.input], [lo, hi] = e.range;
  const where = v < lo ? `below ${shown(lo)}${u}` : v > hi ? `above ${shown(hi)}${u}` : `outside ${shown(lo)} to ${shown(hi)}${u}`;
  return `the ${what} ${shown(v)}${u} is ${where}${e.hint ? ` (${e.hint})` : ""}`;
}
// A value of property q from one unit system to another, as the calls
// convert it; the same for a quantity of QUANTITY (an altitude, a flow, a
// process's parameter).
function convertUnits(q, v, from, to) {
  return from === to ? v : wg.fromInternal(q, to, wg.toInternal(q, from, v));
}
function convertQuantity(q, v, from, to) {
  return from === to ? v : wg.quantityFromInternal(q, to, wg.quantityToInternal(q, from, v));
}
// Input i of a state (pair, a, b at pressure p, all in the system `from`)
// in the system `to` ({ units, datum }): an enthalpy or entropy moves with
// the datum by the state's humidity ratio, then every quantity converts.
function convertInput(pair, i, a, b, p, from, to) {
  const q = cat.pairs[pair].inputs[i];
  let v = i ? b : a;
  if (cat.properties[q].datum && from.datum !== to.datum) {
    const t = wg.eval(pair, a, b, p, P.TDB, from.units, from.datum);
    const w = wg.eval(pair, a, b, p, P.W, from.units, from.datum);
    v = wg.eval(wg.PAIR.TDB_W, t, w, p, q, from.units, to.datum);
  }
  return convertUnits(q, v, from.units, to.units);
}
// The total pressure in a unit system (bar or psi): as typed, or the
// standard atmosphere's at the altitude.
function pressureIn(units) {
  const t = page.pressure;
  if (page.pmode === "altitude") return convertUnits(P.P, wg.pz(t.value, t.units), t.units, units);
  return convertUnits(P.P, t.value, t.units, units);
}
const pressure = () => pressureIn(page.units);
const here = () => ({ units: page.units, datum: page.datum });

// --- controls --------------------------------------------------------------

// The pairs grouped by their first input, each once: a pair whose inputs
// come in the other order before it (RH_TDB after TDB_RH) is left out.
function fillPairs(select, chosen) {
  select.textContent = "";
  const seen = new Set(), groups = new Map();
  for (const pr of cat.pairs) {
    const [qa, qb] = pr.inputs;
    if (seen.has(`${qb},${qa}`) && pr.code !== chosen) continue;
    seen.add(`${qa},${qb}`);
    if (!groups.has(qa)) {
      const g = document.createElement("optgroup");
      g.label = cat.properties[qa].description;
      groups.set(qa, g);
      select.append(g);
    }
    const o = document.createElement("option");
    o.value = String(pr.code);
    o.textContent = `${cat.properties[qa].description} with ${cat.properties[qb].description}`;
    o.selected = pr.code === chosen;
    groups.get(qa).append(o);
  }
}
function inputLabels() {
  const [qa, qb] = cat.pairs[Number($("pair").value)].inputs;
  const words = (q) => {
    const d = cat.properties[q].description, u = unitOf(q);
    return u !== "1" ? `${d} (${u})` : percentOf(q) ? `${d}: 0.5 or 50%` : d;
  };
  $("a-label").textContent = words(qa);
  $("b-label").textContent = words(qb);
  const altitude = page.pmode === "altitude";
  $("pvalue-label").textContent = altitude ? `Altitude (${wg.quantityUnit(QUANTITY.ALTITUDE, page.units)})` : `Total pressure (${unitOf(P.P)})`;
  $("datum").value = page.datum;
  // The datum's words are the chart model's, for every table of the page.
  const datum = model ? `Enthalpies and entropies: ${model.enthalpy_datum}.` : "";
  for (const id of ["datum-note", "properties-datum", "states-datum"]) $(id).textContent = datum;
  $("zone-tout-words").textContent = `mean outdoor temperature (${unitOf(P.TDB)})`;
  $("zone-v-words").textContent = `air speed (${wg.quantityUnit(QUANTITY.AIR_SPEED, page.units)})`;
}
function showPressureNote() {
  const note = $("pressure-note");
  try {
    const p = pressure();
    // A pressure is held to its range here, before any state: the words and
    // the hint are those of a call that refuses it.
    const [lo, hi] = wg.inputRange(P.P, page.units);
    if (!(p >= lo && p <= hi)) {
      const where = !(p <= hi) ? `above ${shown(hi)}` : `below ${shown(lo)}`, hint = wg.inputHint(P.P, page.units, p, lo, hi);
      note.textContent = `The pressure: the ${cat.properties[P.P].description} ${shown(p)} ${unitOf(P.P)} is ${where} ${unitOf(P.P)}${hint ? ` (${hint})` : ""}`;
      $("pvalue").setAttribute("aria-invalid", "true");
      return false;
    }
    note.textContent = page.pmode === "altitude" ? `Standard atmosphere: ${shown(p)} ${unitOf(P.P)}` : "";
    $("pvalue").removeAttribute("aria-invalid");
    return true;
  } catch (e) {
    const z = page.pressure.value;
    note.textContent = `The ${page.pmode}: ${failureWords(e, { p: z, z }, page.pressure.units)}`;
    $("pvalue").setAttribute("aria-invalid", "true");
    return false;
  }
}
function showPressure() {
  const t = page.pressure;
  // An altitude or a pressure typed in the other unit system, converted as
  // the calls convert it.
  const shownValue = () => page.pmode === "altitude" ? convertQuantity(QUANTITY.ALTITUDE, t.value, t.units, page.units) : pressure();
  let text = t.text;
  if (t.units !== page.units) {
    try {
      text = shownConverted(shownValue(), t.text);
    } catch {
      text = t.text; // a value that cannot be converted is shown as it was typed
    }
  }
  $("pvalue").value = text;
  $("pvalue").dataset.shown = $("pvalue").value;
}
// The pressure field as typed, if it changed since it was shown.
function takePressureField() {
  const input = $("pvalue");
  if (input.value === input.dataset.shown) return true;
  const v = readNumber(input.value);
  if (Number.isNaN(v)) {
    $("pressure-note").textContent = "Give the value as a number (a point for decimals).";
    input.setAttribute("aria-invalid", "true");
    return false;
  }
  page.pressure = { text: input.value.trim(), value: v, units: page.units };
  input.dataset.shown = input.value;
  return true;
}

// --- the state and its properties --------------------------------------------

// Input key ("a" or "b") of the form: as typed when its text changed since
// it was shown, else the value shown (converted exactly).
function formValue(key, q) {
  const input = $(key), f = form[key];
  if (f && input.value === f.shownText) return f.value;
  const value = readNumber(input.value, percentOf(q));
  form[key] = { origin: { text: input.value.trim(), value, ...here() }, value, shownText: input.value };
  return value;
}
function convertForm(from, to) {
  const pair = Number($("pair").value);
  const [qa, qb] = cat.pairs[pair].inputs;
  const a = formValue("a", qa), b = formValue("b", qb);
  let values = null;
  try {
    if (!Number.isNaN(a) && !Number.isNaN(b)) values = [0, 1].map((i) => convertInput(pair, i, a, b, pressureIn(from.units), from, to));
  } catch {
    values = null; // a state that cannot be fixed keeps its inputs as they are
  }
  ["a", "b"].forEach((key, i) => {
    const f = form[key];
    if (!f || Number.isNaN(f.value)) return;
    if (f.origin.units === to.units && f.origin.datum === to.datum) Object.assign(f, { value: f.origin.value, shownText: f.origin.text });
    else if (values) Object.assign(f, { value: values[i], shownText: shownConverted(values[i], f.origin.text) });
    else return;
    $(key).value = f.shownText;
  });
}

// The command's rule: a relative humidity above 1 is a supersaturated state.
function supersaturation(values) {
  if (!(values.RH > 1 + 1e-9)) return "";
  const dew = Number.isFinite(values.TDEW) ? `; its dew point, ${shown(values.TDEW)} ${unitOf(P.TDB)}, is above the dry bulb` : "";
  return `The state is supersaturated: relative humidity ${shown(values.RH, 4)}, more water vapour than saturated air holds at ${shown(values.TDB)} ${unitOf(P.TDB)}${dew}.`;
}
// A relative humidity typed above 1 without a percent sign is most likely
// a percentage: the library's hint says so.
function rhHint(pair) {
  const note = [];
  cat.pairs[pair].inputs.forEach((q, i) => {
    const f = form[i ? "b" : "a"];
    if (!percentOf(q) || !f || /%\s*$/.test(f.origin.text)) return;
    const [lo, hi] = wg.inputRange(q, page.units);
    const hint = f.value > 1 ? wg.inputHint(q, page.units, f.value, lo, hi) : "";
    if (hint) note.push(` (relative humidity is a fraction: ${hint}, or ${f.origin.text}%)`);
  });
  return note.join("");
}

const openGroups = new Set(["Psychrometric"]);
function computeState() {
  const box = $("properties");
  box.textContent = "";
  $("state-error").textContent = "";
  $("state-warning").textContent = "";
  current = null;
  const pair = Number($("pair").value);
  const [qa, qb] = cat.pairs[pair].inputs;
  const a = formValue("a", qa), b = formValue("b", qb);
  if (Number.isNaN(a) || Number.isNaN(b)) {
    $("state-error").textContent = "Give both inputs as numbers (a point for decimals; a relative humidity as 0.5 or 50%).";
    return null;
  }
  let values, p;
  try {
    p = pressure();
    values = wg.state(pair, a, b, p, page.units, page.datum);
  } catch (e) {
    $("state-error").textContent = `No state: ${failureWords(e, { a, b, p, z: page.pressure.value })}.`;
    return null;
  }
  $("state-warning").textContent = supersaturation(values).replace(/\.$/, rhHint(pair) + ".");
  const names = new Set(cat.properties.map((q) => q.name));
  const groups = GROUPS.map(([title, list]) => [title, list.filter((n) => names.has(n))]);
  const listed = new Set(groups.flatMap(([, l]) => l));
  const rest = cat.properties.map((q) => q.name).filter((n) => !listed.has(n));
  if (rest.length) groups.push(["Other", rest]);
  for (const [title, list] of groups) {
    const d = document.createElement("details");
    d.open = openGroups.has(title);
    d.addEventListener("toggle", () => (d.open ? openGroups.add(title) : openGroups.delete(title)));
    const s = document.createElement("summary");
    s.textContent = `${title} (${list.length})`;
    const table = document.createElement("table");
    table.className = "numbers";
    const body = document.createElement("tbody");
    for (const name of list) {
      const q = cat.properties[P[name]];
      const tr = document.createElement("tr");
      tr.dataset.prop = q.name;
      [q.description, q.name, shown(values[q.name]), q.unit[page.units]].forEach((text, i) => {
        const td = document.createElement(i === 0 ? "th" : "td");
        if (i === 0) td.scope = "row";
        if (i === 2) {
          td.className = "num";
          td.dataset.value = String(values[q.name]);
        }
        td.textContent = text;
        tr.append(td);
      });
      body.append(tr);
    }
    table.append(body);
    d.append(s, table);
    box.append(d);
  }
  current = { pair, a, b, label: $("label").value.trim().slice(0, MAX_LABEL) };
  return current;
}

function nextLabel(extra = []) {
  const used = new Set([...page.states.map((s) => s.label), ...extra]);
  for (let k = 0; ; ++k) {
    const l = String.fromCharCode(65 + (k % 26)) + (k >= 26 ? String(Math.floor(k / 26)) : "");
    if (!used.has(l)) return l;
  }
}
function addState(st) {
  if (page.states.length >= MAX_STATES) {
    $("chart-error").textContent = `At most ${MAX_STATES} states.`;
    return -1;
  }
  let label = String(st.label ?? "").replace(/[\u0000-\u001f]/g, "").trim().slice(0, MAX_LABEL);
  if (!label || page.states.some((s) => s.label === label)) label = nextLabel();
  page.states.push({ label, pair: st.pair, a: st.a, b: st.b, origin: { a: st.a, b: st.b, ...here() }, derived: !!st.derived });
  return page.states.length - 1;
}

// --- processes ---------------------------------------------------------------

// " (unit)" of parameter k of equipment key, "" for a fraction.
const parameterText = (key, k, units, flowKind) => {
  const q = parameterQuantity(key, k, flowKind);
  const u = q === null ? "" : wg.quantityUnit(q, units);
  return u && u !== "1" ? ` (${u})` : "";
};
// Equipment process pr's parameters in the unit system `units`: as typed
// where they come back to the system they were typed in, else converted by
// the library's conversions of their quantities.
function processInUnits(pr, units) {
  if (pr.kind !== "equipment" || pr.units === units) return;
  const o = (pr.origin ??= { x: pr.x, y: pr.y, flow: pr.flow, units: pr.units });
  if (o.units === units) Object.assign(pr, { x: o.x, y: o.y, flow: o.flow, units });
  else {
    const c = (k) => {
      const q = parameterQuantity(pr.key, k, pr.flowKind);
      return q === null ? pr[k] : convertQuantity(q, pr[k], pr.units, units);
    };
    try {
      Object.assign(pr, { x: c("x"), y: c("y"), flow: c("flow"), units });
    } catch {
      // kept in its own units: a value that cannot be converted says so when it runs
    }
  }
}
// The entering state of a process in its own unit system: by dry bulb and
// humidity ratio.
function inProcessUnits(s, units) {
  const p = pressure();
  const t = wg.eval(s.pair, s.a, s.b, p, P.TDB, page.units, page.datum);
  const w = wg.eval(s.pair, s.a, s.b, p, P.W, page.units, page.datum);
  return { pair: wg.PAIR.TDB_W, a: convertUnits(P.TDB, t, page.units, units), b: w };
}
// Runs equipment process pr in its own units and datum-free (the leaving
// state's dry bulb and humidity ratio, the loads); the leaving state, in
// the page's units, goes to its `to` state.
function runEquipment(pr) {
  const eq = EQUIPMENT[pr.key], u = pr.units;
  const s = inProcessUnits(page.states[pr.from], u);
  const p = convertUnits(P.P, pressure(), page.units, u);
  const options = pr.fog ? OPTION.FOG : OPTION.NONE;
  let r;
  if (pr.key === "coil-to") {
    const o = inProcessUnits(page.states[pr.to], u);
    r = wg.coil(s.pair, s.a, s.b, o.pair, o.a, o.b, p, pr.flow, pr.flowKind, u, "library", options);
  } else if (pr.key === "mix") {
    const o = inProcessUnits(page.states[pr.with], u);
    r = wg.mix([{ ...s, flow: pr.flow }, { ...o, flow: pr.x }], pr.flowKind, p, u, "library", options);
  } else {
    r = wg.process(eq.process, s.pair, s.a, s.b, p, pr.flow, pr.flowKind, pr.x, eq.y ? pr.y : 0, u, "library", options);
  }
  if (pr.key !== "coil-to") {
    const to = page.states[pr.to];
    Object.assign(to, { pair: wg.PAIR.TDB_W, a: convertUnits(P.TDB, r.TDB, u, page.units), b: r.W, derived: true });
    to.origin = { a: to.a, b: to.b, ...here() };
  }
  return r;
}
function runProcesses() {
  for (const pr of page.processes) {
    if (pr.kind !== "equipment") continue;
    try {
      pr.result = runEquipment(pr);
      pr.error = "";
    } catch (e) {
      pr.result = null;
      pr.error = processFailure(e, pr);
    }
  }
}
// A process refused, its parameter named in the page's words.
function processFailure(e, pr) {
  const eq = EQUIPMENT[pr.key];
  const names = { x: eq.x, y: eq.y, flow: "air flow" };
  return failureWords(e, { x: pr.x, y: pr.y, flow: pr.flow }, pr.units, names);
}
function processName(pr) {
  const from = page.states[pr.from].label, to = page.states[pr.to].label;
  if (pr.kind === "arrow") return `${from} → ${to}`;
  const eq = EQUIPMENT[pr.key];
  const params = [];
  if (eq.x) params.push(`${eq.x} ${shown(pr.x)}${parameterText(pr.key, "x", pr.units, pr.flowKind)}`);
  if (eq.y) params.push(`${eq.y} ${shown(pr.y)}${parameterText(pr.key, "y", pr.units, pr.flowKind)}`);
  if (eq.with) params.unshift(`with ${page.states[pr.with ?? pr.to].label}`);
  params.push(`air flow ${shown(pr.flow)}${parameterText(pr.key, "flow", pr.units, pr.flowKind)}`);
  if (pr.fog) params.push("fog allowed");
  return `${from} → ${to}: ${eq.name}, ${params.join(", ")}`;
}
function equipmentForm() {
  const key = $("eq-kind").value, eq = EQUIPMENT[key];
  const flowKind = Number($("eq-flow-kind").value);
  $("eq-with-label").hidden = !eq.with;
  $("eq-x-label").hidden = !eq.x;
  $("eq-y-label").hidden = !eq.y;
  if (eq.x) $("eq-x-words").textContent = eq.x + parameterText(key, "x", page.units, flowKind);
  if (eq.y) $("eq-y-words").textContent = eq.y + parameterText(key, "y", page.units, flowKind);
  $("eq-flow-words").textContent = `Air flow${parameterText(key, "flow", page.units, flowKind)}`;
  $("eq-with-label").firstChild.textContent = $("eq-kind").value === "coil-to" ? "to " : "with ";
}
function addEquipment() {
  $("process-error").textContent = "";
  const key = $("eq-kind").value, eq = EQUIPMENT[key];
  const from = Number($("eq-from").value), other = Number($("eq-with").value);
  if (!(from >= 0 && from < page.states.length)) {
    $("process-error").textContent = "Add a state first: a process starts from one.";
    return;
  }
  const flowKind = Number($("eq-flow-kind").value);
  // A fraction (a factor, an effectiveness, a relative humidity) may be typed as a percentage.
  const number = (id, k) => {
    if (!eq[k]) return 0;
    return readNumber($(id).value, parameterQuantity(key, k, flowKind) === QUANTITY.FRACTION);
  };
  const x = number("eq-x", "x"), y = number("eq-y", "y"), flow = readNumber($("eq-flow").value);
  if ([x, y, flow].some(Number.isNaN)) {
    $("process-error").textContent = "Give the process's values as numbers (a fraction as 0.1 or 10%).";
    return;
  }
  if (eq.with && !(other >= 0 && other < page.states.length && other !== from)) {
    $("process-error").textContent = "Choose another state for the process.";
    return;
  }
  const pr = { kind: "equipment", key, from, to: -1, with: eq.with ? other : null, x, y, flow, flowKind, fog: $("eq-fog").checked, units: page.units };
  if (key === "coil-to") pr.to = other;
  try {
    pr.result = runEquipmentOnce(pr);
  } catch (e) {
    $("process-error").textContent = `No process: ${processFailure(e, pr)}.`;
    return;
  }
  if (key !== "coil-to") {
    pr.to = addState({ label: "", pair: wg.PAIR.TDB_W, a: 0, b: 0, derived: true });
    if (pr.to < 0) return;
  }
  page.processes.push(pr);
  update();
}
// A process tried before it is added: a refusal leaves the lists as they are.
function runEquipmentOnce(pr) {
  const scratch = { label: "", pair: 0, a: 0, b: 0, origin: {} };
  const keep = pr.to;
  if (pr.key !== "coil-to") {
    page.states.push(scratch);
    pr.to = page.states.length - 1;
  }
  try {
    return runEquipment(pr);
  } finally {
    if (pr.key !== "coil-to") page.states.pop();
    pr.to = keep;
  }
}
function addArrow(from, to) {
  if (from === to || from < 0 || to < 0 || from >= page.states.length || to >= page.states.length) return;
  if (page.processes.some((q) => q.kind === "arrow" && q.from === from && q.to === to)) return;
  page.processes.push({ kind: "arrow", from, to });
  update();
}

// --- hourly data ---------------------------------------------------------------

// A file of hourly states: a header naming two inputs of a pair in words
// the library knows (tdb, "dry bulb", rh, "RH (%)", dew point ...; a % in a
// header reads its column as percentages), values in the page's units.
function readHours(name, text) {
  const lines = text.split(/\r?\n/).filter((l) => l.trim() !== "");
  if (lines.length < 2) throw new Error("the file holds no rows under its header");
  if (lines.length - 1 > MAX_HOURS) throw new Error(`the file holds ${lines.length - 1} rows; the page takes ${MAX_HOURS}`);
  const sep = [";", "\t", ","].find((c) => lines[0].includes(c)) ?? ",";
  const decimalComma = sep === ";";
  const header = lines[0].split(sep).map((h) => h.trim().replace(/^"|"$/g, ""));
  const columns = header.map((h) => {
    const percent = h.includes("%");
    const words = h.replace(/[([].*?[)\]]/g, " ").replace(/%/g, " ").trim();
    try {
      return { prop: words ? wg.propertyLookup(words) : -1, percent };
    } catch {
      return { prop: -1, percent };
    }
  });
  const at = (prop) => columns.findIndex((c) => c.prop === prop);
  const pr = cat.pairs.find((q) => q.inputs.every((i) => at(i) >= 0) && !q.inputs.some((i) => cat.properties[i].datum));
  if (!pr) {
    const named = columns.filter((c) => c.prop >= 0).map((c) => cat.properties[c.prop].name);
    throw new Error(`its header names ${named.length ? named.join(", ") : "no property"}: give two inputs of a pair, such as tdb and rh%`);
  }
  const [ia, ib] = pr.inputs.map(at);
  const a = [], b = [];
  let skipped = 0;
  const value = (field, col) => {
    const s = (field ?? "").trim().replace(/^"|"$/g, "");
    const v = readNumber(decimalComma ? s.replace(",", ".") : s);
    return columns[col].percent ? v / 100 : v;
  };
  for (const line of lines.slice(1)) {
    const f = line.split(sep);
    const va = value(f[ia], ia), vb = value(f[ib], ib);
    if (Number.isNaN(va) || Number.isNaN(vb)) ++skipped;
    else {
      a.push(va);
      b.push(vb);
    }
  }
  return { name, pair: pr.code, a: Float64Array.from(a), b: Float64Array.from(b), ...here(), rows: a.length, skipped,
    columns: pr.inputs.map((q, i) => `${header[[ia, ib][i]]} as ${cat.properties[q].name}${columns[[ia, ib][i]].percent ? " in %" : ""}`) };
}
// The hours as the chart's points, in the page's units: as read, or by dry
// bulb and humidity ratio converted from the file's units (a row that
// gives no state there is kept, to be counted as failed).
function hourPoints() {
  const h = page.hours;
  if (!h) return [];
  if (h.units === page.units && h.datum === page.datum) return Array.from(h.a, (a, i) => ({ pair: h.pair, a, b: h.b[i] }));
  const p = convertUnits(P.P, pressure(), page.units, h.units);
  const { values, codes } = wg.evalBatch(h.pair, h.a, h.b, p, [P.TDB, P.W], h.units, h.datum);
  // A row that gives no state is sent as one (a negative humidity ratio),
  // so that the chart counts it among the points it could not fix.
  return Array.from(h.a, (_, i) => codes[2 * i] !== 0 || codes[2 * i + 1] !== 0
    ? { pair: wg.PAIR.TDB_W, a: 0, b: -1 }
    : { pair: wg.PAIR.TDB_W, a: convertUnits(P.TDB, values[2 * i], h.units, page.units), b: values[2 * i + 1] });
}

// --- the chart -------------------------------------------------------------

function el(name, attrs = {}, text) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}
const pt = (m, p) => m.toPicture(p).map((v) => v.toFixed(2)).join(",");
const points = (m, list) => list.map((p) => pt(m, p)).join(" ");

let currentIndex = -1; // the state computed among the chart's, -1 when it is not drawn
function chartRequest() {
  const states = page.states.map((s) => ({ label: s.label, pair: s.pair, a: s.a, b: s.b }));
  // The state computed, unless it is one of the list already.
  const listed = current && page.states.some((s) => s.pair === current.pair && s.a === current.a && s.b === current.b);
  currentIndex = current && !listed ? states.length : -1;
  if (currentIndex >= 0) states.push({ label: current.label && !page.states.some((s) => s.label === current.label) ? current.label : nextLabel(), pair: current.pair, a: current.a, b: current.b });
  // The picture as wide as its box (the library lays its text out in px:
  // a chart drawn smaller than its picture has smaller text), taller than
  // wide on a phone.
  const room = Math.round($("chart-box").clientWidth || 1100);
  const width = Math.min(1100, Math.max(320, room)), height = Math.round(width * (width < 700 ? 1.4 : 0.69));
  const req = {
    units: unitName(page.units), datum: page.datum, pressure: pressure(), layout: page.layout, grams: page.grams, width, height,
    title: `${page.layout === "mollier" ? "h-x diagram" : "Psychrometric chart"} at ${shown(pressure())} ${unitOf(P.P)}`,
    states, processes: page.processes.filter((q) => q.kind === "arrow" || q.result).map((q) => [q.from, q.to]),
  };
  if (page.range) req.range = page.range;
  if (page.zones.length) req.zones = page.zones;
  const hours = hourPoints();
  if (hours.length) req.points = hours;
  return req;
}

function drawChart() {
  const svg = $("chart");
  $("chart-error").textContent = "";
  let m;
  const req = chartRequest();
  try {
    m = wg.chart(req);
  } catch (e) {
    $("chart-error").textContent = `No chart: ${errorWords(e)}.`;
    model = null;
    svg.textContent = "";
    return;
  }
  lastRequest = req;
  model = m;
  renderChart(svg, m);
  svg.append(el("g", { id: "cursor-layer" }));
}
// Model m drawn into svg, emptied first.
function renderChart(svg, m) {
  const { width, height } = m.size, f = m.frame;
  svg.textContent = "";
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  svg.setAttribute("width", width);
  svg.setAttribute("height", height);
  // The projection and the plot, for a reader of the picture.
  svg.dataset.projection = JSON.stringify(m.projection);
  svg.dataset.frame = JSON.stringify(f);
  svg.setAttribute("aria-label", `${m.title}, ${m.states.length} states, ${m.processes.length} processes, ${m.zones.length} zones`);
  const defs = el("defs");
  const clip = el("clipPath", { id: "plot" });
  clip.append(el("rect", { x: f.left, y: f.top, width: f.width, height: f.height }));
  const marker = el("marker", { id: "arrow", viewBox: "0 0 10 10", refX: 9, refY: 5, markerWidth: 9, markerHeight: 9, orient: "auto-start-reverse" });
  marker.append(el("path", { d: "M0,0 L10,5 L0,10 z", fill: "#111111" }));
  defs.append(clip, marker);
  svg.append(defs, el("rect", { x: 0, y: 0, width, height, fill: "#ffffff" }));

  const plot = el("g", { "clip-path": "url(#plot)" });
  // The density of the hours, then the zones and regions under the curves.
  for (const [, , , , count, x0, y0, x1, y1] of m.density.cells)
    plot.append(el("rect", { class: "density", x: x0, y: Math.min(y0, y1), width: Math.abs(x1 - x0), height: Math.abs(y1 - y0),
      fill: "#5b3a99", "fill-opacity": (0.12 + 0.7 * (count / m.density.max)).toFixed(3) }));
  for (const z of m.zones)
    plot.append(el("polygon", { class: "zone", "data-name": z.name, points: points(m, z.corners), fill: z.colour, "fill-opacity": 0.18, stroke: z.colour, "stroke-width": 1.5 }));
  for (const r of m.regions)
    plot.append(el("polygon", { class: "region", points: points(m, r.corners), fill: "#999999", "fill-opacity": 0.15, stroke: "#666666" }));
  const curves = el("g", { fill: "none", "stroke-linejoin": "round" });
  for (const st of m.styles)
    for (const c of m.curves) {
      if (c.family !== st.family) continue;
      for (const piece of c.pieces) {
        const line = el("polyline", { class: `curve ${c.family}`, "data-value": c.value, stroke: st.colour, "stroke-width": st.width, points: points(m, piece) });
        if (st.dash) line.setAttribute("stroke-dasharray", st.dash);
        curves.append(line);
      }
    }
  plot.append(curves);
  svg.append(plot);
  // The enthalpy scale: each line carried on past saturation to it.
  const enthalpy = m.styles.find((q) => q.family === "enthalpy");
  const scale = el("g", { class: "enthalpy-scale", stroke: enthalpy?.colour ?? "#333333" });
  if (m.enthalpy_scale.shown) {
    const [x1, y1, x2, y2] = m.enthalpy_scale.line;
    scale.append(el("line", { x1, y1, x2, y2, "stroke-width": 1 }));
  }
  for (const { from: [x1, y1], to: [x2, y2], major } of m.enthalpy_scale.ticks) scale.append(el("line", { x1, y1, x2, y2, "stroke-width": major ? 0.9 : 0.6 }));
  svg.append(scale);
  svg.append(el("rect", { x: f.left, y: f.top, width: f.width, height: f.height, fill: "none", stroke: "#333333" }));
  // The scales' ticks: from the frame towards each value's text.
  for (const l of m.margin_labels) {
    if (!l.at || !/^axis-[tw]$/.test(l.role)) continue;
    const [x, y] = l.at, dx = l.x - x, dy = l.y - y, n = Math.hypot(dx, dy) || 1;
    const [ux, uy] = Math.abs(dx) > Math.abs(dy) ? [Math.sign(dx), 0] : [0, Math.sign(dy)];
    if (n) svg.append(el("line", { x1: x, y1: y, x2: x + 5 * ux, y2: y + 5 * uy, stroke: "#333333" }));
  }
  if (m.protractor.shown) {
    const pr = m.protractor, [cx, cy] = pr.centre, g = el("g", { class: "protractor", stroke: "#444444", fill: "none" });
    g.append(el("circle", { cx, cy, r: 2, fill: "#444444" }));
    for (const { shr, direction: [dx, dy] } of pr.rays)
      g.append(el("line", { "data-shr": shr, x1: cx, y1: cy, x2: cx + dx * pr.r, y2: cy + dy * pr.r, "stroke-width": 1 }));
    svg.append(g);
  }
  // The legend's swatches (its words are texts around the plot).
  for (const e of m.legend.entries) {
    const [x0, y0, x1, y1] = e.box;
    if (e.swatch === "line") {
      const st = m.styles.find((q) => q.family === e.family);
      const swatch = el("line", { class: "legend-swatch", x1: x0, y1: (y0 + y1) / 2, x2: x1, y2: (y0 + y1) / 2, stroke: st?.colour ?? e.colour, "stroke-width": Math.max(1.2, st?.width ?? 1) });
      if (st?.dash) swatch.setAttribute("stroke-dasharray", st.dash);
      svg.append(swatch);
    } else if (e.swatch !== "text") {
      svg.append(el("rect", { class: "legend-swatch", x: x0, y: y0, width: x1 - x0, height: y1 - y0, fill: e.swatch === "density" ? "#5b3a99" : e.colour, "fill-opacity": e.swatch === "density" ? 0.5 : 0.3, stroke: e.colour || "#5b3a99" }));
    }
  }
  for (const mx of m.mixes) {
    const [xa, ya] = m.toPicture(m.states[mx.a].at), [xb, yb] = m.toPicture(m.states[mx.b].at);
    svg.append(el("line", { class: "mix", x1: xa, y1: ya, x2: xb, y2: yb, stroke: "#111111", "stroke-width": 1.5, "stroke-dasharray": "6,4" }));
  }
  for (const p of m.processes) {
    const [x1, y1] = m.toPicture(m.states[p.from].at), [x2, y2] = m.toPicture(m.states[p.to].at);
    const len = Math.hypot(x2 - x1, y2 - y1), k = len > 8 ? (len - 6) / len : 1;
    svg.append(el("line", { class: "process", x1, y1, x2: x1 + (x2 - x1) * k, y2: y1 + (y2 - y1) * k, stroke: "#111111", "stroke-width": 2, "marker-end": "url(#arrow)" }));
  }
  m.states.forEach((s, i) => {
    const [cx, cy] = m.toPicture(s.at);
    const now = i === currentIndex;
    const c = el("circle", { class: now ? "state current" : "state", "data-index": i, cx, cy, r: now ? 7 : 6,
      fill: now ? "#c0141e" : "#111111", stroke: "#ffffff", "stroke-width": 1.5 });
    c.append(el("title", {}, `${s.label}: ${s.description}`));
    svg.append(c);
  });
  for (const l of [...m.labels, ...m.margin_labels]) {
    const t = el("text", { class: `label-${l.role}`, x: l.x, y: l.y, fill: l.colour, "font-size": l.size, "text-anchor": l.anchor,
      stroke: "#ffffff", "stroke-width": 3, "paint-order": "stroke", "stroke-linejoin": "round" });
    if (l.angle) t.setAttribute("transform", `rotate(${l.angle} ${l.x} ${l.y})`);
    l.lines.forEach((line, i) => {
      if (i === 0) t.append(document.createTextNode(line));
      else t.append(el("tspan", { x: l.x, dy: l.size * 1.2 }, line));
    });
    svg.append(t);
  }
}

// The state at picture point (x, y), for the readout: the layout's own two
// coordinates fixed by the library.
function stateAt(x, y) {
  const f = model.frame;
  if (!(x >= f.left && x <= f.left + f.width && y >= f.top && y <= f.top + f.height)) return null;
  const at = model.fromPicture(x, y);
  const props = [P.TDB, P.W, P.RH, P.TWB, P.TDEW, P.HM, P.VM];
  const { values, codes } = wg.evalBatch(at.pair, [at.a], [at.b], pressure(), props, page.units, page.datum);
  if (codes.some((c) => c !== 0)) return null;
  return { at, ...Object.fromEntries(props.map((q, i) => [cat.properties[q].name, values[i]])) };
}
function showReadout(x, y) {
  const r = $("readout");
  const layer = $("cursor-layer");
  if (layer) layer.textContent = "";
  const s = model ? stateAt(x, y) : null;
  if (!s) {
    r.textContent = "No state under the cursor.";
    delete r.dataset.t;
    return null;
  }
  const over = s.RH > 1 ? " (above saturation: fog)" : "";
  r.textContent =
    `Dry bulb ${shown(s.TDB, 4)} ${unitOf(P.TDB)}, humidity ratio ${shown(s.W, 4)} ${unitOf(P.W)}, ` +
    `RH ${shown(s.RH * 100, 3)} %${over}, wet bulb ${shown(s.TWB, 4)} ${unitOf(P.TWB)}, ` +
    `dew point ${shown(s.TDEW, 4)} ${unitOf(P.TDEW)}, enthalpy ${shown(s.HM, 4)} ${unitOf(P.HM)}, ` +
    `volume ${shown(s.VM, 4)} ${unitOf(P.VM)}`;
  for (const [k, v] of Object.entries(s)) if (k !== "at") r.dataset[k.toLowerCase()] = String(v);
  r.dataset.t = String(s.TDB);
  r.dataset.w = String(s.W);
  layer?.append(el("circle", { cx: x, cy: y, r: 4, fill: "none", stroke: "#c0141e", "stroke-width": 1.5 }));
  return s;
}
function svgPoint(ev) {
  const svg = $("chart");
  const p = svg.createSVGPoint();
  p.x = ev.clientX;
  p.y = ev.clientY;
  const ctm = svg.getScreenCTM();
  if (!ctm) return null;
  const q = p.matrixTransform(ctm.inverse());
  return { x: q.x, y: q.y };
}
function stateNear(x, y) {
  if (!model) return -1;
  let best = -1, bestD = 12;
  model.states.forEach((s, i) => {
    if (i >= page.states.length) return;
    const [sx, sy] = model.toPicture(s.at);
    const d = Math.hypot(sx - x, sy - y);
    if (d < bestD) [best, bestD] = [i, d];
  });
  return best;
}
function pin(x, y) {
  const s = model && stateAt(x, y);
  if (!s) return;
  if (s.RH > 1) {
    $("chart-error").textContent = "That point lies above saturation; no state was pinned.";
    return;
  }
  if (addState({ label: "", pair: wg.PAIR[s.at.pair], a: s.at.a, b: s.at.b }) >= 0) update();
}
function chartEvents() {
  const svg = $("chart");
  let drag = null;
  svg.addEventListener("pointermove", (ev) => {
    const q = svgPoint(ev);
    if (!q || !model) return;
    showReadout(q.x, q.y);
    if (drag && drag.from >= 0) {
      const [sx, sy] = model.toPicture(model.states[drag.from].at);
      $("cursor-layer")?.append(el("line", { x1: sx, y1: sy, x2: q.x, y2: q.y, stroke: "#111111", "stroke-dasharray": "4,3" }));
    }
  });
  svg.addEventListener("pointerleave", () => {
    if (!drag) showReadout(-1, -1);
  });
  svg.addEventListener("pointerdown", (ev) => {
    const q = svgPoint(ev);
    if (!q || !model) return;
    drag = { x: q.x, y: q.y, from: stateNear(q.x, q.y) };
    if (drag.from >= 0) svg.setPointerCapture?.(ev.pointerId);
  });
  svg.addEventListener("pointerup", (ev) => {
    const q = svgPoint(ev);
    const d = drag;
    drag = null;
    if (!q || !model || !d) return;
    const moved = Math.hypot(q.x - d.x, q.y - d.y);
    if (d.from >= 0 && moved > 6) {
      const to = stateNear(q.x, q.y);
      if (to >= 0 && to !== d.from) addArrow(d.from, to);
      else showReadout(q.x, q.y);
    } else if (moved <= 6 && d.from < 0) {
      pin(q.x, q.y);
    }
  });
  svg.addEventListener("keydown", (ev) => {
    if (!model) return;
    const f = model.frame;
    cursor ??= { x: f.left + f.width / 2, y: f.top + (2 * f.height) / 3 };
    const step = ev.shiftKey ? 5 : 1, dx = (f.width / 100) * step, dy = (f.height / 100) * step;
    const moves = { ArrowLeft: [-dx, 0], ArrowRight: [dx, 0], ArrowUp: [0, -dy], ArrowDown: [0, dy] };
    if (moves[ev.key]) {
      cursor.x = Math.min(f.left + f.width, Math.max(f.left, cursor.x + moves[ev.key][0]));
      cursor.y = Math.min(f.top + f.height, Math.max(f.top, cursor.y + moves[ev.key][1]));
      showReadout(cursor.x, cursor.y);
      ev.preventDefault();
    } else if (ev.key === "Enter" || ev.key === " ") {
      pin(cursor.x, cursor.y);
      ev.preventDefault();
    }
  });
  svg.addEventListener("focus", () => {
    if (model && cursor) showReadout(cursor.x, cursor.y);
  });
}

// --- exports of the chart -------------------------------------------------------

function download(blob, name) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}
// The chart of the page on a landscape A4 page, as the library lays it out
// for print, whatever the size of the screen.
function printModel() {
  const { width, height, ...req } = lastRequest;
  return wg.chart({ ...req, paper: "a4" });
}
// A model as a standalone SVG document.
function svgText(m) {
  const svg = el("svg", { xmlns: SVG, "font-family": getComputedStyle($("chart")).fontFamily });
  renderChart(svg, m);
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
}
// A model drawn on a canvas, scale px to each px of the model.
async function chartCanvas(m, scale) {
  const img = new Image();
  const url = URL.createObjectURL(new Blob([svgText(m)], { type: "image/svg+xml" }));
  try {
    img.src = url;
    await img.decode();
  } finally {
    URL.revokeObjectURL(url);
  }
  const c = document.createElement("canvas");
  c.width = Math.round(m.size.width * scale);
  c.height = Math.round(m.size.height * scale);
  const g = c.getContext("2d");
  g.fillStyle = "#ffffff";
  g.fillRect(0, 0, c.width, c.height);
  g.drawImage(img, 0, 0, c.width, c.height);
  return c;
}
async function exportPng() {
  const c = await chartCanvas(printModel(), 2);
  download(await new Promise((resolve) => c.toBlob(resolve, "image/png")), "wetgas-chart.png");
}
// A PDF of one page, the size of the model's paper or of the picture at 96
// px to the inch, holding the chart drawn at 200 px to the inch as one image
// compressed with deflate.
async function pdfBytes() {
  const model = printModel();
  const c = await chartCanvas(model, 200 / 96);
  const rgba = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  const rgb = new Uint8Array(c.width * c.height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) [rgb[j], rgb[j + 1], rgb[j + 2]] = [rgba[i], rgba[i + 1], rgba[i + 2]];
  const packed = new Uint8Array(await new Response(new Blob([rgb]).stream().pipeThrough(new CompressionStream("deflate"))).arrayBuffer());
  const pt = model.paper ? [model.paper.width_mm, model.paper.height_mm].map((mm) => (mm / 25.4) * 72) : [model.size.width * 0.75, model.size.height * 0.75];
  const [w, h] = pt.map((v) => v.toFixed(2));
  const draw = `q ${w} 0 0 ${h} 0 0 cm /Chart Do Q`;
  const enc = new TextEncoder();
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${w} ${h}] /Resources << /XObject << /Chart 4 0 R >> >> /Contents 5 0 R >>`,
    [`<< /Type /XObject /Subtype /Image /Width ${c.width} /Height ${c.height} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length ${packed.length} >>\nstream\n`, packed, "\nendstream"],
    `<< /Length ${draw.length} >>\nstream\n${draw}\nendstream`,
    `<< /Title (${model.title.replace(/[()\\]/g, "\\$&").replace(/[^\x20-\x7e]/g, "?")}) /Producer (wetgas) >>`,
  ];
  const parts = [enc.encode("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")];
  let size = parts[0].length;
  const offsets = [];
  objects.forEach((o, i) => {
    offsets.push(size);
    for (const piece of [`${i + 1} 0 obj\n`, ...(Array.isArray(o) ? o : [o]), "\nendobj\n"]) {
      const bytes = typeof piece === "string" ? enc.encode(piece) : piece;
      parts.push(bytes);
      size += bytes.length;
    }
  });
  const xref = `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n${offsets.map((o) => `${String(o).padStart(10, "0")} 00000 n \n`).join("")}` +
    `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R /Info ${objects.length} 0 R >>\nstartxref\n${size}\n%%EOF\n`;
  parts.push(enc.encode(xref));
  return new Blob(parts, { type: "application/pdf" });
}

// --- the lists ---------------------------------------------------------------

function stateSummaries() {
  return page.states.map((s) => {
    let p;
    try {
      p = pressure();
      return wg.state(s.pair, s.a, s.b, p, page.units, page.datum);
    } catch (e) {
      return { error: failureWords(e, { a: s.a, b: s.b, p, z: page.pressure.value }) };
    }
  });
}
function cell(tr, text, cls) {
  const td = document.createElement("td");
  if (cls) td.className = cls;
  td.textContent = text;
  tr.append(td);
  return td;
}
function removeButton(words, action) {
  const td = document.createElement("td");
  const rm = document.createElement("button");
  rm.type = "button";
  rm.textContent = "Remove";
  rm.setAttribute("aria-label", words);
  rm.addEventListener("click", action);
  td.append(rm);
  return td;
}
function stateOptions(sel, keep) {
  sel.textContent = "";
  page.states.forEach((s, i) => {
    const o = document.createElement("option");
    o.value = String(i);
    o.textContent = s.label;
    sel.append(o);
  });
  if (keep !== "" && Number(keep) < page.states.length) sel.value = keep;
}
function drawLists(summaries) {
  const body = $("states").tBodies[0];
  body.textContent = "";
  page.states.forEach((s, i) => {
    const tr = document.createElement("tr");
    tr.dataset.index = String(i);
    const labelCell = document.createElement("td");
    const label = document.createElement("input");
    label.type = "text";
    label.maxLength = MAX_LABEL;
    label.value = s.label;
    label.setAttribute("aria-label", `Label of state ${s.label}`);
    label.className = "state-label";
    label.addEventListener("change", () => {
      const v = label.value.replace(/[\u0000-\u001f]/g, "").trim().slice(0, MAX_LABEL);
      if (v && !page.states.some((o, j) => j !== i && o.label === v)) s.label = v;
      update();
    });
    labelCell.append(label);
    tr.append(labelCell);
    const pairCell = document.createElement("td");
    const pairSel = document.createElement("select");
    pairSel.setAttribute("aria-label", `Input pair of state ${s.label}`);
    for (const pr of cat.pairs) {
      const o = document.createElement("option");
      o.value = String(pr.code);
      o.textContent = pr.name;
      o.selected = pr.code === s.pair;
      pairSel.append(o);
    }
    pairSel.disabled = s.derived;
    pairCell.append(pairSel);
    tr.append(pairCell);
    const inputs = ["a", "b"].map((k, j) => {
      const td = document.createElement("td");
      const inp = document.createElement("input");
      inp.type = "text";
      inp.inputMode = "decimal";
      inp.value = shown(s[k], s.derived ? 6 : 10);
      inp.dataset.value = String(s[k]);
      inp.className = `state-${k}`;
      inp.readOnly = s.derived;
      inp.setAttribute("aria-label", `Input ${k} of state ${s.label} (${unitOf(cat.pairs[s.pair].inputs[j])})`);
      td.append(inp);
      tr.append(td);
      return inp;
    });
    const commit = () => {
      const pair = Number(pairSel.value), [qa, qb] = cat.pairs[pair].inputs;
      const read = (inp, q) => (inp.value === shown(Number(inp.dataset.value), s.derived ? 6 : 10) && pair === s.pair ? Number(inp.dataset.value) : readNumber(inp.value, percentOf(q)));
      const a = read(inputs[0], qa), b = read(inputs[1], qb);
      if (Number.isNaN(a) || Number.isNaN(b)) {
        $("chart-error").textContent = `State ${s.label}: give both inputs as numbers.`;
        return;
      }
      Object.assign(s, { pair, a, b, origin: { a, b, ...here() } });
      update();
    };
    pairSel.addEventListener("change", commit);
    inputs.forEach((inp) => inp.addEventListener("change", commit));
    const v = summaries[i];
    if (v.error) {
      cell(tr, v.error, "error").colSpan = 4;
    } else {
      cell(tr, `${shown(v.TDB, 4)} ${unitOf(P.TDB)}`, "num");
      cell(tr, `${shown(v.W, 4)} ${unitOf(P.W)}`, "num");
      cell(tr, `${shown(v.RH * 100, 3)} %`, "num");
      cell(tr, `${shown(v.HM, 5)} ${unitOf(P.HM)}`, "num");
    }
    tr.append(removeButton(`Remove state ${s.label}`, () => removeState(i)));
    body.append(tr);
  });
  for (const id of ["process-from", "process-to", "eq-from", "eq-with"]) stateOptions($(id), $(id).value);

  const pbody = $("processes").tBodies[0];
  pbody.textContent = "";
  let k = 0; // the arrow's index among the chart's processes
  page.processes.forEach((pr, n) => {
    const tr = document.createElement("tr");
    tr.dataset.index = String(n);
    tr.dataset.kind = pr.kind;
    cell(tr, processName(pr));
    const drawn = pr.kind === "arrow" || pr.result;
    const mp = drawn ? model?.processes[k++] : null;
    const a = summaries[pr.from], b = summaries[pr.to];
    if (pr.error) {
      cell(tr, `No process: ${pr.error}.`, "error").colSpan = 7;
    } else if (!mp || a.error || b.error) {
      for (let i = 0; i < 7; ++i) cell(tr, "—", "num");
    } else {
      const r = pr.result;
      const dt = b.TDB - a.TDB;
      cell(tr, `${shown(dt, 4)} ${unitOf(P.TDB)}`, "num").dataset.value = String(dt);
      cell(tr, `${shown(mp.dh, 4)} ${unitOf(P.HM)}`, "num").dataset.value = String(mp.dh);
      cell(tr, `${shown(mp.dw, 3)} ${unitOf(P.W)}`, "num").dataset.value = String(mp.dw);
      const shr = r ? r.SHR : mp.shr;
      cell(tr, shr === null || Number.isNaN(shr) ? "—" : shown(shr, 3), "num").dataset.value = String(shr);
      if (r) {
        const heat = page.units ? `${shown(r.BTUH, 5)} ${OUT.BTUH.unit[1]} (${shown(r.TONS, 3)} ${OUT.TONS.unit[1]})` : `${shown(r.KW, 5)} ${OUT.KW.unit[0]}`;
        cell(tr, heat, "num").dataset.value = String(r.KW);
        cell(tr, `${shown(r.WATER_FLOW, 4)} ${OUT.WATER_FLOW.unit[pr.units]}`, "num").dataset.value = String(r.WATER_FLOW);
        cell(tr, r.FOG > 0 ? `${shown(r.FOG_FLOW, 4)} ${OUT.FOG_FLOW.unit[pr.units]}` : "—", "num").dataset.value = String(r.FOG_FLOW);
      } else {
        const words = "an arrow: give it as equipment for its load";
        for (let i = 0; i < 3; ++i) cell(tr, "—", "num").title = words;
      }
    }
    tr.append(removeButton(`Remove process ${processName(pr)}`, () => {
      const gone = page.processes.splice(n, 1)[0];
      if (gone.kind === "equipment" && gone.key !== "coil-to" && page.states[gone.to]) page.states[gone.to].derived = false;
      update();
    }));
    pbody.append(tr);
  });
}
function removeState(i) {
  page.states.splice(i, 1);
  const moved = (j) => (j > i ? j - 1 : j);
  page.processes = page.processes
    .filter((q) => q.from !== i && q.to !== i && q.with !== i)
    .map((q) => ({ ...q, from: moved(q.from), to: moved(q.to), with: q.with === null || q.with === undefined ? q.with : moved(q.with) }));
  const feeding = new Set(page.processes.filter((q) => q.kind === "equipment" && q.key !== "coil-to").map((q) => q.to));
  page.states.forEach((s, j) => (s.derived = feeding.has(j)));
  update();
}
function drawZones() {
  const body = $("zones").tBodies[0];
  body.textContent = "";
  const zones = model?.zones ?? [];
  page.zones.forEach((z, i) => {
    const mz = zones[i];
    const tr = document.createElement("tr");
    tr.dataset.index = String(i);
    const name = document.createElement("th");
    name.scope = "row";
    name.textContent = mz ? `${mz.name} (${mz.inputs}; ${mz.source})` : z.kind;
    tr.append(name);
    const sides = mz?.hours.sides ?? [];
    const inside = sides.find((s) => s.side === "inside");
    const total = mz?.hours.total ?? 0;
    const c = cell(tr, total ? `${inside?.hours ?? 0} h (${shown(100 * (inside?.fraction ?? 0), 3)} %)` : "no hours", "num");
    c.dataset.hours = String(inside?.hours ?? 0);
    const out = sides.filter((s) => s.side !== "inside" && s.hours > 0).map((s) => `${s.side} ${s.hours} h (${shown(100 * s.fraction, 3)} %)`);
    const o = cell(tr, total ? out.join(", ") || "none" : "—");
    o.dataset.total = String(total);
    tr.append(removeButton(`Remove zone ${mz?.name ?? z.kind}`, () => {
      page.zones.splice(i, 1);
      update();
    }));
    body.append(tr);
  });
  const d = model?.density, h = page.hours;
  $("hours-note").textContent = h
    ? `${h.name}: ${h.rows} hours read (${h.columns.join(", ")}, in ${unitName(h.units)}), ${h.skipped} rows skipped` +
      (d ? `; on the chart ${d.points - d.outside - d.failed}, outside its range ${d.outside}, not a state ${d.failed}.` : ".")
    : "";
  if (d) Object.assign($("hours-note").dataset, { points: d.points, outside: d.outside, failed: d.failed });
}
function addZone() {
  $("zone-error").textContent = "";
  const kind = $("zone-kind").value;
  let z;
  if (kind === "comfort")
    z = { kind, clo: readNumber($("zone-clo").value), met: readNumber($("zone-met").value), air_speed: readNumber($("zone-v").value) };
  else if (kind === "adaptive") z = { kind, t_outdoor: readNumber($("zone-tout").value), acceptability: Number($("zone-accept").value) };
  else z = { kind, envelope: $("zone-env").value, edition: Number($("zone-edition").value) };
  if (Object.values(z).some((v) => Number.isNaN(v))) {
    $("zone-error").textContent = "Give the zone's values as numbers.";
    return;
  }
  try {
    wg.chart({ units: unitName(page.units), pressure: pressure(), zones: [z] });
  } catch (e) {
    const range = e instanceof WetgasError && e.range && !e.range.some(Number.isNaN) ? ` (it takes ${shown(e.range[0])} to ${shown(e.range[1])})` : "";
    $("zone-error").textContent = `No zone: ${errorWords(e).replace(/^.*out of range: /, "")}${range}.`;
    return;
  }
  page.zones.push(z);
  update();
}

// --- CSV and the link ----------------------------------------------------------

function csvField(v) {
  let s = String(v);
  // A spreadsheet reads a leading =, +, - or @ of a text as a formula.
  if (typeof v === "string" && /^[=+\-@]/.test(s)) s = "'" + s;
  return /[",\n\r]/.test(s) ? `"${s.replace(/"/g, '""')}"` : s;
}
function csvText() {
  const rows = [];
  const datumWords = model?.enthalpy_datum ?? page.datum;
  const names = cat.properties.map((q) => `${q.name} (${q.unit[page.units]}${q.datum ? `; ${datumWords}` : ""})`);
  rows.push(["state", "pair", "a", "b", ...names]);
  const summaries = stateSummaries();
  page.states.forEach((s, i) => {
    const values = summaries[i].error ? {} : summaries[i];
    rows.push([s.label, cat.pairs[s.pair].name, s.a, s.b, ...cat.properties.map((q) => (Number.isFinite(values[q.name]) ? values[q.name] : ""))]);
  });
  rows.push([]);
  const heat = page.units ? `heat flow (${OUT.BTUH.unit[1]})` : `heat flow (${OUT.KW.unit[0]})`;
  rows.push(["process", "from", "to", `dTDB (${unitOf(P.TDB)})`, `dh (${unitOf(P.HM)})`, `dW (${unitOf(P.W)})`, "SHR", heat]);
  let k = 0;
  page.processes.forEach((pr) => {
    const drawn = pr.kind === "arrow" || pr.result;
    const mp = drawn ? model?.processes[k++] : null;
    const a = summaries[pr.from], b = summaries[pr.to], r = pr.result;
    const shr = r ? r.SHR : mp?.shr;
    rows.push([processName(pr), page.states[pr.from].label, page.states[pr.to].label,
      mp && !a.error && !b.error ? b.TDB - a.TDB : "", mp ? mp.dh : "", mp ? mp.dw : "",
      shr === null || shr === undefined || Number.isNaN(shr) ? "" : shr, r ? (page.units ? r.BTUH : r.KW) : ""]);
  });
  return rows.map((r) => r.map(csvField).join(",")).join("\r\n") + "\r\n";
}

function linkHash() {
  const q = new URLSearchParams();
  q.set("units", unitName(page.units));
  if (page.datumChosen) q.set("datum", page.datum);
  if (page.pmode === "altitude") q.set("z", `${page.pressure.value}${page.pressure.units ? "ft" : "m"}`);
  else q.set("p", String(pressure()));
  for (const s of page.states) q.append("s", [encodeURIComponent(s.label), s.pair, s.a, s.b].join(","));
  for (const pr of page.processes) {
    if (pr.kind === "arrow") q.append("r", `${pr.from}-${pr.to}`);
    else q.append("e", [pr.key, pr.from, pr.to, pr.with ?? "", pr.x, pr.y, pr.flow, pr.flowKind, pr.fog ? 1 : 0, unitName(pr.units)].join(","));
  }
  if (page.layout !== "psychrometric") q.set("layout", page.layout);
  for (const z of page.zones) q.append("zone", JSON.stringify(z));
  return "#" + q.toString();
}
// Reads a link's states defensively: anything malformed is left out, and
// the count of what was left out is said.
function readHash(hash) {
  let q;
  try {
    q = new URLSearchParams(String(hash).replace(/^#/, ""));
  } catch {
    return 0;
  }
  let dropped = 0;
  const units = q.get("units");
  if (units === "SI" || units === "IP") page.units = units === "IP" ? IP : SI;
  const datum = q.get("datum");
  if (datum === "library" || datum === "ashrae") Object.assign(page, { datum, datumChosen: true });
  else page.datum = page.units ? "ashrae" : "library";
  const zm = /^(.*?)(m|ft)?$/.exec(q.get("z") ?? "");
  const p = readNumber(q.get("p") ?? ""), z = readNumber(zm[1]);
  if (q.has("z") && Number.isFinite(z)) {
    page.pmode = "altitude";
    page.pressure = { text: zm[1], value: z, units: zm[2] === "ft" || (!zm[2] && page.units) ? IP : SI };
  } else if (q.has("p") && Number.isFinite(p)) {
    page.pmode = "pressure";
    page.pressure = { text: String(p), value: p, units: page.units };
  } else {
    if (q.has("z") || q.has("p")) ++dropped;
    page.pressure = { text: shown(wg.pz(0, page.units), 10), value: wg.pz(0, page.units), units: page.units };
  }
  if (q.get("layout") === "mollier") page.layout = "mollier";
  page.states = [];
  page.processes = [];
  for (const item of q.getAll("s")) {
    const parts = item.split(",");
    let label = "";
    try {
      label = decodeURIComponent(parts[0] ?? "").replace(/[\u0000-\u001f]/g, "").slice(0, MAX_LABEL);
    } catch {
      label = "";
    }
    const pair = /^\d{1,2}$/.test(parts[1] ?? "") ? Number(parts[1]) : -1;
    const a = readNumber(parts[2] ?? ""), b = readNumber(parts[3] ?? "");
    if (parts.length !== 4 || pair < 0 || pair >= cat.pairs.length || !Number.isFinite(a) || !Number.isFinite(b) || page.states.length >= MAX_STATES) {
      ++dropped;
      continue;
    }
    addState({ label, pair, a, b });
  }
  const index = (s) => (/^\d{1,3}$/.test(s ?? "") && Number(s) < page.states.length ? Number(s) : -1);
  for (const item of q.getAll("r")) {
    const m = /^(\d{1,3})-(\d{1,3})$/.exec(item);
    const a = m ? index(m[1]) : -1, b = m ? index(m[2]) : -1;
    if (a < 0 || b < 0 || a === b || page.processes.length >= MAX_STATES) ++dropped;
    else page.processes.push({ kind: "arrow", from: a, to: b });
  }
  for (const item of q.getAll("e")) {
    const f = item.split(",");
    const [key, from, to, other] = [f[0], index(f[1]), index(f[2]), f[3] === "" ? null : index(f[3])];
    const [x, y, flow] = [f[4], f[5], f[6]].map((v) => readNumber(v ?? ""));
    const eq = Object.hasOwn(EQUIPMENT, key) ? EQUIPMENT[key] : null;
    if (f.length !== 10 || !eq || from < 0 || to < 0 || from === to || (eq.with && (other === null || other < 0)) ||
      ![x, y, flow].every(Number.isFinite) || !["0", "1"].includes(f[7]) || !["0", "1"].includes(f[8]) || !["SI", "IP"].includes(f[9])) {
      ++dropped;
      continue;
    }
    const pr = { kind: "equipment", key, from, to, with: eq.with ? other : null, x, y, flow, flowKind: Number(f[7]), fog: f[8] === "1", units: f[9] === "IP" ? IP : SI };
    processInUnits(pr, page.units);
    page.processes.push(pr);
    if (key !== "coil-to") page.states[to].derived = true;
  }
  page.zones = [];
  for (const item of q.getAll("zone")) {
    try {
      const z = JSON.parse(item);
      if (z === null || typeof z !== "object" || Array.isArray(z) || page.zones.length >= 12) throw new Error();
      wg.chart({ units: unitName(page.units), pressure: pressure(), zones: [z] });
      page.zones.push(z);
    } catch {
      ++dropped;
    }
  }
  return dropped;
}

// --- putting it together ---------------------------------------------------------

function syncControls() {
  document.querySelector(`input[name=units][value=${unitName(page.units)}]`).checked = true;
  document.querySelector(`input[name=pmode][value=${page.pmode}]`).checked = true;
  $("layout").value = page.layout;
  $("range").value = page.range;
  $("grams").checked = page.grams;
  showPressure();
  inputLabels();
  equipmentForm();
}
function update() {
  const ok = showPressureNote();
  if (ok) {
    runProcesses();
    drawChart();
    drawLists(stateSummaries());
    drawZones();
  }
  inputLabels();
  history.replaceState(null, "", linkHash());
}
function recompute() {
  computeState();
  update();
}

// Every value the page holds in the other unit system or datum: the form's
// inputs, the pressure, the states (as typed where they come back to the
// system they were typed in), a zone's outdoor temperature.
function switchSystem(units, datum) {
  const from = here(), to = { units, datum };
  if (from.units === to.units && from.datum === to.datum) return;
  takePressureField();
  convertForm(from, to);
  const p = pressure();
  for (const s of page.states) {
    if (s.derived) continue;
    const o = s.origin;
    if (o.units === units && o.datum === datum) Object.assign(s, { a: o.a, b: o.b });
    else {
      try {
        const [a, b] = [0, 1].map((i) => convertInput(s.pair, i, s.a, s.b, p, from, to));
        Object.assign(s, { a, b });
      } catch {
        // kept as it is: a state that cannot be fixed says so in its row
      }
    }
  }
  for (const z of page.zones) {
    if (z.kind === "adaptive") z.t_outdoor = Number(convertUnits(P.TDB, z.t_outdoor, from.units, units).toPrecision(12));
    if (z.kind === "comfort" && typeof z.air_speed === "number")
      z.air_speed = Number(convertQuantity(QUANTITY.AIR_SPEED, z.air_speed, from.units, units).toPrecision(12));
  }
  // The comfort zone's air speed in the form, converted as the chart converts it.
  const v = readNumber($("zone-v").value);
  if (Number.isFinite(v) && from.units !== units) $("zone-v").value = shownConverted(convertQuantity(QUANTITY.AIR_SPEED, v, from.units, units), $("zone-v").value);
  // The equipment's parameters too: the processes run in the page's units.
  for (const pr of page.processes) processInUnits(pr, units);
  cursor = null;
  page.units = units;
  page.datum = datum;
  syncControls();
  recompute();
}

function start() {
  fillPairs($("pair"), wg.PAIR.TDB_RH);
  for (const [key, eq] of Object.entries(EQUIPMENT)) {
    const o = document.createElement("option");
    o.value = key;
    o.textContent = eq.name;
    $("eq-kind").append(o);
  }
  const dropped = readHash(location.hash);
  syncControls();
  if (dropped) $("link-note").textContent = `${dropped} item(s) of the link could not be read and were left out.`;
  document.querySelectorAll("input[name=units]").forEach((r) => r.addEventListener("change", () => {
    const units = r.value === "IP" ? IP : SI;
    switchSystem(units, page.datumChosen ? page.datum : units ? "ashrae" : "library");
  }));
  $("datum").addEventListener("change", () => {
    page.datumChosen = true;
    switchSystem(page.units, $("datum").value);
  });
  document.querySelectorAll("input[name=pmode]").forEach((r) =>
    r.addEventListener("change", () => {
      takePressureField();
      let was = NaN;
      try {
        was = pressure();
      } catch {}
      page.pmode = r.value;
      // Keep the pressure: from an altitude, the pressure it gives; to an
      // altitude, the standard one.
      if (page.pmode === "pressure") page.pressure = Number.isFinite(was) ? { text: shown(was, 10), value: was, units: page.units } : { text: "", value: NaN, units: page.units };
      else page.pressure = { text: "0", value: 0, units: page.units };
      syncControls();
      recompute();
    }));
  const takePressure = () => {
    if (takePressureField()) recompute();
  };
  $("pvalue").addEventListener("change", takePressure);
  // Enter in a field submits its form, which would load the page anew and
  // lose the states: each form takes its values instead.
  $("conditions").addEventListener("submit", (ev) => {
    ev.preventDefault();
    takePressure();
  });
  $("pair").addEventListener("change", () => {
    form.a = form.b = null;
    inputLabels();
  });
  $("state-form").addEventListener("submit", (ev) => {
    ev.preventDefault();
    recompute();
  });
  $("add-state").addEventListener("click", () => {
    const st = computeState();
    if (st && addState({ label: $("label").value, ...st }) >= 0) {
      $("label").value = "";
      update();
    }
  });
  $("chart-options").addEventListener("change", () => {
    page.layout = $("layout").value;
    page.range = $("range").value;
    page.grams = $("grams").checked;
    cursor = null;
    update();
  });
  $("chart-options").addEventListener("submit", (ev) => ev.preventDefault());
  $("equipment-form").addEventListener("submit", (ev) => {
    ev.preventDefault();
    addEquipment();
  });
  $("eq-kind").addEventListener("change", equipmentForm);
  $("eq-flow-kind").addEventListener("change", equipmentForm);
  $("process-form").addEventListener("submit", (ev) => {
    ev.preventDefault();
    addArrow(Number($("process-from").value), Number($("process-to").value));
  });
  $("zone-kind").addEventListener("change", () => {
    for (const k of ["comfort", "adaptive", "envelope"]) $(`zone-${k}`).hidden = $("zone-kind").value !== k;
  });
  $("zone-form").addEventListener("submit", (ev) => {
    ev.preventDefault();
    addZone();
  });
  $("hours-file").addEventListener("change", async () => {
    const file = $("hours-file").files[0];
    if (!file) return;
    try {
      page.hours = readHours(file.name, await file.text());
    } catch (e) {
      page.hours = null;
      $("hours-note").textContent = `${file.name} cannot be read: ${errorWords(e)}.`;
      return;
    }
    update();
  });
  $("export-csv").addEventListener("click", () => download(new Blob([csvText()], { type: "text/csv;charset=utf-8" }), "wetgas-states.csv"));
  $("export-svg").addEventListener("click", () => model && download(new Blob([svgText(printModel())], { type: "image/svg+xml" }), "wetgas-chart.svg"));
  $("export-png").addEventListener("click", () => model && exportPng());
  $("export-pdf").addEventListener("click", async () => model && download(await pdfBytes(), "wetgas-chart.pdf"));
  $("print").addEventListener("click", () => window.print());
  $("copy-link").addEventListener("click", async () => {
    const url = location.href.split("#")[0] + linkHash();
    try {
      await navigator.clipboard.writeText(url);
      $("link-note").textContent = "The link is copied.";
    } catch {
      $("link-note").textContent = `The link: ${url}`;
    }
  });
  window.addEventListener("hashchange", () => {
    if (location.hash === linkHash()) return;
    readHash(location.hash);
    syncControls();
    recompute();
  });
  chartEvents();
  // A box that changes its width (a window resized, a phone turned) gets a
  // chart drawn for it.
  let drawnFor = $("chart-box").clientWidth, resizing = 0;
  new ResizeObserver(() => {
    clearTimeout(resizing);
    resizing = setTimeout(() => {
      if (Math.abs($("chart-box").clientWidth - drawnFor) < 8) return;
      drawnFor = $("chart-box").clientWidth;
      cursor = null;
      drawChart();
      drawLists(stateSummaries());
    }, 150);
  }).observe($("chart-box"));
  recompute();
  document.body.dataset.ready = "true";
}

start();
