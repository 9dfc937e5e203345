"""The rules by which docs/check_examples.py holds a page's output to a run:
what fits, what is written back, and the pages it refuses to read."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_examples as ce  # noqa: E402


class Matching(unittest.TestCase):
    def test_fits(self):
        cases = [  # shown, printed, fits
            ("0.39708", "0.39708\n", True),
            ("0.39708", "0.39709", False),
            ("a  \nb", "a\nb  \n\n", True),                       # trailing blanks
            ("head\n...\ntail", "head\ntail", True),               # `...` takes no line
            ("head\n...\ntail", "head\n1\n2\n3\ntail", True),      # or several
            ("head\n...\ntail", "head\n1\n2\n3\ntail\nmore", False),
            ("head\n...", "head", True),
            ("(the pairs are a+b, ...)", "(the pairs are a+b, c+d, e+f)", True),
            ("(the pairs are a+b, ...)", "(the pairs are c+d)", False),
            ("a.b", "axb", False),                                 # no other pattern
            ("", "", True),
            ("", "something", False),
            ("Traceback (most recent call last):\n  ...\nE: one two\nthree",
             "Traceback (most recent call last):\n  ...\nE: one two three", True),
            ("Traceback (most recent call last):\n  ...\nE: one two\nthree",
             "Traceback (most recent call last):\n  ...\nE: one two four", False),
        ]
        for shown, printed, fits in cases:
            with self.subTest(shown=shown, printed=printed):
                self.assertEqual(ce.matches(shown, printed), fits)

    def test_refit_keeps_the_elisions_that_fit(self):
        shown = "name value\nTDB 30\n...\nRH 0.39\n...\nlast 1"
        printed = "name value\nTDB 30\nTWB 20\nRH 0.40\nW 0.01\nlast 2"
        new = ce.refit(shown, printed)
        self.assertEqual(new, "name value\nTDB 30\n...\nRH 0.40\n...\nlast 2")
        self.assertTrue(ce.matches(new, printed))
        # Without elisions the printed output is taken whole.
        self.assertEqual(ce.refit("a\nb", "a\nc\nd"), "a\nc\nd")

    def test_sheet_numbers_to_the_digits_shown(self):
        cases = [  # shown, value, fits
            ("64.35", 64.35272134, True),
            ("64.35", 64.3549, True),
            ("64.35", 64.3551, False),
            ("64.36", 64.35272134, False),
            ("-20.07", -20.066945, True),
            ("0.008640", 0.0086402585, True),
            ("1500", 1500.4, True),
            ("1500", 1500.6, False),
            ("#NUM!", "#NUM!", True),
            ("#NUM!", 3.0, False),
            ("64.35", "#VALUE!", False),
            ("Btu/lb", "Btu/lb", True),
        ]
        for shown, value, fits in cases:
            with self.subTest(shown=shown, value=value):
                self.assertEqual(ce.sheet_fits(shown, value), fits)
        self.assertEqual(ce.calc_syntax('=F({"a, b", "c"}, 1, 2)'), '=F({"a, b"; "c"}; 1; 2)')


class Pages(unittest.TestCase):
    def page(self, text):
        f = tempfile.NamedTemporaryFile("w", suffix=".md", delete=False, encoding="utf-8")
        f.write(textwrap.dedent(text))
        f.close()
        self.addCleanup(os.remove, f.name)
        return f.name

    def test_refused_pages(self):
        cases = {
            "a wetgas command in a sh block": "```sh\nwetgas get RH --tdb 30 --twb 20\n```\n",
            "an indented session": "Text\n\n    $ wetgas get RH --tdb 30 --twb 20\n",
            "an output block after no example": "```sh\nmake\n```\n```output\n1\n```\n",
            "an output block after prose": "```c\nint main(void) { return 0; }\n```\nText\n```output\n1\n```\n",
            "a comment not before a block": "<!-- example not checked: why -->\nText\n```c\n```\n",
            "a skip without a reason": "<!-- example not checked: -->\n```c\n```\n",
            "a block that never ends": "```c\nint main(void);\n",
        }
        for what, text in cases.items():
            with self.subTest(what):
                with self.assertRaises(ce.DocError):
                    ce.examples(page_list=[self.page(text)])

    def test_blocks_and_their_parts(self):
        path = self.page("""\
            ```console
            $ wetgas get RH --tdb 30 \\
                --twb 20
            0.397
            $ wetgas get TDB --tdb 30 --twb 20
            ```

            <!-- example setup:
            x = 2
            -->
            ```python
            print(x)
            ```
            ```output
            2
            ```

            <!-- example not checked: needs a cluster -->
            <!-- BEGIN generated -->
            ```python
            connect()
            ```
            """)
        console, script, skipped = ce.examples(page_list=[path])
        self.assertEqual(ce.console_steps(console),
                         [("wetgas get RH --tdb 30 \\\n    --twb 20", "0.397"),
                          ("wetgas get TDB --tdb 30 --twb 20", "")])
        self.assertEqual((script.setup, script.expected), ("x = 2", "2"))
        self.assertEqual(ce.run_python(script, {}), ("2\n", None))
        self.assertEqual(skipped.skip, "needs a cluster")


if __name__ == "__main__":
    unittest.main()
