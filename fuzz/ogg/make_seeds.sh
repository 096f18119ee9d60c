#!/bin/sh
# Writes the seed files of the ogg fuzz target: the test tones of the player library
# (a mono tone, a stereo tone, the two joined into one chained file), made with oggenc.
# Run from the repository root:
#   sh fuzz/ogg/make_seeds.sh fuzz/ogg/corpus
set -eu
dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$(dirname "$0")/../../tests/vox/make_tone.sh" "$work"
mkdir -p "$dir"
cp "$work/tone.ogg" "$work/second.ogg" "$work/chained.ogg" "$dir/"
