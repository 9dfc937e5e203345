function wg_fail (code, varargin)
  % Raises the error of the library's result code `code` (1 invalid
  % argument, 2 no convergence, 3 not applicable, 4 out of range) with the
  % message sprintf (varargin{:}).
  ids = {'wetgas:invalidArgument', 'wetgas:noConvergence', 'wetgas:notApplicable', ...
         'wetgas:outOfRange'};
  if code >= 1 && code <= numel (ids)
    id = ids{code};
  else
    id = 'wetgas:failure';
  end
  error (id, '%s', sprintf (varargin{:}));
end
