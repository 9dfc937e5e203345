function [out, varargout] = wetgas_process (process, state, varargin)
  % WETGAS_PROCESS  Air followed through equipment.
  %
  %   R = wetgas_process ('coil', {'tdb', 27, 'twb', 19.5}, 'adp', 11, 'bypass', 0.1, 'flow', 2)
  %   R = wetgas_process ('coil', STATE, 'leaving', {'tdb', 13, 'twb', 12.5})
  %   R = wetgas_process ('heat', STATE, 'tdb', 30)          % or 'heat', Q or 'load', KW
  %   R = wetgas_process ('steam', STATE, 'w', W, 'steam_t', T)    % or 'steam_h', H
  %   R = wetgas_process ('spray', STATE, 'effectiveness', E)      % or 'rh', RH
  %   R = wetgas_process ('fan', STATE, 'dp', DP, 'efficiency', ETA)
  %   R = wetgas_process ('mix', {STATE1, STATE2}, 'flows', [1 3])
  %   [S, E] = wetgas_process ('recovery', SUPPLY, 'exhaust', EXHAUST, 'sensible', 0.75, ...
  %                            'latent', 0.6, 'flow', 1, 'exhaust_flow', 0.9)
  %   [R, CODES] = wetgas_process (..., 'errors', 'nan')
  %
  % A state is a cell array of name/value pairs as wetgas takes them: two
  % inputs, with 'p' or 'z'. Its inputs and the parameters are arrays that
  % broadcast together; R is a struct with one field per output of
  % wetgas_process_outputs () (TDB, W, HM, RH, DH, HEAT, SHR, KW, TONS, ...),
  % each of the broadcast size, NaN where the output does not apply to the
  % process. Options: 'flow' (of dry air, kg/s or lb/h; with 'volume',
  % true of the air at its state, m3/s or cfm; 0, the default, gives the
  % results per mass of dry air), 'volume', 'units', 'datum' and 'errors'
  % as for wetgas. A mix takes one state per stream, one number each.
  %
  % A process that cannot be carried out is an error (wetgas:outOfRange and
  % the like) naming the element, the parameter that failed with its range,
  % or the library's reason; with 'errors', 'nan' it gives NaN there and its
  % code in CODES.
  %
  % See also wetgas, wetgas_process_outputs.
  c = wg_catalog ();
  forms = struct ( ...
    'heat', {{{'tdb'}, 'heat_to_tdb'; {'heat'}, 'heat'; {'load'}, 'heat_flow'}}, ...
    'coil', {{{'adp', 'bypass'}, 'coil_adp'; {'surface', 'contact'}, 'coil_surface'; ...
              {'leaving'}, 'coil'}}, ...
    'steam', {{{'steam_t', 'w'}, 'steam_t'; {'steam_h', 'w'}, 'steam_h'}}, ...
    'spray', {{{'effectiveness'}, 'evaporative'; {'rh'}, 'spray_rh'}}, ...
    'fan', {{{'dp', 'efficiency'}, 'fan'}});
  kinds = [fieldnames(forms)', {'mix', 'recovery'}];
  if isa (process, 'string') && isscalar (process)
    process = char (process);  % MATLAB's "coil", a string object
  end
  if ~ischar (process) || ~any (strcmp (process, kinds))
    wg_fail (1, 'the process is one of %s', strjoin (kinds, ', '));
  end
  if mod (numel (varargin), 2) ~= 0
    wg_fail (1, 'the parameters come in name/value pairs');
  end
  opts = struct ('flow', 0, 'volume', false, 'units', 'SI', 'datum', '', 'errors', 'raise');
  params = struct ();
  for k = 1:2:numel (varargin)
    key = varargin{k};
    if isa (key, 'string') && isscalar (key)
      key = char (key);
    end
    if ~ischar (key)
      wg_fail (1, 'argument %d must be the name of a parameter or option', k + 2);
    end
    key = lower (key);
    if isfield (opts, key)
      opts.(key) = varargin{k + 1};
    else
      params.(key) = varargin{k + 1};
    end
  end
  if ~any (strcmpi (opts.errors, {'raise', 'nan'}))
    wg_fail (1, 'errors must be ''raise'' or ''nan''');
  end
  state_opts = struct ('units', opts.units, 'datum', opts.datum);
  kind = c.enum.flow_mass;
  if opts.volume
    kind = c.enum.flow_volume;
  end
  given = fieldnames (params)';
  if strcmp (process, 'mix')
    [out, varargout{1}] = wg_mix (c, state, params, kind, state_opts, opts.errors);
    return;
  end
  if strcmp (process, 'recovery')
    [out, varargout{1}, varargout{2}] = wg_recovery (c, state, params, opts, kind, state_opts);
    return;
  end
  table = forms.(process);
  form = 0;
  for f = 1:size (table, 1)
    if isempty (setxor (table{f, 1}, given))
      form = f;
    end
  end
  if form == 0
    names = cellfun (@(p) strjoin (p, ' and '), table(:, 1)', 'UniformOutput', false);
    wg_fail (1, '%s takes %s', process, strjoin (names, ', or '));
  end
  pnames = table{form, 1};
  req = wg_state_request (state, state_opts, 'state');
  if strcmp (table{form, 2}, 'coil')
    leaving = wg_state_request (params.leaving, state_opts, 'leaving');
    [cols, sz] = wg_broadcast ({'state', 'state', 'state', 'leaving', 'leaving', 'flow', ...
                                'altitude'}, {reshape(req.a, req.size), ...
                                reshape(req.b, req.size), reshape(req.p, req.size), ...
                                reshape(leaving.a, leaving.size), ...
                                reshape(leaving.b, leaving.size), wg_numbers(opts.flow, 'flow'), ...
                                reshape(req.p_code + leaving.p_code, req.size)});
    run = @(idx) wetgas_mex ('coil', req.pair, cols{1}(idx), cols{2}(idx), leaving.pair, ...
                             cols{4}(idx), cols{5}(idx), cols{3}(idx), cols{6}(idx), kind, ...
                             req.flag, req.datum);
    named = {{'flow', 6, 11}};
  else
    x = wg_numbers (params.(pnames{1}), pnames{1});
    y = NaN;
    if numel (pnames) > 1
      y = wg_numbers (params.(pnames{2}), pnames{2});
    end
    [cols, sz] = wg_broadcast ({'state', 'state', 'state', 'flow', pnames{1}, 'y', 'altitude'}, ...
                               {reshape(req.a, req.size), reshape(req.b, req.size), ...
                                reshape(req.p, req.size), wg_numbers(opts.flow, 'flow'), x, y, ...
                                reshape(req.p_code, req.size)});
    code = c.enum.(table{form, 2});
    run = @(idx) wetgas_mex ('process', code, req.pair, cols{1}(idx), cols{2}(idx), ...
                             cols{3}(idx), cols{4}(idx), kind, cols{5}(idx), cols{6}(idx), ...
                             req.flag, req.datum);
    named = {{'flow', 4, 11}, {pnames{1}, 5, 9}};
    if numel (pnames) > 1
      named{end + 1} = {pnames{2}, 6, 10};
    end
  end
  % A NaN in an input or a parameter is missing data; y is NaN for the
  % processes without one.
  used = 1:numel (cols) - 1;
  if numel (pnames) == 1 && ~strcmp (table{form, 2}, 'coil')
    used(used == 6) = [];
  end
  missing = false (size (cols{1}));
  for k = used
    missing = missing | isnan (cols{k});
  end
  [values, codes] = wg_run (run, numel (cols{1}), missing, cols{end}, 1);
  wg_check (codes, cols, named, run, opts.errors, cols{end});
  out = wg_outputs (c, values{1}, sz);
  varargout{1} = reshape (codes, sz);
end

function req = wg_state_request (state, opts, what)
  if ~iscell (state)
    wg_fail (1, '%s must be a cell array of two inputs, such as {''tdb'', 27, ''twb'', 19.5}', what);
  end
  req = wg_request (state(:)', opts);
end

function x = wg_numbers (x, what)
  if ~isnumeric (x) || ~isreal (x) && ~islogical (x)
    wg_fail (1, '%s must be a real numeric array', what);
  end
  x = double (x);
end

function [values, codes] = wg_run (run, n, missing, p_code, sides)
  % The elements of a call: those missing give NaN and code 0, those whose
  % altitude failed carry its code, unrun; run(idx) gives the values (an
  % idx x outputs matrix per side: one, or the supply and the exhaust of a
  % heat recovery) and then the codes of the others.
  c = wg_catalog ();
  values = repmat ({NaN(n, numel (c.output_name))}, 1, sides);
  codes = zeros (n, 1);
  failed = ~missing & p_code ~= 0;
  codes(failed) = p_code(failed);
  keep = find (~missing & p_code == 0);
  if ~isempty (keep)
    out = cell (1, sides + 1);
    [out{:}] = run (keep);
    for s = 1:sides
      values{s}(keep, :) = out{s};
    end
    codes(keep) = out{sides + 1};
  end
end

function wg_check (codes, cols, named, run, errors, p_code)
  % The error of the first failed element, unless errors is 'nan': the
  % element is run again, and the library's last failure names the
  % parameter it concerns with its range, or gives the library's reason.
  % named lists the parameters as {name, column of cols, the library's
  % code of the input it is passed as (x 9, y 10, flow 11, sensible 13,
  % latent 14 of enum wetgas_input)}.
  bad = find (codes ~= 0);
  if isempty (bad) || strcmpi (errors, 'nan')
    return;
  end
  i = bad(1);
  n = numel (codes);
  what = 'the process cannot be carried out';
  if p_code(i) ~= 0
    what = 'no pressure for the altitude';
  else
    run (i);
  end
  [reason, input, ~, ~, lower, upper] = wetgas_mex ('last_failure');
  text = wetgas_mex ('reason_text', reason);
  for k = 1:numel (named)
    if named{k}{3} == input
      fault = wg_outside (named{k}{1}, cols{named{k}{2}}(i), '1', lower, upper);
      if ~isempty (fault)
        text = fault;
      end
    end
  end
  where = '';
  counted = '';
  if n > 1
    where = sprintf (' at element %d', i);
    counted = sprintf ('; %d of %d failed', numel (bad), n);
  end
  wg_fail (codes(i), '%s%s: %s%s', what, where, text, counted);
end

function r = wg_outputs (c, values, sz)
  % The outputs as a struct of arrays of size sz, named as the catalogue
  % names them.
  r = struct ();
  for j = 1:numel (c.output_name)
    r.(c.output_name{j}) = reshape (values(:, j), sz);
  end
end

function [out, code] = wg_mix (c, states, params, kind, opts, errors)
  if ~isequal (fieldnames (params), {'flows'})
    wg_fail (1, 'mix takes ''flows'', one per state');
  end
  if ~iscell (states) || isempty (states) || ~all (cellfun (@iscell, states))
    wg_fail (1, 'mix takes a cell array of states, each a cell array of two inputs');
  end
  flows = wg_numbers (params.flows, 'flows');
  if numel (flows) ~= numel (states)
    wg_fail (1, 'mix takes one flow per state: %d states, %d flows', numel (states), ...
             numel (flows));
  end
  n = numel (states);
  pairs = zeros (1, n);
  a = zeros (1, n);
  b = zeros (1, n);
  p = zeros (1, n);
  p_code = 0;
  for k = 1:n
    req = wg_state_request (states{k}, opts, 'a state');
    if req.n ~= 1
      wg_fail (1, 'each state of a mix is one state, one number per input');
    end
    pairs(k) = req.pair;
    a(k) = req.a;
    b(k) = req.b;
    p(k) = req.p;
    p_code = max (p_code, req.p_code);
  end
  if any (p ~= p(1))
    wg_fail (1, 'the states of a mix share one pressure');
  end
  run = @(idx) wetgas_mex ('mix', pairs, a, b, flows(:)', kind, p(1), req.flag, req.datum);
  missing = any (isnan ([a, b, p, flows(:)'])) && p_code == 0;
  [values, code] = wg_run (run, 1, missing, p_code, 1);
  wg_check (code, {flows}, {{'flow', 1, 11}}, run, errors, p_code);
  out = wg_outputs (c, values{1}, [1 1]);
end

function [supply, exhaust, codes] = wg_recovery (c, state, params, opts, kind, state_opts)
  want = {'exhaust', 'exhaust_flow', 'latent', 'sensible'};
  if ~isempty (setxor (fieldnames (params), want))
    wg_fail (1, 'recovery takes exhaust, sensible, latent and exhaust_flow, with flow');
  end
  s = wg_state_request (state, state_opts, 'the supply');
  e = wg_state_request (params.exhaust, state_opts, 'the exhaust');
  [cols, sz] = wg_broadcast ({'supply', 'supply', 'supply', 'exhaust', 'exhaust', 'exhaust', ...
                              'flow', 'exhaust_flow', 'sensible', 'latent', 'altitude'}, ...
                             {reshape(s.a, s.size), reshape(s.b, s.size), reshape(s.p, s.size), ...
                              reshape(e.a, e.size), reshape(e.b, e.size), reshape(e.p, e.size), ...
                              wg_numbers(opts.flow, 'flow'), ...
                              wg_numbers(params.exhaust_flow, 'exhaust_flow'), ...
                              wg_numbers(params.sensible, 'sensible'), ...
                              wg_numbers(params.latent, 'latent'), ...
                              reshape(s.p_code, s.size) + reshape(e.p_code, e.size)});
  if any (cols{3} ~= cols{6} & ~isnan (cols{3}) & ~isnan (cols{6}))
    wg_fail (1, 'the supply and the exhaust share one pressure');
  end
  run = @(idx) wetgas_mex ('recovery', s.pair, cols{1}(idx), cols{2}(idx), cols{7}(idx), ...
                           e.pair, cols{4}(idx), cols{5}(idx), cols{8}(idx), kind, ...
                           cols{3}(idx), cols{9}(idx), cols{10}(idx), s.flag, s.datum);
  missing = false (size (cols{1}));
  for k = 1:10
    missing = missing | isnan (cols{k});
  end
  [values, codes] = wg_run (run, numel (cols{1}), missing, cols{11}, 2);
  wg_check (codes, cols, {{'flow', 7, 11}, {'exhaust_flow', 8, 11}, {'sensible', 9, 13}, ...
                          {'latent', 10, 14}}, run, opts.errors, cols{11});
  supply = wg_outputs (c, values{1}, sz);
  exhaust = wg_outputs (c, values{2}, sz);
  codes = reshape (codes, sz);
end
