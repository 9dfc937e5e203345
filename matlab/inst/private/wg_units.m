function flag = wg_units (units)
  % 0 for 'SI', 1 for 'IP', in any case.
  if ischar (units) && any (strcmpi (strtrim (units), {'SI', 'IP'}))
    flag = double (strcmpi (strtrim (units), 'IP'));
  else
    wg_fail (1, 'units must be ''SI'' or ''IP''');
  end
end
