"""scripts/programs.py on small files: every way a script, a JavaScript or
Python program or a CMake file runs a program, and the words that are no
programs. Run: python3 -m unittest discover -s scripts/tests"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import programs  # noqa: E402


def found(files):
    """{(kind, names, paths)} of the files {name: text}."""
    with tempfile.TemporaryDirectory() as d:
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, name)) or d, exist_ok=True)
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        out = io.StringIO()
        here = os.getcwd()
        os.chdir(d)
        try:
            with contextlib.redirect_stdout(out):
                programs.main(["--files", *files])
        finally:
            os.chdir(here)
    return {tuple(line.split("\t")[:3]) for line in out.getvalue().splitlines()}


def run(*names):
    return {("run", n, "-") for n in names}


# Shell text, and the programs it runs; none of the other words are.
SHELL = [
    ("a subshell after cd", "(cd web && npm ci --no-audit)", run("npm")),
    ("pipes and lists", "a=1; grep -c x f | wc -l || tail -n 1 f & sleep 1", run("grep", "wc", "tail", "sleep")),
    ("command substitution, also in quotes", 'x=$(uname -r)\necho "took $(( $(date +%s) - 1 )) s, $(nproc) cores"',
     run("uname", "date", "nproc")),
    ("backquotes", "v=`hostname`", run("hostname")),
    ("if and negation", "if ! debootstrap a b; then tail -20 log; elif cmp -s a b; then :; fi",
     run("debootstrap", "tail", "cmp")),
    ("a variable set to a path", 'wine=$(command -v wine64 || true)\n[ -n "$wine" ] || wine=/usr/lib/wine/wine64\n"$wine" wineboot',
     run("/usr/lib/wine/wine64") | {("probe", "wine64", "-")}),
    ("a folder variable", 'program=/usr/lib/office/program\n"$program/soffice" --headless', run("/usr/lib/office/program/soffice")),
    ("an array of a prefix, or empty", 'as_user=()\n[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody)\n'
     'timeout 120 env HOME=/x "${as_user[@]}" unopkg add x', run("id", "timeout", "env", "setpriv", "unopkg")),
    ("a loop variable", 'for tool in valgrind perl; do command -v "$tool" >/dev/null; done',
     {("probe", "valgrind", "-"), ("probe", "perl", "-")}),
    ("compilers named in CC and CXX", "CC=clang-14 CXX=clang++-14 cmake -S . -B b\nCC=$(R CMD config CC)",
     run("clang-14", "clang++-14", "cmake", "R")),
    ("bash -c after xargs, a function", "run_one() { true; }\nexport -f run_one\n"
     "printf '%s\\n' a | xargs -P 4 -L 1 bash -c 'run_one \"$0\" || rsync \"$0\" x'", run("xargs", "bash", "rsync")),
    ("case bodies, not patterns", "case $k in\n  zip) unzip -q x ;;\n  deb|tgz) ar x y ;;\n  *) exit 2 ;;\nesac",
     run("unzip", "ar")),
    ("here-documents are text", "cat >f <<EOF\nnotaprogram arg\nEOF\ncat <<'X'\nalso not\nX\nsort f", run("cat", "sort")),
    ("comments and strings are text", 'echo "now tar, then gzip" # and bzip2 later\nprintf \'%s\' "rm -rf /"', set()),
    ("a trap's text", "trap 'rm -rf \"$d\"' EXIT", run("rm")),
    ("script -c's text", 'script -qec "make all" /dev/null', run("script", "make")),
    ("find -exec", r"find . \( -name x -o -type l \) -exec sed -i s/a/b/ {} \;", run("find", "sed")),
    ("a command prefix held in a variable", 'SUDO=""\n[ "$(id -u)" -ne 0 ] && SUDO=sudo\n$SUDO apt-get update',
     run("id", "apt-get", "sudo")),
    ("redirections", "sort <in >out 2>&1; uniq 2>/dev/null >>log", run("sort", "uniq")),
    ("a test", "[[ -x foo ]] && strip foo; [ -f bar ] || touch bar", run("strip", "touch")),
    ("inside another root only its program", "chroot \"$d\" /bin/sh -c 'apt-get update'", run("chroot", "/bin/sh")),
    ("a default with a command", 'suite=${S:-$(lsb_release -cs)}', run("lsb_release")),
    ("process substitution and a loop", "while read -r l; do awk '{print}' <<<\"$l\"; done < <(ls)", run("awk", "ls")),
    ("continued lines", "cmake --build b \\\n  -j 4 && ctest \\\n  --preset dev", run("cmake", "ctest")),
    ("the tree's own programs are paths", "./build/tool x; bench/run.sh", run("./build/tool", "bench/run.sh")),
]


class ShellScripts(unittest.TestCase):
    def test_every_way_a_script_runs_a_program(self):
        for what, text, want in SHELL:
            with self.subTest(what):
                self.assertEqual(found({"s.sh": text}), want, text)

    def test_a_function_of_another_script_is_no_program(self):
        self.assertEqual(found({"lib.sh": "files_naming() { grep -rl \"$@\"; }\n",
                                "use.sh": ". ./lib.sh\nfiles_naming x y\n"}), run("grep"))

    def test_a_script_without_a_name_ending_in_sh(self):
        self.assertEqual(found({"run": "#!/usr/bin/env bash\nexec bash scripts/test.sh\n", "data": "tar x\n"}), run("bash"))


class OtherLanguages(unittest.TestCase):
    def test_javascript_child_processes(self):
        js = ('execFileSync("npm", ["pack"], { cwd });\nspawnSync("sh", ["-c", "gzip -9 f"]);\n'
              'execSync("cat x | wc -l");\nexecFileSync(program, []);\n')
        self.assertEqual(found({"t.mjs": js}), run("npm", "sh", "gzip", "cat", "wc"))

    def test_python_subprocesses(self):
        py = 'subprocess.run(["unzip", "-l", z], check=True)\nsubprocess.run([sys.executable, "-c", code])\n'
        self.assertEqual(found({"t.py": py}), run("unzip"))

    def test_cmake_programs(self):
        cmake = ("set(T aarch64-linux-gnu)\nfind_program(CC NAMES ${T}-gcc REQUIRED)\n"
                 "find_program(W NAMES wine64 wine PATHS /usr/lib/wine)\n"
                 "add_executable(tool x.cpp)\nadd_test(NAME t COMMAND tool --check)\n"
                 "execute_process(COMMAND diff -u a b)  # COMMAND patch\n"
                 "add_test(NAME u COMMAND ${CMAKE_COMMAND} -P x.cmake)\n")
        self.assertEqual(found({"CMakeLists.txt": cmake}),
                         {("run", "aarch64-linux-gnu-gcc", "-"), ("run", "wine64|wine", "/usr/lib/wine"), ("run", "diff", "-")})


if __name__ == "__main__":
    unittest.main()
