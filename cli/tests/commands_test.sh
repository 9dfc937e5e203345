#!/usr/bin/env bash
# The wetgas command as a person runs it: what it prints, what it says when
# something is wrong, and its exit status (0 done, 1 cannot be computed,
# 2 wrong command line).
set -u
wetgas=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# check NAME EXPECTED_STATUS PATTERN_ON_STDOUT_OR_STDERR -- ARGS...
check() {
  local name=$1 status=$2 pattern=$3
  shift 4
  "$wetgas" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  if [ "$rc" -ne "$status" ]; then
    echo "FAIL $name: exit status $rc, expected $status"; sed 's/^/  | /' "$work/out" "$work/err" | head -20
    failed=$((failed + 1)); return
  fi
  if [ -n "$pattern" ] && ! grep -qF -- "$pattern" "$work/out" "$work/err"; then
    echo "FAIL $name: no '$pattern' in"; sed 's/^/  | /' "$work/out" "$work/err" | head -20
    failed=$((failed + 1)); return
  fi
  # No message names an operation inside the library (wet_gas::w_range).
  if grep -qaE '[a-z_]::[a-z_]' "$work/err"; then
    echo "FAIL $name: an internal name in the message"; sed 's/^/  | /' "$work/err" | head -5
    failed=$((failed + 1)); return
  fi
  passed=$((passed + 1))
}

# expect NAME CONDITION-COMMAND...: a further check on the last output
expect() {
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL $name"; sed 's/^/  | /' "$work/out" | head -20; failed=$((failed + 1)); fi
}

# The number of properties, from the library's catalogue as the command lists
# it: a header line, then a line per property.
properties=$(( $("$wetgas" properties | wc -l) - 1 ))

# A state as a table: a header and a row per property, the relative humidity
# of the 30 °C / 20 °C wet-bulb state at sea level about 0.3971.
check table 0 "RH    relative humidity (fraction)" -- state --tdb 30 --twb 20
expect "table has a line per property and the datum" test "$(wc -l <"$work/out")" -eq $((properties + 3))
expect "table states the datum" grep -q "^Enthalpy and entropy in the library.s datum: dry air zero at 0 °C" "$work/out"
expect "table RH value" grep -qE '^RH +relative humidity \(fraction\) +0\.39[67]' "$work/out"
expect "table units" grep -qE '^HM .* kJ/kg$' "$work/out"

check json 0 '"RH": {"value": 0.39' -- state --tdb 30 --twb 20 --json
expect "json parses, every property" python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
assert d["units"] == "SI" and d["pair"] == 0, d
assert d["inputs"] == {"TDB": 30, "TWB": 20}, d["inputs"]
assert len(d["properties"]) == int(sys.argv[2])
assert abs(d["properties"]["TDB"]["value"] - 30) < 1e-12
assert d["properties"]["TDB"]["unit"] == "°C"
' "$work/out" "$properties"

check csv 0 "name,description,value,unit,error" -- state --tdb 30 --twb 20 --csv
expect "csv has a line per property" test "$(wc -l <"$work/out")" -eq $((properties + 1))
expect "csv TDB row" grep -qx 'TDB,dry-bulb temperature,30,°C,' "$work/out"

check "percent equals fraction" 0 "" -- get HM --tdb 30 --rh 50%
cp "$work/out" "$work/percent"
check "fraction" 0 "" -- get HM --tdb 30 --rh 0.5
expect "50% and 0.5 give the same enthalpy" cmp -s "$work/out" "$work/percent"

# Bare numbers, shown as given: 77 °F comes back from the kelvin as
# 76.99999999999994 and 0 °F as -5.7e-14, and 15 digits of the absolute
# temperature show neither; 17 digits give every bit.
check "get bare numbers" 0 "" -- get TDB W --ip --tdb 77 --w 0.01
expect "get prints 77 and 0.01" test "$(cat "$work/out")" = "$(printf '77\n0.01')"
check "get every bit" 0 "" -- get TDB W --ip --tdb 77 --w 0.01 --digits 17
expect "get prints the bits" test "$(cat "$work/out")" = "$(printf '76.999999999999943\n0.0099999999999999985')"
for given in "--ip --tdb 0" "--ip --tdb -40" "--tdb 0.01" "--tdb -100" "--ip --tdb 212"; do
  check "temperature $given shown as given" 0 "" -- get TDB $given --w 0
  expect "temperature $given shown as given" test "$(cat "$work/out")" = "${given##* }"
done
check "get digits" 0 "" -- get P --p 1.01325 --tdb 20 --w 0 --digits 3
expect "get digits value" test "$(cat "$work/out")" = "1.01"
check "get by code and lower case" 0 "" -- get 3 p --tdb 20 --w 0
expect "standard pressure" test "$(cat "$work/out")" = "$(printf '1.01325\n1.01325')"

check "IP table" 0 "°F" -- state --ip --tdb 86 --rh 40%
expect "IP pressure in psi" grep -qE '^P +total pressure +14\.69[56]' "$work/out"
check altitude 0 "" -- get P --altitude 1000 --tdb 20 --w 0.005
expect "pressure at 1000 m" grep -qx '0\.898745[0-9]*' "$work/out"

# Failures: the quantity, the value given and the range, in the user's units.
check "too hot" 1 "wetgas: dry-bulb temperature 400 °C is outside -100 to 372 °C" -- state --tdb 400 --w 0.01
check "too hot IP" 1 "dry-bulb temperature 800 °F is outside -148 to 701.6 °F" -- get RH --ip --tdb 800 --w 0.01
# The limits as printed are accepted when given back.
for t in -148 701.6 -148.0 701.5999999999999; do
  check "IP limit $t accepted" 0 "" -- get TDB --ip --tdb "$t" --w 0
