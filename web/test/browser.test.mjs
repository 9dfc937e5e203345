// The page in a real browser: Debian's Chromium driven by playwright-core,
// the built page's folder (dist/page, made by page/build.mjs) served by a
// small static server on 127.0.0.1, and opened from the disk as a file with
// no server at all (nothing else may be fetched). One test per thing a
// person does: a state in SI and one in
// IP checked against the native library's golden table, the state drawn on
// the chart, a unit switch that converts what was typed, the chart's hover
// readout, two pinned states and the process dragged between them,
// equipment with its load, a year of hours counted in a zone, the exports
// (PNG decoded here, SVG, PDF, CSV), the shareable link (and a hostile
// one), the keyboard (Enter in a field included), a phone's width and the
// first screen at 1400 x 1000, a screenshot that shows the curves, and the
// folder opened as a file offline.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, sep } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { load, PROCESS, QUANTITY } from "../index.js";
import { close, readGolden } from "./golden.mjs";

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const folder = join(web, "dist", "page");
const golden = readGolden(join(web, "..", "tests", "golden", "golden.txt"));
const artifacts = process.env.WETGAS_WEB_ARTIFACTS ?? join(web, "..", "build", "web");
const wg = await load();

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
function serve() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = normalize(join(folder, path));
    if (req.method !== "GET" || !file.startsWith(folder + sep) || !types[extname(file)]) {
      res.writeHead(404).end();
      return;
    }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { "content-type": types[extname(file)] }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  if (process.env.WETGAS_CHROMIUM) return process.env.WETGAS_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set WETGAS_CHROMIUM)");
}

let server, context, base, profile;
const fileBase = pathToFileURL(join(folder, "index.html")).href;
const foreign = [];
const consoleErrors = [];
before(async () => {
  mkdirSync(artifacts, { recursive: true });
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/index.html`;
  profile = mkdtempSync(join(tmpdir(), "wetgas-chromium-"));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1280, height: 1000 },
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  await context.route("**/*", (route) => {
    const url = route.request().url();
    if (url.startsWith(`http://127.0.0.1:${server.address().port}/`) || url.startsWith(pathToFileURL(folder + sep).href) ||
      url.startsWith("blob:") || url.startsWith("data:")) return route.continue();
    foreign.push(url);
    return route.abort();
  });
});
after(async () => {
  await context?.close();
  server?.close();
  rmSync(profile, { recursive: true, force: true });
  assert.deepEqual(foreign, [], "the page fetched from elsewhere");
  assert.deepEqual(consoleErrors, [], "the page logged errors");
});

async function open(hash = "") {
  const page = await context.newPage();
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  page.on("console", (m) => m.type() === "error" && consoleErrors.push(m.text()));
  await page.goto(base + hash);
  await page.waitForSelector("body[data-ready=true]", { timeout: 30000 });
  return page;
}
// The fields of a CSV line, quoted ones with their commas.
function csvFields(line) {
  const out = [];
  for (const m of line.matchAll(/("(?:[^"]|"")*"|[^,]*)(,|$)/g)) {
    out.push(m[1].startsWith('"') ? m[1].slice(1, -1).replace(/""/g, '"') : m[1]);
    if (m[2] === "") break;
  }
  return out;
}

// A golden state of the pair at moderate conditions, every property fixed.
function goldenState(pair, units) {
  return golden.find((r) => r.pair === pair && r.units === units && Object.values(r.props).every((v) => v.code === 0) &&
    r.props.TDB.value > (units ? 60 : 15) && r.props.TDB.value < (units ? 100 : 40) && Math.abs(r.p - (units ? 14.7 : 1.01)) < (units ? 3 : 0.2));
}

async function enterState(page, row) {
  await page.check(`input[name=units][value=${row.units ? "IP" : "SI"}]`);
  // The golden table is in the library's datum, in IP too.
  await page.selectOption("#datum", "library");
  await page.check("input[name=pmode][value=pressure]");
  await page.fill("#pvalue", String(row.p));
  await page.dispatchEvent("#pvalue", "change");
  await page.selectOption("#pair", String(row.pair));
  await page.fill("#a", String(row.a));
  await page.fill("#b", String(row.b));
  await page.click("#compute");
}

// Every property shown: its full value within 1e-12 of the native one,
// its text the same number to six digits, its unit the catalogue's.
async function checkProperties(page, row) {
  const shown = await page.$$eval("#properties tbody tr", (trs) =>
    trs.map((tr) => ({ name: tr.dataset.prop, value: Number(tr.cells[2].dataset.value), text: tr.cells[2].textContent, unit: tr.cells[3].textContent })));
  assert.equal(shown.length, wg.catalogue.properties.length);
  for (const s of shown) {
    const want = row.props[s.name].value;
    assert.ok(close(s.value, want), `${s.name}: ${s.value} against native ${want}`);
    assert.ok(Math.abs(Number(s.text) - want) <= 1e-5 * Math.abs(want) || /e/.test(s.text), `${s.name} shown as ${s.text}, native ${want}`);
    assert.equal(s.unit, wg.catalogue.properties[wg.PROP[s.name]].unit[row.units]);
  }
}

