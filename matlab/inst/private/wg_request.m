function [req, opts] = wg_request (args, defaults)
  % The request of a call from its name/value arguments: the options named
  % in `defaults` (a struct of their default values) and the state's two
  % inputs with p or z, broadcast to one size. req.missing marks the states
  % with NaN in an input, which are not evaluated.
  c = wg_catalog ();
  if mod (numel (args), 2) ~= 0
    wg_fail (1, 'inputs come in name/value pairs: ''tdb'', 25, ''rh'', 0.5, ...');
  end
  opts = defaults;
  names = {};
  values = {};
  for k = 1:2:numel (args)
    key = args{k};
    if isa (key, 'string') && isscalar (key)
      key = char (key);        % MATLAB's "tdb", a string object
    end
    if ~ischar (key) || size (key, 1) ~= 1
      wg_fail (1, 'argument %d must be the name of an input or option', k);
    end
    key = lower (key);
    if isfield (opts, key)
      opts.(key) = args{k + 1};
      continue;
    end
    if any (strcmp (key, names))
      wg_fail (1, '%s is given twice', key);
    end
    v = args{k + 1};
    if ~isnumeric (v) || ~isreal (v)
      wg_fail (1, '%s must be a real numeric array', key);
    end
    names{end + 1} = key;
    values{end + 1} = double (v);
  end
  req.flag = wg_units (opts.units);
  req.datum = wg_datum (c, opts, req.flag);
  known = keys (c.inputs);
  unknown = setdiff (names, [known, {'p', 'z'}]);
  if ~isempty (unknown)
    wg_fail (1, 'unknown input ''%s'': a state is given by two of %s and by p or z', ...
             unknown{1}, strjoin (known, ', '));
  end
  is_state = ismember (names, known);
  state = names(is_state);
  if numel (state) ~= 2
    given = 'none';
    if ~isempty (state)
      given = strjoin (state, ', ');
    end
    wg_fail (1, 'a state needs exactly two inputs, one of the pairs %s; given: %s', ...
             wg_pair_list (c, {}), given);
  end
  if all (ismember ({'p', 'z'}, names))
    wg_fail (1, 'give the pressure p or the altitude z, not both');
  end
  order = find (is_state);
  if ~isKey (c.pair_of, [state{1} ' ' state{2}])
    state = state([2 1]);
    order = order([2 1]);
  end
  if ~isKey (c.pair_of, [state{1} ' ' state{2}])
    wg_fail (1, 'no input pair takes %s and %s together; the pairs with either are %s', ...
             state{1}, state{2}, wg_pair_list (c, state));
  end
  req.pair = c.pair_of([state{1} ' ' state{2}]);
  req.names = state;
  vals = values(order);
  req.where = 'p';
  if any (strcmp ('z', names))
    req.where = 'z';
    vals{3} = values{strcmp ('z', names)};
  elseif any (strcmp ('p', names))
    vals{3} = values{strcmp ('p', names)};
  else
    vals{3} = wetgas_mex ('atmosphere', 0, 0, req.flag);
  end
  [cols, req.size] = wg_broadcast ([state, {req.where}], vals);
  req.a = cols{1};
  req.b = cols{2};
  req.n = numel (req.a);
  req.p_code = zeros (req.n, 1);
  req.z = [];
  if strcmp (req.where, 'z')
    req.z = cols{3};
    zz = req.z;
    zz(isnan (zz)) = 0;
    [req.p, req.p_code] = wetgas_mex ('atmosphere', 0, zz, req.flag);
    req.p(isnan (req.z)) = NaN;
    req.p_code(isnan (req.z)) = 0;
  else
    req.p = cols{3};
  end
  req.missing = isnan (req.a) | isnan (req.b) | isnan (cols{3});
end

function text = wg_pair_list (c, with)
  % The pairs by their input names, "tdb+rh, ...", those with an input of
  % `with` only when it is not empty.
  codes = cell2mat (values (c.pair_of));
  a = c.pair_a(codes + 1);
  b = c.pair_b(codes + 1);
  [~, order] = sort (codes);
  a = a(order);
  b = b(order);
  if ~isempty (with)
    keep = ismember (a, with) | ismember (b, with);
    a = a(keep);
    b = b(keep);
  end
  text = strjoin (strcat (a, '+', b), ', ');
end

function d = wg_datum (c, opts, flag)
  % The datum of enthalpies and entropies: the library's in SI and ASHRAE's
  % in IP unless the caller names one.
  if ~isfield (opts, 'datum') || isempty (opts.datum)
    if flag == 0
      d = c.enum.datum_library;
    else
      d = c.enum.datum_ashrae;
    end
  elseif ischar (opts.datum) && strcmpi (strtrim (opts.datum), 'library')
    d = c.enum.datum_library;
  elseif ischar (opts.datum) && strcmpi (strtrim (opts.datum), 'ashrae')
    d = c.enum.datum_ashrae;
  else
    wg_fail (1, ['datum must be ''library'' (dry air zero at 0 degC and 101325 Pa, liquid ' ...
                 'water at 0.01 degC) or ''ashrae'' (dry air zero at 0 degF, liquid water ' ...
                 'at 32 degF)']);
  end
end
