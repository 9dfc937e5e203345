function run_tests ()
  % The binding's tests, for Octave (octave-cli, with the package loaded)
  % and MATLAB (with inst/ and the built gateway on the path). Prints
  % "N passed, N failed" and fails when any test failed.
  tests = {@test_requests, @test_broadcast, @test_missing, @test_default_pressure, ...
           @test_refused, @test_failures, @test_inputs_named, @test_property_failure, ...
           @test_altitude, @test_datum, @test_state, @test_catalogue, @test_processes, ...
           @test_process_failures};
  passed = 0;
  failed = 0;
  for k = 1:numel (tests)
    try
      tests{k} ();
      passed = passed + 1;
    catch err
      failed = failed + 1;
      fprintf ('FAILED %s: %s\n', func2str (tests{k}), err.message);
    end
  end
  fprintf ('%d passed, %d failed\n', passed, failed);
  if failed
    error ('wetgas:tests', '%d tests failed', failed);
  end
end

function check (ok, varargin)
  if ~all (ok(:))
    error ('wetgas:tests', varargin{:});
  end
end

function same_bits (x, y, what)
  % Bit for bit: isequal takes 0 and -0 as equal.
  check (isequal (size (x), size (y)), '%s: sizes %s and %s', what, mat2str (size (x)), ...
         mat2str (size (y)));
  check (isequal (typecast (double (x(:)), 'uint64'), typecast (double (y(:)), 'uint64')), ...
         '%s: the bits differ', what);
end

function e = failure_of (f)
  e = [];
  try
    f ();
  catch e
  end
  check (~isempty (e), 'no error');
end

