#!/usr/bin/env python3
"""Synthesises the UI sounds "UI/Sound/<name>": short tones, sweeps and clicks.

Mono, 16-bit, 22050 Hz. Short sounds are written as WAV with the standard library; the longer
"HomeView" chime is encoded to OGG Vorbis with oggenc (Debian package vorbis-tools), so that the
build carries both formats. The output is the same on every run.

    sounds.py OUT_DIR

writes OUT_DIR/UI/Sound/<name>.wav (and HomeView.ogg).
"""

import argparse
import math
import random
import struct
import subprocess
import sys
import wave
from pathlib import Path

RATE = 22050


def envelope(t, length, attack=0.005):
    """A quick rise and an exponential fall that reaches silence at the end."""
    rise = min(1.0, t / attack)
    return rise * math.exp(-5.0 * t / length) * (1.0 - t / length)


def tone(freqs, length, gain=0.5):
    """Sine partials (frequency, weight) under the envelope."""
    n = int(RATE * length)
    return [gain * envelope(i / RATE, length) * sum(w * math.sin(2 * math.pi * f * i / RATE) for f, w in freqs)
            for i in range(n)]


def sweep(f0, f1, length, gain=0.4):
    """A sine gliding from f0 to f1."""
    n, phase, out = int(RATE * length), 0.0, []
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (f0 + (f1 - f0) * t / length) / RATE
        out.append(gain * envelope(t, length, 0.02) * math.sin(phase))
    return out


def noise(length, gain, seed):
    rng = random.Random(seed)
    return [gain * envelope(i / RATE, length, 0.001) * rng.uniform(-1, 1) for i in range(int(RATE * length))]


def mix(*parts):
    """Sums (offset seconds, samples) pairs into one track."""
    length = max(int(offset * RATE) + len(samples) for offset, samples in parts)
    out = [0.0] * length
    for offset, samples in parts:
        start = int(offset * RATE)
        for i, s in enumerate(samples):
            out[start + i] += s
    return out


SOUNDS = {
    "HomeView": mix((0.0, tone([(660, 1.0), (1320, 0.25)], 0.7)), (0.12, tone([(990, 1.0), (1980, 0.2)], 0.6))),
    "SFX_15": sweep(380, 900, 0.25),
    "SFX_12": tone([(1800, 1.0), (3600, 0.3)], 0.05, 0.45),
    "color": tone([(1250, 1.0), (2500, 0.35)], 0.12),
    "takePicture": mix((0.0, noise(0.06, 0.5, 1)), (0.09, noise(0.09, 0.35, 2))),
    "wheel": mix((0.0, tone([(140, 1.0), (280, 0.5)], 0.18, 0.6)), (0.0, noise(0.03, 0.25, 3))),
}
OGG = {"HomeView"}


def write_wav(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out_dir", type=Path)
    args = parser.parse_args()
    folder = args.out_dir / "UI" / "Sound"
    folder.mkdir(parents=True, exist_ok=True)
    for name, samples in SOUNDS.items():
        wav = folder / f"{name}.wav"
        write_wav(wav, samples)
        if name in OGG:
            subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", "1", "-o", str(folder / f"{name}.ogg"), str(wav)],
                           check=True)
            wav.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
