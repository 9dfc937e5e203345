#!/usr/bin/env python3
"""Runs the examples of the README and the guides and compares what they
print with what the page shows, so that no number on a page drifts from
what the library gives.

An example is a fenced block of one of these languages; each front end is
run by the suite that has its tools:

  console  wetgas commands, `$ ` before each (a line ending in a backslash
           goes on on the next), each followed by what it prints: standard
           output, then standard error. A command shown without output must
           succeed. Run by CTest (docs.examples), in a fresh folder holding
           the files of docs/fixtures/ and, in examples/, the data files of
           the tree's examples/ (examples/weather.csv).
  c        a whole program, compiled against the built library and run.
           CTest (docs.examples).
  python   a script, or a session whose lines start with `>>> ` (and
           `... `) followed by what the interpreter shows. The examples of
           one page share one namespace, in the order of the page. The
           python suite (python/tests/test_docs.py), against the installed
           wheel.
  js       an ES module importing "wetgas". The web suite, in the folder
           where the npm package is installed (web/test/package.test.mjs).
  sheet    worksheet formulas, one a line: the formula, then after two or
           more spaces what the cell shows (a number to the digits shown, a
           text, or an error such as #NUM!), then after two or more spaces
           an optional note. The sheets suite, in LibreOffice Calc.
  r        an R script, run by Rscript with the installed package (the
           library path from R_LIBS). The r suite.
  matlab   a MATLAB script, run by octave-cli after --octave-setup (which
           loads the installed package). The octave suite.
  csharp   C# statements, run as the body of a Main with `using System;`
           and `using Wetgas;` (C# 9's top-level statements, for compilers
           without them), or a whole program with its own Main; compiled by
           mcs against --wetgas-dll (Wetgas.cs built) and run by mono. The
           dotnet suite.

A block `output` right after a c, python, js, r, matlab or csharp example
holds what it prints; without one the example must run without error, printing anything.
A line `...` alone stands for any number of lines, and `...` within a line
for any text; trailing blanks are ignored. A Python exception shows as
`Traceback (most recent call last):`, `  ...` and the exception's last
line, whose words may be wrapped over several lines.

An HTML comment right before a block says more about it:

  <!-- example not checked: the reason -->       the block is not run
  <!-- example setup:
  code run first (a console or python example's), not shown on the page
  -->

Blocks of other languages (build steps in sh, CMake, VBA) are not run; a
wetgas command in one of them, or an indented session, is an error, so that
every command shown is checked.

    check_examples.py --front console,c --wetgas PATH --cc CC --include DIR --libdir DIR
    check_examples.py --front js --node-app DIR
    check_examples.py --front r
    check_examples.py --front matlab --octave-setup "pkg load wetgas"
    check_examples.py --front csharp --wetgas-dll Wetgas.dll
    check_examples.py --front sheet --emit FORMULAS.json
    check_examples.py --front sheet --results RESULTS.json
    check_examples.py --update [--build build/dev] [--front ...]
    check_examples.py --list

--update rewrites each output that differs with the one the run gave,
keeping the elisions that still fit, and reports the pages it changed.
Without --wetgas, --cc and the rest the paths come from the build tree of
--build; without --node-app the js examples run against web/ (after its
build). The python front runs here only with --update (or --run), against
the package that `import wetgas` finds (PYTHONPATH=build/dev/python).
"""

import argparse
import contextlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import traceback

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "docs", "fixtures")
# The data files of examples/, which the pages name as a reader of the tree
# does (examples/weather.csv).
EXAMPLE_DATA = os.path.join(ROOT, "examples")
EXAMPLE_DATA_SUFFIXES = (".csv",)
FRONTS = ("console", "c", "python", "js", "sheet", "r", "matlab", "csharp")
# The fronts whose examples are scripts or programs with an output block.
SCRIPT_FRONTS = ("c", "python", "js", "r", "matlab", "csharp")
# The pages whose examples are run: the README, the guides (but the
# reference page, which docs/gen_reference.cpp writes from the tables) and
# the READMEs of the Python and npm packages.
SKIPPED_PAGES = {"docs/reference.md"}


def pages():
    found = ["README.md", "python/README.md", "web/README.md", "r/README.md", "matlab/README.md",
             "dotnet/README.md"]
    found += sorted("docs/" + f for f in os.listdir(os.path.join(ROOT, "docs")) if f.endswith(".md"))
    return [p for p in found if p not in SKIPPED_PAGES and os.path.exists(os.path.join(ROOT, p))]