done
# One rule for a relative humidity, in every pair: up to 2, supersaturated above 1.
check "supersaturated with the dry bulb" 0 "" -- get RH --tdb 25 --rh 1.5
expect "RH comes back" grep -qx '1.5' "$work/out"
check "RH above 2 with the dry bulb" 1 "relative humidity 3 is outside 0 to 2" -- get RH --tdb 25 --rh 3
check "RH above 2 with the enthalpy" 1 "relative humidity 3 is outside 0 to 2" -- get TDB --h 50 --rh 3
check "SI limit -100 accepted" 0 "" -- get TDB --tdb -100 --w 0
check "altitude limits in feet accepted" 0 "" -- get P --ip --altitude -1640.42 --tdb 20 --w 0
check "upper altitude limit in feet accepted" 0 "" -- get P --ip --altitude 32808.4 --tdb 20 --w 0
check "pressure" 1 "total pressure 60 bar is outside 0 to 50 bar" -- state --tdb 20 --w 0.01 --p 60
check "negative W however large" 1 "humidity ratio -1e+17 kg/kg is below 0" -- get W --w -1e17 --tdb 20
check "rh as a percentage without the sign" 1 "for 50% write 0.5 or 50%" -- state --tdb 30 --rh 50
check "wet bulb above dry bulb" 1 "wet-bulb temperature 35 °C is above the dry-bulb temperature 30 °C" -- state --tdb 30 --twb 35
check "altitude out of range" 1 "altitude 12000 m is outside -500 to 10000 m" -- state --tdb 20 --w 0 --altitude 12000
check "one input" 2 "a state takes two of --tdb" -- state --tdb 30
check "three inputs" 2 "3 given" -- state --tdb 30 --rh 0.5 --w 0.01
check "no such pair" 2 "twb+h, twb+v, tdew+rh, tdew+h, tdew+s, tdew+v, h+v, s+v" -- state --w 0.01 --pw 1kPa
check "rh with rhw" 0 "-10.0000000" -- get TDB --rh 0.8 --rhw 0.725604334209197
check "rh equal to rhw" 1 "are the same quantity from 0.01 °C up" -- get TDB --rh 0.5 --rhw 0.5
check "enthalpy with entropy" 0 "25.0000000" -- get TDB --h 50.421143882384307 --s 0.18072147977985722
check "wet bulb with entropy: the cooler of two states" 0 "3.319" -- get TDB --twb -2.91 --s 0.02
check "entropy above the isenthalp's maximum" 1 "no dry-bulb temperature between" -- get TDB --h 50 --s 0.18
check "water content only" 2 "both give only the water content" -- state --w 0.01 --tdew 10
check "dew point with rh" 0 "TDB" -- state --rh 50% --tdew 10
check "wet bulb with dew point" 0 "TDB" -- state --twb 20 --tdew 15
check "vapour pressure and absolute humidity with units" 0 "23.777" -- get TDB --pw 20hPa --ah 0.0146kg/m3
check "vapour pressure with dew point" 2 "both give only the water content" -- state --pw 2kPa --tdew 10
check "not a number" 2 "dry-bulb temperature: 'warm' is not a number" -- state --tdb warm --rh 0.5
check "p and altitude" 2 "excludes" -- state --tdb 30 --rh 0.5 --p 1 --altitude 100
check "unknown property" 2 "unknown property 'XX'" -- get XX --tdb 30 --rh 0.5
check "unknown option" 2 "--help" -- state --tdb 30 --rh 0.5 --colour
check "no command" 2 "" --
# Supersaturated states, one per family of pairs (dry bulb, humidity ratio,
# relative humidity): computed with a warning, refused with --strict.
for args in "--tdb 30 --tdew 35" "--w 0.03 --h 10" "--rh 1.2 --h 50"; do
  check "supersaturated $args" 0 "wetgas: warning: the state is supersaturated" -- state $args
  check "supersaturated $args --strict" 1 "(--strict refuses supersaturated states)" -- get RH $args --strict