test("a state in SI, given by dry bulb and relative humidity, shows the native library's properties", async () => {
  const row = goldenState(wg.PAIR.TDB_RH, 0);
  assert.ok(row, "no golden state for the test");
  const page = await open();
  await enterState(page, row);
  await checkProperties(page, row);
  assert.equal(await page.textContent("#a-label"), "dry-bulb temperature (°C)");
  // A refused input is named with its value and range in the page's units
  // (the library's words gave the dry bulb's range in K).
  for (const [a, b, words] of [[row.a, 2.5, "No state: the relative humidity (fraction) 2.5 is above 2 (for 2.5 % write 0.025)."],
    [400, 0.5, "No state: the dry-bulb temperature 400 °C is above 372 °C."],
    [30, 0, null]]) {
    await page.fill("#a", String(a));
    await page.fill("#b", String(b));
    await page.click("#compute");
    if (words) {
      assert.equal(await page.textContent("#state-error"), words);
      assert.equal(await page.$$eval("#properties tbody tr", (t) => t.length), 0);
      assert.equal(await page.$$eval("#chart circle.current", (c) => c.length), 0, "a state refused is not drawn");
    } else assert.equal(await page.textContent("#state-error"), "");
  }
  await page.close();
});

test("a state in IP by dry bulb and wet bulb, and a pressure from an altitude", async () => {
  const row = goldenState(wg.PAIR.TDB_TWB, 1);
  assert.ok(row, "no golden state for the test");
  const page = await open();
  await enterState(page, row);
  await checkProperties(page, row);
  assert.equal(await page.textContent("#a-label"), "dry-bulb temperature (°F)");
  await page.check("input[name=pmode][value=altitude]");
  await page.fill("#pvalue", "5000");
  await page.dispatchEvent("#pvalue", "change");
  const p = Number(await page.getAttribute('#properties tr[data-prop="P"] td.num', "data-value"));
  assert.equal(p, wg.pz(5000, 1));
  assert.match(await page.textContent("#pressure-note"), /^Standard atmosphere: 12\.2\d* psi$/);
  await page.fill("#pvalue", "40000");
  await page.dispatchEvent("#pvalue", "change");
  assert.equal(await page.textContent("#pressure-note"), "The altitude: the altitude 40000 ft is above 32808.4 ft");
  await page.close();
});

test("Enter in the pressure or the altitude field takes the value and keeps the page", async () => {
  const page = await open("#s=A,1,30,0.4&s=B,1,18,0.8&r=0-1");
  let loads = 0;
  page.on("domcontentloaded", () => ++loads);
  await page.evaluate(() => (window.sameDocument = true));
  for (const [mode, text, p] of [["pressure", "0.9", 0.9], ["altitude", "1500", wg.pz(1500, 0)]]) {
    await page.check(`input[name=pmode][value=${mode}]`);
    await page.fill("#pvalue", text);
    await page.press("#pvalue", "Enter");
    // The form's submission loaded the page anew, without the states and at
    // the standard pressure.
    await page.waitForFunction((p) => Number(document.querySelector('#properties tr[data-prop="P"] td.num')?.dataset.value) === p, p,
      { timeout: 5000 });
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    assert.equal(loads, 0, `Enter in the ${mode} field loaded the page anew`);
    assert.equal(await page.evaluate(() => window.sameDocument), true);
    assert.equal(await page.$$eval("#states tbody tr", (t) => t.length), 2);
    assert.equal(await page.$$eval("#processes tbody tr", (t) => t.length), 1);
    assert.match(new URL(page.url()).hash, mode === "pressure" ? /&p=0\.9&/ : /&z=1500m&/);
  }
  await page.close();
});

// Page coordinates of chart point (t, w).
async function chartPoint(page, t, w) {
  await page.locator("#chart").scrollIntoViewIfNeeded();
  return page.evaluate(([t, w]) => {
    const svg = document.getElementById("chart");
    const vb = svg.viewBox.baseVal, r = svg.getBoundingClientRect();
    const j = JSON.parse(svg.dataset.projection);
    const x = j.x0 + j.xt * t + j.xw * w, y = j.y0 + j.yt * t + j.yw * w;
    return { x: r.left + (x / vb.width) * r.width, y: r.top + (y / vb.height) * r.height };
  }, [t, w]);
}

test("hovering the chart reads the state under the cursor", async () => {
  const page = await open();
  const at = await chartPoint(page, 25, 0.01);
  await page.mouse.move(at.x, at.y);
  const r = await page.$eval("#readout", (e) => ({ ...e.dataset, text: e.textContent }));
  const t = Number(r.t), w = Number(r.w);
  assert.ok(Math.abs(t - 25) < 0.2 && Math.abs(w - 0.01) < 0.0002, `cursor read at ${t}, ${w}`);
  const want = wg.state(wg.PAIR.TDB_W, t, w, 1.01325, 0);
  for (const k of ["RH", "TWB", "TDEW", "HM"]) assert.ok(close(Number(r[k.toLowerCase()]), want[k]), `${k} of the readout`);
  assert.ok(r.text.includes(`RH ${Number((want.RH * 100).toPrecision(3))} %`), r.text);
  await page.mouse.move(5, 5);
  assert.equal(await page.textContent("#readout"), "No state under the cursor.");
  await page.close();
});

