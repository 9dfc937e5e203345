# Sourced by the package and install-tree checks: which files name a
# directory of the build machine (the build or the source tree).
#
#   files_naming [--text] FILE_OR_DIR... -- PATH...
#
# prints each file (directories are searched) whose bytes name one of the
# PATHs as a whole path: the PATH itself, followed by "/", by the end, or by
# a character that cannot continue a file name, and not preceded by a
# longer path. So with the source tree at /w, "/w/src/x.cpp" and "-I/w/src"
# name it and "/usr/lib/wetgas" or "/usr/w" do not. In a binary file, where
# two or three bytes of a short path turn up by chance in machine code, only
# a path into the tree counts: the PATH, "/" and three name characters (a
# file name of the tree, a run path). With --text, binary files are skipped.
files_naming() {
  local text=0
  if [ "${1:-}" = --text ]; then text=1; shift; fi
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do targets+=("$1"); shift; done
  [ "${1:-}" = -- ] || { echo "files_naming: no -- before the paths" >&2; return 2; }
  shift
  find "${targets[@]}" -type f -print0 | perl -0 -e '
    use strict;
    my $text = shift @ARGV;
    # A path character that may continue a name, and a whole-path match.
    my $name = qr{[A-Za-z0-9._~+\-]};
    my @paths = map { my $p = $_; $p =~ s{/+$}{}; $p } @ARGV;
    @ARGV = ();
    FILE: while (defined(my $file = <STDIN>)) {
      chomp $file;
      my $binary = -B $file;
      next if $text && $binary;
      open(my $in, "<:raw", $file) or die "files_naming: $file: $!\n";
      local $/;
      my $bytes = <$in>;
      close $in;
      for my $path (@paths) {
        my $at = 0;
        while (($at = index($bytes, $path, $at)) >= 0) {
          my $after = substr($bytes, $at + length($path), 1);
          # Back over the name characters before the match: a slash there
          # means the match is the tail of a longer path.
          my $before = $at - 1;
          $before-- while $before >= 0 && substr($bytes, $before, 1) =~ $name;
          my $inside = $before >= 0 && substr($bytes, $before, 1) eq "/";
          my $whole = $binary
            ? substr($bytes, $at + length($path), 4) =~ m{^/$name{3}}
            : ($after eq "" || $after eq "/" || $after !~ $name);
          if (!$inside && $whole) {
            print "$file\n";
            next FILE;
          }
          $at += 1;
        }
      }
    }' "$text" "$@"
}
