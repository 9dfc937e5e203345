// The C# binding's tests, compiled with Wetgas.cs and run under Mono against
// libwetgas.so (scripts/suites/dotnet.sh). Prints "N passed, N failed" and
// exits 1 when any test failed.

using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using Wetgas;

internal static class Tests
{
    private static int Main()
    {
        var tests = new Dictionary<string, Action>
        {
            { "requests", Requests },
            { "arrays", Arrays },
            { "missing", Missing },
            { "default pressure", DefaultPressure },
            { "failures", Failures },
            { "inputs named", InputsNamed },
            { "datum", DatumDefault },
            { "processes", ProcessCalls },
            { "property failure", PropertyFailure },
            { "refused", Refused },
            { "state", StateTable },
            { "catalogue", CatalogueNames },
        };
        int passed = 0, failed = 0;
        foreach (var entry in tests)
        {
            string name = entry.Key;
            try
            {
                entry.Value();
                passed++;
            }
            catch (Exception e)
            {
                failed++;
                Console.WriteLine($"FAILED {name}: {e.GetType().Name}: {e.Message}");
            }
        }
        Console.WriteLine($"{passed} passed, {failed} failed");
        return failed == 0 ? 0 : 1;
    }

    private static void Check(bool ok, string what)
    {
        if (!ok) throw new Exception(what);
    }

    private static void SameBits(double x, double y, string what) =>
        Check(BitConverter.DoubleToInt64Bits(x) == BitConverter.DoubleToInt64Bits(y),
              $"{what}: {x:R} and {y:R} differ in their bits");

    private static WetgasException FailureOf(Action call)
    {
        try
        {
            call();
        }
        catch (WetgasException e)
        {
            return e;
        }
        throw new Exception("no WetgasException");
    }

    private static double FromHex(string hex) =>
        BitConverter.Int64BitsToDouble(long.Parse(hex, NumberStyles.HexNumber));

    // The shared table of requests (tests/requests/requests.txt, with the C
    // call's answers): every pair, SI and IP, both datums, inputs out of
    // range, states that do not exist, unknown names and codes. The binding
    // must give the C call's code and bits, and for a failure its reason and
    // the input it concerns. A NaN input is missing data here (NaN, no
    // exception), where the C call fails; a property is an enum value, or a
    // name that Catalog.PropertyNamed reads (the C text call's names; its
    // codes in digits are enum values here).
    private static void Requests()
    {
        string path = Environment.GetEnvironmentVariable("WETGAS_REQUESTS");
        Check(!string.IsNullOrEmpty(path), "WETGAS_REQUESTS names no table of requests");
        int count = 0;
        foreach (var line in File.ReadAllLines(path))
        {
            if (line.StartsWith("#") || line.Length == 0) continue;
            count++;
            var f = line.Split('\t');
            string what = string.Join(" ", f.Take(9));
            var pair = (Pair)int.Parse(f[0], CultureInfo.InvariantCulture);
            double a = Number(f[2]), b = Number(f[4]), p = Number(f[5]);
            var units = f[7] == "SI" ? Units.SI : Units.IP;
            var datum = f[8] == "library" ? Datum.Library : Datum.Ashrae;
            int code = int.Parse(f[9], CultureInfo.InvariantCulture);
            double value = double.NaN;
            WetgasException failure = null;
            try
            {
                value = Air.Eval(PropertyOf(f[6]), pair, a, b, p, units, datum);
            }
            catch (WetgasException e)
            {
                failure = e;
            }
            if (double.IsNaN(a) || double.IsNaN(b) || double.IsNaN(p))
            {
                Check(failure == null && double.IsNaN(value), $"{what}: missing data");
            }
            else if (code == 0)
            {
                Check(failure == null, $"{what}: {failure?.Message}");
                SameBits(value, FromHex(f[15]), what);
            }
            else
            {
                Check(failure != null, $"{what}: no exception");
                Check((int)failure.Code == code && (int)failure.Reason == int.Parse(f[10], CultureInfo.InvariantCulture),
                      $"{what}: {failure.Code} {failure.Reason}");
                // A name that is none is refused by Catalog.PropertyNamed, before the library.
                if (failure.Reason != Reason.PropertyName)
                    Check((int)failure.Input == int.Parse(f[11], CultureInfo.InvariantCulture), $"{what}: {failure.Input}");
            }
        }
        Check(count > 0, "an empty table");
    }