async function pinTwoAndDrag(page) {
  let a = await chartPoint(page, 30, 0.012);
  await page.mouse.click(a.x, a.y);
  let b = await chartPoint(page, 15, 0.008);
  await page.mouse.click(b.x, b.y);
  assert.equal(await page.$$eval("#states tbody tr", (t) => t.length), 2);
  [a, b] = [await chartPoint(page, 30, 0.012), await chartPoint(page, 15, 0.008)];
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
  assert.equal(await page.$$eval("#processes tbody tr", (t) => t.length), 1);
}

test("two pinned states and a drag between them make a process with its numbers", async () => {
  const page = await open();
  await pinTwoAndDrag(page);
  const states = await page.$$eval("#states tbody tr", (trs) => trs.map((tr) => ({
    label: tr.querySelector(".state-label").value, a: Number(tr.querySelector(".state-a").dataset.value), b: Number(tr.querySelector(".state-b").dataset.value) })));
  assert.deepEqual(states.map((s) => s.label), ["A", "B"]);
  const [A, B] = states.map((s) => wg.state(wg.PAIR.TDB_W, s.a, s.b, 1.01325, 0));
  const cells = await page.$$eval("#processes tbody tr td.num", (tds) => tds.map((td) => ({ value: Number(td.dataset.value), text: td.textContent })));
  assert.equal(await page.textContent("#processes tbody tr td"), "A → B");
  assert.ok(close(cells[0].value, B.TDB - A.TDB, 1e-9), "dry-bulb change");
  assert.ok(close(cells[1].value, B.HM - A.HM, 1e-9), `enthalpy change ${cells[1].value} against ${B.HM - A.HM}`);
  assert.ok(close(cells[2].value, B.W - A.W, 1e-9), "humidity-ratio change");
  assert.ok(cells[3].value > 0 && cells[3].value <= 1, "sensible heat ratio");
  assert.equal(await page.$$eval("#chart line.process", (l) => l.length), 1);
  // Editing a state moves it; removing it removes its process.
  await page.fill("#states tbody tr:nth-child(2) .state-a", "12");
  await page.dispatchEvent("#states tbody tr:nth-child(2) .state-a", "change");
  const moved = Number(await page.$eval("#processes tbody td.num", (td) => td.dataset.value));
  assert.ok(close(moved, 12 - states[0].a, 1e-9));
  await page.click("#states tbody tr:nth-child(1) button");
  assert.equal(await page.$$eval("#processes tbody tr", (t) => t.length), 0);
  await page.close();
});

test("the states and processes export as CSV", async () => {
  const page = await open("#units=SI&p=1.01325&s=A,1,30,0.4&s=%3Dcmd,2,20,0.008&r=0-1");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
  const text = readFileSync(await download.path(), "utf8");
  const lines = text.trim().split("\r\n");
  const header = csvFields(lines[0]);
  assert.deepEqual(header.slice(0, 4), ["state", "pair", "a", "b"]);
  assert.equal(header.length, 4 + wg.catalogue.properties.length);
  // The enthalpies and entropies name their datum; the other columns only their unit.
  assert.ok(header.includes("HM (kJ/kg; dry air 0 at 0 °C, water 0 at 0.01 °C)"), header.join(" | "));
  assert.ok(header.includes("W (kg/kg)"));
  const a = csvFields(lines[1]);
  assert.equal(a[0], "A");
  assert.ok(close(Number(a[header.indexOf("W (kg/kg)")]), wg.eval(1, 30, 0.4, 1.01325, "W", 0)));
  assert.equal(lines[2].split(",")[0], "'=cmd", "a label read as a formula is quoted");
  assert.equal(lines[3], "");
  assert.ok(lines[4].startsWith("process,from,to"));
  const proc = csvFields(lines[5]);
  assert.ok(close(Number(proc[4]), wg.eval(2, 20, 0.008, 1.01325, "HM", 0) - wg.eval(1, 30, 0.4, 1.01325, "HM", 0), 1e-9));
  await page.close();
});

test("the link holds the states, and a malformed or hostile link is read safely", async () => {
  const page = await open();
  await pinTwoAndDrag(page);
  await page.check("input[name=units][value=IP]");
  const link = new URL(page.url());
  assert.match(link.hash, /units=IP/);
  const before = await page.$$eval("#states tbody tr td.num", (t) => t.map((td) => td.textContent));
  const again = await open(link.hash);
  assert.deepEqual(await again.$$eval("#states tbody tr td.num", (t) => t.map((td) => td.textContent)), before);
  assert.equal(await again.$$eval("#processes tbody tr", (t) => t.length), 1);
  await again.close();
  await page.close();

  const hostile = "#s=" + encodeURIComponent(encodeURIComponent("<img src=x onerror=alert(1)>") + ",1,25,0.5") +
    "&s=B,99,1,2&s=C,1,abc,0.5&s=D,1,20&r=0-7&r=zz&p=1e999" +
    "&e=__proto__,0,0,,1,1,1,0,0,SI&e=heat-to,0,5,,20,0,1,0,0,SI&zone=%7B%22kind%22%3A%22nope%22%7D&zone=notjson";
  const bad = await open(hostile);
  assert.equal(await bad.$$eval("#states tbody tr", (t) => t.length), 1);
  assert.equal(await bad.$$eval("img", (i) => i.length), 0, "a label became markup");
  assert.equal(await bad.$eval("#states .state-label", (i) => i.value), "<img src=x o".slice(0, 12));
  assert.match(await bad.textContent("#link-note"), /^10 item\(s\) of the link could not be read/);
  assert.equal(await bad.$$eval("#processes tbody tr", (t) => t.length), 0);
  await bad.close();
});

