// The page in a real browser: Debian's Chromium driven by playwright-core,
// the page served by a small static server on 127.0.0.1 (nothing else may
// be fetched). One test per thing a person does: a state in SI and one in
// IP checked against the native library's golden table, the chart's hover
// readout, two pinned states and the process dragged between them, the
// CSV export, the shareable link (and a hostile one), the keyboard (Enter
// in a field included), a phone's width, and a screenshot that shows the
// curves drawn.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, sep } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { load } from "../index.js";
import { close, readGolden } from "./golden.mjs";

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const golden = readGolden(join(web, "..", "tests", "golden", "golden.txt"));
const artifacts = process.env.WETGAS_WEB_ARTIFACTS ?? join(web, "..", "build", "web");
const wg = await load();

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
function serve() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = normalize(join(web, path));
    if (req.method !== "GET" || !file.startsWith(web + sep) || !types[extname(file)]) {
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
const foreign = [];
const consoleErrors = [];
before(async () => {
  mkdirSync(artifacts, { recursive: true });
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/page/index.html`;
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
    if (url.startsWith(`http://127.0.0.1:${server.address().port}/`) || url.startsWith("blob:") || url.startsWith("data:")) return route.continue();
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
const pairName = (code) => wg.catalogue.pairs[code].name;

// A golden state of the pair at moderate conditions, every property fixed.
function goldenState(pair, units) {
  return golden.find((r) => r.pair === pair && r.units === units && Object.values(r.props).every((v) => v.code === 0) &&
    r.props.TDB.value > (units ? 60 : 15) && r.props.TDB.value < (units ? 100 : 40) && Math.abs(r.p - (units ? 14.7 : 1.01)) < (units ? 3 : 0.2));
}

async function enterState(page, row) {
  await page.check(`input[name=units][value=${row.units ? "IP" : "SI"}]`);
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
  for (const [a, b, words] of [[row.a, 2.5, "No state: the relative humidity (fraction) 2.5 is above 2."],
    [400, 0.5, "No state: the dry-bulb temperature 400 °C is above 372 °C."],
    [30, 0, null]]) {
    await page.fill("#a", String(a));
    await page.fill("#b", String(b));
    await page.click("#compute");
    if (words) {
      assert.equal(await page.textContent("#state-error"), words);
      assert.equal(await page.$$eval("#properties tbody tr", (t) => t.length), 0);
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
    assert.match(new URL(page.url()).hash, mode === "pressure" ? /&p=0\.9&/ : /&z=1500&/);
  }
  await page.close();
});

// Page coordinates of chart point (t, w).
async function chartPoint(page, t, w) {
  await page.locator("#chart").scrollIntoViewIfNeeded();
  return page.evaluate(([t, w]) => {
    const svg = document.getElementById("chart");
    const vb = svg.viewBox.baseVal, r = svg.getBoundingClientRect();
    const f = JSON.parse(svg.dataset.frame);
    const x = f.left + ((t - f.t_min) / (f.t_max - f.t_min)) * f.width;
    const y = f.top + f.height * (1 - w / f.w_max);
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
    label: tr.querySelector(".state-label").value, a: Number(tr.querySelector(".state-a").value), b: Number(tr.querySelector(".state-b").value) })));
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
  const header = lines[0].split(",");
  assert.deepEqual(header.slice(0, 4), ["state", "pair", "a", "b"]);
  assert.equal(header.length, 4 + wg.catalogue.properties.length);
  assert.ok(header.includes("HM (kJ/kg)"));
  const a = lines[1].split(",");
  assert.equal(a[0], "A");
  assert.ok(close(Number(a[header.indexOf("W (kg/kg)")]), wg.eval(1, 30, 0.4, 1.01325, "W", 0)));
  assert.equal(lines[2].split(",")[0], "'=cmd", "a label read as a formula is quoted");
  assert.equal(lines[3], "");
  assert.ok(lines[4].startsWith("process,from,to"));
  const proc = lines[5].split(",");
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
    "&s=B,99,1,2&s=C,1,abc,0.5&s=D,1,20&r=0-7&r=zz&p=1e999";
  const bad = await open(hostile);
  assert.equal(await bad.$$eval("#states tbody tr", (t) => t.length), 1);
  assert.equal(await bad.$$eval("img", (i) => i.length), 0, "a label became markup");
  assert.equal(await bad.$eval("#states .state-label", (i) => i.value), "<img src=x o".slice(0, 12));
  assert.match(await bad.textContent("#link-note"), /^6 item\(s\) of the link could not be read/);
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
  await page.close();
});

test("a screenshot shows the chart's curves, states and process drawn", async () => {
  const page = await open("#s=A,1,30,0.4&s=B,1,18,0.8&r=0-1");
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