class DocError(Exception):
    """A page whose examples cannot be read as the rules above say."""


class SetupError(Exception):
    """The hidden setup of an example failed: the example did not run."""


class Block:
    def __init__(self, page, line, indent, info, lines, comment):
        self.page, self.line, self.indent = page, line, indent   # line: 1-based, of the opening fence
        self.info = info.split()
        self.lang = self.info[0] if self.info else ""
        self.lines = lines                                          # the content, indent removed
        self.comment = comment                                      # the <!-- example ... --> before it
        self.output = None                                          # the output Block that follows

    @property
    def where(self):
        return f"{self.page}:{self.line}"


class Example:
    def __init__(self, block):
        self.block = block
        self.front = block.lang
        self.setup = ""
        self.skip = None
        c = block.comment
        if c is not None:
            if c.startswith("not checked:"):
                self.skip = c[len("not checked:"):].strip()
                if not self.skip:
                    raise DocError(f"{block.where}: 'example not checked' needs a reason")
            elif c.startswith("setup:"):
                self.setup = textwrap.dedent(c[len("setup:"):].strip("\n"))
            else:
                raise DocError(f"{block.where}: unknown <!-- example {c.split()[0]} ... -->")

    @property
    def id(self):
        return self.block.where

    @property
    def code(self):
        return "\n".join(self.block.lines) + "\n"

    @property
    def expected(self):
        """The output the page shows, or None where it shows none."""
        if self.front == "console":
            return None  # inside the block: see console_steps
        if self.block.output is None:
            return None
        return "\n".join(self.block.output.lines)


FENCE = re.compile(r"^( *)(`{3,})(.*)$")
COMMENT = re.compile(r"<!--\s*example\b(.*?)-->", re.S)


def read_blocks(page):
    path = os.path.join(ROOT, page)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    blocks, i, pending, pending_end = [], 0, None, -1
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            stripped = lines[i].strip()
            if stripped.startswith("<!--") and re.match(r"<!--\s*example\b", stripped):
                start = i
                while "-->" not in lines[i]:
                    i += 1
                    if i == len(lines):
                        raise DocError(f"{page}:{start + 1}: an example comment that never ends")
                pending = COMMENT.search("\n".join(lines[start:i + 1])).group(1).strip()
                pending_end = i
            elif stripped and pending is not None and not re.match(r"^<!--.*-->$", stripped):
                # Other one-line comments (the markers of generated blocks)
                # may stand between an example comment and its block.
                raise DocError(f"{page}:{pending_end + 1}: an example comment not right before a block")
            elif re.match(r"^ {4,}\$ ", lines[i]):
                raise DocError(f"{page}:{i + 1}: an indented command: make it a ```console block")
            i += 1
            continue
        indent, fence, info = len(m.group(1)), m.group(2), m.group(3).strip()
        start = i
        body = []
        i += 1
        while i < len(lines) and not re.match(rf"^ {{0,{indent + 3}}}{fence}\s*$", lines[i]):
            body.append(lines[i][indent:] if lines[i][:indent].strip() == "" else lines[i].lstrip())
            i += 1
        if i == len(lines):
            raise DocError(f"{page}:{start + 1}: a code block that never ends")
        blocks.append(Block(page, start + 1, indent, info, body, pending))
        blocks[-1].end = i + 1                                      # 1-based line of the closing fence
        pending = None
        i += 1
    # An output block belongs to the example right before it.
    for prev, block in zip(blocks, blocks[1:]):
        if block.lang == "output":
            between = lines[prev.end:block.line - 1]
            if prev.lang not in SCRIPT_FRONTS or any(s.strip() for s in between):
                raise DocError(f"{block.where}: an output block that follows no example of "
                               + ", ".join(SCRIPT_FRONTS))
            prev.output = block
    if blocks and blocks[0].lang == "output":
        raise DocError(f"{blocks[0].where}: an output block that follows no example")
    return blocks, lines


