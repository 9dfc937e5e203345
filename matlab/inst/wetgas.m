function [values, codes] = wetgas (names, varargin)
  % WETGAS  Properties of humid-air states over arrays.
  %
  %   V = wetgas (NAME, 'tdb', T, 'rh', RH)
  %   S = wetgas ({NAME1, NAME2, ...}, ...)
  %   [V, CODES] = wetgas (..., 'errors', 'nan')
  %
  % A state is given by two of 'tdb', 'twb', 'tdew', 'rh', 'rhw', 'w',
  % 'hm', 'sm', 'vm', 'pw' and 'ah' (the inputs of the library's pairs,
  % wetgas_pairs ()) and by the total pressure 'p' (bar or psi) or the
  % altitude 'z' (m or ft, through the standard atmosphere); without either
  % the pressure is that of the standard atmosphere at sea level, 101325 Pa.
  % Relative humidities are fractions (0.5, not 50). The inputs are arrays
  % of any shapes that broadcast together as in implicit expansion; the
  % values have that shape, and are bit for bit those of the C call.
  %
  % NAME is a property of wetgas_properties () in any case ('HM', 'rh'):
  % V is an array; for a cell array of names S is a struct with one field
  % per property (and CODES one too).
  %
  % Options:
  %   'units'    'SI' (degC, bar, kJ/kg, ...) or 'IP' (degF, psi, Btu/lb, ...)
  %   'datum'    'library' (dry air zero at 0 degC and 101325 Pa, liquid
  %              water zero at 0.01 degC) or 'ashrae' (dry air zero at
  %              0 degF, liquid water zero at 32 degF): the datum of every
  %              enthalpy and entropy, input or output; by default the
  %              library's in SI and ASHRAE's in IP
  %   'errors'   'raise' (an error for the first state or property that
  %              cannot be evaluated) or 'nan' (NaN there instead)
  %   'threads'  0: every core, 1: the calling thread, k: at most k
  %
  % A state with NaN in an input is missing data: it is not evaluated and
  % gives NaN, with no error (code 0). Errors have the identifiers
  % wetgas:outOfRange, wetgas:noConvergence, wetgas:notApplicable and
  % wetgas:invalidArgument (the library's result codes 4, 2, 3 and 1);
  % the message names the first failed element, its inputs and the
  % library's reason. CODES holds the result code of every value.
  %
  % Example:
  %   w = wetgas ('W', 'tdb', [20 25 30], 'rh', 0.5)
  %   s = wetgas ({'W', 'HM'}, 'tdb', 95, 'twb', 75, 'units', 'IP')
  %
  % See also wetgas_state, wetgas_properties, wetgas_pairs.
  if nargin < 1
    wg_fail (1, 'usage: wetgas (NAME, ''tdb'', T, ''rh'', RH, ...); see help wetgas');
  end
  if isa (names, 'string')
    names = cellstr (names);   % MATLAB's "HM" or ["W", "HM"], string objects
    one = numel (names) == 1;
  else
    one = ischar (names);
  end
  if one
    names = {names};
  end
  if ~iscellstr (names) || isempty (names)
    wg_fail (1, 'properties are named by a text or a cell array of texts, such as {''W'', ''HM''}');
  end
  c = wg_catalog ();
  names = upper (strtrim (names(:)'));
  props = zeros (1, numel (names));
  for k = 1:numel (names)
    if ~isKey (c.codes, names{k})
      wg_fail (1, 'unknown property ''%s''; the properties are %s', names{k}, ...
               strjoin (c.name, ', '));
    end
    props(k) = c.codes(names{k});
  end
  [req, opts] = wg_request (varargin, struct ('units', 'SI', 'datum', '', 'errors', 'raise', ...
                                             'threads', 0));
  if ~any (strcmpi (opts.errors, {'raise', 'nan'}))
    wg_fail (1, 'errors must be ''raise'' or ''nan''');
  end
  t = opts.threads;
  if ~isnumeric (t) || ~isscalar (t) || t < 0 || t ~= round (t)
    wg_fail (1, 'threads must be 0 (every core), 1 or more');
  end
  [v, k] = wg_evaluate (req, props, t);
  if strcmpi (opts.errors, 'raise') && any (k(:) ~= 0)
    wg_failure (req, k, names, '; ''errors'', ''nan'' gives NaN for failed values instead');
  end
  sz = req.size;
  if numel (sz) == 1
    sz = [sz 1];
  end
  if one
    values = reshape (v(:, 1), sz);
    codes = reshape (k(:, 1), sz);
  else
    values = struct ();
    codes = struct ();
    for j = 1:numel (names)
      values.(names{j}) = reshape (v(:, j), sz);
      codes.(names{j}) = reshape (k(:, j), sz);
    end
  end
end
