function p = wetgas_properties ()
  % WETGAS_PROPERTIES  The properties the loaded library computes.
  %
  %   P = wetgas_properties ()
  %
  % P is a struct array, one element per property in the library's code
  % order, with the fields code, name ('TDB', 'HM', ...), description,
  % unit_si and unit_ip, read from the library's catalogue.
  %
  % See also wetgas, wetgas_pairs.
  c = wg_catalog ();
  n = numel (c.name);
  p = struct ('code', num2cell (0:n - 1), 'name', c.name, 'description', c.description, ...
              'unit_si', c.unit_si, 'unit_ip', c.unit_ip);
end
