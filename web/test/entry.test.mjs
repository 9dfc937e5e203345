// What a host that takes values from people needs of the package: the
// calls' own unit conversions, the properties by the words people use, the
// library's hints on a refused value, and the process calls that give fog
// instead of refusing it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { load, WetgasError, SI, IP, FLOW, PROCESS, OPTION } from "../index.js";
import { close } from "./golden.mjs";

const wg = await load();
const P = 1.01325;

test("values converted between unit systems by the calls' conversions fix the same states", () => {
  // The standard pressure in both systems: the default of every front end.
  assert.equal(wg.fromInternal("P", SI, 101325), P);
  assert.equal(wg.fromInternal("P", IP, 101325), wg.pz(0, IP));
  assert.equal(wg.toInternal("P", IP, wg.pz(0, IP)), 101325);
  // A state's inputs taken to IP through the conversions give its humidity
  // ratio (the same number in both systems) to rounding; the enthalpy and
  // entropy inputs in the library's datum, which the conversions do not move.
  const cases = [
    ["TDB_RH", 30, 0.5], ["TDB_TWB", 30, 20], ["TDB_TDEW", -5, -12], ["TDB_HM", 25, 50], ["TDB_SM", 25, 0.18],
    ["TDB_VM", 25, 0.86], ["W_TWB", 0.01, 20], ["PW_TDB", 0.02, 25], ["AH_TDB", 0.012, 28],
  ];
  for (const [pair, a, b] of cases) {
    const [qa, qb] = wg.pairInputs(wg.PAIR[pair]);
    const ip = [qa, qb].map((q, i) => wg.fromInternal(q, IP, wg.toInternal(q, SI, [a, b][i])));
    const pIP = wg.fromInternal("P", IP, wg.toInternal("P", SI, P));
    const w = wg.eval(pair, a, b, P, "W", SI, "library");
    assert.ok(close(wg.eval(pair, ip[0], ip[1], pIP, "W", IP, "library"), w, 1e-9), pair);
  }
  // 30 degC is 86 degF to the last bits that a shown value rounds away.
  assert.equal(Number(wg.fromInternal("TDB", IP, wg.toInternal("TDB", SI, 30)).toPrecision(12)), 86);
  assert.throws(() => wg.toInternal("TDB", SI, NaN), (e) => e instanceof WetgasError && e.code === 4 && e.reason === 11);
});

test("a property by a word people use, and a suggestion for a word that names none", () => {
  for (const [text, name] of [["enthalpy", "HM"], ["Dew-point temperature", "TDEW"], ["humidity ratio", "W"],
    ["wet bulb", "TWB"], [" rh ", "RH"], ["19", "HM"]]) {
    assert.equal(wg.propertyLookup(text), wg.PROP[name], text);
    assert.equal(wg.eval("TDB_RH", 30, 0.5, P, text), wg.eval("TDB_RH", 30, 0.5, P, name), text);
  }
  // A name the package's own table of names does not hold is the library's
  // to read: "constructor" names no property (and is no code of any).
  for (const text of ["constructor", "__proto__", "toString"])
    assert.throws(() => wg.eval("TDB_RH", 30, 0.5, P, text), (e) => e instanceof WetgasError && e.code === 1 && e.reason === 4, text);
  assert.equal(wg.propertyNearest("ENTHALPIE"), wg.PROP.HM);
  assert.equal(wg.propertyNearest("xyzzy"), null);
  for (const [text, words] of [["enthalpie", 'no property is named "enthalpie"; did you mean HM?'],
    ["xyzzy", 'no property is named "xyzzy"'], ["HM\0junk", 'no property is named "HM\\u0000junk"']])
    assert.throws(() => wg.eval("TDB_RH", 30, 0.5, P, text),
      (e) => e instanceof WetgasError && e.code === 1 && e.reason === 4 && e.input === "prop" && e.message === words, text);
});

test("a refused value that reads as another unit carries the library's hint", () => {
  const hinted = (call) => {
    try {
      call();
    } catch (e) {
      assert.ok(e instanceof WetgasError, String(e));
      assert.ok(e.hint === "" ? e.message === wg.reasonText(e.reason) : e.message === `${wg.reasonText(e.reason)} (${e.hint})`);
      return e.hint;
    }
    assert.fail("no failure");
  };
  const cases = [
    [() => wg.eval("TDB_RH", 25, 0.5, 101325, "W"), "101325 looks like Pa: 1.01325 bar"],
    [() => wg.eval("TDB_RH", 77, 0.5, 101325, "W", IP), wg.inputHint("P", IP, 101325, 0, wg.inputRange("P", IP)[1])],
    [() => wg.eval("TDB_RH", 25, 50, P, "W"), "for 50 % write 0.5"],
    [() => wg.state("TDB_RH", 25, 50, P), "for 50 % write 0.5"],
    [() => wg.process(PROCESS.COIL_ADP, "TDB_RH", 27, 0.5, P, 1, FLOW.MASS, 10, 10), "for 10 % write 0.1"],
    [() => wg.mix([{ pair: 1, a: 30, b: 0.5, flow: 1 }, { pair: 1, a: 20, b: 40, flow: 1 }], FLOW.MASS, P), "for 40 % write 0.4"],
    [() => wg.eval("TDB_TWB", 30, 40, P, "W"), ""],
  ];
  for (const [call, hint] of cases) assert.equal(hinted(call), hint);
  assert.match(wg.inputHint("P", IP, 101325, 0, 725.19), /^101325 looks like Pa: 14\.69\d* psi$/);
  assert.deepEqual(wg.inputHintUnit("RH", SI, 50, 0, 2), { unit: "%", meant: 0.5 });
  assert.deepEqual(wg.inputHintUnit("RH", SI, 0.5, 0, 2), { unit: "", meant: 0.5 });
});

