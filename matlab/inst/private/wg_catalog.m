function c = wg_catalog ()
  % The library's catalogue, read once: the properties with their
  % descriptions and units, the process outputs, the input names (the pairs' inputs in lower
  % case) and the pair code of each ordered pair of input names. A pair the
  % library lists twice with its inputs exchanged (TDB_W and W_TDB) fixes
  % the same state: the first code serves both orders.
  persistent cache
  if isempty (cache)
    raw = wetgas_mex ('catalog');
    c.name = raw.name;
    c.description = raw.description;
    c.unit_si = raw.unit_si;
    c.unit_ip = raw.unit_ip;
    c.codes = containers.Map (upper (raw.name), num2cell (0:numel (raw.name) - 1));
    inputs = unique (raw.pair_inputs(:))';
    c.inputs = containers.Map (lower (raw.name(inputs + 1)), num2cell (inputs));
    c.pair_a = lower (raw.name(raw.pair_inputs(:, 1) + 1));
    c.pair_b = lower (raw.name(raw.pair_inputs(:, 2) + 1));
    c.output_name = raw.output_name;
    c.output_description = raw.output_description;
    c.output_unit_si = raw.output_unit_si;
    c.output_unit_ip = raw.output_unit_ip;
    c.enum = raw.codes;
    c.pair_of = containers.Map ('KeyType', 'char', 'ValueType', 'double');
    for i = 1:numel (c.pair_a)
      if ~isKey (c.pair_of, [c.pair_b{i} ' ' c.pair_a{i}])
        c.pair_of([c.pair_a{i} ' ' c.pair_b{i}]) = i - 1;
      end
    end
    cache = c;
  end
  c = cache;
end
