#!/usr/bin/env python3
"""The programs that the project's scripts, tests and builds run.

Reads the shell scripts of the tree (a shebang of sh or bash, or a name
ending in .sh, and .ci/run), the JavaScript and Python programs (the
programs they start), and the CMake files (find_program and COMMAND), and
prints one line per program run:

    KIND <TAB> NAMES <TAB> PATHS <TAB> WHERE

KIND is "run", or "probe" for a program only looked for (command -v);
NAMES the program, or alternatives separated by "|" of which one must be
there (find_program's NAMES); PATHS further folders to look in, ":"
separated (find_program's PATHS), or "-"; WHERE the file and line.

Shell commands are found wherever bash would run them: after ;, &, |,
&&, || and line breaks, in ( ) and { }, in $( ) and backquotes (also
within double quotes), in if, while, until, for and case bodies, in the
text given to bash -c, sh -c, script -c and trap, after the command
prefixes (command, exec, env, timeout, xargs, nice, setpriv, chroot and
the like), and as the values of variables, arrays and loop variables
that the file sets to fixed text ("$wine" with wine=/usr/lib/wine/wine64
is that program), and of CC and CXX. Comments, here-documents and
quoted text are no commands; shell builtins, keywords and the file's own
functions are no programs.

    scripts/programs.py [ROOT]          every program of the tree at ROOT
    scripts/programs.py --files FILE... the programs of the files given
"""
import itertools
import os
import re
import sys

BUILTINS = set("""
. : [ alias bg bind break builtin caller cd command compgen complete compopt continue declare
dirs disown echo enable eval exec exit export false fc fg getopts hash help history jobs kill
let local logout mapfile popd printf pushd pwd read readarray readonly return set shift shopt
source suspend test times trap true type typeset ulimit umask unalias unset wait
""".split())
KEYWORDS = set("if then else elif fi case esac for select while until do done in function time { } ! [[ ]] coproc".split())
# Words after which the next word is a command again.
OPENING = {"if", "then", "else", "elif", "do", "while", "until", "{", "!", "time"}
CLOSING = {"fi", "done", "}", "esac"}
CONTROL = {";", "&", "&&", "||", "|", "|&", "\n", ";;", ";&", ";;&", "(", ")"}
REDIRECT = re.compile(r"^(\d*|&)(>>?|<<<|<>|<|>\||>&|<&)$")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
CMD = "\x00C\x00"  # where a $( ) or `` stood in a word


class Word(str):
    """A word of a command with its quotes removed; .line is its line,
    .quoted whether any of it was quoted, .lead its text before the first
    quote or expansion (where an assignment's name stands)."""

    def __new__(cls, text, line, quoted=False, lead=None):
        w = super().__new__(cls, text)
        w.line = line
        w.quoted = quoted
        w.lead = text if lead is None else lead
        return w