done
check "saturated is not supersaturated" 0 "" -- get RH --tdb 30 --rh 1
expect "no warning at saturation" test ! -s "$work/err"
printf 'tdb,tdew\n30,35\n30,20\n' >"$work/super.csv"
check "batch supersaturated" 0 "warning: 1 of 2 lines is supersaturated, at line 2: relative humidity 1.326" -- batch -i "$work/super.csv" --props RH
# RH 140 %: a wet bulb above the dry bulb, said with where it happened.
printf 'tdb,rh\n25,140%%\n25,50%%\n30,1.2\n' >"$work/super_rh.csv"
check "batch supersaturated rh" 0 "warning: 2 of 3 lines are supersaturated, at lines 2 and 4: relative humidity up to 1.4, more water vapour than saturated air holds at their dry bulbs, so that their wet bulbs and dew points lie above the dry bulbs" -- batch -i "$work/super_rh.csv" --props TWB
check "batch supersaturated --strict" 1 "1 of 2 lines could not be computed" -- batch -i "$work/super.csv" --props RH --strict
check "datum" 0 "" -- get HM --ip --tdb 95 --twb 75 --datum ashrae
expect "95/75 in the ASHRAE datum" grep -q '^38\.41' "$work/out"
# IP takes the ASHRAE datum of the IP tables unless told, SI the library's
# (that of the SI tables); every table, header and legend names its datum.
check "IP default datum" 0 "" -- get HM --tdb 86 --rh 0.5 --ip
expect "86 F, 50 % about 35.35 Btu/lb as the ASHRAE chart" grep -q '^35\.35' "$work/out"
check "IP default datum at 95/75" 0 "" -- get HM --ip --tdb 95 --twb 75
expect "95/75 about 38.41" grep -q '^38\.41' "$work/out"
check "IP with the library datum" 0 "" -- get HM --ip --tdb 95 --twb 75 --datum library
expect "95/75 in the library datum about 30.72" grep -q '^30\.72' "$work/out"
check "SI default datum" 0 "" -- get HM --tdb 30 --rh 0.5
expect "SI keeps the library datum" grep -q '^64\.352' "$work/out"
check "IP table names its datum" 0 "Enthalpy and entropy in the ASHRAE datum" -- state --ip --tdb 86 --rh 0.5
expect "IP table rows name the datum" grep -qE '^HM +enthalpy .* \(ASHRAE datum\) +35\.35' "$work/out"
check "CSV rows name the datum" 0 "" -- state --tdb 30 --rh 0.5 --csv
expect "CSV HM row in the library datum" grep -q '^HM,enthalpy of humid air per unit mass of dry air (library datum),64\.35' "$work/out"
printf 'tdb,rh\n86,0.5\n' >"$work/ip.csv"
check "batch header names the datum" 0 "" -- batch --ip -i "$work/ip.csv" --props HM,TWB
expect "batch IP header" test "$(head -1 "$work/out")" = "tdb,rh,HM (ASHRAE datum),TWB,error"
printf 'tdb,HM (ASHRAE datum)\n86,35.35\n' >"$work/ip_h.csv"
check "batch reads a column of its datum" 0 "" -- batch --ip -i "$work/ip_h.csv" --props RH
expect "HM (ASHRAE datum) read back" grep -q '^86,35.35,0\.49' "$work/out"
check "batch refuses a column of another datum" 1 "column 2 ('HM (ASHRAE datum)') is in the ASHRAE datum, and the run in the library datum: give --datum ashrae" -- batch --ip --datum library -i "$work/ip_h.csv"
check "process JSON names the datum" 0 '"datum": "ashrae"' -- process heat --ip --in tdb=70,rh=50% --heat 5 --json
check "process table names the datum" 0 "Enthalpy and entropy in the library's datum" -- process heat --in tdb=20,rh=50% --heat 5
check "chart legend in IP" 0 "" -- chart --ip --model "$work/ip_chart.json" -o "$work/ip_chart.svg"
expect "IP chart in the ASHRAE datum" grep -q 'ASHRAE datum: dry air 0 at 0 °F' "$work/ip_chart.json"
check "datum by name" 2 "--datum takes library or ashrae" -- get HM --tdb 30 --rh 0.5 --datum ashray
# Relative humidity over liquid water, as weather data give it below 0 °C:
# 90 % at -10 °C holds about 9 % more water than 90 % over ice.
check "rhw" 0 "" -- get W RHW --tdb -10 --rhw 90%
cp "$work/out" "$work/rhw"
check "rh over ice" 0 "" -- get W --tdb -10 --rh 90%
expect "rhw against rh at -10 C" python3 -c '
import sys
w_water, rhw = map(float, open(sys.argv[1]).read().split())
w_ice = float(open(sys.argv[2]).read())
assert abs(rhw - 0.9) < 1e-12, rhw
assert abs(w_ice - 0.00145) < 5e-6 and abs(w_water - 0.00159) < 5e-6, (w_ice, w_water)
assert abs(1 - w_ice / w_water - 0.09) < 0.005
' "$work/rhw" "$work/out"
check "rhw too cold" 1 "relative humidity over liquid water is taken only where water stays liquid" -- get W --tdb -50 --rhw 0.5
check "rhw with w" 0 "" -- get TDB RHW W --w 0.0015936649940524357 --rhw 90%
expect "rhw with w finds -10 C again" python3 -c '
import sys
t, rhw, w = map(float, open(sys.argv[1]).read().split())
assert abs(t + 10) < 1e-9 and abs(rhw - 0.9) < 1e-12, (t, rhw)
' "$work/out"
check "rhw with twb" 0 "" -- get TDB RHW TWB --twb 10 --rhw 50%
expect "rhw with twb a state of that wet bulb" python3 -c '
import sys
t, rhw, twb = map(float, open(sys.argv[1]).read().split())
assert abs(t - 15.4063) < 1e-4 and abs(rhw - 0.5) < 1e-12 and abs(twb - 10) < 1e-9, (t, rhw, twb)
' "$work/out"
check "rhw with h met only below -40 C" 1 "no dry-bulb temperature up to 372 °C where water stays liquid fits relative humidity over liquid water 1 and enthalpy" -- get TDB --rhw 1 --h -60
printf 'temperature,humidity\n-10,90\n' >"$work/rhw.csv"
check "batch rhw" 0 "" -- batch -i "$work/rhw.csv" --map temperature=tdb,humidity=rhw% --props W
expect "batch rhw as get" test "$(tail -1 "$work/out" | cut -d, -f3)" = "$(head -1 "$work/rhw")"
check "misspelt option" 2 "did you mean --tdb for --tbd?" -- state --tbd 30 --rh 0.5
check "misspelt command" 2 "did you mean state for stat?" -- stat --tdb 30 --rh 0.5
check "misspelt property" 2 "unknown property 'RHH' (did you mean RH?)" -- get RHH --tdb 30 --rh 0.5
# Properties by the words people use, as the library reads them.
check "properties by name" 0 "" -- get HM TDEW W TWB --tdb 30 --rh 0.5
cp "$work/out" "$work/by_name"
check "properties by common words" 0 "" -- get ENTHALPY "dew point" "humidity ratio" wet-bulb --tdb 30 --rh 0.5
expect "the words give the named properties" cmp -s "$work/out" "$work/by_name"
check "a word near a property" 2 "unknown property 'ENTHALPIE' (did you mean HM?)" -- get ENTHALPIE --tdb 30 --rh 0.5
check "batch --props by words" 0 "" -- batch -i "$work/ip.csv" --props "enthalpy,dew point"
expect "batch header of the words" test "$(head -1 "$work/out")" = "tdb,rh,HM (library datum),TDEW,error"
# A temperature that reads as kelvin, a pressure in pascals, once refused.
check "temperature in kelvin" 1 "(293.15 looks like K: write 293.15K)" -- get W --tdb 293.15 --rh 0.5
check "pressure in pascals" 1 "(101325 looks like Pa: write 101325Pa)" -- get W --tdb 20 --rh 0.5 --p 101325
# A pressure in the other system's unit, or in Pa, reaches the library as
# its own conversion gives it: one atmosphere is the default to the bit.
check "default pressure in IP" 0 "" -- get P --ip --tdb 70 --w 0 --digits 17
cp "$work/out" "$work/p_default"
for p in 101325Pa 1atm 101.325kPa; do
  check "IP pressure $p" 0 "" -- get P --ip --tdb 70 --w 0 --p $p --digits 17
  expect "IP pressure $p is the default" cmp -s "$work/out" "$work/p_default"
done
check "psi in SI" 0 "" -- get P --tdb 20 --w 0 --p 14.69597535psi --digits 17
expect "14.69597535 psi is 1.01325 bar" test "$(cat "$work/out")" = 1.01325
check "units on the numbers" 0 "" -- get TDB P --ip --tdb 25C --w 8g/kg --p 101.325kPa
expect "25C in IP" test "$(head -1 "$work/out")" = "77"
check "pressure in kPa without its unit" 1 "(101.325 looks like kPa: write 101.325kPa)" -- state --tdb 20 --rh 0.5 --p 101.325

