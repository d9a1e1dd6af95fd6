#!/usr/bin/env bash
# Writes the game's sound files: one small OGG for every AssetName of GameMain/DataTables/Sound.txt, into
# GameMain/Mp3/. Each is a tone, a chord loop or a noise burst made by sox in its repeatable mode, so a rerun
# writes the same sounds. Mono, 22050 Hz, the lowest Vorbis quality: the files stay a few KB each.
#
# Needs sox with OGG support (Debian: sox libsox-fmt-base). It is a tool for authors, not a build step: the
# generated files are kept in the repository.
#
# Usage: tools/make_sounds.sh [OUTPUT_DIR]     (default: GameMain/Mp3 of this repository)
# A Sound row whose AssetName has no recipe below stops the script with a message naming it.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="$repo/GameMain/DataTables/Sound.txt"
out="${1:-$repo/GameMain/Mp3}"

if ! command -v sox >/dev/null; then
  echo "make_sounds: sox is not installed (apt-get install sox libsox-fmt-base)" >&2
  exit 1
fi
[ -f "$table" ] || { echo "make_sounds: $table is missing" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
# -R: repeatable (fixed random seed, for the noise and the Ogg stream serial); -V1: errors only.
sx() { sox -R -V1 "$@"; }

# A chord of the given frequencies for SECONDS, with a gentle pulse, faded at both ends so the loop has no click.
chord() {  # chord FILE SECONDS FREQ...
  local file="$1" seconds="$2"
  shift 2
  local voices=()
  for f in "$@"; do voices+=(sine "$f"); done
  sx -n -r "$rate" -c "$#" "$file" synth "$seconds" "${voices[@]}" \
    remix - tremolo 4 30 gain -n -3 fade 0.05 "$seconds" 0.05
}

# Two chords of 1.5 s each, written as one OGG.
music() {  # music OUT "FREQS OF CHORD 1" "FREQS OF CHORD 2"
  # shellcheck disable=SC2086
  chord "$work/a.wav" 1.5 $2
  # shellcheck disable=SC2086
  chord "$work/b.wav" 1.5 $3
  sx "$work/a.wav" "$work/b.wav" -c 1 -C -1 "$1"
}

effect() {  # effect OUT SYNTH-AND-EFFECT-ARGS...
  local file="$1"
  shift
  sx -n -r "$rate" -c 1 -C -1 "$file" "$@"
}

# Notes of the fading platforms: a rising C major scale from C5.
scale=(523.25 587.33 659.25 698.46 783.99 880.00 987.77 1046.50)
# Brightness of the breaking-glass bursts (high-pass corner, Hz).
glass=(2000 3000 4000 5500)

make_one() {  # make_one ASSETNAME OUTFILE
  local name="$1" file="$2"
  case "$name" in
    music_menu) music "$file" "261.63 329.63 392.00" "349.23 440.00 523.25" ;;    # C major, F major
    music_tower) music "$file" "220.00 261.63 329.63" "174.61 220.00 261.63" ;;   # A minor, F major
    sfx_death) effect "$file" synth 0.4 sawtooth 600:120 gain -n -6 fade 0 0.4 0.3 ;;
    sfx_jump) effect "$file" synth 0.15 sine 300:900 gain -n -3 fade 0.01 0.15 0.08 ;;
    sfx_checkpoint)
      effect "$work/c1.wav" synth 0.15 sine 659.25 gain -n -3 fade 0.01 0.15 0.05
      effect "$work/c2.wav" synth 0.2 sine 987.77 gain -n -3 fade 0.01 0.2 0.15
      sx "$work/c1.wav" "$work/c2.wav" -C -1 "$file" ;;
    sfx_coin)
      effect "$work/k1.wav" synth 0.06 square 987.77 gain -n -9
      effect "$work/k2.wav" synth 0.14 square 1318.51 gain -n -9 fade 0 0.14 0.12
      sx "$work/k1.wav" "$work/k2.wav" -C -1 "$file" ;;
    sfx_fade_[1-8])
      local note="${scale[$((${name#sfx_fade_} - 1))]}"
      effect "$file" synth 0.2 triangle "$note" gain -n -3 fade 0.01 0.2 0.15 ;;
    sfx_glass_[1-4])
      local corner="${glass[$((${name#sfx_glass_} - 1))]}"
      effect "$file" synth 0.25 whitenoise highpass "$corner" gain -n -6 fade 0 0.25 0.22 ;;
    sfx_click) effect "$file" synth 0.1 sine 1000 gain -n -6 fade 0 0.1 0.09 ;;
    *) echo "make_sounds: no recipe for sound '$name' (add one to $0)" >&2; exit 1 ;;
  esac
}

# Rows are the lines that do not start with '#'; the AssetName is the fourth tab-separated cell.
count=0
while IFS= read -r name; do
  [ -n "$name" ] || continue
  make_one "$name" "$out/$name.ogg"
  count=$((count + 1))
done < <(awk -F'\t' '!/^#/ && NF >= 4 { print $4 }' "$table" | tr -d '\r"' | sort -u)

echo "make_sounds: wrote $count sounds to $out"