test("the process calls give fog where asked to, and close their balances with it", () => {
  // The mix of wetgas.h's example: refused without fog, saturated air with
  // drops with it.
  const streams = [{ pair: "TDB_RH", a: -10, b: 0.9, flow: 1 }, { pair: "TDB_RH", a: 30, b: 0.95, flow: 1 }];
  assert.throws(() => wg.mix(streams, FLOW.MASS, P), (e) => e.code === 4 && e.reason === 36);
  const mix = wg.mix(streams, FLOW.MASS, P, SI, "library", OPTION.FOG);
  assert.equal(mix.RH, 1);
  assert.ok(mix.FOG > 0.002 && mix.FOG < 0.0025 && Math.abs(mix.TDB - 15.9) < 0.1, JSON.stringify(mix));
  // Steam beyond what the air holds: the water added stays as vapour or drops,
  // and the enthalpy of the air and the drops is the entering air's and the
  // steam's.
  const inlet = wg.state("TDB_RH", 20, 0.5, P, SI, "library");
  const steam = wg.process(PROCESS.STEAM_T, "TDB_RH", 20, 0.5, P, 1, FLOW.MASS, 100, 0.02, SI, "library", OPTION.FOG);
  assert.ok(steam.FOG > 0 && steam.FOG_FLOW > 0 && Number.isFinite(steam.FOG_H), JSON.stringify(steam));
  assert.ok(close(inlet.W + steam.WATER, steam.W + steam.FOG, 1e-12));
  assert.ok(close(inlet.HM + steam.HEAT + steam.WATER * steam.WATER_H, steam.HM, 1e-12));
  const plain = wg.process(PROCESS.STEAM_T, "TDB_RH", 20, 0.5, P, 1, FLOW.MASS, 100, 0.008, SI, "library");
  assert.equal(plain.FOG, NaN, "without fog the fog outputs are NaN");
  assert.equal(wg.process(PROCESS.STEAM_T, "TDB_RH", 20, 0.5, P, 1, FLOW.MASS, 100, 0.008, SI, "library", OPTION.FOG).FOG, 0);
  assert.throws(() => wg.process(PROCESS.STEAM_T, "TDB_RH", 20, 0.5, P, 1, FLOW.MASS, 100, 0.02, SI, "library", 4),
    (e) => e instanceof WetgasError && e.code === 1 && e.reason === 49 && e.input === "options");
});

// The shared table of conversions (tests/requests/conversions.txt, the C
// call's answers) through the package: the same bits, or the same refusal.
test("the other quantities convert as the C calls convert them, with their units", () => {
  const table = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "requests", "conversions.txt");
  const rows = readFileSync(table, "utf8").split("\n").filter((l) => l && !l.startsWith("#")).map((l) => l.split("\t"));
  assert.ok(rows.length > 50 && rows.some((f) => f[4] !== "0"));
  for (const [q, units, call, value, code, reason, , answer] of rows) {
    const run = () => call === "unit" ? wg.quantityUnit(Number(q), units)
      : call === "to" ? wg.quantityToInternal(Number(q), units, Number(value)) : wg.quantityFromInternal(Number(q), units, Number(value));
    const line = [q, units, call, value].join(" ");
    if (code === "0") assert.equal(run(), call === "unit" ? answer : Number(answer), line);
    else assert.throws(run, (e) => e instanceof WetgasError && e.code === Number(code) && e.reason === Number(reason), line);
  }
  // By name, and each process's parameters as QUANTITY codes.
  assert.equal(wg.quantityToInternal("altitude", IP, 1000), wg.quantityToInternal(wg.QUANTITY.ALTITUDE, IP, 1000));
  assert.throws(() => wg.quantityUnit("speed"), RangeError);
  assert.deepEqual(wg.processParameters(PROCESS.COIL_ADP), { x: wg.QUANTITY.TEMPERATURE, y: wg.QUANTITY.FRACTION });
  assert.deepEqual(wg.processParameters(PROCESS.HEAT_FLOW), { x: wg.QUANTITY.HEAT_FLOW, y: null });
  assert.throws(() => wg.processParameters(10), (e) => e instanceof WetgasError && e.reason === wg.REASON.PROCESS_CODE && e.input === "process");
});
