#!/usr/bin/env python3
"""Synthesises the game's sounds into resources/Sounds/ as 16-bit PCM WAV files.

Run from anywhere: python3 tools/sounds/make_sounds.py [--out DIR]
The output is committed; rerunning gives the same bytes (the noise has a fixed seed).
  Orvalen - Borealis  a calm 32 s loop, mono 22.05 kHz, rendered into a ring so its end meets
                      its start; about -16 dBFS RMS
  Car_Click           a car snapping into place: a soft thump and a tick, 0.08 s
  Click_1             a button click, 0.05 s
Effects start at once and end with a few ms fade, a little quieter than the music.
"""
import argparse
import math
import random
import struct
import wave
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "resources" / "Sounds"
MUSIC_RATE = 22050
EFFECT_RATE = 44100
MUSIC_SECONDS = 32
MUSIC_RMS_DBFS = -16.0
EFFECT_RMS_DBFS = -19.0
TAU = 2 * math.pi


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def write(path, rate, samples):
    peak = max(abs(s) for s in samples)
    if peak >= 1.0:
        raise ValueError(f"{path.name} would clip (peak {peak:.3f})")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", round(s * 32767)) for s in samples))


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def scale_to(samples, dbfs):
    gain = 10 ** (dbfs / 20) / rms(samples)
    return [s * gain for s in samples]


def add_ring(ring, start, tone):
    # Adds a sound into the loop, its tail wrapping round to the start.
    n = len(ring)
    for i, v in enumerate(tone):
        ring[(start + i) % n] += v


def pad(midi_notes, seconds, rate):
    # A soft chord: detuned sine pairs under a raised-cosine swell, so chords cross-fade.
    n = int(seconds * rate)
    out = [0.0] * n
    for m in midi_notes:
        for detune in (-0.15, 0.15):
            f = note_hz(m + detune / 12)
            step = TAU * f / rate
            for i in range(n):
                out[i] += math.sin(step * i)
    for i in range(n):
        out[i] *= math.sin(math.pi * i / n) ** 2
    return out


def bell(midi, seconds, rate):
    n = int(seconds * rate)
    f = note_hz(midi)
    attack = int(0.01 * rate)
    out = []
    for i in range(n):
        t = i / rate
        env = min(1.0, i / attack) * math.exp(-2.2 * t)
        out.append(env * (math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t) * math.exp(-3 * t)))
    return out


def music():
    rate, n = MUSIC_RATE, MUSIC_RATE * MUSIC_SECONDS
    ring = [0.0] * n
    # A minor, F, C, G; eight seconds each, every chord swelling over its neighbours.
    chords = [(57, 60, 64), (53, 57, 60), (48, 55, 64), (55, 59, 62)]
    per = n // len(chords)
    for k, chord in enumerate(chords):
        tone = pad(chord, 2 * per / rate, rate)
        add_ring(ring, k * per - per // 2, [0.22 * v for v in tone])
        add_ring(ring, k * per - per // 2, [0.35 * v for v in pad((chord[0] - 12,), 2 * per / rate, rate)])
    # A slow pentatonic figure over the chords, one note a second.
    figure = [76, 72, 69, 72, 74, 72, 69, 67]
    beat = rate
    for b in range(MUSIC_SECONDS):
        midi = figure[b % len(figure)] + (0 if (b // 8) % 2 == 0 else -5)
        add_ring(ring, b * beat, [0.5 * v for v in bell(midi, 3.0, rate)])
    return scale_to(ring, MUSIC_RMS_DBFS)


def finish(samples, rate, fade_ms=4):
    # The last few milliseconds fall to silence, so the effect never ends on a click.
    fade = int(rate * fade_ms / 1000)
    n = len(samples)
    return [s * min(1.0, (n - 1 - i) / fade) for i, s in enumerate(samples)]


def car_click():
    rate, n = EFFECT_RATE, int(0.08 * EFFECT_RATE)
    noise = random.Random(11)
    out, low = [], 0.0
    for i in range(n):
        t = i / rate
        thump = math.sin(TAU * (150 * t - 150 * t * t)) * math.exp(-55 * t)
        low += 0.25 * (noise.uniform(-1, 1) - low)  # a softened noise for the tick
        tick = low * math.exp(-180 * t)
        out.append(min(1.0, i / 20) * (thump + 1.4 * tick))
    return finish(scale_to(out, EFFECT_RMS_DBFS), rate)


def button_click():
    rate, n = EFFECT_RATE, int(0.05 * EFFECT_RATE)
    out = []
    for i in range(n):
        t = i / rate
        body = math.sin(TAU * 900 * t) * math.exp(-85 * t) + 0.5 * math.sin(TAU * 2300 * t) * math.exp(-160 * t)
        out.append(min(1.0, i / 10) * body)
    return finish(scale_to(out, EFFECT_RMS_DBFS), rate)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=OUT)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    write(args.out / "Car_Click.wav", EFFECT_RATE, car_click())
    write(args.out / "Click_1.wav", EFFECT_RATE, button_click())
    write(args.out / "Orvalen - Borealis.wav", MUSIC_RATE, music())


if __name__ == "__main__":
    main()