# Batch: every line comes out, bad ones with their message; status 1 then.
printf 'tdb,rh,p\n30,0.5,1.01325\n400,0.5,1.01325\n25,50%%,0.9\n' >"$work/in.csv"
check batch 1 "1 of 3 lines could not be computed" -- batch -i "$work/in.csv" -o "$work/out.csv" --props W,HM
expect "batch output" python3 -c '
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8")))
assert rows[0] == ["tdb", "rh", "p", "W", "HM (library datum)", "error"], rows[0]
assert len(rows) == 4, rows
assert rows[1][5] == "" and float(rows[1][3]) > 0.013
assert rows[2][3] == "" and "dry-bulb temperature 400 °C is outside -100 to 372 °C" in rows[2][5]
assert rows[3][5] == "" and rows[3][1] == "50%"
' "$work/out.csv"
printf 'tdb,rh\n30,0.5\n' | "$wetgas" batch --props RH --digits 4 >"$work/out" 2>&1
expect "batch from standard input" test "$(cat "$work/out")" = "$(printf 'tdb,rh,RH,error\n30,0.5,0.5,')"
printf 'tdb,rh,w\n1,2,3\n' >"$work/bad.csv"
check "batch header" 1 "names 3 input quantities" -- batch -i "$work/bad.csv"
check "batch missing file" 1 "cannot open" -- batch -i "$work/none.csv"
# A weather file as it comes: its own column names, percent without the
# sign, pressure in hPa, semicolons.
printf 'time;temperature;humidity;pressure\n2024-01-01T00:00;-10;90;1013\n' >"$work/weather.csv"
check "batch --map" 0 "" -- batch -i "$work/weather.csv" --map temperature=tdb,humidity=rh%,pressure=p:hPa --props RH,P
expect "batch --map output" test "$(tail -1 "$work/out")" = "2024-01-01T00:00;-10;90;1013;0.9;1.013;"
check "batch columns without a map" 1 "--map 'time=tdb'" -- batch -i "$work/weather.csv"
# A winter file read with rh: over ice below 0.01 °C, said once, with what
# takes the station's relative humidity over water; none for rhw.
printf 'tdb,rh\n-3.5,0.94\n2,0.8\n-8,0.9\n' >"$work/winter.csv"
check "rh over ice said" 0 "warning: rh is taken over ice below 0.01 °C, as in the psychrometric tables, and 2 of 3 lines have a dry bulb below it (the first at line 2)" -- batch -i "$work/winter.csv" --props W
expect "rh over ice said once, naming rhw" test "$(grep -c 'name that column rhw' "$work/err")" -eq 1
check "rhw says nothing" 0 "" -- batch -i "$work/winter.csv" --map rh=rhw --props W
expect "no warning for rhw" test ! -s "$work/err"
printf 'tdb,tdew\n0,-5\n' >"$work/frost.csv"
check "frost points said" 0 "tdew is taken over ice below 32.018 °F, a frost point" -- batch --ip -i "$work/frost.csv" --map tdb=tdb:C,tdew=tdew:C --props W
# Semicolons and decimal commas: the numbers written take the input's mark,
# or the one --decimal asks for; a comma file takes no decimal comma.
printf 'time;tdb;rh\n1;20,5;0,5\n2;21;0,55\n' >"$work/comma.csv"
w_point=$("$wetgas" get W --tdb 20.5 --rh 0.5)
check "decimal comma out" 0 "" -- batch -i "$work/comma.csv" --props W,RH
expect "computed columns with decimal commas" test "$(sed -n 2p "$work/out")" = "1;20,5;0,5;${w_point/./,};0,5;"
check "--decimal point" 0 "" -- batch -i "$work/comma.csv" --props RH --decimal point
expect "computed columns with points" test "$(sed -n 3p "$work/out")" = "2;21;0,55;0.55;"
check "--decimal comma in a comma file" 1 "numbers with a decimal comma (--decimal comma) need a file delimited by semicolons or tabs" -- batch -i "$work/in.csv" --decimal comma
check "--decimal unknown" 2 "--decimal" -- batch -i "$work/comma.csv" --decimal dot
# An altitude column gives each line the pressure of the standard
# atmosphere there, as a pressure column gives its own.
printf 'tdb,rh,altitude\n20,0.5,1000\n20,0.5,12000\n20,0.5,3281ft\n' >"$work/alt.csv"
check "altitude column" 1 "1 of 3 lines could not be computed" -- batch -i "$work/alt.csv" --props P
expect "altitude column output" python3 -c '
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8")))
assert rows[1][3] == "0.898745194157737" and rows[1][4] == "", rows[1]
assert rows[2][3] == "" and rows[2][4] == "altitude 12000 m is outside -500 to 10000 m", rows[2]
assert abs(float(rows[3][3]) - 0.898745) < 1e-5, rows[3]
' "$work/out"
check "altitude column in feet" 0 "" -- batch --ip -i <(printf 'elevation,tdb,rh\n5000,70,0.5\n') --map elevation=altitude --props P
expect "5000 ft" grep -q '^5000,70,0.5,12\.2' "$work/out"
check "pressure and altitude columns" 1 "names the pressure (column 3) and the altitude (column 4)" -- batch -i <(printf 'tdb,rh,p,altitude\n20,0.5,1,0\n')
check "--p with a pressure column" 1 "each line takes its pressure from column 3 ('p'), and --p or --altitude would go unused" -- batch -i "$work/in.csv" --p 1
check "batch --map misspelt" 2 "did you mean 'tdb'?" -- batch -i "$work/weather.csv" --map temperature=tbd

