function v = wg_atmosphere (which, what, z, args)
  % The standard atmosphere's pressure (which 0) or temperature (1) at the
  % altitudes z, with the options 'units' and 'errors' in args.
  opts = struct ('units', 'SI', 'errors', 'raise');
  for k = 1:2:numel (args)
    key = lower (args{k});
    if ~ischar (key) || ~isfield (opts, key) || k == numel (args)
      wg_fail (1, 'the options are ''units'' and ''errors'', each with a value');
    end
    opts.(key) = args{k + 1};
  end
  flag = wg_units (opts.units);
  if ~isnumeric (z) || ~isreal (z)
    wg_fail (1, 'z must be a real numeric array of altitudes');
  end
  z = double (z);
  zz = z(:);
  zz(isnan (zz)) = 0;
  [v, codes] = wetgas_mex ('atmosphere', which, zz, flag);
  v(isnan (z(:))) = NaN;
  codes(isnan (z(:))) = 0;
  failed = find (codes ~= 0);
  if ~isempty (failed) && strcmpi (opts.errors, 'raise')
    i = failed(1);
    [~, code, reason] = wetgas_mex ('atmosphere', which, z(i), flag);
    where = '';
    counted = '';
    if numel (z) > 1
      where = sprintf (' at element %d', i);
      counted = sprintf ('; %d of %d altitudes failed', numel (failed), numel (z));
    end
    units = {'m', 'ft'};
    wg_fail (code, 'no standard-atmosphere %s%s for z = %s %s: %s%s', what, where, ...
             num2str (z(i), 10), units{flag + 1}, wetgas_mex ('reason_text', reason), counted);
  end
  v = reshape (v, size (z));
end
