#!/bin/sh
# Makes the ogg test files of the player library in the given folder: half a second of
# a 440 Hz tone (mono, 22050 Hz, 16-bit) as raw samples and as an ogg file made from
# them with oggenc, plus the first bytes of that ogg file as a cut-off file.
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
perl -e 'binmode STDOUT;
  for my $i (0 .. 11024) { print pack("s<", int(16000 * sin(2 * 3.14159265358979 * 440 * $i / 22050))) }' \
  > tone.raw
oggenc --quiet -r -B 16 -C 1 -R 22050 --raw-endianness 0 -q 6 -o tone.ogg tone.raw
head -c 200 tone.ogg > cut.ogg