# Files as they come from elsewhere: CR alone ends the lines of old Mac
# files; a quoted value ends at its quote; a NUL byte is shown, not an end.
printf 'tdb,rh\r30,0.5\r25,40%%\r' >"$work/cr.csv"
check "batch CR line ends" 0 "" -- batch -i "$work/cr.csv" --props RH
expect "CR lines read as lines" test "$(cat "$work/out")" = "$(printf 'tdb,rh,RH,error\n30,0.5,0.5,\n25,40%%,0.4,')"
printf 'tdb,rh\n"2"5,0.5\n' >"$work/quote.csv"
check "batch text after a quote" 1 'a quoted field has text after its closing quote: ""2""5,0.5' -- batch -i "$work/quote.csv" --props TDB
printf 'tdb,r\0h\n1,2\n' >"$work/nul.csv"
check "batch NUL in the header" 1 "did you mean 'rh' for 'r\\0h'? Columns of other names" -- batch -i "$work/nul.csv"
# Lines are read up to --max-line (1 MB by default): a file without line
# ends is refused there, whatever its size, in constant memory.
check "batch from /dev/zero" 1 "line 1 is longer than 1048576 bytes, the longest line read (--max-line raises the limit)" -- batch -i /dev/zero
printf 'tdb,rh\n30,0.5\n30.00000000000,0.5\n' >"$work/long.csv"
check "batch line over --max-line" 1 "line 3 is longer than 16 bytes" -- batch -i "$work/long.csv" --max-line 16
check "batch --max-line with a unit" 0 "" -- batch -i "$work/long.csv" --max-line 1KB --props RH
check "batch --max-line 0" 2 "--max-line takes a size of 1 byte or more" -- batch -i "$work/long.csv" --max-line 0

# The input is never lost: the same file as input and output is refused
# before anything is written (by any name that leads to it), and a failed
# run leaves the old output as it was.
printf 'tdb,rh\n30,0.5\n' >"$work/same.csv"
cp "$work/same.csv" "$work/same.orig"
ln -s same.csv "$work/link.csv"
check "batch in place" 2 "is both the input and the output" -- batch -i "$work/same.csv" -o "$work/same.csv"
check "batch in place through a link" 2 "is both the input and the output" -- batch -i "$work/same.csv" -o "$work/link.csv"
expect "input kept" cmp -s "$work/same.csv" "$work/same.orig"
"$wetgas" batch -o "$work/same.csv" <"$work/same.csv" >"$work/out" 2>&1
expect "standard input as the output refused" grep -q "is both the input and the output" "$work/out"
"$wetgas" batch -i "$work/same.csv" >>"$work/same.csv" 2>"$work/out"
expect "standard output as the input refused" grep -q "standard output is the input file" "$work/out"
expect "input still kept" cmp -s "$work/same.csv" "$work/same.orig"
printf 'old output\n' >"$work/old.csv"
chmod 640 "$work/old.csv"
check "batch failing header" 1 "names 3 input quantities" -- batch -i "$work/bad.csv" -o "$work/old.csv"
expect "failed run keeps the old output" test "$(cat "$work/old.csv")" = "old output"
check "batch replaces the output" 0 "" -- batch -i "$work/same.csv" -o "$work/old.csv" --props RH
expect "new output written" grep -q '^tdb,rh,RH,error$' "$work/old.csv"
expect "permissions of the replaced file kept" test "$(stat -c %a "$work/old.csv")" = 640
expect "no temporary file left" test -z "$(ls -A "$work" | grep '^\.')"

# A progress bar on a terminal for a large input, none when standard error is a file.
python3 -c '
import sys
with open(sys.argv[1], "w") as f:
    f.write("tdb,w\n")
    for i in range(400000):
        f.write(f"{20 + i % 10}.{i % 1000:03d},0.00{i % 10}\n")
' "$work/large.csv"
if command -v script >/dev/null 2>&1; then
  script -qec "\"$wetgas\" batch -i \"$work/large.csv\" -o \"$work/large.out\" --props W" /dev/null >"$work/tty" 2>&1
  expect "progress bar on a terminal" grep -q '100%  400000 lines' "$work/tty"
fi
"$wetgas" batch -i "$work/large.csv" -o "$work/large.out" --props W 2>"$work/err"
expect "no progress bar into a file" test ! -s "$work/err"
expect "every large line written" test "$(wc -l <"$work/large.out")" -eq 400001
# Interrupted half way: the old output stays, the temporary file goes.
# (A background job of a script starts with SIGINT ignored: env gives it back.)
for sig in INT TERM; do
  printf 'old output\n' >"$work/old.csv"
  env --default-signal=INT "$wetgas" batch -i "$work/large.csv" -o "$work/old.csv" --props TWB,TDEW --threads 1 2>/dev/null &
  pid=$!
  sleep 0.3
  kill -$sig $pid
  wait $pid
  rc=$?
  expect "interrupted by SIG$sig" test $rc -ne 0
  expect "SIG$sig keeps the old output" test "$(cat "$work/old.csv")" = "old output"
  expect "SIG$sig leaves no temporary file" test -z "$(ls -A "$work" | grep '^\.')"
done

# Killed outright (SIGKILL: no handler runs) the run leaves no temporary
# file either, where the file system has unnamed files (O_TMPFILE).
if python3 -c 'import os, sys; os.close(os.open(sys.argv[1], os.O_TMPFILE | os.O_WRONLY))' "$work" 2>/dev/null; then
  printf 'old output\n' >"$work/old.csv"
  "$wetgas" batch -i "$work/large.csv" -o "$work/old.csv" --props TWB,TDEW --threads 1 2>/dev/null &
  pid=$!
  sleep 0.3
  { kill -KILL $pid; wait $pid; } 2>/dev/null
  expect "SIGKILL keeps the old output" test "$(cat "$work/old.csv")" = "old output"
  expect "SIGKILL leaves no temporary file" test -z "$(ls -A "$work" | grep '^\.')"
fi

check atmosphere 0 "" -- atmosphere --altitude 0 --csv
expect "atmosphere at sea level" grep -qx 'P,pressure of the standard atmosphere,1.01325,bar,' "$work/out"
expect "atmosphere temperature" grep -qx 'T,temperature of the standard atmosphere,15,°C,' "$work/out"
check "atmosphere IP" 0 '"T": {"value": 59, "unit": "°F"' -- atmosphere --altitude 0 --ip --json
check "atmosphere out of range" 1 "altitude 40000 ft is outside -1640.42 to 32808.4 ft" -- atmosphere --altitude 40000 --ip

check "chart to stdout" 0 "<svg" -- chart --state tdb=25,rh=50%
check "chart bad state" 2 "state A: dry-bulb temperature 400 °C is outside -100 to 372 °C" -- chart --state tdb=400,rh=0.5