class Lexer:
    """Splits shell text into words and operators. Text inside $( ),
    backquotes and <( ) is handed to `nested` (with its first line) and
    stands in the word as CMD."""

    def __init__(self, text, line, nested):
        self.s = text
        self.i = 0
        self.line = line
        self.nested = nested
        self.heredocs = []  # delimiters waiting for the end of the line

    def peek(self, k=0):
        j = self.i + k
        return self.s[j] if j < len(self.s) else ""

    def tokens(self):
        out = []
        while self.i < len(self.s):
            c = self.peek()
            if c == "\n":
                out.append(Word("\n", self.line))
                self.i += 1
                self.line += 1
                self.skip_heredocs()
            elif c in " \t":
                self.i += 1
            elif c == "\\" and self.peek(1) == "\n":
                self.i += 2
                self.line += 1
            elif c == "#":
                while self.i < len(self.s) and self.peek() != "\n":
                    self.i += 1
            elif c in ";&|()<>":
                op = self.operator()
                if op in ("<<", "<<-"):
                    self.heredoc_start()
                    continue
                if op in ("<(", ">("):
                    out.append(Word(CMD, self.line))
                    continue
                out.append(Word(op, self.line))
            else:
                w = self.word()
                if re.fullmatch(r"\d+", w) and not w.quoted and self.peek() in "<>":
                    continue  # the file descriptor of a redirection
                out.append(w)
        return out

    def operator(self):
        for op in ("<<-", ";;&", "<<<", "&&", "||", "|&", ";;", ";&", ">>", "<<", "<>", ">|", ">&", "<&", "&>>", "&>", "<(", ">("):
            if self.s.startswith(op, self.i):
                if op in ("<(", ">("):
                    self.i += 2
                    self.nested_until(")")
                    return op
                self.i += len(op)
                return op
        c = self.peek()
        self.i += 1
        return c

    def heredoc_start(self):
        while self.peek() in " \t":
            self.i += 1
        delimiter = self.word()
        self.heredocs.append(str(delimiter))

    def skip_heredocs(self):
        for delimiter in self.heredocs:
            while self.i < len(self.s):
                end = self.s.find("\n", self.i)
                end = len(self.s) if end < 0 else end
                text = self.s[self.i:end]
                self.i = end + 1
                self.line += 1
                if text.strip("\t") == delimiter:
                    break
        self.heredocs = []

    def nested_until(self, close):
        """Text up to the matching close (of $( or <( or `), parsed apart."""
        start, line, depth = self.i, self.line, 0
        while self.i < len(self.s):
            c = self.peek()
            if c == "\\":
                self.i += 2
                continue
            if c == "\n":
                self.line += 1
            if close == "`":
                if c == "`":
                    break
            elif c == "'":
                self.i = self.s.find("'", self.i + 1)
                if self.i < 0:
                    self.i = len(self.s)
            elif c == '"':
                self.double_quoted()
                continue
            elif c == "(":
                depth += 1
            elif c == ")":
                if depth == 0:
                    break
                depth -= 1
            elif c == "#" and (self.i == start or self.s[self.i - 1] in " \t\n"):
                while self.i < len(self.s) and self.peek() != "\n":
                    self.i += 1
                continue
            self.i += 1
        self.nested(self.s[start:self.i], line)
        self.i += 1

    def double_quoted(self):
        """From the opening quote past the closing one; gives the text."""
        self.i += 1
        text = ""
        while self.i < len(self.s) and self.peek() != '"':
            c = self.peek()
            if c == "\\":
                text += self.peek(1)
                self.i += 2
            elif c == "$" or c == "`":
                text += self.dollar()
            else:
                if c == "\n":
                    self.line += 1
                text += c
                self.i += 1
        self.i += 1
        return text

    def dollar(self):
        """$( ), $(( )), ${ }, $name or a backquote: the text it stands for."""
        if self.peek() == "`":
            self.i += 1
            self.nested_until("`")
            return CMD
        if self.s.startswith("$((", self.i):  # arithmetic, perhaps with commands in it
            depth, self.i = 0, self.i + 3
            while self.i < len(self.s) and not (depth == 0 and self.s.startswith("))", self.i)):
                if self.peek() in "$`" and self.peek(1) in "({`" or self.peek() == "`":
                    self.dollar()
                    continue
                depth += {"(": 1, ")": -1}.get(self.peek(), 0)
                self.i += 1
            self.i += 2
            return CMD
        if self.peek(1) == "(":
            self.i += 2
            self.nested_until(")")
            return CMD
        if self.peek(1) == "{":
            # ${name}, ${name[@]} and ${name:-word} with commands in word.
            self.i += 2
            text = ""
            while self.i < len(self.s) and self.peek() != "}":
                c = self.peek()
                if c == "\\":
                    text += self.peek(1)
                    self.i += 2
                elif c == '"':
                    text += self.double_quoted()
                elif c == "'":
                    text += self.single_quoted()
                elif c in "$`":
                    text += self.dollar()
                else:
                    text += c
                    self.i += 1
            self.i += 1
            if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*(\[[@*]\])?", text):
                return "${" + text + "}"
            return CMD  # an expansion with an operator: no fixed text
        if self.peek(1) == "'":  # $'...'
            self.i += 1
            return self.single_quoted()
        self.i += 1
        return "$"

    def single_quoted(self):
        end = self.s.find("'", self.i + 1)
        end = len(self.s) if end < 0 else end
        text = self.s[self.i + 1:end]
        self.line += text.count("\n")
        self.i = end + 1
        return text

    def word(self):
        line, text, quoted, lead = self.line, "", False, None
        while self.i < len(self.s):
            if lead is None and self.peek() in "\\'\"$`":
                lead = text
            c = self.peek()
            if c in " \t\n;&|<>" or (c in "()" and not (c == "(" and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=", text))):
                break
            if c == "(":  # an array assigned: name=(...), its elements joined by \x01
                elements = []
                inner = Lexer(self.s, self.line, self.nested)
                inner.i = self.i + 1
                while inner.i < len(self.s):
                    if inner.peek() == ")":
                        break
                    if inner.peek() in " \t\n":
                        if inner.peek() == "\n":
                            inner.line += 1
                        inner.i += 1
                        continue
                    if inner.peek() == "#":
                        while inner.i < len(self.s) and inner.peek() != "\n":
                            inner.i += 1
                        continue
                    elements.append(str(inner.word()))
                self.i, self.line = inner.i + 1, inner.line
                return Word(text + "(" + "\x01".join(elements) + ")", line)
            if c == "\\":
                quoted = True
                text += self.peek(1)
                self.i += 2
            elif c == "'":
                quoted = True
                text += self.single_quoted()
            elif c == '"':
                quoted = True
                text += self.double_quoted()
            elif c == "$" or c == "`":
                text += self.dollar()
            else:
                text += c
                self.i += 1
        return Word(text, line, quoted, lead)


class Scripts:
    """The commands of shell files, and the variables they set."""

    def __init__(self):
        self.found = []  # (kind, names, paths, where)
        self.files = []  # (path, state) of each file scanned
        self.functions = set()  # of every file: a script may source another's

    def scan_file(self, path, text):
        state = {"vars": {}, "functions": self.functions, "commands": []}
        self.scan_text(text, 1, path, state)
        self.files.append((path, state))

    def resolve(self):
        for path, state in self.files:
            for words, where in state["commands"]:
                self.command(words, where, state, path)

    def scan_text(self, text, line, path, state):
        """Splits text into simple commands (kept in state) and notes the
        variables and functions it sets."""
        lexer = Lexer(text, line, lambda t, l: self.scan_text(t, l, path, state))
        tokens = lexer.tokens()
        i, start = 0, True
        words = []
        mode = None  # "for-list", "case-word", "case-pattern", "test"

        def flush():
            nonlocal words
            if words:
                state["commands"].append((words, f"{path}:{words[0].line}"))
            words = []

        while i < len(tokens):
            t = tokens[i]
            is_op = not t.quoted and str(t) in CONTROL
            if mode == "test":
                if str(t) == "]]" and not t.quoted:
                    mode = None
                i += 1
                continue
            if mode == "for-list":
                if is_op and str(t) in (";", "\n"):
                    mode, start = None, True
                elif not is_op:
                    state["vars"].setdefault(state["loop"], set()).add(str(t))
                i += 1
                continue
            if mode == "case-word":
                if str(t) == "in":
                    mode = "case-pattern"
                i += 1
                continue
            if mode == "case-pattern":
                if str(t) == "esac" and not t.quoted:
                    mode, start = None, False
                elif is_op and str(t) == ")":
                    mode, start = None, True
                    state["in_case"] = state.get("in_case", 0) + 1
                i += 1
                continue
            if is_op:
                flush()
                if str(t) in (";;", ";&", ";;&") and state.get("in_case"):
                    state["in_case"] -= 1
                    mode = "case-pattern"
                start = str(t) != ")"
                i += 1
                continue
            if REDIRECT.match(str(t)) and not t.quoted:
                i += 2  # the operator and its file
                continue
            if start:
                w = str(t)
                if not t.quoted and w in OPENING:
                    i += 1
                    continue
                if not t.quoted and w in CLOSING:
                    if w == "esac":
                        state["in_case"] = max(0, state.get("in_case", 0) - 1)
                    start = False
                    i += 1
                    continue
                if not t.quoted and w in ("for", "select"):
                    state["loop"] = str(tokens[i + 1]) if i + 1 < len(tokens) else ""
                    i += 2
                    if i < len(tokens) and str(tokens[i]) == "in":
                        mode = "for-list"
                        i += 1
                    continue
                if not t.quoted and w == "case":
                    mode = "case-word"
                    i += 1
                    continue
                if not t.quoted and w == "[[":
                    mode = "test"
                    i += 1
                    continue
                if not t.quoted and w == "function":
                    state["functions"].add(str(tokens[i + 1]))
                    i += 2
                    continue
                if (i + 2 < len(tokens) and str(tokens[i + 1]) == "(" and str(tokens[i + 2]) == ")"
                        and NAME.fullmatch(w)):
                    state["functions"].add(w)
                    i += 3
                    continue
                m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)(\[[^]]*\])?\+?=(.*)", w, re.S)
                if m and re.match(r"[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=", t.lead):
                    # Kept before the command: CC=clang-14 names a program.
                    self.assign(m.group(1), m.group(3), state)
                    words.append(t)
                    i += 1
                    continue
                start = False
            words.append(t)
            i += 1
        flush()

    def assign(self, name, value, state):
        values = state["vars"].setdefault(name, set())
        values.add(value)

    def expand(self, word, state, depth=0):
        """The fixed texts a word can be, each a list of words (an array
        gives several); a word with a part that is not fixed gives none."""
        w = str(word)
        if CMD in w or depth > 4:
            return []
        m = re.fullmatch(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\[[@*]\]\}", w)
        if m:
            out = []
            for v in state["vars"].get(m.group(1), ()):
                if v.startswith("(") and v.endswith(")"):
                    elements = [e for e in v[1:-1].split("\x01") if e]
                    parts = [self.expand(e, state, depth + 1) for e in elements]
                    for combo in itertools.product(*parts):
                        out.append([x for p in combo for x in p])
            return out
        refs = list(re.finditer(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}|\$([A-Za-z_][A-Za-z0-9_]*)", w))
        if not refs:
            return [] if "$" in w else [[w]]
        choices = []
        for r in refs:
            name = r.group(1) or r.group(2)
            vals = set()
            for v in state["vars"].get(name, ()):
                if v.startswith("("):
                    continue
                for e in self.expand(v, state, depth + 1):
                    if len(e) == 1:
                        vals.add(e[0])
            if not vals:
                return []
            choices.append(sorted(vals))
        out = []
        for combo in itertools.product(*choices):
            text, last = "", 0
            for r, v in zip(refs, combo):
                text += w[last:r.start()] + v
                last = r.end()
            out.append([text + w[last:]])
        return out[:16]

    def command(self, words, where, state, path):
        """The program of a simple command, after its prefixes."""
        # Every fixed text the command's words can be.
        alternatives = [[]]
        for w in words:
            if "$" not in str(w) and CMD not in str(w):
                options = [[str(w)]]
            else:
                options = self.expand(w, state) or [[str(w)]]
                if not w.quoted:  # an unquoted expansion to nothing is no word
                    options = [[x for x in o if x != ""] for o in options]
                if re.fullmatch(r"\$\{[A-Za-z_]\w*\[[@*]\]\}", str(w)) and "()" in state["vars"].get(
                        str(w)[2:].split("[")[0], ()):
                    options.append([])
            alternatives = [a + o for a in alternatives for o in options][:32]
        for ws in alternatives:
            self.program(ws, where, state, path)

    def program(self, ws, where, state, path):
        def note(kind, name):
            self.found.append((kind, name, "", where))

        while ws:
            p = ws[0]
            m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)(\[[^]]*\])?\+?=(.*)", p, re.S)
            if m:  # an assignment before the command; CC and CXX name compilers
                value = m.group(3)
                if m.group(1) in ("CC", "CXX") and value and "$" not in value and CMD not in value:
                    note("run", value)
                ws = ws[1:]
                continue
            if p in ("exec", "builtin", "time", "!"):
                ws = ws[1:]
            elif p in ("nohup", "setsid"):
                note("run", p)
                ws = ws[1:]
            elif p == "command":
                if len(ws) > 2 and ws[1] in ("-v", "-V"):
                    for name in ws[2:]:
                        if "$" not in name and CMD not in name and name:
                            note("probe", name)
                    return
                ws = ws[1:]
            elif p in ("env", "nice", "ionice", "setpriv", "stdbuf", "taskset", "sudo"):
                note("run", p)
                ws = ws[1:]
                while ws and (ws[0].startswith("-") or ("=" in ws[0] and p == "env")):
                    takes = p in ("nice", "ionice", "sudo") and ws[0] in ("-n", "-c", "-u", "-g") or \
                        p == "taskset" and ws[0] in ("-c", "-p") or p == "env" and ws[0] in ("-u", "-C", "-S")
                    ws = ws[2:] if takes else ws[1:]
                if p == "taskset" and ws:
                    ws = ws[1:]
            elif p == "timeout":
                note("run", p)
                ws = ws[1:]
                while ws and ws[0].startswith("-"):
                    ws = ws[2:] if ws[0] in ("-s", "-k") else ws[1:]
                ws = ws[1:]
            elif p == "xargs":
                note("run", p)
                ws = ws[1:]
                while ws and ws[0].startswith("-"):
                    ws = ws[2:] if ws[0] in ("-P", "-L", "-n", "-I", "-d", "-s", "-a", "-E") else ws[1:]
            elif p == "chroot":
                # What runs inside another root is that root's: only the
                # program started there is looked at.
                note("run", p)
                ws = [w for w in ws[1:] if not w.startswith("-")][1:2]
                if ws and ws[0].startswith("/"):
                    note("run", ws[0])
                return
            elif p == "trap":
                if len(ws) > 1 and ws[1] not in ("-", "-p", "-l"):
                    self.text(ws[1], where, state, path)
                return
            elif p in ("bash", "sh", "dash") or p.endswith(("/bash", "/sh")):
                note("run", p)
                rest = ws[1:]
                while rest and rest[0].startswith("-") and "c" not in rest[0].lstrip("-"):
                    rest = rest[1:]
                if rest and rest[0].startswith("-") and "c" in rest[0] and len(rest) > 1:
                    self.text(rest[1], where, state, path)
                return
            elif p == "script":
                note("run", p)
                for k, w in enumerate(ws[1:-1], 1):
                    if w == "--command" or re.fullmatch(r"-[a-z]*c[a-z]*", w):
                        self.text(ws[k + 1], where, state, path)
                        break
                return
            elif p == "find":
                note("run", p)
                for k, w in enumerate(ws):
                    if w in ("-exec", "-execdir", "-ok", "-okdir") and k + 1 < len(ws):
                        self.program(ws[k + 1:], where, state, path)
                return
            else:
                break
        if not ws:
            return
        p = ws[0]
        if p in BUILTINS or p in KEYWORDS or p in state["functions"] or "$" in p or CMD in p or not p:
            return
        note("run", p)

    def text(self, text, where, state, path):
        """A text run as shell commands, with the variables of its file."""
        inner = {"vars": state["vars"], "functions": state["functions"], "commands": []}
        self.scan_text(text, int(where.rsplit(":", 1)[1]), path, inner)
        for words, w in inner["commands"]:
            self.command(words, w, state, path)


