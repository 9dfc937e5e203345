// The package takes its arguments as given: a value that JavaScript would
// convert on its way to the C interface (a string or null for a number, a
// fraction for a code, a name of a unit system the module does not know)
// throws an error that names the argument and what it takes, and never
// reaches the library as some other value.
import assert from "node:assert/strict";
import { test } from "node:test";
import { load, WetgasError, SI, IP, PROCESS, FLOW } from "../index.js";

const wg = await load();
const P = 1.01325;
const lastPair = wg.catalogue.pairs.length - 1;
const lastProp = wg.catalogue.properties.length - 1;

function throwsWith(call, kind, words) {
  assert.throws(call, (e) => {
    assert.ok(e instanceof kind, `${e?.constructor?.name}: ${e?.message}`);
    assert.equal(e.message, words);
    return true;
  });
}

test("codes, numbers and units that would be converted are refused by name", () => {
  const pairWhat = `an input-pair code (an integer from 0 to ${lastPair})`;
  const propWhat = `a property code (an integer from 0 to ${lastProp})`;
  const unitsWhat = 'SI or IP (0 or 1, or "SI" or "IP")';
  const cases = [
    // The pair: 2**32 + 1 would run as pair 1, 1.5 as pair 1.
    [() => wg.eval(2 ** 32 + 1, 30, 0.5, P, "W"), RangeError, `pair must be ${pairWhat}, not 4294967297`],
    [() => wg.eval(1.5, 30, 0.5, P, "W"), RangeError, `pair must be ${pairWhat}, not 1.5`],
    [() => wg.eval(lastPair + 1, 30, 0.5, P, "W"), RangeError, `pair must be ${pairWhat}, not ${lastPair + 1}`],
    [() => wg.eval(-1, 30, 0.5, P, "W"), RangeError, `pair must be ${pairWhat}, not -1`],
    [() => wg.eval(null, 30, 0.5, P, "W"), TypeError, 'pair must be an input-pair name such as "TDB_RH" or an input-pair code, not null'],
    [() => wg.eval([1], 30, 0.5, P, "W"), TypeError, 'pair must be an input-pair name such as "TDB_RH" or an input-pair code, not an array'],
    // The property: 19.7 would be property 19.
    [() => wg.eval(1, 30, 0.5, P, 19.7), RangeError, `prop must be ${propWhat}, not 19.7`],
    [() => wg.eval(1, 30, 0.5, P, 2 ** 32 + 19), RangeError, `prop must be ${propWhat}, not 4294967315`],
    [() => wg.eval(1, 30, 0.5, P, lastProp + 1), RangeError, `prop must be ${propWhat}, not ${lastProp + 1}`],
    [() => wg.eval(1, 30, 0.5, P, true), TypeError, 'prop must be a property name such as "RH" or a property code, not true'],
    // The inputs: null would be 0, [25], a Date and "25" numbers.
    [() => wg.eval(1, null, 0.5, P, "W"), TypeError, "a must be a number, not null"],
    [() => wg.eval(1, [25], 0.5, P, "W"), TypeError, "a must be a number, not an array"],
    [() => wg.eval(1, new Date(25), 0.5, P, "W"), TypeError, "a must be a number, not a Date"],
    [() => wg.eval(1, "25", 0.5, P, "W"), TypeError, 'a must be a number, not "25"'],
    [() => wg.eval(1, 25, undefined, P, "W"), TypeError, "b must be a number, not undefined"],
    [() => wg.eval(1, 25, 0.5, 1n, "W"), TypeError, "p must be a number, not 1n"],
    [() => wg.pz("1500"), TypeError, 'z must be a number, not "1500"'],
    [() => wg.tz({}), TypeError, "z must be a number, not an object"],
    // The units: "IP", NaN and 0.5 would all be SI, 2 IP.
    [() => wg.eval(1, 25, 0.5, P, "W", "XX"), RangeError, `units must be ${unitsWhat}, not "XX"`],
    [() => wg.eval(1, 25, 0.5, P, "W", NaN), RangeError, `units must be ${unitsWhat}, not NaN`],
    [() => wg.eval(1, 25, 0.5, P, "W", 0.5), RangeError, `units must be ${unitsWhat}, not 0.5`],
    [() => wg.eval(1, 25, 0.5, P, "W", 2), RangeError, `units must be ${unitsWhat}, not 2`],
    [() => wg.eval(1, 25, 0.5, P, "W", null), TypeError, `units must be ${unitsWhat}, not null`],
    [() => wg.pz(1500, true), TypeError, `units must be ${unitsWhat}, not true`],
    // The other codes: the library judges their range, JavaScript their kind.
    [() => wg.constant(1.5), RangeError, "which must be an integer, not 1.5"],
    [() => wg.constant("1"), TypeError, 'which must be an integer, not "1"'],
    [() => wg.reasonText(2 ** 32 + 2), RangeError, "reason must be an integer, not 4294967298"],
    [() => wg.reasonText(-1), RangeError, "reason must be a reason code of the library (REASON), not -1"],
    [() => wg.propertyName(19.7), RangeError, `prop must be ${propWhat}, not 19.7`],
    [() => wg.propertyUnit(wg.PROP.HM, "ip "), null, null],
    [() => wg.pairInputs(-1), RangeError, `pair must be ${pairWhat}, not -1`],
    [() => wg.evalStr(1, 25, 0.5, P, 19), TypeError, 'prop must be a text such as "RH" or "19", not 19'],
  ];
  for (const [call, kind, words] of cases) {
    if (kind) throwsWith(call, kind, words);
    else call();
  }
});

