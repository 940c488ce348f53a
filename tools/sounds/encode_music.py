#!/usr/bin/env python3
"""Encodes the game's music from its WAV into an MP3 that the desktop and every browser play,
at the loudness the art guide asks for music (-16 to -14 LUFS; -15 aimed at).

Usage: encode_music.py IN.wav OUT.mp3 [--lame PATH]
It measures the WAV's integrated loudness (ITU-R BS.1770: K-weighted, gated), encodes it with
LAME at the gain that brings it to -15 LUFS, decodes the result and measures it again. Exit 1,
with OUT left alone, when the result is outside -16 to -14 LUFS, clips, or is not as long as
the WAV (the music loops: a decoder that added silence would break the loop's seam).
"""
import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

TARGET_LUFS = -15.0
LOWEST_LUFS, HIGHEST_LUFS = -16.0, -14.0
CLIP = 0.999
# LAME's variable bit rate, quality 4: about 29 kb/s for the mono 22.05 kHz loop.
LAME_ARGS = ["--quiet", "-m", "m", "-V", "4", "--noreplaygain"]


def read(path):
    """Rate and samples in -1..1 of a 16-bit PCM WAV, mixed down to one channel."""
    with wave.open(str(path), "rb") as w:
        if w.getcomptype() != "NONE" or w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit PCM")
        rate, channels = w.getframerate(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    data = struct.unpack(f"<{len(raw) // 2}h", raw)
    return rate, [sum(data[i : i + channels]) / channels / 32768
                  for i in range(0, len(data), channels)]


def biquad(samples, b, a):
    b0, b1, b2 = (x / a[0] for x in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighted(samples, rate):
    """BS.1770's two stages at any rate: a +4 dB shelf above 1.7 kHz, then a 38 Hz high-pass."""
    w = 2 * math.pi * 1681.974450955533 / rate
    g, q = 10 ** (3.999843853973347 / 40), 0.7071752369554196
    alpha, cos = math.sin(w) / (2 * q), math.cos(w)
    shelf = biquad(samples,
                   (g * ((g + 1) + (g - 1) * cos + 2 * math.sqrt(g) * alpha),
                    -2 * g * ((g - 1) + (g + 1) * cos),
                    g * ((g + 1) + (g - 1) * cos - 2 * math.sqrt(g) * alpha)),
                   ((g + 1) - (g - 1) * cos + 2 * math.sqrt(g) * alpha,
                    2 * ((g - 1) - (g + 1) * cos),
                    (g + 1) - (g - 1) * cos - 2 * math.sqrt(g) * alpha))
    w = 2 * math.pi * 38.13547087602444 / rate
    alpha, cos = math.sin(w) / (2 * 0.5003270373238773), math.cos(w)
    return biquad(shelf, ((1 + cos) / 2, -(1 + cos), (1 + cos) / 2),
                  (1 + alpha, -2 * cos, 1 - alpha))


def integrated_lufs(samples, rate):
    """Mean square of 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU under their mean."""
    weighted = k_weighted(samples, rate)
    squares = [0.0]
    for y in weighted:
        squares.append(squares[-1] + y * y)
    block, step = int(0.4 * rate), int(0.1 * rate)
    powers = [(squares[i + block] - squares[i]) / block
              for i in range(0, len(weighted) - block + 1, step)]
    loudness = lambda p: -0.691 + 10 * math.log10(p) if p > 0 else -math.inf
    powers = [p for p in powers if loudness(p) > -70]
    if not powers:
        return -math.inf
    gate = loudness(sum(powers) / len(powers)) - 10
    powers = [p for p in powers if loudness(p) > gate]
    return loudness(sum(powers) / len(powers))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wav")
    parser.add_argument("mp3")
    parser.add_argument("--lame", default="lame")
    args = parser.parse_args()
    name = os.path.splitext(os.path.basename(args.wav))[0]

    rate, source = read(args.wav)
    before = integrated_lufs(source, rate)
    gain_db = TARGET_LUFS - before
    folder = os.path.dirname(os.path.abspath(args.mp3))
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=folder) as tmp:
        encoded = os.path.join(tmp, "music.mp3")
        decoded = os.path.join(tmp, "decoded.wav")
        subprocess.run([args.lame, *LAME_ARGS, "--scale", f"{10 ** (gain_db / 20):.5f}",
                        args.wav, encoded], check=True)
        subprocess.run([args.lame, "--quiet", "--decode", encoded, decoded], check=True)
        decoded_rate, result = read(decoded)
        after = integrated_lufs(result, decoded_rate)
        peak = max(abs(s) for s in result)
        print(f"{name}: {before:.1f} LUFS as made, {after:.1f} LUFS encoded (gain "
              f"{gain_db:+.1f} dB, peak {20 * math.log10(peak):.1f} dBFS), "
              f"{os.path.getsize(encoded)} bytes from {os.path.getsize(args.wav)}")
        faults = []
        if not LOWEST_LUFS <= after <= HIGHEST_LUFS:
            faults.append(f"{after:.1f} LUFS, outside {LOWEST_LUFS:g} to {HIGHEST_LUFS:g}")
        if peak >= CLIP:
            faults.append(f"clips (peak {peak:.3f})")
        if (decoded_rate, len(result)) != (rate, len(source)):
            faults.append(f"decodes to {len(result)} samples at {decoded_rate} Hz, not "
                          f"{len(source)} at {rate} Hz: the loop would not meet its start")
        if faults:
            for fault in faults:
                print(f"encode_music.py: {name}: {fault}", file=sys.stderr)
            sys.exit(1)
        # Whole or not at all: another build may read the file meanwhile.
        os.replace(encoded, args.mp3)


if __name__ == "__main__":
    main()
