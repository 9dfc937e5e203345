// The TypeScript declarations (index.d.ts) against the package itself: a
// typed client compiles under --strict, and the calls the package refuses
// are type errors there too; the members that the declarations give the
// module, the chart model, the catalogue, a batch and a process's results
// are those the package hands out, no more and no fewer, and the declared
// constants have the package's values.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import ts from "typescript";
import * as wetgas from "../index.js";

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const declarations = join(web, "index.d.ts");
const client = join(web, "test", "typed_client.ts");
const options = {
  strict: true, noEmit: true, target: ts.ScriptTarget.ES2022, module: ts.ModuleKind.NodeNext,
  moduleResolution: ts.ModuleResolutionKind.NodeNext,
  types: [], lib: ["lib.es2022.d.ts", "lib.dom.d.ts"],
};
const program = ts.createProgram([declarations, client], options);
const checker = program.getTypeChecker();
const wg = await wetgas.load();

test("a typed client compiles, and the refused calls are type errors", () => {
  const words = ts.getPreEmitDiagnostics(program).map((d) => {
    const text = ts.flattenDiagnosticMessageText(d.messageText, "\n");
    if (!d.file) return text;
    const { line } = d.file.getLineAndCharacterOfPosition(d.start);
    return `${d.file.fileName}:${line + 1}: ${text}`;
  });
  assert.deepEqual(words, []);
});

// The declared type of an exported name of index.d.ts.
const exported = new Map(checker.getExportsOfModule(checker.getSymbolAtLocation(program.getSourceFile(declarations))).map((s) => [s.name, s]));
function declared(name) {
  const symbol = exported.get(name);
  assert.ok(symbol, `index.d.ts exports no ${name}`);
  // A class or an interface by the type of its instances, a constant by its own.
  return symbol.flags & ts.SymbolFlags.Type ? checker.getDeclaredTypeOfSymbol(symbol) : checker.getTypeOfSymbol(symbol);
}
function members(type) {
  return new Map(checker.getPropertiesOfType(checker.getNonNullableType(type)).map((p) => [p.name, checker.getTypeOfSymbol(p)]));
}
const isObjectLiteral = (type) =>
  (type.flags & ts.TypeFlags.Object) !== 0 && !checker.isArrayType(type) && !checker.isTupleType(type) &&
  type.getCallSignatures().length === 0 && !type.getStringIndexType();

// Every member of value against the members of its declared type, down
// through plain objects and the first element of arrays of them (typed
// arrays and the like are left to the type checker).
const plain = (v) => v !== null && typeof v === "object" && Object.getPrototypeOf(v) === Object.prototype;
function sameMembers(value, type, where, top = false) {
  if (!isObjectLiteral(type) || !(top || plain(value))) return;
  const want = members(type);
  const names = new Set(Object.keys(value));
  for (let p = Object.getPrototypeOf(value); p && p !== Object.prototype; p = Object.getPrototypeOf(p))
    for (const k of Object.getOwnPropertyNames(p)) if (k !== "constructor") names.add(k);
  assert.deepEqual([...names].sort(), [...want.keys()].sort(), `the members of ${where}`);
  for (const [k, t] of want) {
    const v = value[k];
    if (Array.isArray(v) && checker.isArrayType(t) && v.length) sameMembers(v[0], checker.getTypeArguments(t)[0], `${where}.${k}[0]`);
    else sameMembers(v, t, `${where}.${k}`);
  }
}

test("the module, its results and its chart model have the declared members", () => {
  const wgType = declared("Wetgas");
  sameMembers(wg, wgType, "the loaded module", true);
  const model = wg.chart({ states: [{ label: "A", pair: 0, a: 30, b: 20 }, { label: "B", pair: 1, a: 15, b: 0.9 }], processes: [[0, 1]] });
  sameMembers(model, declared("ChartModel"), "the chart model");
  sameMembers(wg.catalogue.properties[0], declared("CatalogueProperty"), "a property of the catalogue");
  sameMembers(wg.catalogue.pairs[0], declared("CataloguePair"), "a pair of the catalogue");
  sameMembers(wg.catalogue.processOutputs[0], declared("CatalogueProcessOutput"), "a process output of the catalogue");
  sameMembers(wg.evalBatch(1, [30], [0.5], 1.01325, "W"), declared("BatchResult"), "a batch");
  const coil = wg.coil("TDB_TWB", 27, 19.5, "TDB_TWB", 13, 12.5, 1.01325, 1, wetgas.FLOW.MASS);
  sameMembers(coil, declared("ProcessResult"), "a process's results");
  const recovery = wg.recovery(1, 30, 0.5, 1, 1, 20, 0.5, 1, wetgas.FLOW.MASS, 1.01325, 0.7, 0.5);
  sameMembers(recovery, members(wgType).get("recovery").getCallSignatures()[0].getReturnType(), "a recovery's results");
  let error;
  try {
    wg.eval("TDB_RH", 400, 0.5, 1.01325, "W");
  } catch (e) {
    error = e;
  }
  for (const k of ["code", "result", "reason", "input", "index", "quantity", "range", "hint"])
    assert.ok(members(declared("WetgasError")).has(k) && k in error, k);
});

test("the declared constants are the package's", () => {
  const literal = (t) => (t.isLiteral() ? t.value : checker.typeToString(t));
  for (const name of ["PROCESS", "FLOW", "DATUM", "OPTION", "RESULT", "REASON", "QUANTITY"]) {
    const want = Object.fromEntries([...members(declared(name))].map(([k, t]) => [k, literal(t)]));
    assert.deepEqual({ ...wetgas[name] }, want, name);
    assert.deepEqual({ ...wg[name] }, want, `wg.${name}`);
  }
  assert.equal(literal(declared("SI")), wetgas.SI);
  assert.equal(literal(declared("IP")), wetgas.IP);
  // The names of a process's results, declared for the type checker, are
  // those of the module's catalogue.
  const names = declared("ProcessOutputName").types.map((t) => t.value);
  assert.deepEqual([...wg.PROCESS_OUTPUTS].sort(), names.sort());
});
