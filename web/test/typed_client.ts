// A client typed against the package's declarations (web/test/types.test.mjs
// compiles it with --strict and runs nothing): the calls of docs/web.md,
// and, each marked as an expected error, calls that the package refuses at
// run time, so that the declarations refuse them too.
import { load, WetgasError, SI, IP, PROCESS, FLOW, DATUM, OPTION } from "wetgas";
import type { ChartModel, ProcessResult, Units, Wetgas } from "wetgas";

const wg: Wetgas = await load();

const rh: number = wg.eval(wg.PAIR.TDB_TWB, 30, 20, 1.01325, "RH", SI);
wg.evalStr("TDB_RH", 86, 0.5, 14.696, "twb", IP);
wg.eval("TDB_RH", 86, 0.5, 14.696, wg.PROP.HM, "IP");
wg.eval("TDB_RH", 86, 0.5, 14.696, "HM", IP, DATUM.LIBRARY);
wg.state("TDB_RH", 86, 0.5, 14.696, "IP", "ashrae");
const outputs: readonly string[] = wg.catalogue.processOutputs.map((q) => q.name + q.unit[1] + q.description);
const units: Units = "SI";
wg.pz(1500, units);
wg.tz(1500);
const s: Record<string, number> = wg.state("TDB_RH", 25, 0.5, 1.01325, SI);
const { values, codes } = wg.evalBatch("TDB_RH", new Float64Array([20, 30]), [0.5, 0.4], 1.01325, ["W", wg.PROP.TWB]);
const first: number = values[0] + codes[0] + rh + s.TDB;
try {
  wg.eval("TDB_TWB", 30, 40, 1.01325, "RH");
} catch (e) {
  if (e instanceof WetgasError) console.log(e.code, e.reason, e.result, e.message, first, e.input, e.range?.[0], e.quantity);
}
const hm = wg.catalogue.properties[wg.PROP.HM];
const unit: string = hm.unit[0] + hm.name + hm.description + wg.propertyUnit(hm.code, "IP");
const [qa, qb]: [number, number] = wg.pairInputs(wg.PAIR.W_HM);
const coil: ProcessResult = wg.coil("TDB_TWB", 27, 19.5, "TDB_TWB", 13, 12.5, 1.01325, 1.0, FLOW.MASS, SI);
wg.process(PROCESS.HEAT_TO_TDB, "TDB_RH", 5, 0.8, 1.01325, 1.0, FLOW.MASS, 22, 0, SI);
wg.process(PROCESS.HEAT_TO_TDB, "TDB_RH", 5, 0.8, 1.01325, 1.0, FLOW.MASS, 22);
wg.mix([{ pair: "TDB_RH", a: 30, b: 0.5, flow: 1 }, { pair: 1, a: 10, b: 0.8, flow: 2 }], FLOW.MASS, 1.01325, SI);
const { supply, exhaust } = wg.recovery(1, 30, 0.5, 1, 1, 20, 0.5, 1, FLOW.VOLUME, 1.01325, 0.7, 0.5);
const chart: ChartModel = wg.chart({
  units: "SI", pressure: 1.01325, width: 800, grams: true, t_min: 0,
  states: [{ label: "A", pair: "TDB_RH", a: 30, b: 0.4 }, { pair: 1, a: 18, b: 0.8 }],
  processes: [[0, 1], ["A", 1]],
});
const shr: number | null = chart.processes[0].shr;
const x: number = chart.toPicture([25, 0.01])[0] + chart.fromPicture(300, 200).a + chart.size.width + coil.KW + supply.TDB + exhaust.TDB + qa + qb + unit.length + chart.states[0].at[0];
const fog: ProcessResult = wg.mix([{ pair: 1, a: -10, b: 0.9, flow: 1 }, { pair: 1, a: 30, b: 0.95, flow: 1 }], FLOW.MASS, 1.01325, SI, DATUM.LIBRARY, OPTION.FOG);
const pa: number = wg.toInternal("P", "IP", 14.7) + wg.fromInternal(wg.PROP.TDB, SI, 300) + wg.propertyLookup("enthalpy") + fog.FOG;
const near: number | null = wg.propertyNearest("enthalpie");
console.log(pa, near, wg.inputHint("P", SI, 101325, 0, 50), wg.inputHintUnit(-1, SI, 10, 0, 1).meant);
console.log(shr, x, outputs);

// Refused at run time, and by the declarations.
// @ts-expect-error a number, not a text of one
wg.eval(1, "25", 0.5, 1.01325, "W");
// @ts-expect-error a number, not null
wg.eval(1, null, 0.5, 1.01325, "W");
// @ts-expect-error a number, not an array of one
wg.eval(1, [25], 0.5, 1.01325, "W");
// @ts-expect-error a number, not a date
wg.eval(1, new Date(), 0.5, 1.01325, "W");
// @ts-expect-error units are SI, IP, "SI" or "IP"
wg.eval(1, 25, 0.5, 1.01325, "W", "US");
// @ts-expect-error units are SI, IP, "SI" or "IP"
wg.pz(1500, 2);
// @ts-expect-error a text names the property of evalStr
wg.evalStr(1, 25, 0.5, 1.01325, 19);
// @ts-expect-error an array or a typed array, not a text
wg.evalBatch(1, "20", [0.5], 1.01325, "W");
// @ts-expect-error an array or a typed array, not any array-like object
wg.evalBatch(1, { length: 1, 0: 20 }, [0.5], 1.01325, "W");
// @ts-expect-error units of a chart are SI, IP, "SI" or "IP"
wg.chart({ units: true });
// @ts-expect-error a process joins two states or more
wg.chart({ processes: [[0]] });
// @ts-expect-error the chart request's members are the library's
wg.chart({ tMin: 0 });
// @ts-expect-error grams is true or false
wg.chart({ grams: "no" });
// @ts-expect-error a datum is DATUM.LIBRARY, DATUM.ASHRAE or its name
wg.eval(1, 25, 0.5, 1.01325, "HM", SI, "iso");
// @ts-expect-error a stream's flow is a number
wg.mix([{ pair: 1, a: 30, b: 0.5, flow: "1" }], FLOW.MASS, 1.01325);