    private static double Number(string text) =>
        text == "nan" ? double.NaN : text == "inf" ? double.PositiveInfinity : text == "-inf" ? double.NegativeInfinity
        : double.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);

    // A property as the table names it: a name of the catalogue in any case,
    // or a code in digits, as the C text call takes them.
    private static Property PropertyOf(string text)
    {
        string t = text.Trim();
        if (t.Length > 0 && t.All(char.IsDigit)) return (Property)int.Parse(t, CultureInfo.InvariantCulture);
        return Catalog.PropertyNamed(t);
    }

    private static void Arrays()
    {
        var t = new[] { 10.0, 20.0, 30.0 };
        var rh = new[] { 0.3, 0.5, 0.7 };
        var hm = Air.Eval(Property.HM, Pair.TDB_RH, t, rh, new[] { 1.01325 });
        var both = Air.Eval(new[] { Property.W, Property.HM }, Pair.TDB_RH, t, rh,
                            new[] { 1.01325, 1.01325, 1.01325 }, Units.SI, null, 1);
        for (int i = 0; i < t.Length; i++)
        {
            double one = Air.Eval(Property.HM, Pair.TDB_RH, t[i], rh[i], 1.01325);
            SameBits(hm[i], one, $"HM of state {i}");
            SameBits(both[i, 1], one, $"[{i}, 1]");
            SameBits(both[i, 0], Air.Eval(Property.W, Pair.TDB_RH, t[i], rh[i], 1.01325), $"[{i}, 0]");
        }
        Check(Air.Eval(Property.HM, Pair.TDB_RH, new double[0], new double[0]).Length == 0, "no states");
    }

    private static void Missing()
    {
        var hm = Air.Eval(Property.HM, Pair.TDB_RH, new[] { 10.0, double.NaN, 30.0 }, new[] { 0.5, 0.5, 0.5 },
                          new[] { 1.01325, 1.01325, double.NaN });
        Check(!double.IsNaN(hm[0]) && double.IsNaN(hm[1]) && double.IsNaN(hm[2]), "NaN in, NaN out");
        Check(double.IsNaN(Air.Eval(Property.HM, Pair.TDB_RH, double.NaN, 0.5)), "a scalar NaN");
        Check(double.IsNaN(Air.Pz(double.NaN)), "an altitude NaN");
    }

    private static void DefaultPressure()
    {
        foreach (var units in new[] { Units.SI, Units.IP })
        {
            double t = units == Units.SI ? 25.0 : 77.0;
            double w = Air.Eval(Property.W, Pair.TDB_RH, t, 0.5, null, units);
            SameBits(w, Air.Eval(Property.W, Pair.TDB_RH, t, 0.5, Air.Pz(0.0, units), units), $"{units}");
            SameBits(Air.Eval(Property.P, Pair.TDB_RH, t, 0.5, null, units), Air.StandardPressure(units),
                     $"{units} P");
        }
    }

    private static void Failures()
    {
        var e = FailureOf(() => Air.Eval(new[] { Property.W, Property.HM }, Pair.TDB_RH,
                                         new[] { 20.0, 25.0, 30.0, 35.0 }, new[] { 0.5, 50.0, 0.5, 3.0 }));
        Check(e.Code == Result.OutOfRange && e.Reason == Reason.RhRange, $"{e.Code} {e.Reason}");
        Check(e.Index == 1 && e.Count == 2 && e.Total == 4 && e.Property == null, $"{e.Index} {e.Count} {e.Total}");
        string prefix = "no state at index 1: RH = 50 is outside 0 to 2 (a fraction, not a percentage) " +
                        $"(TDB = 25 {Catalog.Properties[0].UnitSI}, RH = 50, P = 1.01325 bar)";
        Check(e.Message.StartsWith(prefix) && e.Input == Input.B && e.Lower == 0 && e.Upper == 2, e.Message);
        Check(e.Message.EndsWith("; 2 of 4 states failed"), e.Message);
        var scalar = FailureOf(() => Air.Eval(Property.TWB, Pair.TDB_TWB, 20.0, 25.0));
        Check(scalar.Code == Result.OutOfRange && scalar.Reason == Reason.WetBulbAboveDryBulb &&
              scalar.Index == -1, $"{scalar.Reason}");
        var values = Air.TryEval(Property.W, Pair.TDB_RH, new[] { 20.0, 25.0 }, new[] { 0.5, 50.0 }, null,
                                 Units.SI, null, out Result[] codes);
        Check(!double.IsNaN(values[0]) && double.IsNaN(values[1]), "TryEval gives NaN where it failed");
        Check(codes[0] == Result.Ok && codes[1] == Result.OutOfRange, "and the codes");
        var z = FailureOf(() => Air.Pz(20000.0));
        Check(z.Code == Result.OutOfRange && z.Reason == Reason.AltitudeRange, $"{z.Reason}");
    }

    private static void InputsNamed()
    {
        string c = Catalog.Properties[0].UnitSI;
        var cases = new Dictionary<string, Action>
        {
            { $"TDB = 400 {c} is outside -100 to 372 {c}", () => Air.Eval(Property.W, Pair.TDB_RH, 400.0, 0.5) },
            { "W = -1 kg/kg is below 0 kg/kg", () => Air.Eval(Property.W, Pair.TDB_W, 20.0, -1.0) },
            { "P = 60 bar is outside 0 to 50 bar", () => Air.Eval(Property.W, Pair.TDB_RH, 20.0, 0.5, 60.0) },
            // Within its own range: the state's failure, in the library's words.
            { "P = 1.01325 bar: the wet-bulb", () => Air.Eval(Property.W, Pair.TDB_TWB, 20.0, 25.0) },
        };
        foreach (var entry in cases)
        {
            var e = FailureOf(entry.Value);
            Check(e.Code == Result.OutOfRange && e.Message.Contains(entry.Key), e.Message);
        }
    }

    private static void DatumDefault()
    {
        double ip = Air.Eval(Property.HM, Pair.TDB_TWB, 95.0, 75.0, null, Units.IP);
        SameBits(ip, Air.Eval(Property.HM, Pair.TDB_TWB, 95.0, 75.0, null, Units.IP, Datum.Ashrae), "IP");
        Check(ip != Air.Eval(Property.HM, Pair.TDB_TWB, 95.0, 75.0, null, Units.IP, Datum.Library),
              "the datum moves HM");
        SameBits(Air.Eval(Property.W, Pair.TDB_TWB, 95.0, 75.0, null, Units.IP),
                 Air.Eval(Property.W, Pair.TDB_TWB, 95.0, 75.0, null, Units.IP, Datum.Library), "not W");
        SameBits(Air.Eval(Property.HM, Pair.TDB_RH, 30.0, 0.5),
                 Air.Eval(Property.HM, Pair.TDB_RH, 30.0, 0.5, null, Units.SI, Datum.Library), "SI");
        var s = new State(Pair.TDB_TWB, 95.0, 75.0, null, Units.IP);
        SameBits(s[Property.HM], ip, "State");
        Check(s.Datum == Datum.Ashrae, "State's datum");
        var bad = FailureOf(() => Air.Eval(Property.HM, Pair.TDB_RH, 30.0, 0.5, null, Units.SI, (Datum)7));
        Check(bad.Code == Result.InvalidArgument && bad.Reason == Reason.DatumCode, $"{bad.Reason}");
    }

    private static void ProcessCalls()
    {
        Check(Catalog.ProcessOutputs.Count == Header.ProcOutputs, "the outputs' count");
        foreach (var o in Catalog.ProcessOutputs)
            Check(o.Code.ToString() == o.Name, $"{(int)o.Code}: enum {o.Code}, catalogue {o.Name}");
        var coil = Processes.Coil(Pair.TDB_TWB, 27.0, 19.5, Pair.TDB_TWB, 13.0, 12.5, 1.0);
        Check(Math.Abs(coil[ProcessOutput.KW] + 20.07) < 0.01, $"KW {coil[ProcessOutput.KW]}");  // wetgas.h: about -20.1
        SameBits(coil["shr"], coil[ProcessOutput.SHR], "by name");
        var heat = Processes.Run(Process.HeatToTdb, Pair.TDB_RH, 10.0, 0.5, 30.0);
        Check(heat[ProcessOutput.TDB] == 30.0 && double.IsNaN(heat[ProcessOutput.BYPASS]), "heat");
        var mix = Processes.Mix(new[] { Pair.TDB_TWB, Pair.TDB_RH }, new[] { 35.0, 24.0 }, new[] { 24.0, 0.5 },
                                new[] { 1.0, 3.0 });
        Check(mix[ProcessOutput.TDB] > 24.0 && mix[ProcessOutput.TDB] < 35.0, "mix");
        var r = Processes.Recovery(Pair.TDB_RH, -5.0, 0.8, 1.0, Pair.TDB_RH, 22.0, 0.4, 0.9, 0.75, 0.6);
        Check(r.Supply[ProcessOutput.TDB] > -5.0 && r.Exhaust[ProcessOutput.TDB] < 22.0, "recovery");
        var a = Processes.Run(Process.HeatToTdb, Pair.TDB_RH, 50.0, 0.5, 86.0, units: Units.IP);
        var l = Processes.Run(Process.HeatToTdb, Pair.TDB_RH, 50.0, 0.5, 86.0, units: Units.IP, datum: Datum.Library);
        SameBits(a[ProcessOutput.HEAT], l[ProcessOutput.HEAT], "the datum moves no heat");
        Check(a[ProcessOutput.HM] != l[ProcessOutput.HM], "the datum moves HM");
        var e = FailureOf(() => Processes.Run(Process.CoilAdp, Pair.TDB_TWB, 27.0, 19.5, 11.0, 10.0));
        Check(e.Input == Input.Y && e.Reason == Reason.ProcessParameter &&
              e.Message.EndsWith("y = 10 is outside 0 to 1 (a fraction, not a percentage)"), e.Message);
        var dew = FailureOf(() => Processes.Run(Process.CoilAdp, Pair.TDB_TWB, 27.0, 19.5, 30.0, 0.1));
        Check(dew.Message.EndsWith(dew.Sentence), dew.Message);
        var leaving = FailureOf(() => Processes.Coil(Pair.TDB_TWB, 27.0, 19.5, Pair.TDB_RH, 13.0, 5.0));
        Check(leaving.Stream == 1 && leaving.Input == Input.B, $"{leaving.Stream} {leaving.Input}");
    }

    private static void PropertyFailure()
    {
        // Liquid water is not taken below -40 degC; the state itself is fixed.
        var e = FailureOf(() => Air.Eval(new[] { Property.W, Property.CPW }, Pair.TDB_RH, new[] { -60.0 },
                                         new[] { 0.5 }));
        Check(e.Property == Property.CPW && e.Reason == Reason.LiquidRange, $"{e.Property} {e.Reason}");
        Check(e.Message.StartsWith("CPW (heat capacity of liquid water) cannot be evaluated at index 0"), e.Message);
        var s = new State(Pair.TDB_RH, -60.0, 0.5);
        Check(!s.TryGet(Property.CPW, out double cpw) && double.IsNaN(cpw), "TryGet of CPW");
        Check(s.Code(Property.CPW) == Result.OutOfRange, "the code of CPW");
        var read = FailureOf(() => { double x = s[Property.CPW]; });
        Check(read.Property == Property.CPW, "reading CPW");
    }

    private static void Refused()
    {
        var calls = new Dictionary<string, Action>
        {
            { "b 2", () => Air.Eval(Property.HM, Pair.TDB_RH, new[] { 1.0 }, new[] { 1.0, 2.0 }) },
            { "p has 3", () => Air.Eval(Property.HM, Pair.TDB_RH, new[] { 1.0, 2.0 }, new[] { 1.0, 2.0 },
                                        new[] { 1.0, 1.0, 1.0 }) },
            { "a", () => Air.Eval(Property.HM, Pair.TDB_RH, null, new[] { 1.0 }) },
            { "threads", () => Air.Eval(Property.HM, Pair.TDB_RH, new[] { 1.0 }, new[] { 1.0 }, null,
                                        Units.SI, null, -1) },
        };
        foreach (var entry in calls)
        {
            string what = entry.Key;
            bool refused = false;
            try
            {
                entry.Value();
            }
            catch (ArgumentException e)
            {
                refused = e.Message.Contains(what);
            }
            Check(refused, what);
        }
        var code = FailureOf(() => Air.Eval(Property.HM, (Pair)Header.PairCount + 100, 1.0, 1.0));
        Check(code.Code == Result.InvalidArgument && code.Reason == Reason.PairCode, $"{code.Reason}");
        var name = FailureOf(() => Catalog.PropertyNamed("ENTHALPY"));
        Check(name.Code == Result.InvalidArgument && name.Message.Contains("unknown property \"ENTHALPY\""),
              name.Message);
    }

    private static void StateTable()
    {
        var s = new State(Pair.TDB_TWB, 30.0, 20.0, 1.01325);
        SameBits(s[Property.RH], Air.Eval(Property.RH, Pair.TDB_TWB, 30.0, 20.0, 1.01325), "RH");
        SameBits(s["rh"], s[Property.RH], "by name");
        var lines = s.ToString().TrimEnd('\n').Split('\n');
        Check(lines.Length == Catalog.Properties.Count + 1, $"{lines.Length} lines");
        Check(lines[0] == $"wetgas state: TDB = 30 {Catalog.Properties[0].UnitSI}, TWB = 20 " +
                          $"{Catalog.Properties[0].UnitSI}, P = 1.01325 bar (SI, Library datum)", lines[0]);
        Check(lines[1 + (int)Property.HM].Contains("kJ/kg") &&
              lines[1 + (int)Property.HM].Contains("enthalpy of humid air"), lines[1 + (int)Property.HM]);
        Check(s.ToDictionary().Count == Catalog.Properties.Count, "ToDictionary");
        var e = FailureOf(() => new State(Pair.TDB_TWB, 20.0, 25.0));
        Check(e.Reason == Reason.WetBulbAboveDryBulb, $"{e.Reason}");
        var nan = FailureOf(() => new State(Pair.TDB_RH, double.NaN, 0.5));
        Check(nan.Reason == Reason.NotFinite, $"{nan.Reason}");
    }

    private static void CatalogueNames()
    {
        Check(Catalog.Properties.Count == Header.PropertyCount, "the library's count is the header's");
        Check(Catalog.Pairs.Count == Header.PairCount, "pairs");
        // The generated enums name the codes as the catalogue does.
        foreach (var p in Catalog.Properties)
            Check(p.Code.ToString() == p.Name, $"{(int)p.Code}: enum {p.Code}, catalogue {p.Name}");
        var hm = Catalog.Properties[(int)Property.HM];
        Check(hm.UnitSI == "kJ/kg" && hm.UnitIP == "Btu/lb" && Catalog.PropertyNamed(" hm ") == Property.HM, "HM");
    }
}
