function check_docs (varargin)
  % Runs the examples of Markdown files and compares what they print with
  % the output shown in them, so that the docs cannot drift:
  %
  %   octave-cli --eval 'check_docs ("docs/matlab.md")'
  %
  % Each ```matlab block runs, in order, in the base workspace, cleared for
  % each file (with the package loaded). The lines of a block that start with "%>" are the
  % output it must print (without the "%> "); a block with none must run
  % without an error. Prints "N passed, N failed" and fails when any failed.
  passed = 0;
  failed = 0;
  for f = 1:numel (varargin)
    [p, n] = run_file (varargin{f});
    passed = passed + p;
    failed = failed + n;
  end
  fprintf ('%d passed, %d failed\n', passed, failed);
  if failed
    error ('wetgas:docs', '%d examples failed', failed);
  end
end

function [passed, failed] = run_file (path)
  lines = strsplit (fileread (path), sprintf ('\n'));
  passed = 0;
  failed = 0;
  k = 1;
  evalin ('base', 'clear');
  while k <= numel (lines)
    if strcmp (strtrim (lines{k}), '```matlab')
      e = k + find (strcmp (strtrim (lines(k + 1:end)), '```'), 1);
      block = lines(k + 1:e - 1);
      shown = strncmp (block, '%>', 2);
      code = strjoin (block(~shown), sprintf ('\n'));
      expected = regexprep (block(shown), '^%> ?', '');
      try
        got = evalc ('evalin (''base'', code)');
        got = strsplit (regexprep (got, '\n+$', ''), sprintf ('\n'));
        if any (shown) && ~isequal (strtrim (got), strtrim (expected))
          fprintf ('%s:%d: the example prints\n%s\nwhere the text shows\n%s\n', path, k, ...
                   strjoin (got, sprintf ('\n')), strjoin (expected, sprintf ('\n')));
          failed = failed + 1;
        else
          passed = passed + 1;
        end
      catch err
        fprintf ('%s:%d: the example fails: %s\n', path, k, err.message);
        failed = failed + 1;
      end
      k = e;
    end
    k = k + 1;
  end
  if passed + failed == 0
    fprintf ('%s: no example\n', path);
    failed = 1;
  end
end
