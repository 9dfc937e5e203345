// The calculator page: a state from any input pair, all its properties,
// the chart of the library's chart model with the states and processes on
// it, the lists of states and processes, CSV export and a link that holds
// them. Every number comes from the wetgas module; user text reaches the
// page only as textContent.
import { load, WetgasError, SI, IP, DATUM } from "../index.js";

const SVG = "http://www.w3.org/2000/svg";
const MAX_STATES = 60;
const MAX_LABEL = 12;
const $ = (id) => document.getElementById(id);

const wg = await load();
const cat = wg.catalogue;
const P = wg.PROP;
// The chart's enthalpy lines and process numbers are in the library's
// datum, in IP too: the properties shown beside them are in the same one.
const datum = DATUM.LIBRARY;

const page = {
  units: SI,
  pmode: "pressure",
  pvalue: 1.01325,
  states: [], // { label, pair, a, b } in the page's units
  processes: [], // [from, to] indexes into states
};
let model = null; // the chart model last drawn
let cursor = null; // { t, w } of the keyboard cursor

// --- numbers and units -----------------------------------------------------

function unitOf(prop) {
  return cat.properties[prop].unit[page.units];
}
function shown(v, digits = 6) {
  if (!Number.isFinite(v)) return "—";
  if (v === 0) return "0";
  const a = Math.abs(v);
  if (a >= 1e-4 && a < 1e7) return Number(v.toPrecision(digits)).toString();
  return v.toExponential(digits - 1);
}
function parseNumber(text) {
  const s = String(text).trim().replace(/\u2212/g, "-");
  if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(s)) return NaN;
  return Number(s);
}
function errorWords(e) {
  return e instanceof WetgasError ? e.message : String(e?.message ?? e);
}
// The words of a failure. Where the library names the input it concerns
// and that input's range, the input as given, in the page's units ("the
// dry-bulb temperature 400 °C is above 372 °C"); given: the values of the
// inputs a, b, p and z of the call.
function failureWords(e, given) {
  if (!(e instanceof WetgasError) || !e.range || !(e.input in given)) return errorWords(e);
  const q = e.quantity ? cat.properties[P[e.quantity]] : null;
  const what = q ? q.description : "altitude";
  const unit = q ? q.unit[page.units] : page.units ? "ft" : "m";
  const u = unit === "1" ? "" : ` ${unit}`;
  const v = given[e.input], [lo, hi] = e.range;
  const where = v < lo ? `below ${shown(lo)}${u}` : v > hi ? `above ${shown(hi)}${u}` : `outside ${shown(lo)} to ${shown(hi)}${u}`;
  return `the ${what} ${shown(v)}${u} is ${where}`;
}
// Total pressure in the page's unit (bar or psi).
function pressure() {
  if (page.pmode === "altitude") return wg.pz(page.pvalue, page.units);
  return page.pvalue;
}
// Degrees and pressures across unit systems, for keeping the states when
// the unit system changes.
const F_PER_C = 1.8;
const PA_PER_PSI = 6894.757293168361;
const convert = {
  t: (v, to) => (to === IP ? v * F_PER_C + 32 : (v - 32) / F_PER_C),
  p: (v, to) => (to === IP ? (v * 1e5) / PA_PER_PSI : (v * PA_PER_PSI) / 1e5),
  z: (v, to) => (to === IP ? v / 0.3048 : v * 0.3048),
};

// --- controls --------------------------------------------------------------

function fillPairs(select, chosen) {
  select.textContent = "";
  for (const pr of cat.pairs) {
    const o = document.createElement("option");
    o.value = String(pr.code);
    o.textContent = pr.inputs.map((q) => cat.properties[q].description).join(", ");
    o.selected = pr.code === chosen;
    select.append(o);
  }
}
function inputLabels() {
  const pr = cat.pairs[Number($("pair").value)];
  const [qa, qb] = pr.inputs;
  $("a-label").textContent = `${cat.properties[qa].description} (${unitOf(qa)})`;
  $("b-label").textContent = `${cat.properties[qb].description} (${unitOf(qb)})`;
  $("pvalue-label").textContent =
    page.pmode === "altitude" ? `Altitude (${page.units ? "ft" : "m"})` : `Total pressure (${unitOf(P.P)})`;
}
function showPressureNote() {
  const note = $("pressure-note");
  try {
    const p = pressure();
    note.textContent = page.pmode === "altitude" ? `Standard atmosphere: ${shown(p)} ${unitOf(P.P)}` : "";
    $("pvalue").removeAttribute("aria-invalid");
    return true;
  } catch (e) {
    note.textContent = `The ${page.pmode}: ${failureWords(e, { p: page.pvalue, z: page.pvalue })}`;
    $("pvalue").setAttribute("aria-invalid", "true");
    return false;
  }
}