test("a pair or property code out of the catalogue never reaches the library as another code", () => {
  // Before, 2**32 + 1 ran as pair 1 (TDB_RH) and gave its answer.
  assert.throws(() => wg.state(2 ** 32 + 1, 30, 0.5, P), RangeError);
  assert.throws(() => wg.evalBatch(2 ** 32, [30], [0.5], P, ["W"]), RangeError);
  throwsWith(() => wg.evalBatch(1, [30], [0.5], P, ["W", 1.5]), RangeError,
    `props[1] must be a property code (an integer from 0 to ${lastProp}), not 1.5`);
});

test("the unit systems by name are the unit systems", () => {
  const ip = wg.eval("TDB_RH", 86, 0.5, 14.696, "HM", IP);
  assert.equal(wg.eval("TDB_RH", 86, 0.5, 14.696, "HM", "IP"), ip);
  assert.equal(wg.eval("TDB_RH", 86, 0.5, 14.696, "HM", " ip "), ip);
  assert.equal(wg.eval("TDB_RH", 30, 0.5, P, "HM", "SI"), wg.eval("TDB_RH", 30, 0.5, P, "HM", SI));
  assert.equal(wg.propertyUnit(wg.PROP.HM, "IP"), "Btu/lb");
  assert.equal(wg.pz(5000, "IP"), wg.pz(5000, IP));
  // The chart took any truthy units as IP, so "SI" drew an IP chart.
  assert.equal(wg.chart({ units: "SI" }).units, "SI");
  assert.equal(wg.chart({ units: "IP" }).units, "IP");
  assert.equal(wg.chart({ units: IP }).units, "IP");
});

test("a property text holding a NUL names no property", () => {
  // C reads a text up to its NUL: "HM\0junk" was HM.
  for (const text of ["HM\0junk", "\0", "19\0"]) {
    throwsWith(() => wg.evalStr(1, 25, 0.5, P, text), WetgasError, wg.reasonText(4));
    assert.throws(() => wg.eval(1, 25, 0.5, P, text), (e) => e instanceof WetgasError && e.code === 1 && e.reason === 4);
  }
  // The library's order stays: a state that cannot be fixed says so first.
  assert.throws(() => wg.evalStr(1, 25, 5, P, "HM\0junk"), (e) => e.code === 4);
});