test("the chart works from the keyboard and every control has a name", async () => {
  const page = await open();
  await page.focus("#chart");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Shift+ArrowUp");
  assert.notEqual(await page.textContent("#readout"), "No state under the cursor.");
  await page.keyboard.press("Enter");
  assert.equal(await page.$$eval("#states tbody tr", (t) => t.length), 1);
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Enter");
  await page.selectOption("#process-from", "0");
  await page.selectOption("#process-to", "1");
  await page.click("#process-form button");
  assert.equal(await page.$$eval("#processes tbody tr", (t) => t.length), 1);
  const unnamed = await page.$$eval("input, select, button, svg#chart", (els) =>
    els.filter((e) => {
      const labelled = e.labels?.length || e.getAttribute("aria-label") || e.getAttribute("aria-describedby") || e.textContent.trim();
      return !labelled;
    }).map((e) => e.outerHTML.slice(0, 80)));
  assert.deepEqual(unnamed, []);
  await page.close();
});

test("the page fits a phone's width", async () => {
  const page = await open("#s=A,1,30,0.4&s=B,1,20,0.6&r=0-1");
  await page.setViewportSize({ width: 375, height: 800 });
  const widths = await page.evaluate(() => ({ doc: document.documentElement.scrollWidth, chart: document.getElementById("chart").getBoundingClientRect().width }));
  assert.ok(widths.doc <= 375, `the page is ${widths.doc} px wide`);
  assert.ok(widths.chart > 300, "the chart shrank away");
  // On a phone the chart comes under the inputs, before the properties.
  const top = (sel) => page.$eval(sel, (e) => e.getBoundingClientRect().top);
  assert.ok((await top("#chart")) > (await top("#compute")) && (await top("#chart")) < (await top("#properties")));
  writeFileSync(join(artifacts, "page-375.png"), await page.screenshot());
  await page.close();
});

test("at 1400 x 1000 the chart stands beside the inputs, its top on the first screen", async () => {
  const page = await open("#s=A,1,30,0.4&s=B,1,18,0.8&r=0-1");
  await page.setViewportSize({ width: 1400, height: 1000 });
  const box = await page.$eval("#chart", (e) => e.getBoundingClientRect().toJSON());
  const inputs = await page.$eval("#state-form", (e) => e.getBoundingClientRect().toJSON());
  assert.ok(box.top >= 0 && box.top < 300 && box.bottom < 1000, `the chart spans ${box.top} to ${box.bottom} px`);
  assert.ok(box.left > inputs.right, "the chart is not beside the inputs");
  writeFileSync(join(artifacts, "page-1400.png"), await page.screenshot());
  await page.close();
});

test("a screenshot shows the chart's curves, states and process drawn", async () => {
  const page = await open("#s=A,1,30,0.4&s=B,1,18,0.8&r=0-1");
  await page.setViewportSize({ width: 1600, height: 1200 });
  const png = await page.locator("#chart").screenshot();
  writeFileSync(join(artifacts, "chart.png"), png);
  // Count the pixels of each curve's colour in the screenshot itself.
  const counts = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const want = { saturation: [0xc0, 0x14, 0x1e], rh: [0x1f, 0x5f, 0xbf], enthalpy: [0x2e, 0x8b, 0x57], "wet-bulb": [0x8a, 0x2b, 0xe2], ink: [0x11, 0x11, 0x11] };
    const n = Object.fromEntries(Object.keys(want).map((k) => [k, 0]));
    for (let i = 0; i < px.length; i += 4)
      for (const [k, [r, gg, b]] of Object.entries(want))
        if (Math.abs(px[i] - r) < 24 && Math.abs(px[i + 1] - gg) < 24 && Math.abs(px[i + 2] - b) < 24) n[k]++;
    return { ...n, total: px.length / 4 };
  }, png.toString("base64"));
  for (const k of ["saturation", "rh", "enthalpy", "wet-bulb", "ink"]) assert.ok(counts[k] > 200, `${k}: ${counts[k]} pixels`);
  await page.close();
});