// --- the state and its properties --------------------------------------------

function computeState() {
  const body = $("properties").tBodies[0];
  body.textContent = "";
  $("state-error").textContent = "";
  const pair = Number($("pair").value);
  const a = parseNumber($("a").value), b = parseNumber($("b").value);
  if (Number.isNaN(a) || Number.isNaN(b)) {
    $("state-error").textContent = "Give both inputs as numbers (a point for decimals).";
    return null;
  }
  let values, p;
  try {
    p = pressure();
    values = wg.state(pair, a, b, p, page.units, datum);
  } catch (e) {
    $("state-error").textContent = `No state: ${failureWords(e, { a, b, p, z: page.pvalue })}.`;
    return null;
  }
  for (const q of cat.properties) {
    const tr = document.createElement("tr");
    tr.dataset.prop = q.name;
    const cells = [q.description, q.name, shown(values[q.name]), q.unit[page.units]];
    cells.forEach((text, i) => {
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
  return { pair, a, b };
}

function nextLabel() {
  const used = new Set(page.states.map((s) => s.label));
  for (let k = 0; ; ++k) {
    const l = String.fromCharCode(65 + (k % 26)) + (k >= 26 ? String(Math.floor(k / 26)) : "");
    if (!used.has(l)) return l;
  }
}
function addState(st) {
  if (page.states.length >= MAX_STATES) {
    $("chart-error").textContent = `At most ${MAX_STATES} states.`;
    return false;
  }
  let label = String(st.label ?? "").trim().slice(0, MAX_LABEL);
  if (!label || page.states.some((s) => s.label === label)) label = nextLabel();
  page.states.push({ label, pair: st.pair, a: st.a, b: st.b });
  return true;
}

// --- the chart -------------------------------------------------------------

function el(name, attrs = {}, text) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}
function polyline(m, piece) {
  return piece.map(([t, w]) => `${m.x(t).toFixed(2)},${m.y(w).toFixed(2)}`).join(" ");
}

function drawChart() {
  const svg = $("chart");
  $("chart-error").textContent = "";
  let m;
  try {
    m = wg.chart({ units: page.units, datum, pressure: pressure(), states: page.states, processes: page.processes });
  } catch (e) {
    $("chart-error").textContent = `No chart: ${errorWords(e)}.`;
    model = null;
    svg.textContent = "";
    return;
  }
  // Picture px of a dry bulb and of a humidity ratio, and back.
  m.x = (t) => m.toPicture([t, 0])[0];
  m.y = (w) => m.toPicture([m.range.t_min, w])[1];
  m.t = (x) => m.fromPicture(x, 0).a;
  m.w = (y) => m.fromPicture(m.frame.left, y).b;
  model = m;
  const o = { ...m.size, ...m.range }, f = m.frame;
  svg.textContent = "";
  svg.setAttribute("viewBox", `0 0 ${o.width} ${o.height}`);
  // Where the plot lies and its ranges, for a reader of the picture.
  svg.dataset.frame = JSON.stringify({ ...f, t_min: o.t_min, t_max: o.t_max, w_max: o.w_max });
  svg.setAttribute("aria-label", `Psychrometric chart at ${shown(pressure())} ${unitOf(P.P)} with ${m.states.length} states and ${m.processes.length} processes`);
  const defs = el("defs");
  const clip = el("clipPath", { id: "plot" });
  clip.append(el("rect", { x: f.left, y: f.top, width: f.width, height: f.height }));
  const marker = el("marker", { id: "arrow", viewBox: "0 0 10 10", refX: 9, refY: 5, markerWidth: 9, markerHeight: 9, orient: "auto-start-reverse" });
  marker.append(el("path", { d: "M0,0 L10,5 L0,10 z", fill: "#111111" }));
  defs.append(clip, marker);
  svg.append(defs, el("rect", { x: 0, y: 0, width: o.width, height: o.height, fill: "#ffffff" }));

  const curves = el("g", { "clip-path": "url(#plot)", fill: "none", "stroke-linejoin": "round" });
  for (const st of m.styles)
    for (const c of m.curves) {
      if (c.family !== st.family) continue;
      for (const piece of c.pieces) {
        const line = el("polyline", { class: `curve ${c.family}`, "data-value": c.value, stroke: st.colour, "stroke-width": st.width, points: polyline(m, piece) });
        if (st.dash) line.setAttribute("stroke-dasharray", st.dash);
        curves.append(line);
      }
    }
  svg.append(curves);
  // The enthalpy scale: each line carried on past saturation to it.
  const scale = el("g", { class: "enthalpy-scale", stroke: m.styles.find((q) => q.family === "enthalpy").colour });
  if (m.enthalpy_scale.shown) {
    const [x1, y1, x2, y2] = m.enthalpy_scale.line;
    scale.append(el("line", { x1, y1, x2, y2, "stroke-width": 1 }));
  }
  for (const { from: [x1, y1], to: [x2, y2], major } of m.enthalpy_scale.ticks) scale.append(el("line", { x1, y1, x2, y2, "stroke-width": major ? 0.9 : 0.6 }));
  svg.append(scale);
  svg.append(el("rect", { x: f.left, y: f.top, width: f.width, height: f.height, fill: "none", stroke: "#333333" }));
  // The ticks of the scales; their values, the axis names and the title
  // are the model's texts around the plot.
  for (const c of m.curves) {
    if (c.family === "dry-bulb") {
      const x = m.x(c.value);
      svg.append(el("line", { x1: x, y1: f.top + f.height, x2: x, y2: f.top + f.height + 5, stroke: "#333333" }));
    } else if (c.family === "humidity-ratio") {
      const y = m.y(c.value);
      svg.append(el("line", { x1: f.left + f.width, y1: y, x2: f.left + f.width + 5, y2: y, stroke: "#333333" }));
    }
  }

  if (m.protractor.shown) {
    const pr = m.protractor, [cx, cy] = pr.centre, g = el("g", { class: "protractor", stroke: "#444444", fill: "none" });
    g.append(el("circle", { cx, cy, r: 2, fill: "#444444" }));
    for (const { shr, direction: [dx, dy] } of pr.rays)
      g.append(el("line", { "data-shr": shr, x1: cx, y1: cy, x2: cx + dx * pr.r, y2: cy + dy * pr.r, "stroke-width": 1 }));
    svg.append(g);
  }
  // The legend below the plot: the swatches of its entries (its words are
  // texts around the plot).
  for (const e of m.legend.entries) {
    const [x0, y0, x1, y1] = e.box;
    if (e.swatch === "line") {
      const st = m.styles.find((q) => q.family === e.family);
      const swatch = el("line", { class: "legend-swatch", x1: x0, y1: y0, x2: x1, y2: y1, stroke: st.colour, "stroke-width": Math.max(1.2, st.width) });
      if (st.dash) swatch.setAttribute("stroke-dasharray", st.dash);
      svg.append(swatch);
    } else if (e.swatch !== "text") {
      svg.append(el("rect", { class: "legend-swatch", x: x0, y: y0, width: x1 - x0, height: y1 - y0, fill: e.colour, "fill-opacity": 0.3, stroke: e.colour }));
    }
  }
  for (const p of m.processes) {
    const a = m.states[p.from], b = m.states[p.to];
    const x1 = m.x(a.at[0]), y1 = m.y(a.at[1]), x2 = m.x(b.at[0]), y2 = m.y(b.at[1]);
    const len = Math.hypot(x2 - x1, y2 - y1), k = len > 8 ? (len - 6) / len : 1;
    svg.append(el("line", { class: "process", x1, y1, x2: x1 + (x2 - x1) * k, y2: y1 + (y2 - y1) * k, stroke: "#111111", "stroke-width": 2, "marker-end": "url(#arrow)" }));
  }
  m.states.forEach((s, i) => {
    const c = el("circle", { class: "state", "data-index": i, cx: m.x(s.at[0]), cy: m.y(s.at[1]), r: 6, fill: "#111111", stroke: "#ffffff", "stroke-width": 1.5 });
    c.append(el("title", {}, s.label));
    svg.append(c);
  });
  for (const l of [...m.labels, ...m.margin_labels]) {
    const t = el("text", { class: `label-${l.role}`, x: l.x, y: l.y, fill: l.colour, "font-size": l.size, "text-anchor": l.anchor, stroke: "#ffffff", "stroke-width": 3, "paint-order": "stroke" });
    if (l.angle) t.setAttribute("transform", `rotate(${l.angle} ${l.x} ${l.y})`);
    l.lines.forEach((line, i) => {
      if (i === 0) t.append(document.createTextNode(line));
      else t.append(el("tspan", { x: l.x, dy: l.size * 1.2 }, line));
    });
    svg.append(t);
  }
  svg.append(el("g", { id: "cursor-layer" }));
}

// The state at chart point (t, w), for the readout.
function stateAt(t, w) {
  const pr = wg.PAIR.TDB_W;
  const props = [P.TDB, P.W, P.RH, P.TWB, P.TDEW, P.HM, P.VM];
  const { values, codes } = wg.evalBatch(pr, [t], [w], pressure(), props, page.units);
  if (codes[0] !== 0) return null;
  return Object.fromEntries(props.map((q, i) => [cat.properties[q].name, values[i]]));
}
function showReadout(t, w) {
  const r = $("readout");
  const layer = $("cursor-layer");
  if (layer) layer.textContent = "";
  const o = model && { ...model.range, grams: model.grams, w_unit: model.w_unit };
  if (!o || !(t >= o.t_min && t <= o.t_max && w >= 0 && w <= o.w_max)) {
    r.textContent = "No state under the cursor.";
    delete r.dataset.t;
    return null;
  }
  const s = stateAt(t, w);
  if (!s) {
    r.textContent = "No state under the cursor.";
    return null;
  }
  const wShown = o.grams ? s.W * (page.units ? 7000 : 1000) : s.W;
  const over = s.RH > 1 ? " (above saturation: fog)" : "";
  r.textContent =
    `Dry bulb ${shown(s.TDB, 4)} ${unitOf(P.TDB)}, humidity ratio ${shown(wShown, 4)} ${o.w_unit}, ` +
    `RH ${shown(s.RH * 100, 3)} %${over}, wet bulb ${shown(s.TWB, 4)} ${unitOf(P.TWB)}, ` +
    `dew point ${shown(s.TDEW, 4)} ${unitOf(P.TDEW)}, enthalpy ${shown(s.HM, 4)} ${unitOf(P.HM)}, ` +
    `volume ${shown(s.VM, 4)} ${unitOf(P.VM)}`;
  for (const [k, v] of Object.entries(s)) r.dataset[k.toLowerCase()] = String(v);
  r.dataset.t = String(t);
  r.dataset.w = String(w);
  if (layer) {
    layer.append(el("circle", { cx: model.x(t), cy: model.y(w), r: 4, fill: "none", stroke: "#c0141e", "stroke-width": 1.5 }));
  }
  return s;
}
function svgPoint(ev) {
  const svg = $("chart");
  const pt = svg.createSVGPoint();
  pt.x = ev.clientX;
  pt.y = ev.clientY;
  const ctm = svg.getScreenCTM();
  if (!ctm) return null;
  const q = pt.matrixTransform(ctm.inverse());
  return { x: q.x, y: q.y };
}
function stateNear(x, y) {
  if (!model) return -1;
  let best = -1, bestD = 12;
  model.states.forEach((s, i) => {
    const d = Math.hypot(model.x(s.at[0]) - x, model.y(s.at[1]) - y);
    if (d < bestD) [best, bestD] = [i, d];
  });
  return best;
}
function pin(t, w) {
  const s = stateAt(t, w);
  if (!s) return;
  if (s.RH > 1) {
    $("chart-error").textContent = "That point lies above saturation; no state was pinned.";
    return;
  }
  if (addState({ label: "", pair: wg.PAIR.TDB_W, a: t, b: w })) update();
}
function addProcess(from, to) {
  if (from === to || from < 0 || to < 0) return;
  if (page.processes.some(([a, b]) => a === from && b === to)) return;
  page.processes.push([from, to]);
  update();
}

let drag = null;
function chartEvents() {
  const svg = $("chart");
  svg.addEventListener("pointermove", (ev) => {
    const q = svgPoint(ev);
    if (!q || !model) return;
    showReadout(model.t(q.x), model.w(q.y));
    if (drag) {
      const layer = $("cursor-layer");
      const s = model.states[drag.from];
      layer?.append(el("line", { x1: model.x(s.at[0]), y1: model.y(s.at[1]), x2: q.x, y2: q.y, stroke: "#111111", "stroke-dasharray": "4,3" }));
    }
  });
  svg.addEventListener("pointerleave", () => {
    if (!drag) showReadout(NaN, NaN);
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
      if (to >= 0 && to !== d.from) addProcess(d.from, to);
      else showReadout(model.t(q.x), model.w(q.y));
    } else if (moved <= 6 && d.from < 0) {
      pin(model.t(q.x), model.w(q.y));
    }
  });
  svg.addEventListener("keydown", (ev) => {
    if (!model) return;
    const o = model.range;
    cursor ??= { t: (o.t_min + o.t_max) / 2, w: o.w_max / 3 };
    const big = ev.shiftKey ? 5 : 1;
    const dt = ((o.t_max - o.t_min) / 100) * big, dw = (o.w_max / 100) * big;
    const moves = { ArrowLeft: [-dt, 0], ArrowRight: [dt, 0], ArrowUp: [0, dw], ArrowDown: [0, -dw] };
    if (moves[ev.key]) {
      cursor.t = Math.min(o.t_max, Math.max(o.t_min, cursor.t + moves[ev.key][0]));
      cursor.w = Math.min(o.w_max, Math.max(0, cursor.w + moves[ev.key][1]));
      showReadout(cursor.t, cursor.w);
      ev.preventDefault();
    } else if (ev.key === "Enter" || ev.key === " ") {
      pin(cursor.t, cursor.w);
      ev.preventDefault();
    }
  });
  svg.addEventListener("focus", () => {
    if (model && cursor) showReadout(cursor.t, cursor.w);
  });
}

// --- the lists ---------------------------------------------------------------

// TDB, W, RH and HM of each state (NaN where it cannot be fixed).
function stateSummaries() {
  return page.states.map((s) => {
    let p;
    try {
      p = pressure();
      return wg.state(s.pair, s.a, s.b, p, page.units, datum);
    } catch (e) {
      return { error: failureWords(e, { a: s.a, b: s.b, p, z: page.pvalue }) };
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
      const v = label.value.trim().slice(0, MAX_LABEL);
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
    pairCell.append(pairSel);
    tr.append(pairCell);
    const inputs = ["a", "b"].map((k) => {
      const td = document.createElement("td");
      const inp = document.createElement("input");
      inp.type = "text";
      inp.inputMode = "decimal";
      inp.value = String(s[k]);
      inp.className = `state-${k}`;
      inp.setAttribute("aria-label", `Input ${k} of state ${s.label} (${unitOf(cat.pairs[s.pair].inputs[k === "a" ? 0 : 1])})`);
      td.append(inp);
      tr.append(td);
      return inp;
    });
    const commit = () => {
      const a = parseNumber(inputs[0].value), b = parseNumber(inputs[1].value);
      if (Number.isNaN(a) || Number.isNaN(b)) {
        $("chart-error").textContent = `State ${s.label}: give both inputs as numbers.`;
        return;
      }
      Object.assign(s, { pair: Number(pairSel.value), a, b });
      update();
    };
    pairSel.addEventListener("change", commit);
    inputs.forEach((inp) => inp.addEventListener("change", commit));
    const v = summaries[i];
    if (v.error) {
      const td = cell(tr, v.error, "error");
      td.colSpan = 4;
    } else {
      const w = page.units ? v.W * 7000 : v.W * 1000;
      cell(tr, `${shown(v.TDB, 4)} ${unitOf(P.TDB)}`, "num");
      cell(tr, `${shown(w, 4)} ${page.units ? "gr/lb" : "g/kg"}`, "num");
      cell(tr, `${shown(v.RH * 100, 3)} %`, "num");
      cell(tr, `${shown(v.HM, 5)} ${unitOf(P.HM)}`, "num");
    }
    const rmCell = document.createElement("td");
    const rm = document.createElement("button");
    rm.type = "button";
    rm.textContent = "Remove";
    rm.setAttribute("aria-label", `Remove state ${s.label}`);
    rm.addEventListener("click", () => removeState(i));
    rmCell.append(rm);
    tr.append(rmCell);
    body.append(tr);
  });

  for (const id of ["process-from", "process-to"]) {
    const sel = $(id);
    const keep = sel.value;
    sel.textContent = "";
    page.states.forEach((s, i) => {
      const o = document.createElement("option");
      o.value = String(i);
      o.textContent = s.label;
      sel.append(o);
    });
    if (keep && Number(keep) < page.states.length) sel.value = keep;
  }

  const pbody = $("processes").tBodies[0];
  pbody.textContent = "";
  page.processes.forEach(([from, to], k) => {
    const tr = document.createElement("tr");
    tr.dataset.index = String(k);
    const a = summaries[from], b = summaries[to];
    const mp = model?.processes[k];
    cell(tr, `${page.states[from].label} → ${page.states[to].label}`);
    if (a.error || b.error || !mp) {
      cell(tr, "—", "num");
      cell(tr, "—", "num");
      cell(tr, "—", "num");
      cell(tr, "—", "num");
    } else {
      const wf = page.units ? 7000 : 1000;
      const dt = b.TDB - a.TDB;
      cell(tr, `${shown(dt, 4)} ${unitOf(P.TDB)}`, "num").dataset.value = String(dt);
      cell(tr, `${shown(mp.dh, 4)} ${unitOf(P.HM)}`, "num").dataset.value = String(mp.dh);
      cell(tr, `${shown(mp.dw * wf, 4)} ${page.units ? "gr/lb" : "g/kg"}`, "num").dataset.value = String(mp.dw);
      cell(tr, mp.shr === null ? "—" : shown(mp.shr, 3), "num").dataset.value = String(mp.shr);
    }
    const rmCell = document.createElement("td");
    const rm = document.createElement("button");
    rm.type = "button";
    rm.textContent = "Remove";
    rm.setAttribute("aria-label", `Remove process ${page.states[from].label} to ${page.states[to].label}`);
    rm.addEventListener("click", () => {
      page.processes.splice(k, 1);
      update();
    });
    rmCell.append(rm);
    tr.append(rmCell);
    pbody.append(tr);
  });
}
function removeState(i) {
  page.states.splice(i, 1);
  page.processes = page.processes
    .filter(([a, b]) => a !== i && b !== i)
    .map(([a, b]) => [a > i ? a - 1 : a, b > i ? b - 1 : b]);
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
  const names = cat.properties.map((q) => `${q.name} (${q.unit[page.units]})`);
  rows.push(["state", "pair", "a", "b", ...names]);
  page.states.forEach((s) => {
    let values;
    try {
      values = wg.state(s.pair, s.a, s.b, pressure(), page.units, datum);
    } catch {
      values = {};
    }
    rows.push([s.label, cat.pairs[s.pair].name, s.a, s.b, ...cat.properties.map((q) => (Number.isFinite(values[q.name]) ? values[q.name] : ""))]);
  });
  rows.push([]);
  rows.push(["process", "from", "to", `dTDB (${unitOf(P.TDB)})`, `dh (${unitOf(P.HM)})`, `dW (${unitOf(P.W)})`, "SHR"]);
  const summaries = stateSummaries();
  page.processes.forEach(([from, to], k) => {
    const mp = model?.processes[k];
    const a = summaries[from], b = summaries[to];
    rows.push([`${page.states[from].label}->${page.states[to].label}`, page.states[from].label, page.states[to].label,
      mp && !a.error && !b.error ? b.TDB - a.TDB : "", mp ? mp.dh : "", mp ? mp.dw : "", mp && mp.shr !== null ? mp.shr : ""]);
  });
  return rows.map((r) => r.map(csvField).join(",")).join("\r\n") + "\r\n";
}
function exportCsv() {
  const blob = new Blob([csvText()], { type: "text/csv;charset=utf-8" });
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = "wetgas-states.csv";
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function linkHash() {
  const q = new URLSearchParams();
  q.set("units", page.units ? "IP" : "SI");
  q.set(page.pmode === "altitude" ? "z" : "p", String(page.pvalue));
  for (const s of page.states) q.append("s", [encodeURIComponent(s.label), s.pair, s.a, s.b].join(","));
  for (const [a, b] of page.processes) q.append("r", `${a}-${b}`);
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
  const p = parseNumber(q.get("p") ?? ""), z = parseNumber(q.get("z") ?? "");
  if (q.has("z") && Number.isFinite(z)) Object.assign(page, { pmode: "altitude", pvalue: z });
  else if (q.has("p") && Number.isFinite(p)) Object.assign(page, { pmode: "pressure", pvalue: p });
  else if (q.has("z") || q.has("p")) ++dropped;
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
    const a = parseNumber(parts[2] ?? ""), b = parseNumber(parts[3] ?? "");
    if (parts.length !== 4 || pair < 0 || pair >= cat.pairs.length || !Number.isFinite(a) || !Number.isFinite(b) || page.states.length >= MAX_STATES) {
      ++dropped;
      continue;
    }
    if (!label || page.states.some((s) => s.label === label)) label = nextLabel();
    page.states.push({ label, pair, a, b });
  }
  for (const item of q.getAll("r")) {
    const m = /^(\d{1,3})-(\d{1,3})$/.exec(item);
    const a = m ? Number(m[1]) : -1, b = m ? Number(m[2]) : -1;
    if (a < 0 || b < 0 || a === b || a >= page.states.length || b >= page.states.length || page.processes.length >= MAX_STATES) {
      ++dropped;
      continue;
    }
    page.processes.push([a, b]);
  }
  return dropped;
}

// --- putting it together ---------------------------------------------------------

function syncControls() {
  document.querySelector(`input[name=units][value=${page.units ? "IP" : "SI"}]`).checked = true;
  document.querySelector(`input[name=pmode][value=${page.pmode}]`).checked = true;
  $("pvalue").value = String(page.pvalue);
  inputLabels();
}
function update() {
  const ok = showPressureNote();
  if (ok) {
    drawChart();
    drawLists(stateSummaries());
  }
  history.replaceState(null, "", linkHash());
}

// Re-expresses the states by dry bulb and humidity ratio in the other unit
// system, so that they stay where they are.
function switchUnits(to) {
  if (to === page.units) return;
  const p = pressure();
  const kept = [];
  for (const s of page.states) {
    try {
      const t = wg.eval(s.pair, s.a, s.b, p, P.TDB, page.units, datum);
      const w = wg.eval(s.pair, s.a, s.b, p, P.W, page.units, datum);
      kept.push({ label: s.label, pair: wg.PAIR.TDB_W, a: convert.t(t, to), b: w });
    } catch {
      kept.push(s);
    }
  }
  page.states = kept;
  page.pvalue = page.pmode === "altitude" ? convert.z(page.pvalue, to) : convert.p(page.pvalue, to);
  page.pvalue = Number(page.pvalue.toPrecision(12));
  cursor = null;
  page.units = to;
  syncControls();
  computeState();
  update();
}

function start() {
  fillPairs($("pair"), wg.PAIR.TDB_RH);
  const dropped = readHash(location.hash);
  syncControls();
  if (dropped) $("link-note").textContent = `${dropped} item(s) of the link could not be read and were left out.`;
  document.querySelectorAll("input[name=units]").forEach((r) => r.addEventListener("change", () => switchUnits(r.value === "IP" ? IP : SI)));
  document.querySelectorAll("input[name=pmode]").forEach((r) =>
    r.addEventListener("change", () => {
      const was = pressure();
      page.pmode = r.value;
      // Keep the pressure: from an altitude, the pressure it gives; to an
      // altitude, the standard one.
      page.pvalue = page.pmode === "pressure" ? Number(was.toPrecision(9)) : 0;
      syncControls();
      computeState();
      update();
    }));
  const takePressure = () => {
    const v = parseNumber($("pvalue").value);
    if (Number.isNaN(v)) {
      $("pressure-note").textContent = "Give the value as a number.";
      $("pvalue").setAttribute("aria-invalid", "true");
      return;
    }
    page.pvalue = v;
    computeState();
    update();
  };
  $("pvalue").addEventListener("change", takePressure);
  // Enter in the field submits its form, which would load the page anew
  // and lose the states: it takes the value instead.
  $("conditions").addEventListener("submit", (ev) => {
    ev.preventDefault();
    takePressure();
  });
  $("pair").addEventListener("change", inputLabels);
  $("state-form").addEventListener("submit", (ev) => {
    ev.preventDefault();
    computeState();
  });
  $("add-state").addEventListener("click", () => {
    const st = computeState();
    if (st && addState({ label: $("label").value, ...st })) {
      $("label").value = "";
      update();
    }
  });
  $("process-form").addEventListener("submit", (ev) => {
    ev.preventDefault();
    addProcess(Number($("process-from").value), Number($("process-to").value));
  });
  $("export-csv").addEventListener("click", exportCsv);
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
    update();
  });
  chartEvents();
  computeState();
  update();
  document.body.dataset.ready = "true";
}

start();
