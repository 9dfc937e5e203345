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
  if req.p_code(i) ~= 0
    [~, code, reason] = wetgas_mex ('atmosphere', 0, req.z(i), req.flag);
    text = sprintf ('no pressure%s for the altitude z = %s: %s', where, ...
                    wg_format (req.z(i), wg_altitude_unit (req.flag)), ...
                    wetgas_mex ('reason_text', reason));
  else
    [code, reason] = wetgas_mex ('eval', req.pair, req.a(i), req.b(i), req.p(i), ...
                                 c.codes('P'), req.flag);
    if code ~= 0
      text = sprintf ('no state%s with %s: %s', where, state, wetgas_mex ('reason_text', reason));
    else
      prop = c.codes(names{j});
      [code, reason] = wetgas_mex ('eval', req.pair, req.a(i), req.b(i), req.p(i), prop, ...
                                   req.flag);
      text = sprintf ('%s (%s) cannot be evaluated%s for %s: %s', names{j}, ...
                      c.description{prop + 1}, where, state, ...
                      wetgas_mex ('reason_text', reason));
    end
  end
  wg_fail (code, '%s%s%s', text, counted, hint);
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

function text = wg_format (x, unit)
  text = num2str (x, 10);
  if ~strcmp (unit, '1')
    text = [text ' ' unit];
  end
end

function u = wg_unit (c, code, flag)
  if flag == 0
    u = c.unit_si{code + 1};
  else
    u = c.unit_ip{code + 1};
  end
end

function u = wg_altitude_unit (flag)
  % Altitudes are no property of a state, so not in the catalogue: the
  % standard atmosphere takes metres in SI and feet in IP.
  units = {'m', 'ft'};
  u = units{flag + 1};
end
