// The npm package as a user gets it: `npm pack`, the tarball installed
// offline into an empty folder, and a program there that imports "wetgas"
// by name and checks its answers against the native library's (the golden
// table), its batches, its errors, a process and the chart model; the
// module's size against the one docs/web.md gives; then the examples of
// the docs that use the package.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { readFileSync } from "node:fs";

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const golden = join(web, "..", "tests", "golden", "golden.txt");
const work = mkdtempSync(join(tmpdir(), "wetgas-npm-"));
try {
  const wasm = readFileSync(join(web, "dist", "wetgas.wasm"));
  const gz = gzipSync(wasm, { level: 9 }).length;
  console.log(`dist/wetgas.wasm: ${wasm.length} bytes, ${gz} gzip -9`);
  // Budgets with room above today's module (about 376 kB, 150 kB
  // compressed, some 50 kB of it the chart's layout for print, its zones
  // and its h-x diagram).
  assert.ok(wasm.length < 450_000, "the .wasm is 450 kB or more");
  assert.ok(gz < 175_000, "the compressed .wasm is 175 kB or more");
  // The sizes docs/web.md gives, in kB of 1000 bytes, within 10 %: a
  // change of the library that moves them further says so there.
  const doc = readFileSync(join(web, "..", "docs", "web.md"), "utf8").replace(/\s+/g, " ");
  const stated = /`web\/dist\/wetgas\.wasm` is about (\d+) kB, (\d+) kB with `gzip -9`/.exec(doc);
  assert.ok(stated, "docs/web.md states no size of the module");
  // The page's script, which holds the module as base64 (page/build.mjs).
  const script = readFileSync(join(web, "dist", "page", "wetgas-page.js"));
  const scriptGz = gzipSync(script, { level: 9 }).length;
  console.log(`dist/page/wetgas-page.js: ${script.length} bytes, ${scriptGz} gzip -9`);
  const page = /the script is about (\d+) kB \((\d+) kB with `gzip -9`\)/.exec(doc);
  assert.ok(page, "docs/web.md states no size of the page's script");
  for (const [kb, bytes, what] of [[stated[1], wasm.length, "the module"], [stated[2], gz, "the compressed module"],
    [page[1], script.length, "the page's script"], [page[2], scriptGz, "the compressed page's script"]])
    assert.ok(Math.abs(1000 * Number(kb) - bytes) <= 0.1 * bytes,
      `docs/web.md gives ${what} as ${kb} kB; it is ${bytes} bytes (${Math.round(bytes / 1000)} kB): write that there`);

  // The test tools run on the oldest Node.js the package is for (Debian 12
  // has 18): each dev dependency's engines allow it.
  const manifest = (dir) => JSON.parse(readFileSync(join(dir, "package.json"), "utf8"));
  const own = manifest(web);
  const oldest = Number(/^>=\s*(\d+)$/.exec(own.engines.node)?.[1]);
  assert.ok(oldest > 0, `engines.node of package.json is ${own.engines.node}, not >=N`);
  for (const dep of Object.keys(own.devDependencies)) {
    const wants = manifest(join(web, "node_modules", dep)).engines?.node;
    if (wants === undefined) continue;
    const floor = /^>=\s*(\d+)(\.\d+)*$/.exec(wants.trim());
    assert.ok(floor && Number(floor[1]) <= oldest, `${dep} needs Node.js ${wants}; the package is for Node.js ${own.engines.node}`);
  }

  execFileSync("npm", ["pack", "--silent", "--pack-destination", work], { cwd: web, stdio: ["ignore", "pipe", "inherit"] });
  const tarball = readdirSync(work).find((f) => f.endsWith(".tgz"));
  assert.ok(tarball, "npm pack wrote no tarball");
  const app = join(work, "app");
  execFileSync("mkdir", [app]);
  writeFileSync(join(app, "package.json"), JSON.stringify({ name: "app", private: true, type: "module" }));
  execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", join(work, tarball)], { cwd: app, stdio: "inherit" });
  const installed = join(app, "node_modules", "wetgas");
  for (const f of ["index.js", "index.d.ts", "dist/wetgas.mjs", "dist/wetgas.wasm", "package.json"])
    assert.ok(statSync(join(installed, f)).isFile(), `${f} missing from the installed package`);

  writeFileSync(join(app, "use.mjs"), `
import assert from "node:assert/strict";
import { load, WetgasError, SI, IP, PROCESS, FLOW, DATUM } from "wetgas";
import { readGolden, close } from ${JSON.stringify(join(web, "test", "golden.mjs"))};
const wg = await load();

// Every state of the golden table, every property, through eval and
// through one batch per state: the native codes, the values within 1e-10,
// the golden test's tolerance (the states of ill-conditioned pairs move by
// more than 1e-12 where Emscripten's exp and log differ from glibc's in the
// last bit: web/CMakeLists.txt). The table is in the library's datum, also
// in IP.
const rows = readGolden(${JSON.stringify(golden)});
let compared = 0;
for (const row of rows) {
  const names = Object.keys(row.props);
  const { values, codes } = wg.evalBatch(row.pair, [row.a], [row.b], [row.p], names, row.units, DATUM.LIBRARY);
  names.forEach((name, j) => {
    const want = row.props[name];
    assert.equal(codes[j], want.code, \`\${name} of \${JSON.stringify(row)}\`);
    if (want.code === 0) {
      assert.ok(close(values[j], want.value, 1e-10), \`\${name}: \${values[j]} against \${want.value}\`);
      ++compared;
    }
  });
  const rh = () => wg.eval(row.pair, row.a, row.b, row.p, "RH", row.units, DATUM.LIBRARY);
  if (row.props.RH.code === 0) assert.ok(close(rh(), row.props.RH.value, 1e-10));
  else assert.throws(rh, (e) => e instanceof WetgasError && e.code === row.props.RH.code);
}
assert.ok(compared > 100000, "too few values compared: " + compared);
console.log("golden table: " + rows.length + " states, " + compared + " values within 1e-10");

// The example of the header, and errors with the library's reason.
assert.equal(wg.eval(wg.PAIR.TDB_TWB, 30, 20, 1.01325, "RH", SI).toFixed(4), "0.3971");
assert.equal(wg.evalStr("TDB_TWB", 86, 68, 14.696, " rh ", IP).toFixed(3), wg.eval(0, 86, 68, 14.696, wg.PROP.RH, IP).toFixed(3));
const refused = [
  [() => wg.eval(0, 30, 40, 1.01325, "RH"), 4, "the wet-bulb temperature is above the dry-bulb temperature"],
  [() => wg.eval(1, 30, 2.5, 1.01325, "W"), 4, null],
  [() => wg.eval(1, NaN, 0.5, 1.01325, "W"), 4, null],
  [() => wg.evalStr(1, 30, 0.5, 1.01325, "19HM"), 1, null],
  [() => wg.pz(20000), 4, null],
];
// Pair names that name two properties but no pair say why.
for (const [name, words] of [
  ["W_TDEW", "W and TDEW both give only the water content and leave the temperature open; give one of them with TDB, TWB, RH, HM, SM or VM"],
  ["pw_w", "PW and W both give only the water content and leave the temperature open; give one of them with TDB, TWB, RH, HM, SM or VM"],
  ["TWB_TDB", "no input pair is named TWB_TDB; the pair of TWB and TDB is TDB_TWB"],
  ["TDB_TDB", "TDB and TDB do not fix a state together"],
  ["TDB_XX", "no input pair is named TDB_XX"],
])
  assert.throws(() => wg.eval(name, 30, 0.01, 1.01325, "RH"), (e) => e instanceof WetgasError && e.code === 1 && e.reason === 2 && e.message === words);
for (const [call, code, words] of refused)
  assert.throws(call, (e) => {
    assert.ok(e instanceof WetgasError);
    assert.equal(e.code, code);
    // The library's words, and its hint for the value given where it reads
    // as another unit (RH 2.5 as 2.5 %).
    assert.equal(e.message, e.hint ? \`\${wg.reasonText(e.reason)} (\${e.hint})\` : wg.reasonText(e.reason));
    if (words) assert.equal(e.message, words);
    return true;
  });

// A batch: typed arrays in and out, failing rows marked by their codes.
const b = wg.evalBatch("TDB_RH", new Float64Array([20, 30, 700]), new Float64Array([0.5, 0.4, 0.5]), 1.01325, ["W", "TWB"]);
assert.ok(b.values instanceof Float64Array && b.codes instanceof Int32Array);
assert.deepEqual(Array.from(b.codes), [0, 0, 0, 0, 4, 4]);
assert.equal(b.values[2], wg.eval(1, 30, 0.4, 1.01325, "W"));
assert.ok(Number.isNaN(b.values[4]));

// The catalogue, a process, the chart model.
assert.equal(wg.catalogue.properties.length, wg.propertyCount());
assert.equal(wg.catalogue.properties[wg.PROP.HM].unit[0], "kJ/kg");
assert.deepEqual(wg.pairInputs(wg.PAIR.W_HM), [wg.PROP.W, wg.PROP.HM]);
const coil = wg.coil("TDB_TWB", 27, 19.5, "TDB_TWB", 13, 12.5, 1.01325, 1.0, FLOW.MASS, SI);
assert.ok(Math.abs(coil.KW + 20.1) < 0.1 && Math.abs(coil.SHR - 0.71) < 0.01, JSON.stringify(coil));
assert.throws(() => wg.process(PROCESS.EVAPORATIVE, 1, 30, 0.3, 1.01325, 1, FLOW.MASS, 1.5, 0), (e) => e.code === 4);
const chart = wg.chart({ states: [{ label: "A", pair: 0, a: 30, b: 20 }, { label: "B", pair: 1, a: 15, b: 0.9 }], processes: [["A", "B"]] });
assert.equal(chart.schema, "wetgas-chart-1");
assert.ok(chart.curves.some((c) => c.family === "saturation" && c.pieces[0].length > 20));
assert.equal(chart.states.length, 2);
assert.ok(close(chart.states[0].at[1], wg.eval(0, 30, 20, 1.01325, "W")));
assert.ok(close(chart.processes[0].dh, wg.eval(1, 15, 0.9, 1.01325, "HM") - wg.eval(0, 30, 20, 1.01325, "HM"), 1e-9));
// The picture's corners are the range's, and a point comes back from the
// picture, on the psychrometric layout and on the h-x diagram.
const corner = chart.toPicture([chart.range.t_min, 0]);
assert.ok(close(corner[0], chart.frame.left, 1e-12) && close(corner[1], chart.frame.top + chart.frame.height, 1e-12), String(corner));
const back = chart.fromPicture(...chart.toPicture([21.5, 0.011]));
assert.ok(back.pair === "TDB_W" && close(back.a, 21.5, 1e-12) && close(back.b, 0.011, 1e-12), JSON.stringify(back));
const hx = wg.chart({ layout: "mollier", states: [{ pair: "TDB_RH", a: 25, b: 0.5 }] });
const s = hx.states[0], there = hx.fromPicture(...hx.toPicture(s.at));
assert.ok(there.pair === "W_HM" && close(there.a, s.at[1], 1e-12) && close(there.b, s.at[2], 1e-12), JSON.stringify(there));
// In IP the chart takes the ASHRAE datum, as the calls do, unless asked.
const ip = wg.chart({ units: IP, states: [{ pair: "TDB_RH", a: 86, b: 0.5 }, { pair: "TDB_RH", a: 60, b: 0.9 }], processes: [[0, 1]] });
assert.equal(ip.datum, "ashrae");
assert.ok(close(ip.processes[0].dh, wg.eval(1, 60, 0.9, ip.pressure, "HM", IP) - wg.eval(1, 86, 0.5, ip.pressure, "HM", IP), 1e-9));
assert.equal(wg.chart({ units: IP, datum: DATUM.LIBRARY }).datum, "library");
assert.throws(() => wg.chart({ pressure: 0 }), (e) => e.code === 4);
// From about 9.7 bar up the protractor's room air holds less than the water
// it once took out of it; the chart still draws there, protractor and all.
for (const [units, pressure] of [[0, 10], [0, 50], [1, 145]]) {
  const high = wg.chart({ units, pressure });
  assert.ok(high.curves.some((c) => c.family === "saturation"), String(pressure));
  assert.ok(high.protractor.shown && high.protractor.rays.length === 6, String(pressure));
}
assert.throws(() => wg.chart({ states: [{ label: "X", pair: 1, a: 30, b: 5 }] }), (e) => e.code === 4 && /^state X: /.test(e.message) && e.index === 0);
assert.throws(() => wg.chart({ t_min: 40, t_max: 10 }), (e) => e.code === 1 && e.reason === 47 && /at t_max: 10$/.test(e.message));
console.log("the installed package works from Node");
`);
  execFileSync("node", ["use.mjs"], { cwd: app, stdio: "inherit" });

  // The examples of the docs that use the package, run in this folder, must
  // print what their pages show (docs/check_examples.py).
  execFileSync("python3", [join(web, "..", "docs", "check_examples.py"), "--front", "js", "--node-app", app],
               { stdio: "inherit" });
} finally {
  rmSync(work, { recursive: true, force: true });
}
