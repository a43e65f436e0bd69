#!/usr/bin/env bash
# Fails when a build, test, bench or tool file names a path above the source root: the tree is the whole project.
# Each run of ".." counts against the depth of what it starts from: the source root where the text names it
# (PROJECT_SOURCE_DIR, CMAKE_SOURCE_DIR, $root), otherwise the file's own folder.
#   self_contained_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
find . \( -name '.git' -o -name 'build' -o -name 'build-*' -o -path './fuzz/corpus' -o -path './tests/data' \) -prune \
  -o -type f \( -name 'CMakeLists.txt' -o -name '*.cmake' -o -name 'Makefile' -o -name '*.sh' -o -name '*.json' \
  -o -name '*.py' -o -name '*.c' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.md' -o -name 'run' \) -print0 |
  xargs -0 perl -e '
    my $found = 0;
    for my $file (@ARGV) {
        (my $dir = $file) =~ s{^\./}{};
        my $depth = () = $dir =~ m{/}g;
        open(my $in, "<", $file) or die "$file: $!";
        while (my $line = <$in>) {
            while ($line =~ m{(?<![\w.])((?:\.\./)*\.\.)(?![\w.])}g) {
                my $before = substr($line, 0, $-[1]);
                my $ups = () = $1 =~ m{\.\.}g;
                my $base = $before =~ m{(?:PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|\$root)\}?/?$} ? 0 : $depth;
                next unless $ups > $base;
                print "$dir:$.: names a path above the source root: $line";
                $found = 1;
            }
        }
    }
    exit $found;
  '
echo "no build, test or tool file names a path outside the tree"
