#!/usr/bin/env bash
# Checks that every program the project's shell scripts run is there on a
# fresh Debian once scripts/setup.sh has installed the package lists: each
# must come with an essential or required package (what
# debootstrap --variant=minbase installs) or with a package of
# scripts/packages.d or one that such a package depends on. Run after
# scripts/setup.sh --all. Prints each program with the package that brings
# it, and fails on any that nothing listed brings.
#
# The programs are the first words of the scripts' commands (after |, &&,
# ;, $( and the like, and after command, timeout, xargs, env and exec) that
# name a program installed here (the check is for a machine that has more
# than the lists, like the CI image); shell builtins and the scripts' own
# functions are left out, and so is a program only probed for with
# command -v. Comments, here-documents and single-quoted text are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t scripts < <(find scripts bench packaging cli/tests .ci -type f \
                         \( -name '*.sh' -o -path .ci/run \) | sort)

# The programs, one per line.
mapfile -t programs < <(perl -e '
  my (%called, %functions);
  for my $file (@ARGV) {
    open(my $in, "<", $file) or die "$file: $!\n";
    local $/;
    my $text = <$in>;
    # Comments, here-documents and single-quoted text (programs of perl,
    # awk and python, sed expressions) are not commands of the script.
    $text =~ s/^\s*#.*$//mg;
    $text =~ s/(^|\s)#[^\n]*//mg;
    $text =~ s/<<-?\s*[\x27"]?(\w+)[\x27"]?([^\n]*)\n.*?\n\s*\1\n/$2\n/sg;
    $text =~ s/\x27[^\x27]*\x27/Q/sg;
    $text =~ s/\\\n/ /g;
    for my $line (split /\n/, $text) {
      $functions{$1} = 1 if $line =~ /^\s*([A-Za-z_][A-Za-z0-9_]*)\s*\(\)/;
      for my $segment (split /\|\||\||&&|;|\$\(|`|\(|\bthen\b|\bdo\b|\belse\b/, $line) {
        my @w = split " ", $segment;
        shift @w while @w && $w[0] =~ /^(if|elif|while|until|!|\{|time|exec|\$SUDO|sudo)$/;
        shift @w while @w && $w[0] =~ /^[A-Za-z_][A-Za-z0-9_]*=/;
        next unless @w;
        if ($w[0] eq "command") { next if @w > 1 && $w[1] eq "-v"; shift @w; }
        if ($w[0] eq "timeout") { shift @w; shift @w while @w && $w[0] =~ /^-/; shift @w; }
        if ($w[0] eq "xargs") { shift @w; while (@w && $w[0] =~ /^-/) { my $o = shift @w; shift @w if $o =~ /^-[PLn]$/; } }
        if ($w[0] eq "env") { shift @w; shift @w while @w && ($w[0] =~ /^-/ || $w[0] =~ /=/); }
        next unless @w;
        my $p = $w[0];
        $p =~ s/^["\x27]|["\x27]$//g;
        $called{$p} = 1 if $p =~ m{^([A-Za-z0-9][A-Za-z0-9+._-]*|/(usr/)?s?bin/[A-Za-z0-9+._-]+)$};
      }
    }
  }
  print "$_\n" for grep { !$functions{$_} } sort keys %called;
' "${scripts[@]}")

# Programs that the tools run themselves: CPack's Debian generator runs
# file on every packaged file and dpkg-shlibdeps on the ELF ones.
programs+=(file dpkg-shlibdeps)

# Every package the lists bring, with what they depend on.
mapfile -t listed < <(cat scripts/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | sed -e '/^$/d' -e 's/?.*//' | sort -u)
closure=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
            --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
          sed -n 's/^\([a-z0-9][a-z0-9+.-]*\)\(:[a-z0-9]*\)\?$/\1/p' | sort -u)

owner() {  # the package of a file, trying the path as given and without /usr
  local f=$1 pkg
  for candidate in "$f" "$(readlink -f "$f")" "${f#/usr}" "$(readlink -f "$f" | sed 's|^/usr||')"; do
    pkg=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1) || true
    if [ -n "$pkg" ]; then echo "$pkg"; return 0; fi
  done
}

failed=0
for program in "${programs[@]}"; do
  kind=$(type -t "$program" 2>/dev/null || true)
  case $kind in builtin|keyword) continue ;; esac
  # Where a fresh Debian looks (the PATH here may put other programs first).
  path=$(PATH=/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin command -v "$program" 2>/dev/null || true)
  # Not a program here: a word of text, a program of the build tree.
  [ -n "$path" ] || continue
  pkg=$(owner "$path")
  if [ -z "$pkg" ]; then
    echo "check commands: $program ($path): no package owns it" >&2
    failed=1
    continue
  fi
  read -r essential priority < <(dpkg-query -W -f='${Essential} ${Priority}\n' "$pkg" | head -n 1)
  if [ "$essential" = yes ] || [ "$priority" = required ]; then
    via="minimal Debian"
  elif grep -qx "$pkg" <<<"$closure"; then
    via="package lists"
  else
    echo "check commands: $program ($path, package $pkg) is in no package list" >&2
    failed=1
    continue
  fi
  printf 'check commands: %-28s %-28s %s\n' "$program" "$pkg" "$via"
done
exit "$failed"