function test_requests ()
  % The shared table of requests (tests/requests/requests.txt, with the C
  % call's answers): every pair, SI and IP, both datums, inputs out of
  % range, states that do not exist, unknown names. The binding must give
  % the C call's code and bits, and for a failure its reason and the input
  % it concerns in the message. Two kinds of request are the C interface's
  % alone: a NaN input, missing data here (NaN, no error), and a property
  % named by its code in digits ('19'), which the C text call takes and the
  % binding, which takes names, refuses as any other unknown name.
  path = getenv ('WETGAS_REQUESTS');
  check (~isempty (path), 'WETGAS_REQUESTS names no table of requests');
  lines = strsplit (fileread (path), sprintf ('\n'));
  lines = lines(~strncmp (lines, '#', 1) & ~cellfun (@isempty, lines));
  catalogue = wetgas_properties ();
  names = {catalogue.name};
  for k = 1:numel (lines)
    f = strsplit (lines{k}, sprintf ('\t'));
    what = strjoin (f(1:9), ' ');
    a = str2double (f{3});
    b = str2double (f{5});
    p = str2double (f{6});
    code = str2double (f{10});
    args = {f{7}, lower(f{2}), a, lower(f{4}), b, 'p', p, 'units', f{8}, 'datum', f{9}};
    if any (isnan ([a b p]))
      [v, c] = wetgas (args{:});
      check (isnan (v) && c == 0, '%s: missing data', what);
    elseif ~any (strcmpi (strtrim (f{7}), names))
      e = failure_of (@() wetgas (args{:}));
      check (strcmp (e.identifier, 'wetgas:invalidArgument'), '%s: %s', what, e.identifier);
    elseif code == 0
      same_bits (wetgas (args{:}), hex2num (f{16}), what);
    else
      e = failure_of (@() wetgas (args{:}));
      ids = {'wetgas:invalidArgument', 'wetgas:noConvergence', 'wetgas:notApplicable', ...
             'wetgas:outOfRange'};
      check (strcmp (e.identifier, ids{code}), '%s: %s', what, e.identifier);
      sentence = wetgas_mex ('reason_text', str2double (f{11}));
      input = str2double (f{12});
      % The message names the failed input with its value, or gives the
      % library's reason for the state or the property.
      values = [a b p];
      if input == 2 || input == 3
        named = sprintf ('%s = %s', lower (f{input * 2 - 2}), num2str (values(input - 1), 10));
      elseif input == 4
        named = sprintf ('p = %s', num2str (p, 10));
      else
        named = sentence;
      end
      check (~isempty (strfind (e.message, named)) || ~isempty (strfind (e.message, sentence)), ...
             '%s: %s', what, e.message);
    end
  end
end

function test_broadcast ()
  t = [10; 20];
  rh = [0.3 0.5 0.7];
  v = wetgas ('HM', 'tdb', t, 'rh', rh, 'p', 1.01325);
  one = zeros (2, 3);
  for i = 1:2
    for j = 1:3
      one(i, j) = wetgas ('HM', 'tdb', t(i), 'rh', rh(j), 'p', 1.01325);
    end
  end
  same_bits (v, one, 'a column with a row');
  nd = wetgas ('HM', 'tdb', reshape (t, [1 1 2]), 'rh', rh, 'p', [1.01325; 1.01325]);
  check (isequal (size (nd), [2 3 2]), 'size %s', mat2str (size (nd)));
  same_bits (nd(1, :, 2), one(2, :), 'three dimensions');
  same_bits (wetgas ('HM', 'RH', rh, 'TDB', 20), one(2, :), 'inputs in another order');
  check (isequal (size (wetgas ('HM', 'tdb', zeros (0, 3), 'rh', 0.5)), [0 3]), 'empty');
  e = failure_of (@() wetgas ('HM', 'tdb', [1 2 3], 'rh', [0.5 0.5]));
  check (strcmp (e.identifier, 'wetgas:invalidArgument'), e.identifier);
  check (~isempty (strfind (e.message, 'do not broadcast')), e.message);
end

function test_missing ()
  [v, k] = wetgas ({'W', 'HM'}, 'tdb', [10 NaN 30], 'rh', 0.5, 'p', [1.01325 1.01325 NaN]);
  check (isequal (isnan (v.W), [false true true]), 'W %s', mat2str (v.W));
  check (isequal (k.HM, [0 0 0]), 'codes %s', mat2str (k.HM));
  same_bits (v.HM(1), wetgas ('HM', 'tdb', 10, 'rh', 0.5, 'p', 1.01325), 'beside NaN');
  check (isequal (isnan (wetgas ('W', 'tdb', 20, 'rh', 0.5, 'z', [0 NaN])), [false true]), 'z');
end

function test_default_pressure ()
  units = {'SI', 'IP'};
  t = [25 77];
  for u = 1:2
    w = wetgas ('W', 'tdb', t(u), 'rh', 0.5, 'units', units{u});
    same_bits (w, wetgas ('W', 'tdb', t(u), 'rh', 0.5, 'p', wetgas_pz (0, 'units', units{u}), ...
                          'units', units{u}), units{u});
    same_bits (w, wetgas ('W', 'tdb', t(u), 'rh', 0.5, 'z', 0, 'units', units{u}), units{u});
  end
end

function test_refused ()
  cases = {
    @() wetgas ('ENTHALPY', 'tdb', 20, 'rh', 0.5), 'unknown property ''ENTHALPY'''
    @() wetgas ('HM', 'tdb', 20, 'humidity', 0.5), 'unknown input ''humidity'''
    @() wetgas ('HM', 'tdb', 20), 'exactly two inputs'
    @() wetgas ('HM', 'tdb', 20, 'rh', 0.5, 'w', 0.01), 'exactly two inputs'
    @() wetgas ('HM', 'tdb', 20, 'TDB', 21), 'tdb is given twice'
    @() wetgas ('HM', 'tdew', 10, 'w', 0.01), 'no input pair takes'
    @() wetgas ('HM', 'tdb', 20, 'rh', 0.5, 'p', 1, 'z', 0), 'p or the altitude z'
    @() wetgas ('HM', 'tdb', '20', 'rh', 0.5), 'tdb must be a real numeric array'
    @() wetgas ('HM', 'tdb', 20, 'rh'), 'name/value pairs'
    @() wetgas ('HM', 'tdb', 20, 'rh', 0.5, 'units', 'metric'), 'units must be'
    @() wetgas ('HM', 'tdb', 20, 'rh', 0.5, 'errors', 'ignore'), 'errors must be'
    @() wetgas ('HM', 'tdb', 20, 'rh', 0.5, 'threads', -1), 'threads must be'
    @() wetgas ({}, 'tdb', 20, 'rh', 0.5), 'cell array of texts'};
  for k = 1:size (cases, 1)
    e = failure_of (cases{k, 1});
    check (strcmp (e.identifier, 'wetgas:invalidArgument'), '%s: %s', cases{k, 2}, e.identifier);
    check (~isempty (strfind (e.message, cases{k, 2})), 'message %s', e.message);
  end
end

function test_failures ()
  e = failure_of (@() wetgas ({'W', 'HM'}, 'tdb', [20 25 30 35], 'rh', [0.5 50 0.5 3]));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
  prefix = sprintf (['no state at element 2: rh = 50 is outside 0 to 2 (a fraction, not a ' ...
                     'percentage) (tdb = 25 %s, rh = 50, p = 1.01325 bar)'], tdb_unit ());
  check (strncmp (e.message, prefix, numel (prefix)), e.message);
  check (~isempty (strfind (e.message, '2 of 4 states failed')), e.message);
  [v, k] = wetgas ('W', 'tdb', [20 25], 'rh', [0.5 50], 'errors', 'nan');
  check (isnan (v(2)) && isequal (k, [0 4]), 'errors nan: %s %s', mat2str (v), mat2str (k));
  e = failure_of (@() wetgas ('TWB', 'tdb', 20, 'twb', 25));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
end

function test_inputs_named ()
  u = tdb_unit ();
  cases = {
    @() wetgas ('W', 'tdb', 400, 'rh', 0.5), sprintf('tdb = 400 %s is outside -100 to 372 %s', u, u)
    @() wetgas ('W', 'tdb', 20, 'w', -1), 'w = -1 kg/kg is below 0 kg/kg'
    @() wetgas ('W', 'tdb', 20, 'rh', 0.5, 'p', 60), 'p = 60 bar is outside 0 to 50 bar'
    % Within its own range: the state's failure, in the library's words.
    @() wetgas ('W', 'tdb', 20, 'twb', 25), 'p = 1.01325 bar: the wet-bulb'};
  for k = 1:size (cases, 1)
    e = failure_of (cases{k, 1});
    check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
    check (~isempty (strfind (e.message, cases{k, 2})), e.message);
  end
end

function test_datum ()
  % IP takes the ASHRAE datum and SI the library's, unless one is named;
  % the datum moves enthalpies and entropies, not the state.
  ip = wetgas ({'HM', 'W'}, 'tdb', 95, 'twb', 75, 'units', 'IP');
  ash = wetgas ({'HM', 'W'}, 'tdb', 95, 'twb', 75, 'units', 'IP', 'datum', 'ashrae');
  lib = wetgas ({'HM', 'W'}, 'tdb', 95, 'twb', 75, 'units', 'IP', 'datum', 'library');
  same_bits (ip.HM, ash.HM, 'IP default');
  check (ip.HM ~= lib.HM, 'the datum moves HM');
  same_bits (ip.W, lib.W, 'the datum moves no W');
  same_bits (wetgas ('HM', 'tdb', 30, 'rh', 0.5), ...
             wetgas ('HM', 'tdb', 30, 'rh', 0.5, 'datum', 'library'), 'SI default');
  t = wetgas ('TDB', 'hm', ip.HM, 'w', ip.W, 'units', 'IP');
  check (abs (t - 95) < 1e-9, 'an enthalpy in the ASHRAE datum gives its state back: %g', t);
  e = failure_of (@() wetgas ('HM', 'tdb', 30, 'rh', 0.5, 'datum', 'ASHRAE 2021'));
  check (strcmp (e.identifier, 'wetgas:invalidArgument'), e.identifier);
end

function test_processes ()
  outs = wetgas_process_outputs ();
  coil = wetgas_process ('coil', {'tdb', 27, 'twb', 19.5}, 'leaving', {'tdb', 13, 'twb', 12.5}, ...
                         'flow', 1);
  check (isequal (fieldnames (coil)', {outs.name}), 'the outputs are the catalogue''s');
  check (abs (coil.KW + 20.07) < 0.01, 'KW %g', coil.KW);   % wetgas.h: about -20.1 kW
  two = wetgas_process ('coil', {'tdb', [27; 30], 'twb', 19.5}, 'adp', 11, 'bypass', 0.1, ...
                        'flow', 2);
  one = wetgas_process ('coil', {'tdb', 30, 'twb', 19.5}, 'adp', 11, 'bypass', 0.1, 'flow', 2);
  check (isequal (size (two.TDB), [2 1]), 'size %s', mat2str (size (two.TDB)));
  same_bits (two.HM(2), one.HM, 'a column of states');
  heat = wetgas_process ('heat', {'tdb', 10, 'rh', 0.5}, 'tdb', 30);
  check (heat.TDB == 30 && isnan (heat.BYPASS), 'heat');
  load = wetgas_process ('heat', {'tdb', 10, 'rh', 0.5}, 'load', heat.HEAT * 2, 'flow', 2);
  check (abs (load.TDB - 30) < 1e-9, 'load');
  spray = wetgas_process ('spray', {'tdb', 35, 'rh', 0.2}, 'rh', 0.6);
  check (abs (spray.RH - 0.6) < 1e-9, 'spray');
  steam = wetgas_process ('steam', {'tdb', 0, 'rh', 0.5}, 'steam_t', 100, 'w', 0.0035);
  check (abs (steam.W - 0.0035) < 1e-12, 'steam');
  fan = wetgas_process ('fan', {'tdb', 20, 'rh', 0.5}, 'dp', 0.01, 'efficiency', 0.7);
  check (fan.TDB > 20, 'fan');
  mixed = wetgas_process ('mix', {{'tdb', 35, 'twb', 24}, {'tdb', 24, 'rh', 0.5}}, 'flows', [1 3]);
  check (mixed.TDB > 24 && mixed.TDB < 35, 'mix');
  [s, e] = wetgas_process ('recovery', {'tdb', -5, 'rh', 0.8}, 'exhaust', {'tdb', 22, 'rh', 0.4}, ...
                           'sensible', 0.75, 'latent', 0.6, 'flow', 1, 'exhaust_flow', 0.9);
  check (s.TDB > -5 && e.TDB < 22, 'recovery');
  a = wetgas_process ('heat', {'tdb', 50, 'rh', 0.5}, 'tdb', 86, 'units', 'IP');
  l = wetgas_process ('heat', {'tdb', 50, 'rh', 0.5}, 'tdb', 86, 'units', 'IP', 'datum', 'library');
  same_bits (a.HEAT, l.HEAT, 'the datum moves no heat');
  check (a.HM ~= l.HM, 'the datum moves HM');
end

function test_process_failures ()
  e = failure_of (@() wetgas_process ('coil', {'tdb', 27, 'twb', 19.5}, 'adp', 11, ...
                                      'bypass', [0.1 10]));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
  check (~isempty (strfind (e.message, 'at element 2: bypass = 10 is outside 0 to 1')), e.message);
  [r, k] = wetgas_process ('coil', {'tdb', [27 27 NaN], 'twb', 19.5}, 'adp', [11 30 11], ...
                           'bypass', 0.1, 'errors', 'nan');
  check (isequal (k, [0 4 0]) && isequal (isnan (r.TDB), [false true true]), 'errors nan');
  cases = {
    @() wetgas_process ('boil', {'tdb', 20, 'rh', 0.5}), 'the process is one of'
    @() wetgas_process ('coil', {'tdb', 20, 'rh', 0.5}, 'adp', 11), 'coil takes adp and bypass'
    @() wetgas_process ('mix', {{'tdb', 20, 'rh', 0.5}}, 'flows', [1 2]), 'one flow per state'
    @() wetgas_process ('heat', [20 0.5], 'tdb', 30), 'must be a cell array of two inputs'};
  for j = 1:size (cases, 1)
    e = failure_of (cases{j, 1});
    check (strcmp (e.identifier, 'wetgas:invalidArgument'), '%s: %s', cases{j, 2}, e.identifier);
    check (~isempty (strfind (e.message, cases{j, 2})), e.message);
  end
end

function test_property_failure ()
  % Liquid water is not taken below -40 degC; the state itself is fixed.
  e = failure_of (@() wetgas ({'W', 'CPW'}, 'tdb', -60, 'rh', 0.5));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
  check (strncmp (e.message, 'CPW (heat capacity of liquid water) cannot be evaluated', 55), ...
         e.message);
  s = wetgas_state ('tdb', -60, 'rh', 0.5);
  check (isnan (s.CPW) && ~isnan (s.W), 'state at -60 degC');
end

function test_altitude ()
  e = failure_of (@() wetgas ('W', 'tdb', 20, 'rh', 0.5, 'z', [0 20000]));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
  check (strncmp (e.message, 'no state at element 2: z = 20000 m is outside -500 to 10000 m', 61), ...
         e.message);
  e = failure_of (@() wetgas_pz ([0 20000]));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
  v = wetgas_tz ([0; 20000; NaN], 'errors', 'nan');
  check (isequal (size (v), [3 1]) && ~isnan (v(1)) && all (isnan (v(2:3))), 'tz %s', ...
         mat2str (v));
end

function test_state ()
  s = wetgas_state ('tdb', 30, 'twb', 20, 'p', 1.01325);
  catalogue = wetgas_properties ();
  names = {catalogue.name};
  check (isequal (fieldnames (s)', names), 'the fields are the catalogue''s names');
  same_bits (s.RH, wetgas ('RH', 'tdb', 30, 'twb', 20, 'p', 1.01325), 'RH');
  e = failure_of (@() wetgas_state ('tdb', 20, 'twb', 25));
  check (strcmp (e.identifier, 'wetgas:outOfRange'), e.identifier);
  e = failure_of (@() wetgas_state ('tdb', [20 25], 'rh', 0.5));
  check (strcmp (e.identifier, 'wetgas:invalidArgument'), e.identifier);
end

function test_catalogue ()
  p = wetgas_properties ();
  hm = p(strcmp ({p.name}, 'HM'));
  check (strcmp (hm.unit_si, 'kJ/kg') && strcmp (hm.unit_ip, 'Btu/lb'), 'HM units');
  pairs = wetgas_pairs ();
  check (strcmp (pairs(1).a, 'tdb') && strcmp (pairs(1).b, 'twb'), 'pair 0');
end

function u = tdb_unit ()
  p = wetgas_properties ();
  u = p(1).unit_si;
end
