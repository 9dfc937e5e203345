function text = wg_format (x, unit)
  % A value with its unit, as the messages show it ("25 °C"; a fraction bare).
  text = num2str (x, 10);
  if ~strcmp (unit, '1')
    text = [text ' ' unit];
  end
end