test("batches, processes and the chart take numbers, integers and lists as given", () => {
  const cases = [
    [() => wg.evalBatch(1, [20, "30"], [0.5, 0.5], P, "W"), TypeError, 'a[1] must be a number, not "30"'],
    [() => wg.evalBatch(1, [20], [null], P, "W"), TypeError, "b[0] must be a number, not null"],
    [() => wg.evalBatch(1, "20", "5", P, "W"), TypeError, 'a must be an array or a typed array of numbers, not "20"'],
    [() => wg.evalBatch(1, [20], [0.5], [P, "1"], "W"), TypeError, 'p[1] must be a number, not "1"'],
    [() => wg.process(PROCESS.HEAT_TO_TDB, 1, 20, 0.5, P, 1, 0.5, 30), RangeError, "flowKind must be an integer, not 0.5"],
    [() => wg.process(0.5, 1, 20, 0.5, P, 1, FLOW.MASS, 30), RangeError, "process must be an integer, not 0.5"],
    [() => wg.process(PROCESS.HEAT_TO_TDB, 1, 20, 0.5, P, "1", FLOW.MASS, 30), TypeError, 'flow must be a number, not "1"'],
    [() => wg.process(PROCESS.HEAT_TO_TDB, 1, 20, 0.5, P, 1, FLOW.MASS, 30, null), TypeError, "y must be a number, not null"],
    [() => wg.coil(0, 27, 19.5, 2 ** 32, 13, 12.5, P, 1, FLOW.MASS), RangeError,
      `pairOut must be an input-pair code (an integer from 0 to ${lastPair}), not 4294967296`],
    [() => wg.mix({}, FLOW.MASS, P), TypeError, "streams must be an array of { pair, a, b, flow }, not an object"],
    [() => wg.mix([{ pair: 1, a: 30, b: null, flow: 1 }], FLOW.MASS, P), TypeError, "streams[0].b must be a number, not null"],
    [() => wg.recovery(1, 30, 0.5, 1, 1, 20, 0.5, 1, FLOW.MASS, P, 0.7, "0.5"), TypeError, 'latent must be a number, not "0.5"'],
    [() => wg.chart({ units: true }), TypeError, 'units must be SI or IP (0 or 1, or "SI" or "IP"), not true'],
    [() => wg.chart({ datum: "iso" }), RangeError, 'datum must be DATUM.LIBRARY or DATUM.ASHRAE (0 or 1, or "library" or "ashrae"), not "iso"'],
    [() => wg.chart(null), TypeError, "the chart request must be an object, not null"],
    [() => wg.chart([]), TypeError, "the chart request must be an object, not an array"],
    [() => wg.process(PROCESS.HEAT_TO_TDB, 1, 20, 0.5, P, 1, FLOW.MASS, 30, 0, SI, undefined, 0.5), RangeError,
      "options must be an integer, not 0.5"],
    [() => wg.toInternal("P", SI, "1"), TypeError, 'value must be a number, not "1"'],
    [() => wg.propertyLookup(19), TypeError, "text must be a text, not 19"],
  ];
  for (const [call, kind, words] of cases) throwsWith(call, kind, words);
  // The chart request is the library's: it judges every member and names
  // the one at fault with its value (the package converted tMin, width and
  // the states' values itself before, with its own defaults).
  const request = wg.reasonText(47);
  for (const [req, at] of [
    [{ width: 800.5 }, "width: 800.5"],
    [{ pressure: "1" }, 'pressure: "1"'],
    [{ tMin: 3 }, "tMin: 3"],
    [{ grams: "no" }, 'grams: "no"'],
    [{ states: [{ pair: 0, a: "30", b: 20 }] }, 'a: "30"'],
    [{ states: [{ label: 7, pair: 0, a: 30, b: 20 }] }, "label: 7"],
    [{ states: [{ pair: 0, a: 30, b: 20 }], processes: [[0]] }, "[0]"],
    [{ states: [{ pair: "TDB_XX", a: 30, b: 20 }] }, 'pair: "TDB_XX"'],
  ])
    assert.throws(() => wg.chart(req), (e) => {
      assert.ok(e instanceof WetgasError, String(e));
      assert.deepEqual([e.code, e.reason, e.input, e.message], [1, 47, "text", `${request}: at ${at}`]);
      return true;
    }, JSON.stringify(req));
  // What the library judges stays its own: a flow kind of 2, a process code of 99.
  assert.throws(() => wg.process(PROCESS.HEAT_TO_TDB, 1, 20, 0.5, P, 1, 2, 30), (e) => e instanceof WetgasError && e.code === 1 && e.reason === 8);
  assert.throws(() => wg.process(99, 1, 20, 0.5, P, 1, FLOW.MASS, 30), (e) => e instanceof WetgasError && e.code === 1 && e.reason === 7);
  // And the calls that take their arguments as documented still work.
  const b = wg.evalBatch("TDB_RH", new Float32Array([20, 30]), [0.5, 0.4], new Float64Array([P, P]), [wg.PROP.W, "TWB"]);
  assert.deepEqual(Array.from(b.codes), [0, 0, 0, 0]);
  const heat = wg.process(PROCESS.HEAT_TO_TDB, "TDB_RH", 5, 0.8, P, 1, FLOW.MASS, 22);
  assert.equal(heat.TDB, 22);
  const chart = wg.chart({ states: [{ pair: "TDB_RH", a: 30, b: 0.4 }, { label: "B", pair: 1, a: 18, b: 0.8 }], processes: [[0, 1]] });
  assert.deepEqual(chart.states.map((s) => s.label), ["A", "B"]);
});