def examples(fronts=FRONTS, page_list=None):
    """The examples of every page, in page order; DocError on a malformed one."""
    found = []
    for page in page_list or pages():
        blocks, _ = read_blocks(page)
        for b in blocks:
            if b.lang in FRONTS:
                if b.lang in fronts:
                    found.append(Example(b))
            elif b.lang != "output" and any(re.match(r"^\$? ?wetgas ", s) for s in b.lines):
                raise DocError(f"{b.where}: a wetgas command in a ```{b.lang or '(plain)'} block: "
                               "make it a ```console block, which is run")
    return found


# ---------------------------------------------------------------------------
# Comparing what a page shows with what a run printed.

def _line_pattern(line):
    return re.compile("".join(".*" if part == "..." else re.escape(part)
                              for part in re.split(r"(\.\.\.)", line)) + r"\Z", re.S)


def _clean(text):
    lines = [l.rstrip() for l in text.replace("\r\n", "\n").split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def _normalize_exception(lines):
    """A Python exception's last line, with its wrapping undone."""
    for k, l in enumerate(lines):
        if l == "Traceback (most recent call last):":
            rest = [x for x in lines[k + 1:] if x.strip() != "..."]
            return lines[:k + 1] + ["  ..."] + [" ".join(" ".join(rest).split())]
    return lines


def matches(expected, actual):
    """Whether the actual output fits the shown one (the rules at the top)."""
    want = _normalize_exception(_clean(expected))
    got = _normalize_exception(_clean(actual))
    return _fit(want, got)


def _fit(want, got):
    # Line by line, `...` alone taking any run of lines: a small search
    # over (shown line, printed line), remembered so it stays linear enough.
    seen = set()

    def go(i, j):
        if (i, j) in seen:
            return False
        seen.add((i, j))
        if i == len(want):
            return j == len(got)
        if want[i].strip() == "...":
            return any(go(i + 1, k) for k in range(j, len(got) + 1))
        return j < len(got) and bool(_line_pattern(want[i]).match(got[j])) and go(i + 1, j + 1)

    return go(0, 0)


def diff(expected, actual, where):
    """The page's output against the printed one, with the page's `...` kept
    where they still fit, so that the diff shows only what changed."""
    import difflib
    lines = difflib.unified_diff(_clean(expected), _clean(refit(expected, actual)),
                                 f"{where} (on the page)", "(printed)", lineterm="")
    return "\n".join(lines)


def refit(expected, actual):
    """The output to write back: the printed one, keeping the page's `...`
    lines where the printed lines around them can still be lined up."""
    want, got = _clean(expected), _clean(actual)
    if not any(w.strip() == "..." for w in want):
        return "\n".join(got)
    chunks, chunk = [], []
    for w in want:
        if w.strip() == "...":
            chunks.append(chunk)
            chunk = []
        else:
            chunk.append(w)
    chunks.append(chunk)
    out, j = [], 0
    for n, chunk in enumerate(chunks):
        if n > 0:
            out.append("...")
        if not chunk:
            continue
        if n == 0:
            at = 0
        elif n == len(chunks) - 1:
            at = max(j, len(got) - len(chunk))
        else:
            key = chunk[0].split()[:1]
            at = next((k for k in range(j, len(got)) if got[k].split()[:1] == key), j)
        piece = got[at:at + len(chunk)]
        out += [w if _line_pattern(w).match(g) else g for w, g in zip(chunk, piece)]
        j = at + len(piece)
    candidate = "\n".join(out)
    return candidate if matches(candidate, actual) else "\n".join(got)


# ---------------------------------------------------------------------------
# Running the examples of each front end: each returns (printed, failure),
# failure None when the run itself went well.

def console_steps(example):
    """[(command, shown output)] of a console block."""
    steps, command, shown = [], None, []
    lines = iter(example.block.lines)
    for line in lines:
        if line.startswith("$ "):
            if command is not None:
                steps.append((command, "\n".join(shown)))
            command, shown = line[2:], []
            while command.endswith("\\"):
                command += "\n" + next(lines)
        elif command is None:
            raise DocError(f"{example.id}: a console block must start with a `$ ` command")
        else:
            shown.append(line)
    if command is None:
        raise DocError(f"{example.id}: a console block with no `$ ` command")
    steps.append((command, "\n".join(shown)))
    return steps


def run_console(example, wetgas, work):
    """[(command, shown, printed, failure)] of a console block, run in work."""
    if os.path.isdir(FIXTURES):
        for f in os.listdir(FIXTURES):
            shutil.copy(os.path.join(FIXTURES, f), work)
    if os.path.isdir(EXAMPLE_DATA):
        os.makedirs(os.path.join(work, "examples"), exist_ok=True)
        for f in os.listdir(EXAMPLE_DATA):
            if f.endswith(EXAMPLE_DATA_SUFFIXES):
                shutil.copy(os.path.join(EXAMPLE_DATA, f), os.path.join(work, "examples"))
    bindir = os.path.join(work, ".bin")
    os.makedirs(bindir, exist_ok=True)
    link = os.path.join(bindir, "wetgas")
    if not os.path.exists(link):
        os.symlink(os.path.abspath(wetgas), link)
    env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""),
               LC_ALL="C.UTF-8", HOME=work)
    if example.setup:
        subprocess.run(["bash", "-euo", "pipefail", "-c", example.setup], cwd=work, env=env,
                       check=True, timeout=60)
    results = []
    for command, shown in console_steps(example):
        try:
            r = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=work, env=env,
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        except subprocess.TimeoutExpired:
            results.append((command, shown, "", "did not finish within 120 s"))
            continue
        printed = r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace")
        failure = None
        if r.returncode != 0 and not _clean(shown):
            failure = f"exit status {r.returncode}, and the page shows no output:\n{printed}"
        results.append((command, shown, printed, failure))
    return results