// The picture of a PNG file: width, height and the RGBA of each pixel (8-bit
// colour types 2 and 6, not interlaced, as a canvas writes them).
function decodePng(bytes) {
  assert.equal(bytes.subarray(0, 8).toString("hex"), "89504e470d0a1a0a", "no PNG signature");
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      [width, height, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
      assert.ok(body[8] === 8 && (type === 2 || type === 6) && body[12] === 0, "a PNG of another kind");
    } else if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const px = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? out[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x) px.set([...out.subarray(x * bpp, x * bpp + 3), bpp === 4 ? out[x * bpp + 3] : 255], (y * width + x) * 4);
    prev = out;
  }
  return { width, height, at: (x, y) => Array.from(px.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)) };
}
const near = (rgb, want, tol = 40) => rgb.slice(0, 3).every((v, i) => Math.abs(v - want[i]) <= tol);

test("a state computed is drawn on the chart where the model puts it", async () => {
  const page = await open();
  await page.fill("#a", "25");
  await page.fill("#b", "60%");
  await page.press("#b", "Enter");
  assert.equal(await page.textContent("#state-error"), "");
  const rh = Number(await page.getAttribute('#properties tr[data-prop="RH"] td.num', "data-value"));
  assert.equal(rh, 0.6, "60% is read as 0.6");
  const marker = await page.$eval("#chart circle.current", (c) => ({ cx: Number(c.getAttribute("cx")), cy: Number(c.getAttribute("cy")), title: c.textContent }));
  const j = JSON.parse(await page.getAttribute("#chart", "data-projection"));
  const w = wg.eval("TDB_RH", 25, 0.6, 1.01325, "W");
  const [x, y] = [j.x0 + j.xt * 25 + j.xw * w, j.y0 + j.yt * 25 + j.yw * w];
  assert.ok(Math.abs(marker.cx - x) < 1e-6 && Math.abs(marker.cy - y) < 1e-6, `drawn at ${marker.cx}, ${marker.cy}, not ${x}, ${y}`);
  assert.match(marker.title, /^A: 25 °C, W 0\.0119\d* kg\/kg, RH 60%$/);
  // Enter in a field computes the state in place: the page is not loaded anew.
  await page.evaluate(() => (window.sameDocument = true));
  await page.fill("#a", "28");
  await page.press("#a", "Enter");
  assert.equal(await page.evaluate(() => window.sameDocument), true);
  assert.equal(Number(await page.getAttribute('#properties tr[data-prop="TDB"] td.num', "data-value")), 28);
  // Supersaturated inputs are computed with the command's warning.
  await page.fill("#b", "1.2");
  await page.click("#compute");
  assert.match(await page.textContent("#state-warning"),
    /^The state is supersaturated: relative humidity 1\.2, more water vapour than saturated air holds at 28 °C; its dew point, 31\.\d+ °C, is above the dry bulb \(relative humidity is a fraction: for 1\.2 % write 0\.012, or 1\.2%\)\.$/);
  await page.fill("#b", "0.5");
  await page.click("#compute");
  assert.equal(await page.textContent("#state-warning"), "");
  await page.close();
});

test("switching units converts the values typed, and switching back gives them as typed", async () => {
  const page = await open();
  await page.fill("#a", "30");
  await page.fill("#b", "50%");
  await page.click("#compute");
  const value = (name) => page.getAttribute(`#properties tr[data-prop="${name}"] td.num`, "data-value").then(Number);
  await page.check("input[name=units][value=IP]");
  assert.equal(await page.inputValue("#a"), "86");
  assert.equal(await page.inputValue("#pvalue"), "14.69598");
  assert.equal(await page.$eval("#datum", (s) => s.value), "ashrae", "IP takes the ASHRAE datum");
  for (const id of ["#datum-note", "#properties-datum", "#states-datum"])
    assert.match(await page.textContent(id), /ASHRAE datum: dry air 0 at 0 °F, water 0 at 32 °F/, `${id} names the datum`);
  // The calls get the library's conversions of what was typed: 101325 Pa exactly.
  const t = wg.fromInternal("TDB", "IP", wg.toInternal("TDB", "SI", 30));
  assert.equal(await value("P"), wg.fromInternal("P", "IP", 101325));
  assert.equal(await value("TDB"), wg.eval("TDB_RH", t, 0.5, wg.pz(0, "IP"), "TDB", "IP"));
  assert.equal(await value("HM"), wg.eval("TDB_RH", t, 0.5, wg.pz(0, "IP"), "HM", "IP", "ashrae"));
  // A state of the list moves with the units, and the legend names the datum.
  await page.click("#add-state");
  assert.equal(await page.$eval("#states .state-a", (i) => i.value), "86");
  assert.ok(await page.$$eval("#chart text", (ts) => ts.some((t) => /ASHRAE datum/.test(t.textContent))), "the legend names the datum");
  await page.check("input[name=units][value=SI]");
  assert.deepEqual([await page.inputValue("#a"), await page.inputValue("#b"), await page.inputValue("#pvalue")], ["30", "50%", "1.01325"]);
  assert.deepEqual([await value("P"), await value("TDB")], [1.01325, 30]);
  assert.equal(await page.$eval("#states .state-a", (i) => i.value), "30");
  // A pressure typed in Pa is refused with the library's hint.
  await page.fill("#pvalue", "101325");
  await page.press("#pvalue", "Enter");
  assert.equal(await page.textContent("#pressure-note"),
    "The pressure: the total pressure 101325 bar is above 50 bar (101325 looks like Pa: 1.01325 bar)");
  await page.close();
});

