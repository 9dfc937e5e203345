// The shared table of requests (tests/requests/requests.txt, the C call's
// answers) through the npm package: each request by evalStr, which hands the
// property's text to the library as it is, and by eval where the text is a
// property's name, in its unit system and datum. Each must give the C
// call's result: its answer within 1e-12 relative (the WebAssembly build's
// tolerance against the native one), or a WetgasError with its result code,
// its reason, the input it concerns (by this package's name for the
// argument of enum wetgas_input in wetgas.h), which of several, and the
// property whose value that input is.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { load, WetgasError, DATUM } from "../index.js";
import { close } from "./golden.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const wg = await load();

// enum wetgas_input as wetgas.h has it; the package names each input by its
// own argument: FLOW_KIND is flowKind, PROPERTY prop, NONE no input.
const header = readFileSync(join(root, "include", "wetgas.h"), "utf8");
const inputs = new Map([...header.matchAll(/WETGAS_INPUT_([A-Z_]+) = (\d+)/g)].map(([, name, code]) => [
  Number(code),
  name === "NONE" ? null : name === "PROPERTY" ? "prop" : name.toLowerCase().replace(/_([a-z])/g, (_, c) => c.toUpperCase()),
]));

const rows = readFileSync(join(root, "tests", "requests", "requests.txt"), "utf8").split("\n")
  .filter((line) => line && !line.startsWith("#")).map((line) => {
    const f = line.split("\t");
    return {
      line, pair: Number(f[0]), a: Number(f[2]), b: Number(f[4]), p: Number(f[5]), prop: f[6],
      units: f[7], datum: f[8], code: Number(f[9]), reason: Number(f[10]), input: Number(f[11]),
      index: Number(f[12]), quantity: Number(f[13]), value: f[14] === "-" ? null : Number(f[14]),
    };
  });

function agrees(call, row) {
  let value, error;
  try {
    value = call();
  } catch (e) {
    error = e;
  }
  if (row.code === 0) {
    assert.equal(error, undefined, `${row.line}: ${error?.message}`);
    assert.ok(close(value, row.value), `${row.line}: ${value}`);
    return;
  }
  assert.ok(error instanceof WetgasError, `${row.line}: ${error ?? value}`);
  const want = { code: row.code, reason: row.reason, input: inputs.get(row.input), index: row.index,
    quantity: row.quantity >= 0 ? wg.catalogue.properties[row.quantity].name : null };
  const got = { code: error.code, reason: error.reason, input: error.input, index: error.index, quantity: error.quantity };
  assert.deepEqual(got, want, row.line);
}

test("every request of the shared table gives the C call's result, in both datums", () => {
  assert.ok(rows.length > 400 && inputs.size > 10, "the table or the enum was not read");
  assert.ok(rows.some((r) => r.datum === "ashrae" && r.units === "IP") && rows.some((r) => r.code !== 0));
  for (const row of rows) {
    agrees(() => wg.evalStr(row.pair, row.a, row.b, row.p, row.prop, row.units, row.datum), row);
    if (row.prop.trim().toUpperCase() in wg.PROP)
      agrees(() => wg.eval(row.pair, row.a, row.b, row.p, row.prop, row.units, row.datum), row);
  }
});

test("without a datum a call takes the library's in SI and ASHRAE's in IP", () => {
  const si = [1, 30, 0.5, 1.01325, "HM", "SI"], ip = [1, 86, 0.5, 14.696, "HM", "IP"];
  assert.equal(wg.eval(...si), wg.eval(...si, DATUM.LIBRARY));
  assert.equal(wg.eval(...ip), wg.eval(...ip, DATUM.ASHRAE));
  assert.notEqual(wg.eval(...ip), wg.eval(...ip, "library"));
  assert.equal(wg.state(...ip.slice(0, 4), "IP").HM, wg.eval(...ip));
  const batch = wg.evalBatch(1, [86], [0.5], 14.696, ["HM", "W"], "IP", "library");
  assert.deepEqual(Array.from(batch.values), [wg.eval(...ip, "library"), wg.eval(1, 86, 0.5, 14.696, "W", "IP")]);
  // The processes: a heater's leaving enthalpy moves with the datum, its heat does not.
  const heat = (datum) => wg.process(0, 1, 50, 0.5, 14.696, 1, 0, 72, 0, "IP", datum);
  assert.notEqual(heat("library").HM, heat("ashrae").HM);
  assert.equal(heat("library").HEAT, heat("ashrae").HEAT);
  assert.equal(heat().HM, heat("ashrae").HM);
  // Which properties the datum moves, from the catalogue.
  assert.deepEqual(wg.catalogue.properties.filter((q) => q.datum).map((q) => q.name).sort(),
    ["HA", "HG", "HM", "HMH", "HW", "SA", "SG", "SM", "SMH", "SW"]);
});

test("a failure names its input and that input's range", () => {
  // The ends of a range in the caller's units, to the digits they are given.
  const failure = (call) => {
    try {
      call();
    } catch (e) {
      return { input: e.input, quantity: e.quantity, range: e.range?.map((x) => Number(x.toPrecision(8))), index: e.index };
    }
    assert.fail("no failure");
  };
  assert.deepEqual(failure(() => wg.eval("TDB_RH", 400, 0.5, 1.01325, "W")), { input: "a", quantity: "TDB", range: [-100, 372], index: 0 });
  assert.deepEqual(failure(() => wg.eval("TDB_RH", 30, 0.5, 60, "W")), { input: "p", quantity: "P", range: [0, 50], index: 0 });
  assert.deepEqual(failure(() => wg.eval("TDB_RH", 30, 0.5, 60 * 14.5037738, "W", "IP")).range, [0, 725.19]);
  assert.equal(failure(() => wg.eval("TDB_TWB", 30, 40, 1.01325, "W")).input, "b");
  assert.deepEqual(failure(() => wg.mix([{ pair: 1, a: 30, b: 0.5, flow: 1 }, { pair: 1, a: 500, b: 0.5, flow: 1 }], 0, 1.01325)),
    { input: "a", quantity: "TDB", range: [-100, 372], index: 1 });
  assert.equal(failure(() => wg.process(0, 1, 30, 0.5, 1.01325, 1, 7, 40)).input, "flowKind");
  assert.equal(failure(() => wg.eval("TDB_XX", 30, 0.5, 1.01325, "W")).input, "pair");
});

test("the process outputs come from the catalogue, with their units", () => {
  const outputs = wg.catalogue.processOutputs;
  assert.deepEqual(outputs.map((q) => q.name), wg.PROCESS_OUTPUTS);
  const byName = Object.fromEntries(outputs.map((q) => [q.name, q]));
  assert.deepEqual(byName.KW.unit, ["kW", "kW"]);
  assert.equal(byName.SHR.description, "sensible heat ratio");
  assert.ok(outputs.every((q) => q.description && q.unit[0] && q.unit[1]));
  const coil = wg.coil("TDB_TWB", 27, 19.5, "TDB_TWB", 13, 12.5, 1.01325, 1, 0);
  assert.deepEqual(Object.keys(coil), wg.PROCESS_OUTPUTS);
});