def js_programs(path, text, scripts):
    """Programs started by child_process calls with a literal name; the text
    of sh -c or bash -c is shell."""
    call = re.compile(r"\b(execFileSync|execFile|spawnSync|spawn|execSync|exec)\(\s*([\"'`])((?:\\.|(?!\2).)*)\2"
                      r"(?:\s*,\s*\[([^\]]*)\])?")
    for m in call.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        where = f"{path}:{line}"
        fn, name = m.group(1), m.group(3)
        if fn in ("execSync", "exec"):  # a shell command line
            scripts.text(name, where, {"vars": {}, "functions": set(), "commands": []}, path)
            continue
        scripts.found.append(("run", name, "", where))
        args = re.findall(r"([\"'`])((?:\\.|(?!\1).)*)\1", m.group(4) or "")
        if name in ("sh", "bash") and len(args) >= 2 and args[0][1] == "-c":
            scripts.text(args[1][1], where, {"vars": {}, "functions": set(), "commands": []}, path)


def python_programs(path, text, scripts):
    """Programs of subprocess calls whose command list starts with a literal."""
    call = re.compile(r"\bsubprocess\.(run|call|check_call|check_output|Popen)\(\s*\[\s*([\"'])([^\"']+)\2")
    for m in call.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        scripts.found.append(("run", m.group(3), "", f"{path}:{line}"))