test("a unit switch converts the altitude, the equipment's parameters and a comfort zone's air speed as the library does", async () => {
  const page = await open("#s=OA,1,30,0.5");
  await page.check("input[name=pmode][value=altitude]");
  assert.equal(await page.textContent("#pvalue-label"), "Altitude (m)");
  await page.fill("#pvalue", "1500");
  await page.dispatchEvent("#pvalue", "change");
  await page.selectOption("#eq-kind", "heat-flow");
  assert.equal(await page.textContent("#eq-x-words"), "heat flow added (negative: removed) (kW)");
  await page.fill("#eq-x", "10");
  await page.fill("#eq-flow", "2");
  await page.click("#equipment-form button");
  await page.fill("#zone-v", "0.8");
  await page.click("#zone-form button");
  assert.equal(await page.textContent("#zone-error"), "");
  const load = () => page.$eval("#processes tbody tr td:nth-child(6)", (td) => Number(td.dataset.value));
  const kw = await load();
  await page.check("input[name=units][value=IP]");
  // The altitude in ft by the library's conversion, the same pressure.
  const ft = wg.quantityFromInternal(QUANTITY.ALTITUDE, "IP", wg.quantityToInternal(QUANTITY.ALTITUDE, "SI", 1500));
  assert.equal(await page.textContent("#pvalue-label"), "Altitude (ft)");
  assert.equal(await page.inputValue("#pvalue"), String(Number(ft.toPrecision(4))), "to a digit more than was typed");
  assert.equal(Number(await page.getAttribute('#properties tr[data-prop="P"] td.num', "data-value")),
    wg.fromInternal("P", "IP", wg.toInternal("P", "SI", wg.pz(1500, "SI"))));
  // The heat flow and the air flow in Btu/h and lb/h; the same load.
  const btuh = wg.quantityFromInternal(QUANTITY.HEAT_FLOW, "IP", 10), lbh = wg.quantityFromInternal(QUANTITY.MASS_FLOW, "IP", 2);
  assert.equal(await page.textContent("#processes tbody tr td"),
    `OA → A: heat flow added, heat flow added (negative: removed) ${Number(btuh.toPrecision(6))} (Btu/h), air flow ${Number(lbh.toPrecision(6))} (lb/h)`);
  assert.ok(close(await load(), kw, 1e-12), `the load ${await load()} kW against ${kw}`);
  // The comfort zone's air speed in ft/min, the zone drawn at it.
  const fpm = wg.quantityFromInternal(QUANTITY.AIR_SPEED, "IP", 0.8);
  assert.equal(await page.textContent("#zone-v-words"), "air speed (ft/min)");
  assert.equal(await page.inputValue("#zone-v"), String(Number(fpm.toPrecision(4))));
  assert.ok((await page.textContent("#zones tbody tr th")).includes(`air ${Number(fpm.toPrecision(4))} ft/min`));
  // Back in SI: everything as it was typed.
  await page.check("input[name=units][value=SI]");
  assert.equal(await page.inputValue("#pvalue"), "1500");
  assert.match(await page.textContent("#processes tbody tr td"), /\(negative: removed\) 10 \(kW\), air flow 2 \(kg\/s\)$/);
  assert.equal(await load(), kw);
  assert.ok((await page.textContent("#zones tbody tr th")).includes("air 0.8 m/s"));
  await page.close();
});

test("the pairs are grouped by their first input, each once, and the properties by kind", async () => {
  const page = await open();
  const groups = await page.$$eval("#pair optgroup", (gs) => gs.map((g) => ({ label: g.label, pairs: [...g.children].map((o) => Number(o.value)) })));
  const codes = groups.flatMap((g) => g.pairs);
  const inputs = codes.map((c) => wg.catalogue.pairs[c].inputs.join(","));
  assert.equal(new Set(inputs.map((k) => k.split(",").sort().join(","))).size, codes.length, "a pair listed in both orders");
  assert.ok(codes.length < wg.catalogue.pairs.length && codes.includes(wg.PAIR.TDB_RH) && !codes.includes(wg.PAIR.RH_TDB));
  for (const g of groups) assert.ok(g.pairs.every((c) => wg.catalogue.properties[wg.catalogue.pairs[c].inputs[0]].description === g.label), g.label);
  const details = await page.$$eval("#properties details", (ds) => ds.map((d) => [d.querySelector("summary").textContent, d.open, d.querySelectorAll("tr").length]));
  assert.deepEqual(details.map(([s]) => s.replace(/ \(\d+\)$/, "")), ["Psychrometric", "Energy", "Transport", "Water"]);
  assert.deepEqual(details.map(([, open]) => open), [true, false, false, false]);
  assert.equal(details.reduce((n, [, , rows]) => n + rows, 0), wg.catalogue.properties.length);
  // A group opened stays open when the state is computed again.
  await page.click("#properties details:nth-child(2) summary");
  await page.click("#compute");
  assert.equal(await page.$eval("#properties details:nth-child(2)", (d) => d.open), true);
  await page.close();
});

