// The committed golden table (tests/golden/golden.txt): the native build's
// result codes and exact outputs, read as the reference the WebAssembly
// module is held to.
import { readFileSync } from "node:fs";

// Each state: { pair, units, a, b, p, props: { NAME: { code, value } } }.
export function readGolden(path) {
  const rows = [];
  for (const line of readFileSync(path, "utf8").split("\n")) {
    if (!line || line.startsWith("#")) continue;
    const fields = line.trim().split(/\s+/);
    const number = (f) => {
      const hex = f.slice(f.indexOf("=") + 1 || f.lastIndexOf(":") + 1, f.indexOf("("));
      const view = new DataView(new ArrayBuffer(8));
      view.setBigUint64(0, BigInt("0x" + hex));
      return view.getFloat64(0);
    };
    const row = { pair: Number(fields[0]), units: fields[1] === "IP" ? 1 : 0, props: {} };
    for (const f of fields.slice(2)) {
      if (/^[abp]=/.test(f)) row[f[0]] = number(f);
      else {
        const [name, code] = f.split(":");
        row.props[name] = Number(code) === 0 ? { code: 0, value: number(f) } : { code: Number(code) };
      }
    }
    rows.push(row);
  }
  return rows;
}

// Whether x is y within a relative 1e-12 (both NaN, or equal, included).
export function close(x, y, tolerance = 1e-12) {
  if (Number.isNaN(x) && Number.isNaN(y)) return true;
  if (x === y) return true;
  return Math.abs(x - y) <= tolerance * Math.max(Math.abs(x), Math.abs(y));
}