def cmake_programs(path, text, targets, scripts):
    """find_program's names (alternatives, with its PATHS) and the first
    word of a COMMAND that is neither a target nor a variable."""
    text = re.sub(r"#[^\n]*", "", text)
    sets = dict(re.findall(r"\bset\(\s*([A-Za-z_][A-Za-z0-9_]*)\s+([^\s)]+)\s*\)", text))

    def expand(word):
        return re.sub(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}", lambda m: sets.get(m.group(1), m.group(0)), word)

    for m in re.finditer(r"\bfind_program\(\s*([A-Za-z_][A-Za-z0-9_]*)\s+([^)]*)\)", text, re.S):
        line = text.count("\n", 0, m.start()) + 1
        args = m.group(2).split()
        if args and args[0] == "NAMES":
            args = args[1:]
        names, paths, key = [], [], "names"
        for a in args:
            if a in ("PATHS", "HINTS"):
                key = "paths"
            elif a.isupper() and a.replace("_", "").isalpha():
                key = None
            elif key == "names":
                names.append(expand(a))
            elif key == "paths":
                paths.append(expand(a))
        names = [n for n in names if "$" not in n]
        if names:
            scripts.found.append(("run", "|".join(names), ":".join(paths), f"{path}:{line}"))
    for m in re.finditer(r"\bCOMMAND\s+([^\s)]+)", text):
        word = m.group(1).strip('"')
        if "$" in word or "::" in word or word in targets or word.startswith(("<", ">")):
            continue
        line = text.count("\n", 0, m.start()) + 1
        scripts.found.append(("run", word, "", f"{path}:{line}"))