test("equipment from a state gives its leaving state and its load; fog where asked", async () => {
  const page = await open("#s=OA,1,30,0.5");
  await page.selectOption("#eq-kind", "coil-adp");
  await page.fill("#eq-x", "10");
  await page.fill("#eq-y", "10%");
  await page.fill("#eq-flow", "2");
  await page.click("#equipment-form button");
  assert.equal(await page.textContent("#process-error"), "");
  const row = await page.$$eval("#processes tbody tr td", (tds) => tds.map((td) => ({ text: td.textContent, value: td.dataset.value })));
  const oa = wg.state("TDB_RH", 30, 0.5, 1.01325);
  const coil = wg.process(PROCESS.COIL_ADP, "TDB_W", oa.TDB, oa.W, 1.01325, 2, 0, 10, 0.1);
  assert.match(row[0].text, /^OA → A: cooling coil by its apparatus dew point, apparatus dew point 10 \(°C\), bypass factor 0\.1, air flow 2 \(kg\/s\)$/);
  assert.ok(close(Number(row[5].value), coil.KW, 1e-12), `heat flow ${row[5].value} against ${coil.KW}`);
  assert.ok(close(Number(row[4].value), coil.SHR, 1e-12));
  assert.equal(await page.$$eval("#chart line.process", (l) => l.length), 1);
  // A steam humidifier overfed: refused, then fog with the box ticked.
  await page.selectOption("#eq-from", "0");
  await page.selectOption("#eq-kind", "steam");
  await page.fill("#eq-x", "100");
  await page.fill("#eq-y", "0.04");
  await page.click("#equipment-form button");
  assert.equal(await page.textContent("#process-error"), "No process: the leaving air would be supersaturated: water would condense as fog.");
  await page.check("#eq-fog");
  await page.click("#equipment-form button");
  const fog = await page.$eval("#processes tbody tr:nth-child(2) td:nth-child(8)", (td) => Number(td.dataset.value));
  const want = wg.process(PROCESS.STEAM_T, "TDB_W", oa.TDB, oa.W, 1.01325, 2, 0, 100, 0.04, 0, "library", 1);
  assert.ok(fog > 0 && close(fog, want.FOG_FLOW, 1e-12), `fog ${fog} against ${want.FOG_FLOW}`);
  // The link holds the equipment: opened anew, the same loads.
  const loads = () => page.$$eval("#processes tbody tr td:nth-child(6)", (tds) => tds.map((td) => td.dataset.value));
  const again = await open(new URL(page.url()).hash);
  assert.deepEqual(await again.$$eval("#processes tbody tr td:nth-child(6)", (tds) => tds.map((td) => td.dataset.value)), await loads());
  await again.close();
  await page.close();
});

test("a year of hours uploaded is drawn and counted in a comfort zone as the library counts it", async () => {
  // 8760 hours of a made-up climate: a yearly and a daily swing.
  const rows = ["time,Dry bulb (°C),RH (%)"];
  const hours = [];
  for (let h = 0; h < 8760; ++h) {
    const t = 12 + 10 * Math.sin((2 * Math.PI * (h - 2200)) / 8760) + 5 * Math.sin((2 * Math.PI * (h % 24 - 9)) / 24);
    const rh = 65 - 20 * Math.sin((2 * Math.PI * (h % 24 - 9)) / 24);
    rows.push(`${h},${t.toFixed(1)},${rh.toFixed(0)}`);
    hours.push({ pair: "TDB_RH", a: Number(t.toFixed(1)), b: Number(rh.toFixed(0)) / 100 });
  }
  const file = join(artifacts, "hours.csv");
  writeFileSync(file, rows.join("\n") + "\n");
  const page = await open();
  await page.selectOption("#zone-kind", "comfort");
  await page.fill("#zone-clo", "0.5");
  await page.fill("#zone-met", "1.1");
  await page.click("#zone-form button");
  await page.setInputFiles("#hours-file", file);
  await page.waitForFunction(() => document.getElementById("hours-note").dataset.points === "8760", null, { timeout: 20000 });
  const note = await page.textContent("#hours-note");
  assert.match(note, /^hours\.csv: 8760 hours read \(Dry bulb \(°C\) as TDB, RH \(%\) as RH in %, in SI\), 0 rows skipped; on the chart 8760/);
  const m = wg.chart({ states: [{ pair: "TDB_RH", a: 30, b: 0.5 }], points: hours, zones: [{ kind: "comfort", clo: 0.5, met: 1.1 }] });
  const inside = m.zones[0].hours.sides.find((s) => s.side === "inside").hours;
  assert.ok(inside > 100 && inside < 8000, `${inside} hours inside`);
  const cells = await page.$eval("#zones tbody tr", (tr) => ({ inside: Number(tr.cells[1].dataset.hours), total: Number(tr.cells[2].dataset.total), text: tr.cells[2].textContent }));
  assert.deepEqual([cells.inside, cells.total], [inside, 8760]);
  assert.match(cells.text, /too cold/);
  assert.ok(await page.$$eval("#chart rect.density", (r) => r.length) > 20, "the hours are drawn as a density");
  await page.close();
});

