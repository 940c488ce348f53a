#!/usr/bin/env python3
"""Writes the game's placeholder sounds into resources/Sounds/ as small mono PCM WAV files.

Run from anywhere: python3 tools/sounds/make_placeholder_sounds.py
The output is committed; rerunning gives the same bytes.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 11025
OUT = Path(__file__).resolve().parents[2] / "resources" / "Sounds"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def click(freq, seconds, decay):
    n = int(RATE * seconds)
    return [math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / RATE) for i in range(n)]


def music(seconds):
    # A slow loop of soft chords: enough to hear that music plays and loops.
    chords = [(220.0, 277.2, 329.6), (196.0, 246.9, 293.7), (174.6, 220.0, 261.6), (196.0, 246.9, 329.6)]
    n = int(RATE * seconds)
    per = n // len(chords)
    out = []
    for i in range(n):
        chord = chords[min(i // per, len(chords) - 1)]
        phase = (i % per) / per
        env = math.sin(math.pi * phase) ** 2
        out.append(0.25 * env * sum(math.sin(2 * math.pi * f * i / RATE) for f in chord) / 3)
    return out


write("Car_Click", click(900, 0.08, 60))
write("Click_1", click(1500, 0.05, 90))
write("Orvalen - Borealis", music(8))