check "chart state outside" 0 "state A (60 °C, W 0.01 kg/kg, RH 8%) lies outside the chart" -- chart --tmax 50 --state tdb=60,w=0.01 -o "$work/c.svg"
expect "chart written" grep -q '</svg>' "$work/c.svg"
# Without --tmax and --wmax the range grows to take the state in.
check "chart grows to a state" 0 "" -- chart --state tdb=60,w=0.04 --model "$work/m.json" -o "$work/g.svg"
expect "grown range" python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["range"]
assert r["t_min"] == -10 and r["t_max"] >= 62 and r["w_max"] >= 0.043, r
' "$work/m.json"
expect "no warning when grown" test ! -s "$work/err"
check "chart at no pressure" 2 "no chart exists at 0 bar" -- chart --p 0 -o "$work/p0.svg"
# High pressures: the protractor's room air holds little water, the chart draws.
check "chart at 10 bar" 0 "" -- chart --p 10 -o "$work/p10.svg"
expect "chart at 10 bar has its protractor" grep -q 'class="protractor"' "$work/p10.svg"
check "chart at 145 psi" 0 "" -- chart --ip --p 145 -o "$work/p145.svg"
check "chart at 50 bar" 0 "" -- chart --p 50 -o "$work/p50.svg"
check "chart with saturation above the axis" 2 "above the top of the humidity-ratio axis (0.03 kg/kg); a higher --wmax (up to 1) shows it" -- chart --p 0.01 -o "$work/p001.svg"
expect "no chart written at no pressure" test ! -e "$work/p0.svg"
# A year of points as a density, a comfort preset, a polygon of states.
printf 'when,tdb,rh\n1,20,50%%\n2,21,55%%\n3,21,55%%\n4,x,1\n' >"$work/points.csv"
check "chart points" 0 "1 line of 4 gave no state and is left out (the first, line 5: dry-bulb temperature: 'x' is not a number)" -- chart --points "$work/points.csv" --comfort summer --comfort 'dry:tdb=20,rh=10%;tdb=30,rh=10%;tdb=25,rh=20%' -o "$work/d.svg"
expect "density drawn" grep -q 'class="density" data-count="2"' "$work/d.svg"
expect "regions drawn" test "$(grep -c 'class="region"' "$work/d.svg")" -eq 2
check "chart points without two inputs" 2 "names 1 input quantities" -- chart --points <(printf 'tdb,x\n1,2\n') -o "$work/e.svg"
# The points are read as batch reads its input: units in the header, --map,
# semicolons with decimal commas; a file that gives no point draws no chart.
printf 'time,tdb,rh%%\n1,20,50\n2,21,55\n' >"$work/pct.csv"
check "chart points rh%" 0 "" -- chart --points "$work/pct.csv" -o "$work/pct.svg"
expect "rh% points drawn" grep -q 'class="density" data-count="1"' "$work/pct.svg"
printf 'time;temperature;humidity\n1;20,5;50\n' >"$work/mapped.csv"
check "chart points --map" 0 "" -- chart --points "$work/mapped.csv" --map temperature=tdb,humidity=rh% -o "$work/mapped.svg"
expect "mapped points drawn" grep -q 'class="density"' "$work/mapped.svg"
printf 'time,tdb,rh\n1,20,50\n2,21,55\n' >"$work/plain.csv"
check "chart points of percentages under rh" 1 "plain.csv: 2 lines of 2 gave no state, so there is no point to draw (the first, line 2: relative humidity 50 is outside 0 to 2 (relative humidity is a fraction: a column of percentages is named rh%, or --map 'rh=rh%'))" -- chart --points "$work/plain.csv" -o "$work/plain.svg"
expect "no chart without a point" test ! -e "$work/plain.svg"
check "chart points all outside" 1 "none of its 2 points lies inside the chart" -- chart --points "$work/pct.csv" --tmin 30 --tmax 40 --wmax 0.05 -o "$work/out.svg"
check "chart --map without --points" 2 "--map and --delimiter tell how --points is read" -- chart --map a=tdb
# Unquoted, --process A->B reaches wetgas as A- (the shell sent the output to a file B).
check "chart process unquoted" 2 "a process is written A->B, and quoted: --process 'A->B'" -- chart --state tdb=30,rh=40% --state tdb=20,rh=50% --process A- -o "$work/q.svg"
check "chart region of two corners" 2 "has 2 corners" -- chart --comfort 'tdb=20,rh=10%;tdb=30,rh=10%' -o "$work/e.svg"
# Zones of the standards, and the hours of a series of states against them.
printf 'tdb,rh\n25,50%%\n35,30%%\n10,50%%\n26.5,50%%\n' >"$work/hours.csv"
check "chart zones" 0 "" -- chart --points "$work/hours.csv" --zone A1 --zone comfort:clo=0.5 --zone adaptive:tout=20,accept=90 --hours "$work/h.csv" -o "$work/z.svg"
expect "zones drawn" test "$(grep -c 'class="zone"' "$work/z.svg")" -eq 3
expect "hours of each side" grep -qx 'class A1 (2021),inside,2,0.5' "$work/h.csv"
expect "hours too hot" grep -qx 'class A1 (2021),too hot,1,0.25' "$work/h.csv"
expect "hours of the comfort zone" grep -qx 'comfort 0.5 clo,inside,2,0.5' "$work/h.csv"
expect "a row per zone and side" test "$(wc -l <"$work/h.csv")" -eq 28
check "chart zone out of scope" 2 "zone 'comfort:met=3': the metabolic rate 3 met is outside 1 to 2 met" -- chart --zone comfort:met=3
check "chart zone elevated air speed" 0 "" -- chart --zone comfort:clo=0.5,v=0.8 --model "$work/fan.json" -o "$work/fan.svg"
expect "elevated air speed stated" grep -q '"name":"comfort 0.5 clo, 0.8 m/s".*with occupant control, cooling effect 3.3 to 3.9 K (SET)' "$work/fan.json"
check "chart zone air speed beyond scope" 2 "zone 'comfort:v=500': the air speed 500 ft/min is outside 0 to 393.701 ft/min, the scope of ASHRAE 55's comfort zone" -- chart --ip --zone comfort:v=500
check "chart zone unknown" 2 "no zone B1; choose comfort, adaptive, recommended, A1, A2, A3 or A4" -- chart --zone B1
check "chart zone setting unknown" 2 "'clo=1' is not one of its settings (tout, accept, name=value)" -- chart --zone adaptive:clo=1
check "chart adaptive without outdoor" 2 "prevailing mean outdoor temperature is not given" -- chart --zone adaptive
check "chart hours without zones" 2 "--hours counts the points against the zones: give --zone" -- chart --points "$work/hours.csv" --hours "$work/h2.csv" -o "$work/z2.svg"
expect "no hours without zones" test ! -e "$work/h2.csv"
# Mixing lines by the streams' shares of the dry air.
check "chart mix" 0 "" -- chart --state OA:tdb=33,rh=48% --state RA:tdb=24,rh=50% --process 'OA:30%+RA->MA' --model "$work/mix.json" -o "$work/mix.svg"
expect "mixing line drawn" grep -q 'class="mix"' "$work/mix.svg"
expect "mixing line labelled by its shares" grep -q '>OA 30% + RA 70% → MA<' "$work/mix.svg"
expect "mixture on the line" python3 -c '
import json, sys
m = json.load(open(sys.argv[1]))
x = m["mixes"][0]
assert abs(x["fraction_a"] - 0.3) < 1e-6 and m["states"][x["m"]]["label"] == "MA", x
' "$work/mix.json"
check "chart mix off its line" 2 "process 'OA+RA->M': M is no mixture of OA and RA: it lies off their mixing line" -- chart --state OA:tdb=33,rh=48% --state RA:tdb=24,rh=50% --state M:tdb=20,rh=90% --process 'OA+RA->M'
check "chart mix without its state" 2 "there is no state M; give it with --state, or give a stream's share" -- chart --state OA:tdb=33,rh=48% --state RA:tdb=24,rh=50% --process 'OA+RA->M'
# Layouts, paper and ranges.
check "chart h-x diagram" 0 "" -- chart --layout mollier -o "$work/hx.svg"
expect "h-x diagram titled" grep -q '>Mollier h-x diagram at 1.01325 bar<' "$work/hx.svg"
check "chart on A4" 0 "" -- chart --page a4 --range low -o "$work/a4.svg" --model "$work/a4.json"
expect "A4 in mm" grep -q 'width="297mm" height="210mm" viewBox="0 0 1123 794"' "$work/a4.svg"
expect "the low range" python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["range"]
assert (r["t_min"], r["t_max"], r["w_max"]) == (-40, 10, 0.008), r
' "$work/a4.json"
check "chart portrait without a page" 2 "--portrait turns a --page upright" -- chart --portrait
if command -v rsvg-convert >/dev/null 2>&1; then
  check "chart PDF" 0 "" -- chart --page letter --pdf "$work/c.pdf" -o "$work/c.svg"
  expect "a PDF of letter size" python3 -c '