test("the chart exports as PNG, SVG and PDF, laid out for an A4 page and drawn in the browser without a network", async () => {
  const page = await open("#s=A,1,30,0.4&s=B,1,18,0.8&r=0-1");
  const file = async (button) => {
    const [d] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
    return readFileSync(await d.path());
  };
  // The SVG: the library's model of the page's chart on landscape A4 paper.
  const svg = (await file("#export-svg")).toString("utf8");
  assert.match(svg, /^<\?xml version="1\.0" encoding="UTF-8"\?>\n<svg [^>]*xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
  assert.ok(svg.includes('class="curve saturation"') && !svg.includes("cursor-layer"));
  const a4 = wg.chart({ paper: "a4" });
  assert.match(svg, new RegExp(`viewBox="0 0 ${a4.size.width} ${a4.size.height}"`));
  const [x, y] = /<circle class="state" data-index="0" cx="([\d.]+)" cy="([\d.]+)"/.exec(svg).slice(1).map(Number);
  // The PNG: that picture at twice its size, decoded here.
  const pngFile = await file("#export-png");
  writeFileSync(join(artifacts, "chart-a4.png"), pngFile);
  const png = decodePng(pngFile);
  assert.deepEqual([png.width, png.height], [2 * a4.size.width, 2 * a4.size.height]);
  assert.ok(near(png.at(Math.round(2 * x), Math.round(2 * y)), [0x11, 0x11, 0x11]), `state A's marker: ${png.at(Math.round(2 * x), Math.round(2 * y))}`);
  assert.ok(near(png.at(4, 4), [255, 255, 255], 2), "the background is white");
  let red = 0;
  for (let yy = 0; yy < png.height; yy += 2) for (let xx = 0; xx < png.width; xx += 2) if (near(png.at(xx, yy), [0xc0, 0x14, 0x1e], 30)) ++red;
  assert.ok(red > 300, `the saturation curve: ${red} pixels`);
  // The PDF: one A4 page holding the picture at 200 px to the inch.
  const pdf = await file("#export-pdf");
  const text = pdf.toString("latin1");
  assert.ok(text.startsWith("%PDF-1.4\n") && text.trimEnd().endsWith("%%EOF"));
  const start = Number(/startxref\n(\d+)\n%%EOF\s*$/.exec(text)[1]);
  assert.equal(text.slice(start, start + 4), "xref");
  // Every offset of the cross-reference table points at its object.
  const offsets = [...text.slice(start).matchAll(/^(\d{10}) 00000 n $/gm)].map((m) => Number(m[1]));
  assert.ok(offsets.length >= 5);
  offsets.forEach((o, i) => assert.equal(text.slice(o, o + `${i + 1} 0 obj`.length), `${i + 1} 0 obj`));
  assert.ok(text.includes("/MediaBox [0 0 841.89 595.28]"), "an A4 page, landscape");
  const [pw, ph] = [a4.size.width, a4.size.height].map((v) => Math.round((v * 200) / 96));
  assert.ok(text.includes(`/Width ${pw} /Height ${ph} /ColorSpace /DeviceRGB`), "the PDF's image at 200 px to the inch");
  writeFileSync(join(artifacts, "chart.pdf"), pdf);
  await page.close();
});

test("the page's folder opened as a file, with no server and no network, computes, draws and exports", async () => {
  const page = await context.newPage();
  const requests = [];
  // Every request of this page: only its own files, from the disk.
  await page.route("**/*", (route) => {
    const url = route.request().url();
    requests.push(url);
    return url.startsWith("file:") || url.startsWith("blob:") || url.startsWith("data:") ? route.continue() : route.abort();
  });
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  page.on("console", (m) => m.type() === "error" && consoleErrors.push(m.text()));
  await page.goto(fileBase);
  await page.waitForSelector("body[data-ready=true]", { timeout: 30000 });
  await page.fill("#a", "25");
  await page.fill("#b", "60%");
  await page.click("#compute");
  assert.equal(Number(await page.getAttribute('#properties tr[data-prop="W"] td.num', "data-value")), wg.eval("TDB_RH", 25, 0.6, 1.01325, "W"));
  assert.equal(await page.$$eval("#chart circle.current", (c) => c.length), 1);
  await page.check("input[name=units][value=IP]");
  assert.equal(await page.inputValue("#a"), "77");
  const [d] = await Promise.all([page.waitForEvent("download"), page.click("#export-png")]);
  const png = decodePng(readFileSync(await d.path()));
  assert.ok(png.width > 1000 && near(png.at(4, 4), [255, 255, 255], 2), "the PNG drawn from the file's page");
  const own = ["index.html", "style.css", "wetgas-page.js"].map((f) => pathToFileURL(join(folder, f)).href);
  assert.deepEqual(requests.filter((u) => !u.startsWith("blob:") && !u.startsWith("data:")).sort(), own.sort(),
    "the page asked for more than its own three files");
  await page.close();
});
