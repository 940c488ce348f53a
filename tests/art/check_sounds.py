#!/usr/bin/env python3
"""The game's sounds are WAV files the game can play: 16-bit PCM, the right lengths, no clipping,
effects that start at once, end in silence and stay under the music, a loop whose end meets its
start; and they are what tools/sounds/make_sounds.py makes today.

Usage: check_sounds.py REPO_ROOT [--sounds DIR]   (exit 1 with one line per fault)
"""
import argparse
import filecmp
import math
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

MUSIC = "Orvalen - Borealis"
EFFECTS = ("Car_Click", "Click_1")
CLIP = 32767 * 0.999


def read(path):
    with wave.open(str(path), "rb") as w:
        if w.getcomptype() != "NONE" or w.getsampwidth() != 2 or w.getnchannels() not in (1, 2):
            raise ValueError("not 16-bit PCM mono or stereo")
        rate, channels = w.getframerate(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    data = struct.unpack(f"<{len(raw) // 2}h", raw)
    # Mixed down to one channel for the measures below.
    frames = [sum(data[i : i + channels]) / channels for i in range(0, len(data), channels)]
    return rate, frames, max((abs(s) for s in data), default=0)


def dbfs(value):
    return 20 * math.log10(max(value, 1e-9) / 32768)


def rms(frames):
    return math.sqrt(sum(s * s for s in frames) / len(frames))


def check(folder):
    faults, loudness = [], {}
    for name in (MUSIC, *EFFECTS):
        path = folder / f"{name}.wav"
        try:
            rate, frames, peak = read(path)
        except (OSError, EOFError, ValueError, wave.Error) as error:
            faults.append(f"{name}: {error}")
            continue
        seconds = len(frames) / rate
        loudness[name] = dbfs(rms(frames))
        print(f"{name}: {rate} Hz, {seconds:.3f} s, RMS {loudness[name]:.1f} dBFS, peak {dbfs(peak):.1f} dBFS")
        if rate not in (22050, 44100):
            faults.append(f"{name}: {rate} Hz")
        if peak >= CLIP:
            faults.append(f"{name}: clips (peak {peak})")
        if name == MUSIC:
            if not 20 <= seconds <= 40:
                faults.append(f"{name}: {seconds:.1f} s, not a 20-40 s loop")
            if not -18 <= loudness[name] <= -12:
                faults.append(f"{name}: RMS {loudness[name]:.1f} dBFS, not about -16")
            # The step from the last sample back to the first is no bigger than any step inside.
            seam = abs(frames[0] - frames[-1])
            widest = max(abs(b - a) for a, b in zip(frames, frames[1:]))
            print(f"{name}: seam step {seam:.0f}, widest step inside {widest:.0f}")
            if seam > widest:
                faults.append(f"{name}: the loop jumps at its seam ({seam:.0f} > {widest:.0f})")
        else:
            if seconds >= 0.3:
                faults.append(f"{name}: {seconds:.3f} s, an effect must be under 0.3 s")
            loudest = max(range(len(frames)), key=lambda i: abs(frames[i]))
            if loudest / rate > 0.02:
                faults.append(f"{name}: slow attack (loudest at {1000 * loudest / rate:.0f} ms)")
            tail = frames[-int(0.002 * rate) :]
            if abs(frames[-1]) > 100 or max(abs(s) for s in tail) > 0.2 * peak:
                faults.append(f"{name}: does not fade to silence at its end")
    for name in EFFECTS:
        if name in loudness and MUSIC in loudness and loudness[name] >= loudness[MUSIC]:
            faults.append(f"{name}: not quieter than the music")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root", type=Path)
    parser.add_argument("--sounds", type=Path, help="a folder in place of resources/Sounds")
    args = parser.parse_args()
    committed = args.root / "resources" / "Sounds"
    faults = check(args.sounds or committed)
    if not args.sounds:
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, str(args.root / "tools" / "sounds" / "make_sounds.py"),
                            "--out", tmp], check=True)
            names = [f"{n}.wav" for n in (MUSIC, *EFFECTS)]
            _, mismatch, errors = filecmp.cmpfiles(tmp, committed, names, shallow=False)
            faults += [f"{n} differs from what make_sounds.py makes (rerun it)" for n in mismatch + errors]
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
