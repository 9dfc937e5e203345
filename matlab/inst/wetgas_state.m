function s = wetgas_state (varargin)
  % WETGAS_STATE  Every property of one humid-air state.
  %
  %   S = wetgas_state ('tdb', 30, 'twb', 20)
  %   S = wetgas_state (..., 'p', P, 'units', 'IP', 'datum', 'library')
  %
  % Takes two inputs, one number each, and 'p' or 'z', as wetgas does, and
  % the options 'units' and 'datum'. S is a struct with one field per
  % property of wetgas_properties (), in code order; NaN where a property
  % cannot be evaluated for the state (the properties of liquid water below
  % -40 degC). A state that cannot be fixed is an error (wetgas:outOfRange
  % and the like).
  %
  % See also wetgas, wetgas_properties.
  c = wg_catalog ();
  req = wg_request (varargin, struct ('units', 'SI', 'datum', ''));
  if req.n ~= 1
    wg_fail (1, 'wetgas_state takes one state; wetgas takes arrays');
  end
  if req.missing
    wg_fail (1, 'a missing input (NaN) fixes no state');
  end
  props = 0:numel (c.name) - 1;
  [v, k] = wg_evaluate (req, props, 1);
  if k(c.codes('P') + 1) ~= 0
    wg_failure (req, k, c.name, '');
  end
  s = cell2struct (num2cell (v(:)), c.name(:), 1);
end
