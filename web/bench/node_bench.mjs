// The workload of web/bench/workload.cpp through the npm package in Node:
// the same 1024 states (bench/workload.hpp's sequence), the same cases, the
// median time per call of 7 runs, in ns. Give it the native program's
// output (a file of "case ns" lines) to print the ratios:
//   node web/bench/node_bench.mjs [native.txt]
import { readFileSync } from "node:fs";
import { load } from "../index.js";

const wg = await load();
const MASK = (1n << 64n) - 1n;
// bench::sequence: splitmix64, uniform on [lo, hi).
function sequence(seed) {
  let s = BigInt(seed);
  return (lo, hi) => {
    s = (s + 0x9e3779b97f4a7c15n) & MASK;
    let z = s;
    z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & MASK;
    z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & MASK;
    z ^= z >> 31n;
    return lo + (hi - lo) * Number(z >> 11n) * 2 ** -53;
  };
}
const uniform = sequence(20240611);
const states = Array.from({ length: 1024 }, () => {
  const t = uniform(263.0, 318.0) - 273.15, rh = uniform(0.1, 0.9), p = uniform(0.9, 1.1);
  return { t, rh, p };
});
const { TDB_W, TDB_RH } = wg.PAIR;
const P = wg.PROP;
for (const s of states) s.w = wg.eval(TDB_RH, s.t, s.rh, s.p, P.W);

let sink = 0;
function median(calls, run) {
  run(); // compiled and warm before the timed runs
  const times = [];
  for (let rep = 0; rep < 7; ++rep) {
    const t0 = process.hrtime.bigint();
    run();
    times.push(Number(process.hrtime.bigint() - t0) / calls);
  }
  return times.sort((a, b) => a - b)[3];
}
const rounds = 4, n = states.length * rounds;
const one = (pair, prop, byW) => median(n, () => {
  for (let r = 0; r < rounds; ++r)
    for (const s of states) sink += wg.eval(pair, s.t, byW ? s.w : s.rh, s.p, prop);
});
const props = wg.propertyCount();
const results = {
  rh_from_t_w: one(TDB_W, P.RH, true),
  w_from_t_rh: one(TDB_RH, P.W, false),
  wet_bulb: one(TDB_RH, P.TWB, false),
  dew_point: one(TDB_RH, P.TDEW, false),
  all_properties: median(states.length, () => {
    for (const s of states)
      for (let q = 0; q < props; ++q) {
        // A few properties have no value at some states (liquid water below
        // its range); the native loop ignores their codes, this one the throw.
        try {
          sink += wg.eval(TDB_RH, s.t, s.rh, s.p, q);
        } catch {}
      }
  }),
};
const native = process.argv[2]
  ? Object.fromEntries(readFileSync(process.argv[2], "utf8").trim().split("\n").map((l) => l.split(" ")).map(([k, v]) => [k, Number(v)]))
  : null;
for (const [k, v] of Object.entries(results))
  console.log(`${k} ${v.toFixed(1)}` + (native ? ` native ${native[k]} ratio ${(v / native[k]).toFixed(2)}` : ""));
if (!Number.isFinite(sink)) console.log("");
