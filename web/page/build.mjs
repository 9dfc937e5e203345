// Builds the page's folder, by default web/dist/page: index.html and
// style.css as they are, and wetgas-page.js, one classic script that holds
// the page (app.js), the npm package (index.js, enums.js) and its module
// (dist/wetgas.mjs) with the module's WebAssembly as base64, handed to it
// as its bytes. A browser runs no ES module and fetches nothing from a page
// opened as a file (file://), so the folder works opened from a disk as
// well as served. The package itself keeps its ES module and its .wasm.
//
//   node page/build.mjs [FOLDER]
//
// Each ES module becomes a function whose result is the module's exports:
// its imports read the exports of the modules it names, `export` is taken
// off its declarations, and import.meta.url is the page's URL. Only the
// forms these files use are read; any other import or export fails the
// build, as does a script that does not compile as a classic script.
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const page = dirname(fileURLToPath(import.meta.url));
const web = dirname(page);
const folder = resolve(process.argv[2] ?? join(web, "dist", "page"));
const SCRIPT = "wetgas-page.js";
const COPIED = ["index.html", "style.css"];
const ENTRY = join(page, "app.js");
const PACKAGE = join(web, "index.js");
const WASM = join(web, "dist", "wetgas.wasm");

function fail(words) {
  console.error(`page/build.mjs: ${words}`);
  process.exit(1);
}

const IMPORT = /^import\s+(?:(\w+)|\{([^}]*)\})\s+from\s+"([^"]+)";[ \t]*$/gm;
const EXPORT_LIST = /^export\s+\{([^}]*)\};[ \t]*$/gm;
const EXPORT_DEFAULT = /^export\s+default\s+(\w+);[ \t]*$/gm;
const EXPORT_DECLARATION = /^export\s+((?:async\s+)?function\*?|class|const|let|var)\s+(\w+)/gm;

// The names of a list of bindings, "a, b as c": [[a, a], [b, c]].
const bindings = (list) => list.split(",").map((s) => s.trim()).filter(Boolean).map((s) => {
  const m = /^(\w+)(?:\s+as\s+(\w+))?$/.exec(s);
  if (!m) fail(`cannot read the binding "${s}"`);
  return [m[1], m[2] ?? m[1]];
});

const modules = new Map(); // path -> { id, body, exports, async }
function read(path, async = false) {
  if (modules.has(path)) return modules.get(path);
  const id = relative(web, path);
  let text = readFileSync(path, "utf8");
  const imports = [];
  text = text.replace(IMPORT, (_, name, list, from) => {
    const target = resolve(dirname(path), from);
    imports.push(target);
    const source = `__modules[${JSON.stringify(relative(web, target))}]`;
    if (name) return `const ${name} = ${source}.default;`;
    return `const { ${bindings(list).map(([a, b]) => (a === b ? a : `${a}: ${b}`)).join(", ")} } = ${source};`;
  });
  const exports = [];
  text = text.replace(EXPORT_LIST, (_, list) => {
    for (const [local, exported] of bindings(list)) exports.push([exported, local]);
    return "";
  });
  text = text.replace(EXPORT_DEFAULT, (_, name) => {
    exports.push(["default", name]);
    return "";
  });
  text = text.replace(EXPORT_DECLARATION, (_, kind, name) => {
    exports.push([name, name]);
    return `${kind} ${name}`;
  });
  const left = /^\s*(import\s*[\w{*]|export\b).*$/m.exec(text);
  if (left) fail(`${id}: cannot bundle "${left[0].trim()}"`);
  text = text.replaceAll("import.meta.url", "document.baseURI");
  const module = { id, body: text, exports, async };
  for (const target of imports) read(target);
  modules.set(path, module);
  return module;
}

read(ENTRY, true);
// Every module after those it imports (read() adds them first).
const parts = [
  "// The wetgas calculator page as one classic script: the page, the wetgas",
  "// package and its WebAssembly module, built by web/page/build.mjs.",
  '"use strict";',
  "(() => {",
  "const __modules = Object.create(null);",
  `const __wasm = "${readFileSync(WASM).toString("base64")}";`,
  "// The module's bytes, given to load() of the package: nothing is fetched.",
  "function __wasmBinary() {",
  "  const text = atob(__wasm), bytes = new Uint8Array(text.length);",
  "  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);",
  "  return bytes;",
  "}",
];
for (const m of modules.values()) {
  const result = `{ ${m.exports.map(([name, local]) => `${name}: ${local}`).join(", ")} }`;
  parts.push(`// ${m.id}`);
  if (m.async) {
    parts.push(`(async () => {\n${m.body}\n})();`);
  } else {
    parts.push(`__modules[${JSON.stringify(m.id)}] = (() => {\n${m.body}\nreturn Object.freeze(${result});\n})();`);
  }
  if (m.id === relative(web, PACKAGE)) {
    parts.push(
      "{",
      `  const pkg = __modules[${JSON.stringify(m.id)}];`,
      `  __modules[${JSON.stringify(m.id)}] = Object.freeze({ ...pkg, load: (options = {}) => pkg.load({ wasmBinary: __wasmBinary(), ...options }) });`,
      "}",
    );
  }
}
parts.push("})();", "");
const script = parts.join("\n");
if (!modules.has(PACKAGE)) fail(`${relative(web, ENTRY)} does not import ${relative(web, PACKAGE)}`);
try {
  new vm.Script(script, { filename: SCRIPT });
} catch (e) {
  fail(`${SCRIPT} does not compile as a classic script: ${e.message}`);
}
const html = readFileSync(join(page, "index.html"), "utf8");
if (!html.includes(`<script src="${SCRIPT}"></script>`) || /type="module"/.test(html))
  fail(`index.html must load <script src="${SCRIPT}"></script>, a classic script`);

mkdirSync(folder, { recursive: true });
for (const name of COPIED) copyFileSync(join(page, name), join(folder, name));
writeFileSync(join(folder, SCRIPT), script);
console.log(`${relative(process.cwd(), join(folder, SCRIPT))}: ${Buffer.byteLength(script)} bytes`);
