function wg_failure (req, codes, names, hint)
  % Raises the error of the first failed state of a result (codes n x m, in
  % the order of the elements): its index, its inputs and the library's
  % reason, found by asking the library again for that state alone (the
  % state first, then the property that failed).
  c = wg_catalog ();
  bad = find (any (codes ~= 0, 2));
  i = bad(1);
  j = find (codes(i, :) ~= 0, 1);
  where = '';
  counted = '';
  if req.n > 1
    where = sprintf (' at element %d', i);
    counted = sprintf ('; %d of %d states failed', numel (bad), req.n);
  end
  state = wg_describe (req, i);
  property = '';
  if req.p_code(i) ~= 0
    code = req.p_code(i);
    wetgas_mex ('atmosphere', 0, req.z(i), req.flag);
  else
    code = wetgas_mex ('eval', req.pair, req.a(i), req.b(i), req.p(i), c.codes('P'), ...
                       req.flag, req.datum);
    if code == 0
      property = names{j};
      code = wetgas_mex ('eval', req.pair, req.a(i), req.b(i), req.p(i), c.codes(property), ...
                         req.flag, req.datum);
    end
  end
  [reason, input, ~, ~, lower, upper] = wetgas_mex ('last_failure');
  sentence = wetgas_mex ('reason_text', reason);
  fault = wg_input_fault (c, req, i, input, lower, upper);
  if ~isempty (property)
    text = sprintf ('%s (%s) cannot be evaluated%s for %s: %s', property, ...
                    c.description{c.codes(property) + 1}, where, state, sentence);
  elseif ~isempty (fault)
    text = sprintf ('no state%s: %s (%s)', where, fault, state);
  else
    text = sprintf ('no state%s with %s: %s', where, state, sentence);
  end
  wg_fail (code, '%s%s%s', text, counted, hint);
end

function text = wg_input_fault (c, req, i, input, lower, upper)
  % The input the library's last failure concerns, with its value and
  % range where the value lies outside it ("rh = 50 is outside 0 to 2");
  % '' where the failure concerns no single input or the value is within.
  % The inputs a, b, p and z are 2, 3, 4 and 7 of enum wetgas_input.
  text = '';
  k = find ([2 3 4 7] == input);
  if isempty (k) || (k == 4) ~= strcmp (req.where, 'z')
    return;
  end
  if k <= 2
    name = req.names{k};
    unit = wg_unit (c, c.inputs(name), req.flag);
    v = [req.a(i), req.b(i)];
    v = v(k);
  elseif k == 3
    name = 'p';
    unit = wg_unit (c, c.codes('P'), req.flag);
    v = req.p(i);
  else
    name = 'z';
    unit = wg_altitude_unit (req.flag);
    v = req.z(i);
  end
  text = wg_outside (name, v, unit, lower, upper);
end

function text = wg_describe (req, i)
  c = wg_catalog ();
  parts = cell (1, 3);
  v = [req.a(i), req.b(i)];
  for k = 1:2
    parts{k} = sprintf ('%s = %s', req.names{k}, ...
                        wg_format (v(k), wg_unit (c, c.inputs(req.names{k}), req.flag)));
  end
  if strcmp (req.where, 'z')
    parts{3} = sprintf ('z = %s', wg_format (req.z(i), wg_altitude_unit (req.flag)));
  else
    parts{3} = sprintf ('p = %s', wg_format (req.p(i), wg_unit (c, c.codes('P'), req.flag)));
  end
  text = strjoin (parts, ', ');
end



