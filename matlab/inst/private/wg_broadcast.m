function [out, sz] = wg_broadcast (names, values)
  % The arrays of `values` expanded to one size as MATLAB's implicit
  % expansion does (each dimension 1 or the common size), as columns. The
  % values are copied, never computed on, so every bit stays.
  nd = max (cellfun (@ndims, values));
  sizes = zeros (numel (values), nd);
  for k = 1:numel (values)
    s = size (values{k});
    sizes(k, :) = [s, ones(1, nd - numel (s))];
  end
  sz = max (sizes, [], 1);
  sz(any (sizes == 0, 1)) = 0;
  bad = any (sizes ~= 1 & sizes ~= repmat (sz, numel (values), 1), 2);
  if any (bad)
    shapes = cellfun (@(v) mat2str (size (v)), values, 'UniformOutput', false);
    wg_fail (1, 'the inputs do not broadcast to one size: %s', ...
             strjoin (strcat (names, {' '}, shapes), ', '));
  end
  out = cell (size (values));
  for k = 1:numel (values)
    reps = sz;
    reps(sizes(k, :) ~= 1) = 1;
    v = repmat (values{k}, reps);
    out{k} = v(:);
  end
end
