#!/usr/bin/env python3
"""Synthesises Tidewell's sounds as small mono WAV files: the clicks, the
chimes for a finished focus timer, a ticked-off habit, a cleaned item and a
level-up, and a gentle music loop.

    tools/make_sounds.py [OUTPUT_DIR]   (default: assets/sounds)

Only the standard library; the output is the same on every run.
"""
import math
import pathlib
import struct
import sys
import wave

RATE = 16000


def note(frequency, seconds, volume=0.5, attack=0.005, decay=4.0, overtone=0.25):
    """A plucked tone: quick attack, exponential decay, one soft overtone."""
    samples = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        wave_value = math.sin(2 * math.pi * frequency * t) + overtone * math.sin(4 * math.pi * frequency * t)
        samples.append(volume * envelope * wave_value / (1 + overtone))
    return samples


def mix(track, samples, at_seconds):
    start = int(at_seconds * RATE)
    if len(track) < start + len(samples):
        track.extend([0.0] * (start + len(samples) - len(track)))
    for i, value in enumerate(samples):
        track[start + i] += value


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def click():
    return note(1400, 0.06, volume=0.6, attack=0.001, decay=70, overtone=0.1)


def timer_end():
    track = []
    for i, frequency in enumerate((784.0, 988.0, 1175.0)):  # G5, B5, D6
        mix(track, note(frequency, 0.9, volume=0.45, decay=4.5), i * 0.18)
    return track


def check_off_habit():
    """Two rising plucks: a habit ticked off."""
    track = []
    for i, frequency in enumerate((659.25, 987.77)):  # E5, B5
        mix(track, note(frequency, 0.5, volume=0.45, decay=6.0), i * 0.09)
    return track


def cleaning_click():
    """A short soft scrub, lower than the button click."""
    return note(900, 0.05, volume=0.4, attack=0.001, decay=90, overtone=0.4)


def poof():
    """A falling puff: a dirty item cleaned away."""
    samples = []
    for i in range(int(RATE * 0.35)):
        t = i / RATE
        frequency = 700 - 1200 * t
        envelope = min(1.0, t / 0.01) * math.exp(-9 * t)
        samples.append(0.4 * envelope * math.sin(2 * math.pi * frequency * t))
    return samples


def level_up():
    """A rising arpeggio with a held top note."""
    track = []
    for i, frequency in enumerate((523.25, 659.25, 783.99, 1046.5)):  # C5 E5 G5 C6
        mix(track, note(frequency, 0.8 if i == 3 else 0.4, volume=0.4, decay=3.5 if i == 3 else 7.0), i * 0.1)
    return track


def music():
    """Eight bars of a lullaby over a soft bass, 4 s long so it loops seamlessly."""
    beat = 0.25
    melody = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 698.46,
              523.25, 659.25, 783.99, 1046.5, 987.77, 783.99, 587.33, 659.25]
    bass = [130.81, 174.61, 130.81, 196.0]
    length = len(melody) * beat
    track = [0.0] * int(length * RATE)
    for i, frequency in enumerate(melody):
        mix(track, note(frequency, beat * 2, volume=0.22, decay=3.0), i * beat)
    for i, frequency in enumerate(bass):
        mix(track, note(frequency, beat * 4, volume=0.2, decay=1.5, overtone=0.5), i * beat * 4)
    # Fold the tails that ring past the end back onto the start: the loop has no seam.
    tail = track[int(length * RATE):]
    track = track[:int(length * RATE)]
    for i, value in enumerate(tail):
        track[i] += value
    return track


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets/sounds")
    out.mkdir(parents=True, exist_ok=True)
    for name, samples in (("click", click()), ("timer_end", timer_end()), ("check_off_habit", check_off_habit()),
                          ("cleaning_click", cleaning_click()), ("poof", poof()), ("level_up", level_up()), ("music", music())):
        write(out / f"{name}.wav", samples)


if __name__ == "__main__":
    main()
