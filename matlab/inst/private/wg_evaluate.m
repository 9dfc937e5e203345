function [values, codes] = wg_evaluate (req, props, threads)
  % Values and result codes (n x m) of the property codes `props` of every
  % state of the request: NaN and code 0 where a state is missing; the
  % altitude's code where the standard atmosphere failed.
  m = numel (props);
  values = NaN (req.n, m);
  codes = zeros (req.n, m);
  run = find (~req.missing & req.p_code == 0);
  if ~isempty (run)
    [v, k] = wetgas_mex ('batch', req.pair, req.a(run), req.b(run), req.p(run), ...
                         double (props(:)'), req.flag, req.datum, double (threads));
    values(run, :) = v;
    codes(run, :) = k;
  end
  failed = find (~req.missing & req.p_code ~= 0);
  codes(failed, :) = repmat (req.p_code(failed), 1, m);
end
