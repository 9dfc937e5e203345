function v = wetgas_pz (z, varargin)
  % WETGAS_PZ  Pressure of the standard atmosphere at altitude z.
  %
  %   V = wetgas_pz (Z)
  %   V = wetgas_pz (Z, 'units', 'IP', 'errors', 'nan')
  %
  % Z in m (SI) or ft (IP), from -500 to 10000 m; V in bar or psi, the size of
  % Z, NaN where Z is. An altitude out of range is the error
  % wetgas:outOfRange, or NaN with 'errors', 'nan'.
  %
  % See also wetgas.
  v = wg_atmosphere (0, 'pressure', z, varargin);
end
