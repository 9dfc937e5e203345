function p = wetgas_process_outputs ()
  % WETGAS_PROCESS_OUTPUTS  The outputs of the processes of the loaded library.
  %
  %   P = wetgas_process_outputs ()
  %
  % P is a struct array, one element per output of wetgas_process in the
  % library's code order, with the fields code, name ('TDB', 'SHR', ...),
  % description, unit_si and unit_ip, read from the library's catalogue.
  %
  % See also wetgas_process, wetgas_properties.
  c = wg_catalog ();
  n = numel (c.output_name);
  p = struct ('code', num2cell (0:n - 1), 'name', c.output_name, 'description', ...
              c.output_description, 'unit_si', c.output_unit_si, 'unit_ip', c.output_unit_ip);
end
