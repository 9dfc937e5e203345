function u = wg_unit (c, code, flag)
  % The unit of property `code` in the unit system flag (0 SI, 1 IP).
  if flag == 0
    u = c.unit_si{code + 1};
  else
    u = c.unit_ip{code + 1};
  end
end