import re, sys
s = open(sys.argv[1], "rb").read()
assert s.startswith(b"%PDF"), s[:8]
box = [float(v) for v in re.search(rb"/MediaBox\s*\[([^\]]*)\]", s).group(1).split()]
assert abs(box[2] - 792) < 0.01 and abs(box[3] - 612) < 0.01, box
' "$work/c.pdf"
fi
PATH=/nonexistent "$wetgas" chart -o "$work/nopdf.svg" --pdf "$work/nopdf.pdf" >"$work/out" 2>&1
expect "chart PDF without rsvg-convert fails" test $? -eq 1
expect "chart PDF without rsvg-convert says so" grep -q "rsvg-convert was not found (Debian package librsvg2-bin)" "$work/out"
# Without a browser the SVG is still written and the command says why there is no PNG.
PATH=/nonexistent "$wetgas" chart -o "$work/nobrowser.svg" --png "$work/nobrowser.png" >"$work/out" 2>&1
expect "chart without a browser fails" test $? -eq 1
expect "chart without a browser says so" grep -q "no PNG converter found" "$work/out"
expect "chart without a browser keeps the SVG" grep -q '</svg>' "$work/nobrowser.svg"

# Processes: the numbers an engineer reads, and the refusals in words.
check "process coil" 0 "ADP         apparatus dew point" -- process coil --in tdb=27,twb=19.5 --out tdb=13,twb=12.5 --flow 2
expect "coil load about -40.1 kW" grep -qE '^KW +heat flow +-40\.1[0-9]* +kW$' "$work/out"
expect "coil condensate" grep -qE '^WATER_FLOW +water flow added +-0\.00459[0-9]* +kg/s$' "$work/out"
check "process mix json" 0 '"process": "mix"' -- process mix --in tdb=35,twb=24 --flow 1 --in tdb=24,rh=50% --flow 3 --json
expect "mix parses, four kg/s, 26.77 degC" python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))["properties"]
assert d["DRY_AIR"]["value"] == 4 and abs(d["TDB"]["value"] - 26.769) < 1e-3, d
' "$work/out"
check "process per mass only" 0 "leaving dry-bulb temperature" -- process heat --in tdb=20,rh=50% --heat 5
expect "no flow rows without a flow" bash -c "! grep -q DRY_AIR '$work/out'"
check "process in IP" 0 "Btu/lb" -- process spray --in tdb=95,rh=20% --rh 90% --ip
check "process recovery" 0 "exhaust side" -- process recovery --in tdb=-5,rh=80% --flow 1 --exhaust tdb=22,rh=40% --exhaust-flow 0.9 --sensible 75% --latent 0.6
# An enthalpy given in the ASHRAE datum fixes the state it does there, and
# the leaving enthalpy is shown in it.
check "process in the ASHRAE datum" 0 "" -- process heat --in tdb=70,h=25 --heat 5 --ip --datum ashrae --json
cp "$work/out" "$work/datum.json"
check "the same state by get" 0 "" -- get W --tdb 70 --h 25 --ip --datum ashrae
expect "datum state and enthalpy" python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))["properties"]
w = float(open(sys.argv[2]).read())
assert abs(d["W"]["value"] - w) < 1e-15 and abs(d["HM"]["value"] - 30) < 1e-9, (d["W"], w, d["HM"])
' "$work/datum.json" "$work/out"
check "coil above the dew point" 1 "the coil surface is not below the dew point of the entering air" -- process coil --in tdb=27,twb=19.5 --adp 20 --bypass 0.1
check "coil without apparatus dew point" 1 "never meets saturation" -- process coil --in tdb=27,twb=19.5 --out tdb=26.5,w=0.007
check "mix to fog" 1 "supersaturated: water would condense as fog; --fog gives the saturated air with the water it cannot hold as drops" -- process mix --in tdb=40,rh=100% --flow 1 --in tdb=-10,rh=100% --flow 1
# Fog on request: the leaving air saturated, carrying drops. Each case is
# balanced from the printed outputs and the entering states as `state`
# gives them: dry air, water (vapour and drops) and energy (HM with the
# drops), and HM as the saturated air's enthalpy plus FOG times FOG_H.
fog_balance() {
  python3 - "$wetgas" "$@" <<'PY'
import json, subprocess, sys
wetgas, kind, streams, extra = sys.argv[1], sys.argv[2], json.loads(sys.argv[3]), sys.argv[4:]
def run(*args):
    return json.loads(subprocess.run([wetgas, *args, "--json"], check=True,
                                     capture_output=True, text=True).stdout)["properties"]
def state(spec):
    given = dict(item.split("=") for item in spec.split(","))
    args = [x for k, v in given.items() for x in ("--" + k, v)]
    p = run("state", *args)
    return p["W"]["value"], p["HM"]["value"]
args = ["process", kind]
for spec, flow in streams:
    args += ["--in", spec, "--flow", str(flow)]
out = {k: v["value"] for k, v in run(*args, *extra, "--fog").items()}
entering = [(state(spec), flow) for spec, flow in streams]
dry_air = sum(flow for _, flow in streams)
water_in = sum(flow * (w + out.get("WATER", 0)) for (w, _), flow in entering)
energy_in = sum(flow * (h + out["HEAT"] + out.get("WATER", 0) * out.get("WATER_H", 0))
                for (_, h), flow in entering)
saturated = run("state", "--tdb", repr(out["TDB"]), "--rh", "1")["HM"]["value"]
def near(a, b, what):
    assert abs(a - b) <= 1e-9 * max(1, abs(b)), f"{what}: {a} against {b}"
near(out["DRY_AIR"], dry_air, "dry air")
assert out["RH"] == 1 and out["FOG"] > 1e-4, out
near(out["DRY_AIR"] * (out["W"] + out["FOG"]), water_in, "water")
near(out["FOG_FLOW"], out["DRY_AIR"] * out["FOG"], "drops' flow")
near(out["DRY_AIR"] * out["HM"], energy_in, "energy")
near(out["HM"], saturated + out["FOG"] * out["FOG_H"], "enthalpy with the drops")
PY
}
expect "fog of cold outdoor air mixed with warm humid air" fog_balance mix '[["tdb=-10,rh=90%", 1], ["tdb=30,rh=95%", 1.5]]'
expect "fog of an overfed steam humidifier" fog_balance steam '[["tdb=20,rh=50%", 1.2]]' --w 0.02 --steam-t 100
check "fog in the table" 0 "Fog: the leaving air is saturated, W its vapour, and carries 0.002305064 kg/kg of water as drops of 66.91484 kJ/kg (FOG_H), which HM includes." -- process mix --in tdb=-10,rh=90% --flow 1 --in tdb=30,rh=95% --flow 1 --fog
expect "the drops' flow" grep -qE '^FOG_FLOW +flow of the drops +0\.004610128 +kg/s$' "$work/out"
check "fog in IP, per mass of dry air" 0 "" -- process mix --ip --in tdb=14,rh=90% --flow 1 --in tdb=86,rh=95% --flow 1 --fog
expect "fog's units in IP" grep -qE '^FOG_H +enthalpy of the drops +[0-9.]+ +Btu/lb$' "$work/out"
check "no fog where none forms" 0 "" -- process heat --in tdb=20,rh=50% --heat 5 --fog
expect "no drops" grep -qE '^FOG +water carried as drops \(fog\) +0 +kg/kg$' "$work/out"
expect "no enthalpy of drops that are not there" test "$(grep -c -e '^FOG_H' -e '^Fog' "$work/out")" -eq 0
check "fog on either side of a recovery" 0 "Fog on the exhaust side: the leaving air is saturated" -- process recovery --in tdb=-15,rh=80% --flow 1 --exhaust tdb=22,rh=60% --exhaust-flow 1 --sensible 85% --latent 0 --fog
check "fog where none can form" 2 "--fog: fan never leaves the air beyond saturation; --fog applies to mix, heat, coil, steam and recovery" -- process fan --in tdb=20,rh=50% --dp 0.01 --efficiency 70% --fog
check "process bad state" 1 "--in: relative humidity" -- process heat --in tdb=20,rh=250% --heat 1
check "process leaving out of range" 1 "a temperature of the process lies outside" -- process heat --in tdb=20,rh=50% --tdb 500
check "process unknown kind" 2 "'boil' is not a process" -- process boil --in tdb=20,rh=50%
check "process missing parameter" 2 "coil takes --in and --out" -- process coil --in tdb=27,twb=19.5 --adp 10
check "process flows miscounted" 2 "give one flow for each state" -- process mix --in tdb=35,twb=24 --flow 1 --in tdb=24,rh=50%
# A parameter out of its range: the option, what it is, its value, its
# range, and how to write a percentage where a fraction was meant.
check "process bypass as a percentage" 1 "coil: --bypass 10, the bypass factor, is outside 0 to 1 (a fraction: for 10% write 0.1 or 10%)" -- process coil --in tdb=27,twb=19.5 --adp 10 --bypass 10
check "process flow below 0" 1 "mix: --flow -3, the flow of stream 2, is below 0" -- process mix --in tdb=35,twb=24 --flow 1 --in tdb=24,rh=50% --flow -3
check "process not a number" 2 "--effectiveness: 'lots' is not a number" -- process evaporative --in tdb=35,rh=20% --effectiveness lots

check version 0 "wetgas 0.1" -- --version
for cmd in state get batch chart process atmosphere properties; do
  check "help $cmd" 0 "Usage" -- $cmd --help
done
# The help of every command that computes a state says its defaults.
for cmd in state get batch chart process; do
  check "help $cmd: default pressure" 0 "default: 101325 Pa" -- $cmd --help
  expect "help $cmd: datum of each unit system" grep -q "the default in SI) or ashrae (.*the default with --ip)" "$work/out"
done
check properties 0 "DS    degree of saturation" -- properties

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
