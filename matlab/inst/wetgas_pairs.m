function p = wetgas_pairs ()
  % WETGAS_PAIRS  The input pairs of the loaded library, by input name.
  %
  %   P = wetgas_pairs ()
  %
  % P is a struct array, one element per pair in the library's code order,
  % with the fields code, a and b: the names of the two inputs, as wetgas
  % takes them ('tdb', 'rh', ...).
  %
  % See also wetgas, wetgas_properties.
  c = wg_catalog ();
  p = struct ('code', num2cell (0:numel (c.pair_a) - 1), 'a', c.pair_a(:)', ...
              'b', c.pair_b(:)');
end
