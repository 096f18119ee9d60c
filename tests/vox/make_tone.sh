#!/bin/sh
# Makes the ogg test files of the player library in the given folder: half a second of
# a 440 Hz tone (mono, 22050 Hz, 16-bit) as raw samples and as an ogg file made from
# them with oggenc, plus the first bytes of that ogg file as a cut-off file, and a
# chained file: that tone followed by a second stream (a quarter of a second of 880 Hz,
# stereo, 44100 Hz) with its own serial number and headers.
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
perl -e 'binmode STDOUT;
  for my $i (0 .. 11024) { print pack("s<", int(16000 * sin(2 * 3.14159265358979 * 440 * $i / 22050))) }' \
  > tone.raw
oggenc --quiet -r -B 16 -C 1 -R 22050 --raw-endianness 0 -q 6 -s 1 -o tone.ogg tone.raw
head -c 200 tone.ogg > cut.ogg
perl -e 'binmode STDOUT;
  for my $i (0 .. 11024) { my $v = int(12000 * sin(2 * 3.14159265358979 * 880 * $i / 44100));
                           print pack("s<s<", $v, -$v) }' \
  > second.raw
oggenc --quiet -r -B 16 -C 2 -R 44100 --raw-endianness 0 -q 2 -s 2 -o second.ogg second.raw
cat tone.ogg second.ogg > chained.ogg