def run_c(example, cc, include, libdir, work):
    if example.setup:
        raise DocError(f"{example.id}: a C example takes no setup: write a whole program")
    source = os.path.join(work, "example.c")
    with open(source, "w", encoding="utf-8") as f:
        f.write(example.code)
    program = os.path.join(work, "example")
    build = subprocess.run([cc, "-std=c11", "-Wall", "-Wextra", "-Werror", "-I", include, source,
                            "-L", libdir, "-lwetgas", f"-Wl,-rpath,{libdir}", "-o", program],
                           capture_output=True, text=True)
    if build.returncode != 0:
        return "", f"does not compile:\n{build.stdout}{build.stderr}"
    r = subprocess.run([program], cwd=work, capture_output=True, timeout=60)
    printed = r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace")
    return printed, (None if r.returncode == 0 else f"exit status {r.returncode}")


def session_steps(example):
    """[(source, shown)] of a Python session block (`>>> ` lines)."""
    steps, source, shown = [], None, []
    for line in example.block.lines:
        if line.startswith(">>> ") or line == ">>>":
            if source is not None:
                steps.append(("\n".join(source), "\n".join(shown)))
            source, shown = [line[4:]], []
        elif source is not None and not shown and (line.startswith("... ") or line == "..."):
            source.append(line[4:])
        elif source is None:
            raise DocError(f"{example.id}: a session must start with `>>> `")
        else:
            shown.append(line)
    steps.append(("\n".join(source), "\n".join(shown)))
    return steps


def is_session(example):
    return example.front == "python" and example.block.lines[:1] != [] and \
        example.block.lines[0].startswith(">>>")


def _exception_text(exc):
    last = traceback.format_exception_only(type(exc), exc)[-1].strip()
    return "Traceback (most recent call last):\n  ...\n" + last


def run_python(example, namespace):
    """Runs a Python example in namespace (that of its page). A script gives
    (printed, failure); a session [(source, shown, printed)]."""
    name = f"<{example.id}>"
    if example.setup:
        try:
            exec(compile(example.setup, name + " setup", "exec"), namespace)
        except Exception as exc:
            raise SetupError(f"its setup failed:\n{traceback.format_exc()}") from exc
    if not is_session(example):
        buf = io.StringIO()
        try:
            with contextlib.redirect_stdout(buf):
                exec(compile(example.code, name, "exec"), namespace)
        except Exception:  # the example's own failure, reported as its result
            return buf.getvalue(), traceback.format_exc()
        return buf.getvalue(), None
    results = []
    for source, shown in session_steps(example):
        buf = io.StringIO()
        try:
            with contextlib.redirect_stdout(buf):
                exec(compile(source + "\n", name, "single"), namespace)
            printed = buf.getvalue()
        except Exception as exc:  # shown as the interpreter shows it
            printed = buf.getvalue() + _exception_text(exc)
        results.append((source, shown, printed))
    return results


