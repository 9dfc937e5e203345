function v = wetgas_tz (z, varargin)
  % WETGAS_TZ  Temperature of the standard atmosphere at altitude z.
  %
  %   V = wetgas_tz (Z)
  %   V = wetgas_tz (Z, 'units', 'IP', 'errors', 'nan')
  %
  % Z in m (SI) or ft (IP), from -500 to 10000 m; V in degC or degF, the size of
  % Z, NaN where Z is. An altitude out of range is the error
  % wetgas:outOfRange, or NaN with 'errors', 'nan'.
  %
  % See also wetgas.
  v = wg_atmosphere (1, 'temperature', z, varargin);
end
