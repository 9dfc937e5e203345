function u = wg_altitude_unit (flag)
  % Altitudes are no property of a state, so not in the catalogue: the
  % standard atmosphere takes metres in SI and feet in IP.
  units = {'m', 'ft'};
  u = units{flag + 1};
end
