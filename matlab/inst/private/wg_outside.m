function text = wg_outside (name, v, unit, lower, upper)
  % "rh = 50 is outside 0 to 2 (a fraction, not a percentage)": an input's
  % value against its range as the library gives it; '' where the value
  % lies within the range (the failure is then of the state, not of it).
  text = '';
  if isnan (lower) || isnan (upper) || isnan (v) || (v >= lower && v <= upper)
    return;
  end
  u = '';
  if ~strcmp (unit, '1')
    u = [' ' unit];
  end
  if isfinite (lower) && isfinite (upper)
    range = sprintf ('is outside %s to %s%s', num2str (lower, 10), num2str (upper, 10), u);
  elseif isfinite (lower)
    range = sprintf ('is below %s%s', num2str (lower, 10), u);
  else
    range = sprintf ('is above %s%s', num2str (upper, 10), u);
  end
  hint = '';
  if strcmp (unit, '1') && upper <= 2 && v > upper && v <= 100
    hint = ' (a fraction, not a percentage)';
  end
  text = sprintf ('%s = %s %s%s', name, wg_format (v, unit), range, hint);
end