SKIP_DIRS = {".git", "node_modules", "dist", "corpus", "__pycache__"}


def tree_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not (rel == "." and d.startswith("build")))
        for f in sorted(files):
            yield os.path.normpath(os.path.join(rel, f))


def kind_of(path, root):
    name = os.path.basename(path)
    if name.endswith(".sh") or path == os.path.join(".ci", "run"):
        return "shell"
    if name.endswith((".mjs", ".js", ".cjs")):
        return "js"
    if name.endswith(".py"):
        return "python"
    if name == "CMakeLists.txt" or name.endswith(".cmake"):
        return "cmake"
    try:
        with open(os.path.join(root, path), "rb") as f:
            first = f.readline(200)
    except OSError:
        return None
    if re.match(rb"#!\s*(/usr)?/bin/(env\s+)?(ba)?sh\b", first):
        return "shell"
    return None


def main(argv):
    if argv[:1] == ["--files"]:
        root, files = ".", argv[1:]
    else:
        root = argv[0] if argv else "."
        files = list(tree_files(root))
    kinds = {f: kind_of(f, root) for f in files}
    texts = {}
    for f, k in kinds.items():
        if k:
            with open(os.path.join(root, f), encoding="utf-8", errors="replace") as handle:
                texts[f] = handle.read()
    targets = set()
    for f, k in kinds.items():
        if k == "cmake":
            targets.update(re.findall(r"\badd_executable\(\s*([A-Za-z0-9_.+-]+)", texts[f]))
    scripts = Scripts()
    for f in sorted(texts):
        k = kinds[f]
        if k == "shell":
            scripts.scan_file(f, texts[f])
        elif k == "js":
            js_programs(f, texts[f], scripts)
        elif k == "python":
            python_programs(f, texts[f], scripts)
        elif k == "cmake":
            cmake_programs(f, texts[f], targets, scripts)
    scripts.resolve()
    seen = set()
    for kind, names, paths, where in scripts.found:
        if (kind, names, where) in seen:
            continue
        seen.add((kind, names, where))
        print(f"{kind}\t{names}\t{paths or '-'}\t{where}")


if __name__ == "__main__":
    main(sys.argv[1:])