def run_js(example, app, node="node"):
    if example.setup:
        raise DocError(f"{example.id}: a js example takes no setup: write a whole module")
    name = "doc-example-" + re.sub(r"\W", "-", example.id) + ".mjs"
    path = os.path.join(app, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(example.code)
    try:
        r = subprocess.run([node, path], cwd=app, capture_output=True, timeout=120)
    finally:
        os.remove(path)
    printed = r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace")
    return printed, (None if r.returncode == 0 else f"exit status {r.returncode}")


def _run_program(command, work, env=None, timeout=120):
    try:
        r = subprocess.run(command, cwd=work, capture_output=True, timeout=timeout, env=env,
                           stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return "", f"did not finish within {timeout} s"
    printed = r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace")
    return printed, (None if r.returncode == 0 else f"exit status {r.returncode}")


def run_r(example, rscript, work):
    if example.setup:
        raise DocError(f"{example.id}: an R example takes no setup: write a whole script")
    path = os.path.join(work, "example.R")
    with open(path, "w", encoding="utf-8") as f:
        f.write(example.code)
    return _run_program([rscript, "--no-save", "--no-restore", path], work,
                        dict(os.environ, LC_ALL="C.UTF-8"))


def run_matlab(example, octave, setup, work):
    if example.setup:
        raise DocError(f"{example.id}: a matlab example takes no setup: write a whole script")
    # Not example.m: Octave has a function of that name.
    with open(os.path.join(work, "doc_example.m"), "w", encoding="utf-8") as f:
        f.write(example.code)
    return _run_program([octave, "--no-gui", "--norc", "--quiet", "--eval",
                         f"{setup}; doc_example"], work, dict(os.environ, LC_ALL="C.UTF-8"))


def run_csharp(example, dll, work):
    if example.setup:
        raise DocError(f"{example.id}: a csharp example takes no setup: write the whole code")
    if not dll:
        raise DocError("the csharp examples need --wetgas-dll (Wetgas.cs built by mcs)")
    code = example.code
    if not re.search(r"\bstatic\s+(void|int)\s+Main\s*\(", code):
        body = textwrap.indent(code, " " * 8)
        code = ("using System;\nusing Wetgas;\n\ninternal static class Example\n{\n"
                "    private static void Main()\n    {\n" + body + "    }\n}\n")
    source = os.path.join(work, "example.cs")
    with open(source, "w", encoding="utf-8") as f:
        f.write(code)
    program = os.path.join(work, "example.exe")
    build = subprocess.run(["mcs", "-langversion:7", "-warnaserror+", f"-r:{os.path.abspath(dll)}",
                            f"-out:{program}", source], capture_output=True, text=True)
    if build.returncode != 0:
        return "", f"does not compile:\n{build.stdout}{build.stderr}"
    env = dict(os.environ, MONO_PATH=os.path.dirname(os.path.abspath(dll)))
    return _run_program(["mono", program], work, env)


# Worksheet formulas.

def sheet_rows(example):
    """[(line index, formula as shown, what it shows, note)] of a sheet block."""
    rows = []
    for k, line in enumerate(example.block.lines):
        if not line.strip():
            continue
        if not line.startswith("="):
            raise DocError(f"{example.id}: a sheet line must start with a formula: {line!r}")
        end, depth, quoted = None, 0, False
        for n, ch in enumerate(line):
            if ch == '"':
                quoted = not quoted
            elif not quoted and ch in "({":
                depth += 1
            elif not quoted and ch in ")}":
                depth -= 1
                if depth == 0 and ch == ")":
                    end = n + 1
                    break
        if end is None:
            raise DocError(f"{example.id}: a formula whose parentheses do not close: {line!r}")
        rest = [p for p in re.split(r" {2,}", line[end:].strip()) if p]
        if not rest:
            raise DocError(f"{example.id}: {line[:end]} shows no value")
        rows.append((k, line[:end], rest[0], "  ".join(rest[1:])))
    return rows


def calc_syntax(formula):
    """A formula as written for Excel, in the syntax Calc's API reads: `;`
    between arguments and between the items of an array constant."""
    out, quoted = [], False
    for ch in formula:
        if ch == '"':
            quoted = not quoted
        out.append(";" if ch == "," and not quoted else ch)
    return "".join(out)


NUMBER = re.compile(r"^[-+−]?\d+(\.\d+)?$")


def sheet_fits(shown, value):
    """Whether a cell's value (a number or a text) is what the page shows:
    a number to the digits shown, a text as it is."""
    if NUMBER.match(shown):
        if isinstance(value, str):
            return False
        want = float(shown.replace("−", "-"))
        decimals = len(shown.split(".")[1]) if "." in shown else 0
        return abs(value - want) <= 0.5 * 10.0 ** -decimals * (1 + 1e-9)
    return isinstance(value, str) and value == shown


def sheet_shown(shown, value):
    """What to write back for a cell: the value to the same digits."""
    if NUMBER.match(shown) and not isinstance(value, str):
        decimals = len(shown.split(".")[1]) if "." in shown else 0
        return f"{value:.{decimals}f}"
    return str(value)


# ---------------------------------------------------------------------------
# Rewriting the outputs of a page.

class Rewrites:
    def __init__(self):
        self.by_page = {}

    def replace(self, block, first, count, new_lines):
        """Replaces count content lines of block from content line first."""
        self.by_page.setdefault(block.page, []).append((block, first, count, new_lines))

    def write(self):
        for page, edits in self.by_page.items():
            path = os.path.join(ROOT, page)
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
            # From the bottom up, so that the line numbers above stay right.
            for block, first, count, new in sorted(edits, key=lambda e: (e[0].line, e[1]), reverse=True):
                at = block.line + first   # index of the content line (the fence is block.line - 1)
                pad = " " * block.indent
                lines[at:at + count] = [pad + l if l else l for l in new]
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
        return sorted(self.by_page)


def _rewrite_output_block(rewrites, example, printed):
    out = example.block.output
    new = refit(example.expected or "", printed).split("\n") if printed.strip() else []
    if out is None:
        return False  # nothing shown: only the run's success is checked
    rewrites.replace(out, 0, len(out.lines), new)
    return True


# ---------------------------------------------------------------------------

class Report:
    def __init__(self):
        self.failures, self.counts, self.skipped, self.failed = [], {}, [], set()

    def count(self, example):
        """Counts an example, and what in it is compared: the commands of a
        console block, the lines of a session, the formulas of a sheet."""
        key = (example.block.page, example.front)
        n, parts = self.counts.get(key, (0, 0))
        if example.front == "console":
            k = len(console_steps(example))
        elif example.front == "sheet":
            k = len(sheet_rows(example))
        elif is_session(example):
            k = len(session_steps(example))
        else:
            k = 1
        self.counts[key] = (n + 1, parts + k)

    def to_run(self, exs):
        """The examples to run, each counted; those not checked noted."""
        for ex in exs:
            if ex.skip:
                self.skipped.append((ex, ex.skip))
            else:
                self.count(ex)
                yield ex

    def fail(self, example, text):
        self.failures.append(f"{example.id}: {example.front} example: {text}")
        self.failed.add(example.id)


def check_console_and_c(exs, args, report, rewrites):
    for ex in report.to_run(exs):
        with tempfile.TemporaryDirectory(prefix="wetgas-doc-") as work:
            if ex.front == "c":
                printed, failure = run_c(ex, args.cc, args.include, args.libdir, work)
                _judge(ex, printed, failure, args, report, rewrites)
                continue
            # The content lines of each command's output: after the command
            # and its continuation lines, up to the next command.
            starts = [k for k, l in enumerate(ex.block.lines) if l.startswith("$ ")]
            for n, (command, shown, printed, failure) in enumerate(run_console(ex, args.wetgas, work)):
                if failure:
                    report.fail(ex, f"$ {command}\n{failure}")
                elif not _clean(shown) or matches(shown, printed):
                    continue  # shown without output, only its success is checked
                elif args.update:
                    first = starts[n] + command.count("\n") + 1
                    last = starts[n + 1] if n + 1 < len(starts) else len(ex.block.lines)
                    rewrites.replace(ex.block, first, last - first, refit(shown, printed).split("\n"))
                else:
                    report.fail(ex, f"$ {command}\n" + diff(shown, printed, ex.id))


def _judge(ex, printed, failure, args, report, rewrites):
    if failure:
        report.fail(ex, f"{failure}\n{printed}")
    elif ex.expected is not None and not matches(ex.expected, printed):
        if args.update:
            _rewrite_output_block(rewrites, ex, printed)
        else:
            report.fail(ex, diff(ex.expected, printed, ex.id))


def check_python(exs, args, report, rewrites):
    namespaces = {}
    with tempfile.TemporaryDirectory(prefix="wetgas-doc-") as work:
        here = os.getcwd()
        os.chdir(work)
        try:
            for ex in report.to_run(exs):
                ns = namespaces.setdefault(ex.block.page, {"__name__": "__main__"})
                try:
                    result = run_python(ex, ns)
                except SetupError as e:
                    report.fail(ex, str(e))
                    continue
                if is_session(ex):
                    check_session(ex, result, report, rewrites if args.update else None)
                else:
                    _judge(ex, *result, args, report, rewrites)
        finally:
            os.chdir(here)


def session_failures(ex, results):
    """The steps of a session whose printed output differs: [(k, text)]."""
    bad = []
    for k, (source, shown, printed) in enumerate(results):
        if not matches(shown, printed):
            bad.append((k, f">>> {source}\n" + diff(shown, printed, ex.id)))
    return bad


def session_text(results):
    """A session block's lines written again from a run."""
    lines = []
    for source, shown, printed in results:
        src = source.split("\n")
        lines += [">>> " + src[0]] + ["... " + s for s in src[1:]]
        if matches(shown, printed):
            lines += _clean(shown)
        else:
            got = _clean(printed)
            if got[:1] == ["Traceback (most recent call last):"]:
                got = got[:2] + textwrap.wrap(got[2], 88, break_on_hyphens=False)
            lines += got
    return lines


def check_session(ex, results, report, rewrites):
    bad = session_failures(ex, results)
    if bad and rewrites is not None:
        rewrites.replace(ex.block, 0, len(ex.block.lines), session_text(results))
    elif bad:
        for _, text in bad:
            report.fail(ex, text)


def check_js(exs, args, report, rewrites):
    app = args.node_app
    temp = None
    if app is None:
        if not os.path.exists(os.path.join(ROOT, "web", "dist", "wetgas.mjs")):
            raise DocError("the js examples need web/dist (cmake --build --preset wasm) or --node-app")
        temp = tempfile.mkdtemp(prefix="wetgas-doc-js-")
        os.makedirs(os.path.join(temp, "node_modules"))
        os.symlink(os.path.join(ROOT, "web"), os.path.join(temp, "node_modules", "wetgas"))
        with open(os.path.join(temp, "package.json"), "w") as f:
            f.write('{"name": "doc-examples", "private": true, "type": "module"}\n')
        app = temp
    try:
        for ex in report.to_run(exs):
            printed, failure = run_js(ex, app, args.node)
            _judge(ex, printed, failure, args, report, rewrites)
    finally:
        if temp:
            shutil.rmtree(temp)


def check_scripts(exs, run, args, report, rewrites):
    """The examples of a front whose run(example, work) gives (printed, failure)."""
    for ex in report.to_run(exs):
        with tempfile.TemporaryDirectory(prefix="wetgas-doc-") as work:
            printed, failure = run(ex, work)
        _judge(ex, printed, failure, args, report, rewrites)


def emit_sheet(exs, path):
    cells = []
    for ex in exs:
        if ex.skip:
            continue
        for k, formula, shown, note in sheet_rows(ex):
            cells.append({"id": f"{ex.id}+{k + 1}", "formula": calc_syntax(formula)})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(cells, f, indent=1)


def check_sheet(exs, args, report, rewrites):
    with open(args.results, encoding="utf-8") as f:
        results = {r["id"]: r["value"] for r in json.load(f)}
    for ex in report.to_run(exs):
        for k, formula, shown, note in sheet_rows(ex):
            key = f"{ex.id}+{k + 1}"
            if key not in results:
                report.fail(ex, f"{formula}: no result from Calc")
                continue
            value = results[key]
            if sheet_fits(shown, value):
                continue
            if args.update:
                line = ex.block.lines[k]
                new = line.replace(shown, sheet_shown(shown, value), 1)
                rewrites.replace(ex.block, k, 1, [new])
            else:
                report.fail(ex, f"{formula}: the page shows {shown}, Calc shows {value!r}")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--front", default=None, help="comma-separated: " + ",".join(FRONTS))
    ap.add_argument("--update", action="store_true", help="rewrite outputs that differ")
    ap.add_argument("--run", action="store_true", help="run the python front here too")
    ap.add_argument("--list", action="store_true", help="list the examples and exit")
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "dev"))
    ap.add_argument("--wetgas")
    ap.add_argument("--cc", default=os.environ.get("CC", "cc"))
    ap.add_argument("--include", default=os.path.join(ROOT, "include"))
    ap.add_argument("--libdir")
    ap.add_argument("--node-app")
    ap.add_argument("--node", default="node")
    ap.add_argument("--rscript", default="Rscript", help="r: the R front end that runs a script")
    ap.add_argument("--octave", default="octave-cli", help="matlab: the Octave that runs a script")
    ap.add_argument("--octave-setup", default="pkg load wetgas",
                    help="matlab: Octave code run first (the package's loading)")
    ap.add_argument("--wetgas-dll", help="csharp: Wetgas.cs built as a library by mcs")
    ap.add_argument("--emit", help="sheet: write the formulas for Calc to this JSON file")
    ap.add_argument("--results", help="sheet: compare with the values Calc gave, from this JSON file")
    args = ap.parse_args(argv)
    args.wetgas = args.wetgas or os.path.join(args.build, "cli", "wetgas")
    args.libdir = args.libdir or args.build
    if args.front:
        fronts = args.front.split(",")
        unknown = set(fronts) - set(FRONTS)
        if unknown:
            ap.error(f"unknown front end {', '.join(sorted(unknown))}; they are {', '.join(FRONTS)}")
    elif args.update or args.list:
        # Each of these runs only where its suite's tools are, when asked.
        fronts = [f for f in FRONTS if (f != "sheet" or args.results)
                  and (args.list or f not in ("r", "matlab", "csharp"))]
    else:
        fronts = ["console", "c"]
    try:
        exs = examples()
        if args.list:
            for ex in exs:
                note = f"  (not checked: {ex.skip})" if ex.skip else ""
                print(f"{ex.id}  {ex.front}{note}")
            return 0
        report, rewrites = Report(), Rewrites()
        by_front = {f: [e for e in exs if e.front == f] for f in fronts}
        if "sheet" in fronts and args.emit:
            emit_sheet(by_front["sheet"], args.emit)
            print(f"check_examples: {len(by_front['sheet'])} sheet examples written to {args.emit}")
            return 0
        if by_front.get("console") or by_front.get("c"):
            check_console_and_c(by_front.get("console", []) + by_front.get("c", []), args, report, rewrites)
        if by_front.get("python"):
            if not (args.update or args.run):
                raise DocError("the python examples run in the python suite (python/tests/test_docs.py); "
                               "here only with --update or --run")
            check_python(by_front["python"], args, report, rewrites)
        if by_front.get("js"):
            check_js(by_front["js"], args, report, rewrites)
        if by_front.get("r"):
            check_scripts(by_front["r"], lambda ex, w: run_r(ex, args.rscript, w), args, report,
                          rewrites)
        if by_front.get("matlab"):
            check_scripts(by_front["matlab"],
                          lambda ex, w: run_matlab(ex, args.octave, args.octave_setup, w), args,
                          report, rewrites)
        if by_front.get("csharp"):
            check_scripts(by_front["csharp"], lambda ex, w: run_csharp(ex, args.wetgas_dll, w),
                          args, report, rewrites)
        if by_front.get("sheet"):
            if not args.results:
                raise DocError("the sheet examples need --results (the sheets suite writes them)")
            check_sheet(by_front["sheet"], args, report, rewrites)
    except DocError as e:
        print(f"check_examples: {e}", file=sys.stderr)
        return 2
    for line in report.failures:
        print(line, end="\n\n")
    for ex, why in report.skipped:
        print(f"check_examples: {ex.id}: {ex.front} example not checked: {why}")
    parts = {"console": "commands", "sheet": "formulas", "python": "scripts and statements"}
    for (page, front), (n, k) in sorted(report.counts.items()):
        more = f" ({k} {parts[front]})" if front in parts and k != n else ""
        print(f"check_examples: {page}: {n} {front} example{'s' if n != 1 else ''}{more}")
    if args.update:
        changed = rewrites.write()
        print("check_examples: rewrote " + (", ".join(changed) if changed else "nothing"))
        return 1 if report.failures else 0
    checked = sum(n for n, _ in report.counts.values())
    print(f"check_examples: {checked - len(report.failed)} passed, {len(report.failed)} failed")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
